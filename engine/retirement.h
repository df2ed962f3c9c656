// Retired pay on the Regular, Early and Reserve Retirement pages: the
// multiplier of basic pay, the monthly retired pay, the inflation factor and the texts of the
// Month and Annual panels. The caller reads the window into the plain structs below.
#pragma once

#include "engine/numeric.h"
#include "engine/type_of_pay.h"

#include <optional>
#include <string>

namespace quendril {

class Explainer;

// The value of item itemIndex (0..98) of the percent lists "0.1" .. "9.9" (reduction factor,
// pay raises), exactly as the item text converts: the extended real nearest (itemIndex+1)/10.
// Throws ConversionError for an index outside the list (no item: the empty text).
Extended TenthPercentValue(int itemIndex);

// ReductionMultiplier R = Round((1 - r/100) x 100) / 100 for the reduction factor of item
// reductionFactorIndex: two decimals, half to even ("2.8" gives 0.97, "0.1".."0.4" give 1.00).
// Held as a Single.
Single ReductionMultiplier(int reductionFactorIndex, Explainer* ex = nullptr);

// ServiceYears S = Round((months/12 + years) x 100) / 100: years with two decimals. Extended.
Extended ServiceYears(int years, int months);

struct RetirementInputs {
    int years = 0;                 // integer text of cbx_Years
    int months = 0;                // integer text of cbx_Months
    int totalPoints = 0;           // value of edt_TotalPoints (Reserve Retirement)
    bool sep80 = false;            // chk_SEP80 checked
    bool jul86 = false;            // chk_JUL86 checked
    int reductionFactorIndex = 27; // item index of cbx_ReductionFactor ("2.8")
    Single basicPay = 0;           // value of lbl_BasicPay
};

// RetirementMultiplier: the fraction of monthly basic pay paid as retired pay, rounded half
// to even to four decimals (Reserve: to five, then four), held as a Single. Regular or Early
// Retirement; every other value is computed as Reserve Retirement.
Single RetirementMultiplier(TypeOfPay typeOfPay, const RetirementInputs& in, Explainer* ex = nullptr);

// RetiredPayText: the monthly retired pay as a number text. Regular and Early: the whole
// dollars Trunc(basic pay x multiplier) ("1250"); Reserve (every other type): the product
// in general format, all its digits kept ("979.799987792969").
std::string RetiredPayText(TypeOfPay typeOfPay, const RetirementInputs& in, Explainer* ex = nullptr);

// The inflation factor (1 + percent/100) ^ years, by years - 1 successive multiplications of
// 32-bit reals (years <= 1 gives the factor itself). Single.
Single InflationFactor(int percent, int years, Explainer* ex = nullptr);

struct RetirementPanelInputs {
    RetirementInputs pay;
    bool net = false;           // opt_Net checked
    Single totalDeductions = 0; // value of lbl_TotalDeductions
    Single sbpPremium = 0;      // value of edt_SBPPremium when chk_SBPPremium is checked, else 0
    bool inflation = false;     // chk_Inflation checked
    int inflationPercent = 5;   // integer text of cbx_InflationPercent
    int inflationYears = 10;    // integer text of cbx_InflationYears
};

// Number texts (without "$") of the three result panels.
struct RetirementPanels {
    std::string month;                // pnl_ofPays1
    std::string annual;               // pnl_ofPays2
    std::optional<std::string> third; // pnl_ofPays3 (hidden on these pages); none: leave it
};

// PayPanelText on a retirement page (inflation not applied): Month = the retired pay (less
// the total deductions when net; Reserve net capped at 0.75 x basic pay) less the SBP
// premium, Annual = 12 x that; both two-decimal texts (general form when it has at most two
// decimals, else "0.00"); third = "0.00" of Month + Annual.
RetirementPanels RetirementPanelTexts(TypeOfPay typeOfPay, const RetirementPanelInputs& in, Explainer* ex = nullptr);

// The panel captions' number texts as CalcFinalTotals writes them on a retirement page:
// each PayPanelText value rounded to a 32-bit real and formatted "0.00", divided by the
// inflation factor when the inflation assumption is on (net: the deductions are kept out of
// the division, one month of them on Month and twelve on Annual, and the third panel is
// left). Below $131072 the 32-bit value of a two-decimal text still gives back its cent, so
// without inflation the captions are PayPanelText's texts.
// With ex, the steps go to the explanations of pnl_ofPays1, pnl_ofPays2 and pnl_ofPays3.
RetirementPanels RetirementResultPanels(TypeOfPay typeOfPay, const RetirementPanelInputs& in, Explainer* ex = nullptr);

} // namespace quendril
