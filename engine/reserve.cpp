/*
 * Works out reserve pay from monthly amounts: the bases for drills and active-duty days, the pay
 * of a number of periods, yearly totals, and net pay after tax and deductions. One period or day
 * is worth one thirtieth of a monthly base. The two net pay functions build the inputs for FICA
 * and withholding, get both amounts back as text, and subtract them with SGLI and allotments. Sums
 * are formed in Extended and narrowed to Single at fixed points, so moving a conversion can change
 * a result. An Explainer, when given, receives the steps in the order of the calculation.
 */
#include "engine/reserve.h"

#include "engine/explain.h"

namespace quendril {

Extended DrillPayBase(const ReserveAmounts& a, Explainer* ex)
{
    // Converting the first amount makes the whole sum run in Extended; adding the Single fields
    // directly could round between the additions.
    const Extended G1 = Extended(a.basicPay) + a.addlPays + a.addlAllowances;
    if (ex) {
        ex->value("basic_pay", "Basic pay, lbl_BasicPay read", a.basicPay, Held::Single);
        ex->value("addl_pays", "Additional pays, lbl_AddlPays read", a.addlPays, Held::Single);
        ex->value("addl_allowances", "Allowances, lbl_AddlAllowances read", a.addlAllowances, Held::Single);
        ex->value("drill_pay_base", "Drill pay base G1, basic pay + additional pays + allowances (no VHA)", G1,
                  Held::Extended);
    }
    return G1;
}

// Government quarters replace the allowance, so BAQ counts as 0 even when a.baq holds an amount.
Single QuartersAllowance(const ReserveAmounts& a) { return a.quarters ? 0.0f : a.baq; }

Extended ActiveDutyDayBase(const ReserveAmounts& a, Explainer* ex)
{
    // Passing ex on records the steps of G1 before those of G2, so the explanation shows the base
    // being built up in order.
    const Extended G2 = DrillPayBase(a, ex) + QuartersAllowance(a) + a.bas;
    if (ex) {
        if (a.quarters)
            ex->step("baq", "BAQ, none in government quarters (chk_Quarters)", "0", Held::Single);
        else
            ex->value("baq", "BAQ, lbl_BAQ read", a.baq, Held::Single);
        ex->value("bas", "BAS, lbl_BAS read", a.bas, Held::Single);
        ex->value("active_duty_day_base", "Active-duty day base G2, G1 + BAQ + BAS (no VHA)", G2, Held::Extended);
    }
    return G2;
}

Extended DrillPeriodsPay(int periods, Extended base, Explainer* ex)
{
    // The daily rate is taken first and no rounding to cents is done here: 4 periods on a base of
    // 3000 give 4 x 100 = 400.
    const Extended pay = Extended(periods) * (base / 30);
    if (ex) {
        ex->step("periods", "Periods (drill periods or active-duty days)", std::to_string(periods), Held::Integer);
        ex->value("periods_pay", "Pay of the periods, periods x (base / 30)", pay, Held::Extended);
    }
    return pay;
}

Extended AdtYearDrillPay(int drillPeriods, Extended drillPayBase, Explainer* ex)
{
    // The month is rounded to the cent before it is multiplied, so the year is twelve equal
    // payments. With 50 periods and a base of 3000 the month is 416.67 and the year 5000.04, not
    // 5000.
    const Extended month = Round((Extended(drillPeriods) / 12) * (drillPayBase / 30) * 100) / 100;
    const Extended year = month * 12;
    if (ex) {
        ex->step("periods", "Drill periods a year", std::to_string(drillPeriods), Held::Integer);
        ex->value("average_month_drill_pay", "Drill pay of the average month, (periods / 12) x (G1 / 30)", month,
                  Held::Cents, "half to even, to the cent");
        ex->value("year_drill_pay", "Drill pay of the year, average month x 12", year, Held::Extended);
    }
    return year;
}

// The month passed in must already hold the pay of all its periods. With five periods worth 500
// and 1000 for the days, the year is 500 x 48 / 5 + 1000 = 5800; the days are added once, not per
// month.
Extended IdtAnnualPay(Extended month, Extended activeDutyDays, bool fiveDrillPeriods, Explainer* ex)
{
    // Five drill periods a month are paid as 48 a year, not 60.
    const Extended annual = fiveDrillPeriods ? month * 48 / 5 + activeDutyDays : month * 12 + activeDutyDays;
    if (ex) {
        ex->value("month_panel", "IDT/mo panel read back", month, Held::Extended);
        ex->value("days_panel", "ADT/yr panel read back", activeDutyDays, Held::Extended);
        ex->value("annual",
                  fiveDrillPeriods ? "Annual, IDT/mo x 48 / 5 (5 drill periods are paid as 48 a year) + ADT/yr"
                                   : "Annual, IDT/mo x 12 + ADT/yr",
                  annual, Held::Extended);
    }
    return annual;
}

namespace {

// The type of pay is a parameter because each net pay function sets its own, whatever page is
// shown. Basic pay and additional pays are handed over separately, while BAQ, BAS and the other
// allowances are left out.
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

// Unlike the withholding inputs, these carry basic pay without the additional pays.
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

// Expects taxablePay to be basic pay plus additional pays already added up, since neither is added
// again here. With 14 days and monthly amounts of 3000 in total, the gross is 1400. SGLI and
// allotments are taken for a full month however few the days, so the net can be negative.
Single ActiveDutyDaysNetPay(const WithholdingTable& table, Single taxablePay, const ReserveNetInputs& in, Explainer* ex)
{
    const ReserveAmounts& a = in.amounts;
    const int days = in.atDaysIndex;
    const Single gross =
        toSingle(Extended(days) * ((Extended(QuartersAllowance(a)) + a.bas + a.addlAllowances + taxablePay) / 30));
    if (ex) {
        ex->step("days", "Active-duty days", std::to_string(days), Held::Integer);
        ex->value("taxable_pay", "Taxable pay, basic pay + additional pays", taxablePay, Held::Single);
        ex->value("gross", "Gross pay of the days, days x (BAQ + BAS + allowances + taxable pay) / 30", gross,
                  Held::Single);
    }
    Extended fica = 0, fitw = 0;
    {
        Explainer::Scope scope(ex, "fica");
        // The tax comes back as text and is converted again, so the deduction is the amount as
        // that text states it. FICA and withholding each get their own block, which ends one scope
        // before the next begins.
        fica = StrToFloat(FicaText(table, Fica(in, TypeOfPay::Adt, false), ex));
    }
    {
        Explainer::Scope scope(ex, "withholding");
        fitw = StrToFloat(WithholdingText(table, Withholding(in, TypeOfPay::Adt, false), ex));
    }
    // One month of SGLI and allotments; DDP is not deducted from reserve pay.
    const Single deductions = toSingle(Extended(in.sgli) + in.allotments + fica + fitw);
    if (ex) {
        ex->value("sgli", "SGLI, lbl_SGLI read (one month)", in.sgli, Held::Single);
        ex->value("allotments", "Allotments, lbl_AddlDeductions read (one month; no DDP)", in.allotments, Held::Single);
        ex->value("deductions", "Deductions, SGLI + allotments + FICA + withholding", deductions, Held::Single);
    }
    // Without days the result is 0, not the month's deductions as a negative amount. The test
    // stands after the steps above, so they are still recorded, but no net step follows.
    if (days == 0) return 0.0f;
    const Single net = toSingle(Extended(gross) - deductions);
    if (ex) ex->value("net", "Net pay of the days, gross - deductions", net, Held::Single);
    return net;
}

// Differs from the active-duty version in using no BAQ or BAS, in charging twelve months of SGLI
// and allotments, and in rounding both taxes to the cent. The taxes are not multiplied by 12, as
// they are requested with the annual drills flag set.
Single AnnualDrillNetPay(const WithholdingTable& table, Single taxablePay, const ReserveNetInputs& in, Explainer* ex)
{
    const int periods = in.adtDrillIndex;
    // With 48 periods and monthly amounts of 3000 the gross is 100 x 48 = 4800.
    const Single gross = toSingle((Extended(in.amounts.addlAllowances) + taxablePay) / 30 * periods);
    if (ex) {
        ex->step("periods", "Drill periods a year", std::to_string(periods), Held::Integer);
        ex->value("taxable_pay", "Taxable pay, basic pay + additional pays", taxablePay, Held::Single);
        ex->value("gross", "Gross drill pay of the year, (allowances + taxable pay) / 30 x periods", gross,
                  Held::Single);
    }
    // The IDT rules with the year's periods: N / 12 drill periods in the average month.
    Single fica = 0, fitw = 0;
    {
        Explainer::Scope scope(ex, "fica");
        fica = toSingle(Round(StrToFloat(FicaText(table, Fica(in, TypeOfPay::Idt, true), ex)) * 100) / 100);
    }
    {
        Explainer::Scope scope(ex, "withholding");
        fitw =
            toSingle(Round(StrToFloat(WithholdingText(table, Withholding(in, TypeOfPay::Idt, true), ex)) * 100) / 100);
    }
    // A year of SGLI and allotments.
    const Single deductions = toSingle(Extended(fitw) + fica + (Extended(in.sgli) + in.allotments) * 12);
    if (ex) {
        ex->value("sgli", "SGLI, lbl_SGLI read (twelve months)", in.sgli, Held::Single);
        ex->value("allotments", "Allotments, lbl_AddlDeductions read (twelve months)", in.allotments, Held::Single);
        ex->value("deductions", "Deductions, withholding + FICA + 12 x (SGLI + allotments)", deductions, Held::Single);
    }
    // A year without drills pays 0, although twelve months of deductions were added up and
    // recorded above.
    if (periods == 0) return 0.0f;
    const Single net = toSingle(Extended(gross) - deductions);
    if (ex) ex->value("net", "Net drill pay of the year, gross - deductions", net, Held::Single);
    return net;
}

} // namespace quendril
