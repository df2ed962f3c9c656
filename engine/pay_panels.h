// The Month, Annual and Pay day panels of the Active Duty (type of pay 0), IDT (1) and ADT (2)
// pages, from the amounts the window's captions hold. The retirement pages' panels are in
// engine/retirement.h. The caller reads the window into the plain struct below.
#pragma once

#include "engine/numeric.h"
#include "engine/reserve.h"
#include "engine/tax.h"
#include "engine/type_of_pay.h"

#include <string>

namespace quendril {

struct DutyPanelInputs {
    // The monthly amounts and what the net reserve pays take off; reserve.atDaysIndex is the
    // item index of cbx_ATDays (0 when none), the active-duty days of the page.
    ReserveNetInputs reserve;
    Single totalIncome = 0;        // value of lbl_TotalIncome
    Single totalDeductions = 0;    // value of lbl_TotalDeductions
    int drillDaysIndex = 0;        // item index of cbx_DrillDays (0 when none): the drill periods
    bool fiveDrillPeriods = false; // cbx_DrillDays shows "5" (IDT: paid as 48 periods a year)
    bool net = false;              // opt_Net checked
};

// Number texts (without "$") of the three result panels, each a two-decimal text.
struct DutyPanels {
    std::string month;  // pnl_ofPays1: Month (Active Duty), IDT/mo (IDT), IDT/yr (ADT)
    std::string annual; // pnl_ofPays2: Annual (Active Duty), ADT/yr (IDT, ADT)
    std::string third;  // pnl_ofPays3: Payday (Active Duty), Annual (IDT, ADT)
};

// PayPanelText on the Active Duty, IDT and ADT pages; every type of pay other than
// Active Duty and IDT is computed as ADT. With G1 = DrillPayBase and G2 = ActiveDutyDayBase of the amounts:
//   Month:  Active Duty the total entitlements (net: less the total deductions); IDT drill
//           periods x G1 / 30 (net: less the total deductions, "0.00" with no periods); ADT
//           AdtYearDrillPay (net: AnnualDrillNetPay, "0.00" with no periods).
//   Annual: Active Duty 12 x Month; IDT and ADT active-duty days x G2 / 30 (net:
//           ActiveDutyDaysNetPay, "0.00" with no days).
//   Third:  Active Duty Month / 2; IDT IdtAnnualPay(Month, Annual); ADT Month + Annual.
// Each is formatted "0.00". Month and Annual are read back from their own texts at full
// precision (extended), not as 32-bit captions: above $8192 a 32-bit Month times 12 misses
// the cent. table is the withholding table of the page (the net reserve pays use it).
// With ex, the steps go to the explanations of pnl_ofPays1, pnl_ofPays2 and pnl_ofPays3.
DutyPanels DutyPanelTexts(TypeOfPay typeOfPay, const WithholdingTable& table, const DutyPanelInputs& in,
                          Explainer* ex = nullptr);

} // namespace quendril
