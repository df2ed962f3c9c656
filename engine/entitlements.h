// The monthly entitlements of the Entitlements box (basic pay, BAQ, VHA, BAS), the pay raise
// laid over the table amounts, the entered-list totals and the SGLI / DDP captions.
// Plain C++, no Qt.
#pragma once

#include "engine/numeric.h"

#include <array>
#include <string>

namespace quendril {

class Explainer;

// The pay raise of a monthly table amount a by p percent: the raised daily rate rounded
// half-even to the cent, times 30. Evaluated in extended precision, returned as a 32-bit real.
Single RaisedAmount(Single a, Extended p, Explainer* ex = nullptr);

// Daily BAS of an enlisted grade, as a 32-bit real: 7.15 (8.06 when rations in kind are not
// available); an E-1 with under four months of service draws 6.59 (7.43).
Single EnlistedBasRate(bool basNoRations, int payGrade);
// Monthly BAS of the warrant officer and officer grades: 149.67.
Single OfficerBasRate();

// Monthly BAS, 32-bit: enlisted basDays x daily rate (0 days = "Not drawn"), officers the
// monthly rate whatever the days; with the raise the daily (officers: monthly) rate is raised by
// basRaise percent and rounded half-even to the cent first.
Single BasAmount(int payGrade, bool basNoRations, int basDays, bool payRaise, Extended basRaise,
                 Explainer* ex = nullptr);

// VHARates of one pay grade (entered in the VHA panel, 0 in a new user data file).
struct VhaRate {
    Single withoutDependents = 0;
    Single withDependents = 0;
};

struct EntitlementInputs {
    int payGrade = 0;           // item index of cbx_PayGrade
    int column = 0;             // BasicPayColumn of the window state
    bool single = true;         // opt_Single checked (else with dependents or married)
    bool partialBaq = false;    // chk_PartialBAQ checked
    bool payRaise = false;      // chk_Payraise checked
    Extended raiseBasicPay = 0; // value of the text of cbx_PRBasicPay (percent)
    Extended raiseBaq = 0;      // value of the text of cbx_PRBAQ
    Extended raiseBas = 0;      // value of the text of cbx_PRBAS
    bool basNoRations = false;  // chk_BASNoRations checked
    int basDays = 30;           // BASDays: 28 to 31, 0 = "Not drawn"
    VhaRate vha;                // VHARates of payGrade
};

// "0.00" number texts (without "$") of lbl_BasicPay, lbl_BAQ, lbl_VHA and lbl_BAS.
struct EntitlementTexts {
    std::string basicPay;
    std::string baq;
    std::string vha;
    std::string bas;
    bool operator==(const EntitlementTexts&) const = default;
};
// Basic pay of the grade and column (raised when chosen); BAQ without dependents, partial or
// with dependents (raised when chosen); VHA never raised, and 0.00 on partial BAQ, which draws
// no VHA; BAS as BasAmount. Each amount is a 32-bit real formatted "0.00". With ex, the steps
// of each amount go to the explanations of lbl_BasicPay, lbl_BAQ, lbl_VHA and lbl_BAS.
EntitlementTexts EntitlementValues(const EntitlementInputs& in, Explainer* ex = nullptr);

// The total of an entered list (additional pays, allowances, allotments): "%4.2f" of the sum
// of the three amount texts, the sum held as a 32-bit real. Throws ConversionError on a bad text.
std::string AddlItemsTotalText(const std::array<std::string, 3>& amountTexts, Explainer* ex = nullptr);

// A coverage caption and its amount caption ("$" + the cost text as typed, or "$0.00").
struct CoverageTexts {
    std::string coverage; // lbl_SGLIcoverage / lbl_DDPCoverage
    std::string amount;   // lbl_SGLI / lbl_DDP
    bool operator==(const CoverageTexts&) const = default;
};
// SGLICoverage 1-4 ("$50,000" .. "$200,000" with SGLICost50 .. SGLICost200); any other value
// is "No coverage" at $0.00.
CoverageTexts SgliTexts(int sgliCoverage, const std::array<std::string, 4>& costs, Explainer* ex = nullptr);
// DDPCoverage 1 "Single rate", 2 "Family rate"; any other value "No coverage" at $0.00.
CoverageTexts DdpTexts(int ddpCoverage, const std::string& singleCost, const std::string& familyCost,
                       Explainer* ex = nullptr);

} // namespace quendril
