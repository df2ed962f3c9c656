/*
 * Builds the three result panels as a chain of texts: the first and second are each formatted to
 * the cent and read back, and the third is worked out from those read-back values, so it agrees
 * with what the panels show. The type of pay and the gross or net switch choose the formula at
 * each stage. When an explainer is given, begin selects the panel whose explanation receives the
 * steps that follow, so the begin calls must stay in step with the calculation.
 */
#include "engine/pay_panels.h"

#include "engine/explain.h"

namespace quendril {

// ex may be null: the branches that test it only record steps, and none of them changes an amount.
DutyPanels DutyPanelTexts(TypeOfPay typeOfPay, const WithholdingTable& table, const DutyPanelInputs& in, Explainer* ex)
{
    const ReserveAmounts& a = in.reserve.amounts;
    const Single TI = in.totalIncome;      // total entitlements
    const Single TD = in.totalDeductions;  // total deductions
    const int Dr = in.drillDaysIndex;      // drill periods
    const int Ad = in.reserve.atDaysIndex; // active-duty days
    // The cast makes the addition run in extended precision, so the sum is rounded to 32 bits just
    // once.
    const Single taxable = toSingle(Extended(a.basicPay) + a.addlPays);
    const bool reserve = typeOfPay != TypeOfPay::ActiveDuty;

    // G1: what a drill period pays, times 30; G2: what an active-duty day pays, times 30.
    if (ex) ex->begin("pnl_ofPays1");
    const Extended G1 = DrillPayBase(a, reserve ? ex : nullptr);
    if (ex) ex->begin("pnl_ofPays2");
    // The steps of G2 are recorded only for gross reserve pay, because the net branches below
    // never use G2.
    const Extended G2 = ActiveDutyDayBase(a, reserve && !in.net ? ex : nullptr);

    if (ex) {
        // Selects the first panel again, since the G2 calculation switched to the second; without
        // this the month steps would land in the wrong explanation.
        ex->begin("pnl_ofPays1");
        ex->step("net", "Gross or net (opt_Net)", in.net ? "net" : "gross", Held::Text);
    }
    std::string month;
    switch (typeOfPay) {
    case TypeOfPay::ActiveDuty:
        month = FormatCents(in.net ? Extended(TI) - TD : Extended(TI));
        if (ex) {
            ex->value("total_entitlements", "Total entitlements, lbl_TotalIncome read", TI, Held::Single);
            if (in.net) ex->value("total_deductions", "Total deductions, lbl_TotalDeductions read", TD, Held::Single);
            ex->step("month", in.net ? "Month, total entitlements - total deductions" : "Month, total entitlements",
                     month, Held::Cents, "to the cent, halves away from zero");
        }
        break;
    case TypeOfPay::Idt:
        // Without this case, zero periods less deductions of 50.25 would show as -50.25.
        if (in.net && Dr == 0) {
            month = "0.00";
            if (ex) ex->step("month", "No drill periods: nothing to take the deductions from", month, Held::Cents);
        } else {
            const Extended pay = DrillPeriodsPay(Dr, G1, ex);
            // Deductions above the pay give a negative text, such as -12.34 for 100.00 less
            // 112.34, which StrToFloat reads back with its sign.
            month = FormatCents(pay - (in.net ? Extended(TD) : 0));
            if (ex) {
                if (in.net)
                    ex->value("total_deductions", "Total deductions, lbl_TotalDeductions read", TD, Held::Single);
                ex->step("month", in.net ? "IDT/mo, pay of the drill periods - total deductions" : "IDT/mo", month,
                         Held::Cents, "to the cent, halves away from zero");
            }
        }
        break;
    default: // ADT
        if (!in.net) {
            month = FormatCents(AdtYearDrillPay(Dr, G1, ex));
        } else if (Dr == 0) {
            month = "0.00";
        } else {
            month = FormatCents(AnnualDrillNetPay(table, taxable, in.reserve, ex));
        }
        if (ex)
            ex->step("month", Dr == 0 && in.net ? "IDT/yr, no drill periods" : "IDT/yr", month, Held::Cents,
                     "to the cent, halves away from zero");
        break;
    }
    // The routine's own two-decimal texts are read back at full precision: a caption is a
    // 32-bit value, the Month text is not, and above $8192 a 32-bit Month times 12 misses
    // the cent.
    const Extended M = StrToFloat(month); // Month

    if (ex) ex->begin("pnl_ofPays2");
    std::string annual;
    if (typeOfPay == TypeOfPay::ActiveDuty) {
        // Multiplies the rounded month: a total of 1000.125 shows as 1000.13 and gives 12001.56,
        // not 12001.50.
        annual = FormatCents(M * 12);
        if (ex) {
            ex->value("month", "Month panel's value read back (pnl_ofPays1)", M, Held::Extended);
            ex->step("annual", "Annual, Month x 12", annual, Held::Cents, "to the cent, halves away from zero");
        }
    } else if (!in.net) {
        annual = FormatCents(DrillPeriodsPay(Ad, G2, ex));
        if (ex) ex->step("annual", "ADT/yr", annual, Held::Cents, "to the cent, halves away from zero");
    } else if (Ad == 0) {
        annual = "0.00";
        if (ex) ex->step("annual", "ADT/yr, no active-duty days", annual, Held::Cents);
    } else {
        annual = FormatCents(ActiveDutyDaysNetPay(table, taxable, in.reserve, ex));
        if (ex) ex->step("annual", "ADT/yr", annual, Held::Cents, "to the cent, halves away from zero");
    }

    const Extended A = StrToFloat(annual); // Annual
    if (ex) ex->begin("pnl_ofPays3");
    Extended third = 0;
    if (typeOfPay == TypeOfPay::ActiveDuty) {
        // Halving can leave half a cent: 2000.25 gives 1000.125, shown as 1000.13, so two paydays
        // can exceed the month by a cent.
        third = M / 2;
        if (ex) {
            ex->value("month", "Month panel's value read back (pnl_ofPays1)", M, Held::Extended);
            ex->value("third", "Payday, Month / 2", third, Held::Extended);
        }
    } else if (typeOfPay == TypeOfPay::Idt) {
        third = IdtAnnualPay(M, A, in.fiveDrillPeriods, ex);
    } else {
        // Both panels already hold yearly amounts here, so they simply add; on the IDT page M is
        // monthly, hence the separate function.
        third = M + A;
        if (ex) {
            ex->value("month_panel", "IDT/yr panel read back (pnl_ofPays1)", M, Held::Extended);
            ex->value("days_panel", "ADT/yr panel read back (pnl_ofPays2)", A, Held::Extended);
            ex->value("third", "Annual, IDT/yr + ADT/yr", third, Held::Extended);
        }
    }

    DutyPanels p;
    p.month = EnsureTwoDecimals(month);
    p.annual = EnsureTwoDecimals(annual);
    p.third = EnsureTwoDecimals(FormatCents(third));
    if (ex) ex->step("third_text", "Third panel", p.third, Held::Cents, "to the cent, halves away from zero");
    return p;
}

} // namespace quendril
