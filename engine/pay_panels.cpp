#include "engine/pay_panels.h"

namespace quendril {

DutyPanels DutyPanelTexts(TypeOfPay typeOfPay, const WithholdingTable& table, const DutyPanelInputs& in)
{
    const ReserveAmounts& a = in.reserve.amounts;
    const Single TI = in.totalIncome;         // total entitlements
    const Single TD = in.totalDeductions;     // total deductions
    const int Dr = in.drillDaysIndex;         // drill periods
    const int Ad = in.reserve.atDaysIndex;    // active-duty days
    const Extended G1 = DrillPayBase(a);      // what a drill period pays, times 30
    const Extended G2 = ActiveDutyDayBase(a); // what an active-duty day pays, times 30
    const Single taxable = toSingle(Extended(a.basicPay) + a.addlPays);

    std::string month;
    switch (typeOfPay) {
    case TypeOfPay::ActiveDuty: month = FormatCents(in.net ? Extended(TI) - TD : Extended(TI)); break;
    case TypeOfPay::Idt:
        month = in.net && Dr == 0 ? "0.00" : FormatCents(DrillPeriodsPay(Dr, G1) - (in.net ? Extended(TD) : 0));
        break;
    default: // ADT
        month = !in.net ? FormatCents(AdtYearDrillPay(Dr, G1))
                        : (Dr == 0 ? "0.00" : FormatCents(AnnualDrillNetPay(table, taxable, in.reserve)));
        break;
    }
    // The routine's own two-decimal texts are read back at full precision: a caption is a
    // 32-bit value, the Month text is not, and above $8192 a 32-bit Month times 12 misses
    // the cent.
    const Extended M = StrToFloat(month); // Month

    std::string annual;
    if (typeOfPay == TypeOfPay::ActiveDuty) {
        annual = FormatCents(M * 12);
    } else if (!in.net) {
        annual = FormatCents(DrillPeriodsPay(Ad, G2));
    } else {
        annual = Ad == 0 ? "0.00" : FormatCents(ActiveDutyDaysNetPay(table, taxable, in.reserve));
    }

    const Extended A = StrToFloat(annual); // Annual
    Extended third = 0;
    if (typeOfPay == TypeOfPay::ActiveDuty)
        third = M / 2;
    else if (typeOfPay == TypeOfPay::Idt)
        third = IdtAnnualPay(M, A, in.fiveDrillPeriods);
    else
        third = M + A;

    DutyPanels p;
    p.month = EnsureTwoDecimals(month);
    p.annual = EnsureTwoDecimals(annual);
    p.third = EnsureTwoDecimals(FormatCents(third));
    return p;
}

} // namespace quendril
