#include "engine/reserve.h"

namespace quendril {

Extended DrillPayBase(const ReserveAmounts& a) { return Extended(a.basicPay) + a.addlPays + a.addlAllowances; }

Single QuartersAllowance(const ReserveAmounts& a) { return a.quarters ? 0.0f : a.baq; }

Extended ActiveDutyDayBase(const ReserveAmounts& a) { return DrillPayBase(a) + QuartersAllowance(a) + a.bas; }

Extended DrillPeriodsPay(int periods, Extended base) { return Extended(periods) * (base / 30); }

Extended AdtYearDrillPay(int drillPeriods, Extended drillPayBase)
{
    return Round((Extended(drillPeriods) / 12) * (drillPayBase / 30) * 100) / 100 * 12;
}

Extended IdtAnnualPay(Extended month, Extended activeDutyDays, bool fiveDrillPeriods)
{
    // Five drill periods a month are paid as 48 a year, not 60.
    if (fiveDrillPeriods) return month * 48 / 5 + activeDutyDays;
    return month * 12 + activeDutyDays;
}

namespace {

WithholdingInputs Withholding(const ReserveNetInputs& in, TypeOfPay typeOfPay, bool annualDrills)
{
    WithholdingInputs w;
    w.typeOfPay = typeOfPay;
    w.annualDrills = annualDrills;
    w.basicPay = in.amounts.basicPay;
    w.addlPays = in.amounts.addlPays;
    w.exemptions = in.exemptions;
    w.marriedRate = in.marriedRate;
    w.adjustTax = in.adjustTax;
    w.adtDrillIndex = in.adtDrillIndex;
    w.activeDutyDays = in.atDaysIndex;
    return w;
}

FicaInputs Fica(const ReserveNetInputs& in, TypeOfPay typeOfPay, bool annualDrills)
{
    FicaInputs f;
    f.typeOfPay = typeOfPay;
    f.annualDrills = annualDrills;
    f.basicPay = in.amounts.basicPay;
    f.adtDrillIndex = in.adtDrillIndex;
    f.atDaysIndex = in.atDaysIndex;
    return f;
}

} // namespace

Single ActiveDutyDaysNetPay(const WithholdingTable& table, Single taxablePay, const ReserveNetInputs& in)
{
    const ReserveAmounts& a = in.amounts;
    const int days = in.atDaysIndex;
    const Single gross =
        toSingle(Extended(days) * ((Extended(QuartersAllowance(a)) + a.bas + a.addlAllowances + taxablePay) / 30));
    // One month of SGLI and allotments; DDP is not deducted from reserve pay.
    const Single deductions =
        toSingle(Extended(in.sgli) + in.allotments + StrToFloat(FicaText(table, Fica(in, TypeOfPay::Adt, false))) +
                 StrToFloat(WithholdingText(table, Withholding(in, TypeOfPay::Adt, false))));
    if (days == 0) return 0.0f;
    return toSingle(Extended(gross) - deductions);
}

Single AnnualDrillNetPay(const WithholdingTable& table, Single taxablePay, const ReserveNetInputs& in)
{
    const int periods = in.adtDrillIndex;
    const Single gross = toSingle((Extended(in.amounts.addlAllowances) + taxablePay) / 30 * periods);
    // The IDT rules with the year's periods: N / 12 drill periods in the average month.
    const Single fica = toSingle(Round(StrToFloat(FicaText(table, Fica(in, TypeOfPay::Idt, true))) * 100) / 100);
    const Single fitw =
        toSingle(Round(StrToFloat(WithholdingText(table, Withholding(in, TypeOfPay::Idt, true))) * 100) / 100);
    // A year of SGLI and allotments.
    const Single deductions = toSingle(Extended(fitw) + fica + (Extended(in.sgli) + in.allotments) * 12);
    if (periods == 0) return 0.0f;
    return toSingle(Extended(gross) - deductions);
}

} // namespace quendril
