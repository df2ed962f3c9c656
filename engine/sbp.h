// Survivor Benefit Plan: the monthly retired pay behind the Month panel, the check of the
// base amount a retiree chooses, and the 1996 premium and spouse benefit of that base.
#pragma once

#include "engine/numeric.h"

#include <string>
#include <string_view>

namespace quendril {

class Explainer;

// The smallest base amount, in whole dollars.
constexpr int SBPMinimumBaseAmount = 300;

inline constexpr std::string_view SBPWholeNumbersMessage =
    "Invalid entry. Only whole numbers are allowed.  Please try again.";

struct SBPRetiredPayInputs {
    Single month = 0;           // value of pnl_ofPays1
    bool enrolled = false;      // chk_SBPPremium checked
    bool net = false;           // opt_Net checked
    Single premium = 0;         // value of edt_SBPPremium
    Single totalDeductions = 0; // value of lbl_TotalDeductions
};

// The monthly retired pay the Month panel stands for: the panel plus the premium when
// enrolled, plus the total deductions when net. Extended sum, held as a Single.
Single SBPRetiredPay(const SBPRetiredPayInputs& in);

// edt_MonthlyRetirePay: "$" followed by Trunc(retired pay) in whole dollars ("$1200").
std::string MonthlyRetirePayText(Single retiredPay);

// edt_BaseAmount as the panel opens: a blank followed by at least four digits (" 0300").
std::string BaseAmountFieldText(int baseAmount);

// The message of an invalid base amount and the new text of edt_BaseAmount (a valid one).
struct SBPMessageText {
    std::string message;
    std::string baseAmountText;
};

// SBPMessage: kind 1 (retired pay below $300: the base must equal it; field " 0" + digits,
// " 0250") or kind 2 (base outside $300 .. retired pay; field " " + digits, " 1200").
SBPMessageText SBPMessage(int kind, int monthlyRetiredPay);

enum class BaseAmountStatus {
    Accepted,            // baseAmount holds B: compute premium and benefit
    NotWholeNumber,      // SBPWholeNumbersMessage, focus back, nothing computed
    MustEqualRetiredPay, // SBPMessage kind 1
    OutsideRange,        // SBPMessage kind 2
};

struct BaseAmountCheck {
    BaseAmountStatus status = BaseAmountStatus::Accepted;
    int baseAmount = 0;         // B when accepted
    std::string message;        // the information box text, empty when accepted
    std::string baseAmountText; // the new text of edt_BaseAmount after kind 1 or 2
};

// edt_BaseAmountExit's check of the base amount text (blanks around it allowed) against the
// monthly retired pay in whole dollars (the integer of edt_MonthlyRetirePay without "$").
BaseAmountCheck CheckBaseAmount(std::string_view baseAmountText, int monthlyRetiredPay);

struct SBPAmounts {
    Extended premium = 0;    // monthly premium, unrounded
    std::string premiumText; // edt_SBPPremiumpnl and edt_SBPPremium: "$" + cents ("$48.43")
    std::string benefitText; // edt_SBPBenefit: "$" + cents of base x 0.55
};

// CalcSBP for a base amount in whole dollars. Under the 1 Mar 1990 rule (mar90) and below
// $903: 2.5 % up to $421, above it 10.525 + 10 % of the excess (the two terms held as
// Singles, added in Extended); otherwise 6.5 % of the base. Texts "0.00", half away from 0.
SBPAmounts CalcSBP(int baseAmount, bool mar90, Explainer* ex = nullptr);

// SBPPremiumAmount as the OK button stores it: the premium text (with its "$") read back,
// formatted "0.00" and held as a Single.
Single SBPPremiumAmount(std::string_view premiumText);

} // namespace quendril
