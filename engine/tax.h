// Federal income tax withholding (percentage method, 1996) and FICA. Two payroll periods:
// monthly (active duty, retirement) and daily (the reserve pages, one drill period or one
// active-duty day being one day's wages). Plain C++, no Qt.
#pragma once

#include "engine/numeric.h"
#include "engine/type_of_pay.h"

#include <array>
#include <string>

namespace quendril {

class Explainer;

// One row of a withholding block: lower bound, upper bound, rate (32-bit reals).
struct TaxRow {
    Single lower;
    Single upper;
    Single rate;
};

// 15 rows: 1-6 single brackets, 7-12 married brackets, 13 the allowance of one exemption
// (its rate field), 14 social security (wage base 62700, not applied; rate 0.062), 15 Medicare.
using WithholdingTable = std::array<TaxRow, 15>;

// The compiled withholding tables: MonthlyTaxBlock then DailyTaxBlock.
struct TaxTableBlocks {
    WithholdingTable MonthlyTaxBlock;
    WithholdingTable DailyTaxBlock;
};
extern const TaxTableBlocks TaxTables;

// Row numbers (counted from 1) of the withholding table.
constexpr int SingleFirstRow = 1;
constexpr int MarriedFirstRow = 7;
constexpr int ExemptionRow = 13;
constexpr int SocialSecurityRow = 14;
constexpr int MedicareRow = 15;

// The block to withhold with: the daily one for IDT and ADT, the monthly one for every other
// type of pay. The reference stays valid for the whole run.
const WithholdingTable& LoadTaxTable(TypeOfPay typeOfPay);

// Tax on the wage w of one period, single (rows 1-6) or married (rows 7-12) brackets. A wage
// equal to an upper bound stays in the lower bracket; a wage at or below the first bound (also a
// negative one) gives 0. Summed in extended precision, returned as a 32-bit real.
Single SingleRateTax(const WithholdingTable& table, Single w, Explainer* ex = nullptr);
Single MarriedRateTax(const WithholdingTable& table, Single w, Explainer* ex = nullptr);

// The window state withholding reads. The numbers are the amounts read back from the captions.
struct WithholdingInputs {
    TypeOfPay typeOfPay = TypeOfPay::ActiveDuty;
    bool annualDrills = false; // IDT table, the year's drill periods of the ADT page
    Single basicPay = 0;       // value of lbl_BasicPay
    Single addlPays = 0;       // value of lbl_AddlPays (taxable additional pays)
    int exemptions = 0;        // item index of cbx_Exemptions
    bool marriedRate = false;  // opt_Married checked (opt_Single, opt_SinglewithDependents: single rate)
    bool adjustTax = false;    // chk_AdjustTax checked: exact wage instead of whole dollars
    int idtDrillIndex = 0;     // IDTDrillIndex: drill periods a month
    int adtDrillIndex = 0;     // ADTDrillIndex: drill periods a year
    int activeDutyDays = 0;    // active-duty days of the reserve page shown (what cbx_ATDays shows)
    Single retiredPay = 0;     // value of RetiredPayText(t), for the retirement types
    bool sbpEnrolled = false;  // chk_SBPPremium checked
    Single sbpPremium = 0;     // value of edt_SBPPremium
};
// FITW of the period(s) as a "0.00" number text without "$": the tax of one period's wage
// (whole dollars unless adjusted, less exemptions, rounded half-even to the cent) times the
// number of periods on the reserve pages. No periods give "0.00".
std::string WithholdingText(const WithholdingTable& table, const WithholdingInputs& in, Explainer* ex = nullptr);

struct FicaInputs {
    TypeOfPay typeOfPay = TypeOfPay::ActiveDuty;
    bool annualDrills = false;
    Single basicPay = 0;   // value of lbl_BasicPay (only basic pay is a FICA wage)
    int idtDrillIndex = 0; // IDTDrillIndex
    int adtDrillIndex = 0; // ADTDrillIndex
    int atDaysIndex = 0;   // item index of cbx_ATDays
};
// FICA (social security + Medicare rates of rows 14 and 15) of the period's basic pay as a
// "0.00" number text without "$"; no wage base applies; 0.00 for the retirement types.
std::string FicaText(const WithholdingTable& table, const FicaInputs& in, Explainer* ex = nullptr);

// The captions of lbl_FITW and lbl_FICA from the two texts: "$" + EnsureTwoDecimals; on the
// reserve pages the withholding text is read back and formatted "0.00" again first.
std::string FitwCaption(TypeOfPay typeOfPay, const std::string& withholdingText, Explainer* ex = nullptr);
std::string FicaCaption(const std::string& ficaText);

} // namespace quendril
