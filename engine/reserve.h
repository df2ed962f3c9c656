// Reserve drill pay: IDT (drill periods a month) and ADT (drill periods a year), both with
// active-duty days. One drill period or one active-duty day pays a thirtieth of the monthly
// amounts; withholding uses the daily table. Plain C++, no Qt.
#pragma once

#include "engine/numeric.h"
#include "engine/tax.h"

namespace quendril {

class Explainer;

// The monthly amounts read back from the captions (32-bit reals).
struct ReserveAmounts {
    Single basicPay = 0;       // value of lbl_BasicPay
    Single addlPays = 0;       // value of lbl_AddlPays
    Single addlAllowances = 0; // value of lbl_AddlAllowances
    Single baq = 0;            // value of lbl_BAQ
    bool quarters = false;     // chk_Quarters checked: no BAQ in the day pay
    Single bas = 0;            // value of lbl_BAS
};

// The BAQ the day pay counts: the caption's value, 0 in government quarters. The one place
// that rule is applied; callers hand over the caption and the check box as they are.
Single QuartersAllowance(const ReserveAmounts& a);
// Drill pay base G1 = basic pay + additional pays + allowances (never VHA), extended.
Extended DrillPayBase(const ReserveAmounts& a, Explainer* ex = nullptr);
// Active-duty day base G2 = G1 + BAQ (0 in government quarters) + BAS (never VHA), extended.
Extended ActiveDutyDayBase(const ReserveAmounts& a, Explainer* ex = nullptr);

// Pay of a number of drill periods or active-duty days, periods x (base / 30), extended.
Extended DrillPeriodsPay(int periods, Extended base, Explainer* ex = nullptr);
// The year's drill pay of the ADT page: the average month's drill pay (periods / 12) rounded
// half-even to the cent, times 12, extended.
Extended AdtYearDrillPay(int drillPeriods, Extended drillPayBase, Explainer* ex = nullptr);
// The annual panel of the IDT page from the month (M) and active-duty days (A) values:
// M x 12 + A, or M x 48 / 5 + A when 5 drill periods a month are chosen (48 a year).
Extended IdtAnnualPay(Extended month, Extended activeDutyDays, bool fiveDrillPeriods, Explainer* ex = nullptr);

struct ReserveNetInputs {
    ReserveAmounts amounts;
    Single sgli = 0;          // value of lbl_SGLI
    Single allotments = 0;    // value of lbl_AddlDeductions
    int atDaysIndex = 0;      // item index of cbx_ATDays (active-duty days of the page shown)
    int adtDrillIndex = 0;    // ADTDrillIndex
    int exemptions = 0;       // item index of cbx_Exemptions
    bool marriedRate = false; // opt_Married checked
    bool adjustTax = false;   // chk_AdjustTax checked
};

// Net pay of the active-duty days: days x G2 / 30 less their FICA and daily-table withholding
// and one month of SGLI and allotments (no DDP); 0 with no days. 32-bit real, unrounded.
// taxablePay is basic pay + additional pays.
Single ActiveDutyDaysNetPay(const WithholdingTable& table, Single taxablePay, const ReserveNetInputs& in,
                            Explainer* ex = nullptr);
// Net pay of the year's drill periods of the ADT page: ADTDrillIndex x G1 / 30 less the FICA
// and withholding of the year's periods (each rounded half-even to the cent) and twelve months
// of SGLI and allotments; 0 with no periods. 32-bit real, unrounded.
Single AnnualDrillNetPay(const WithholdingTable& table, Single taxablePay, const ReserveNetInputs& in,
                         Explainer* ex = nullptr);

} // namespace quendril
