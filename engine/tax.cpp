/*
 * Works out the income tax withheld and the FICA for a type of pay, first as number texts, then as
 * captions. WithholdingText reduces the pay to the wage of one period, has BracketTax tax it, and
 * multiplies back up on the reserve pages; FicaText applies two flat rates from the same block.
 * The block from LoadTaxTable must be picked with the type of pay that goes into the inputs, since
 * neither function checks that they agree. The tables are constant, and an Explainer, when given,
 * is told the steps without altering a result.
 */
#include "engine/tax.h"

#include "engine/explain.h"

namespace quendril {

// 1996 percentage-method withholding, monthly and daily payroll periods. Only the upper
// bounds of rows 1-5 / 7-11, the rates of rows 2-6 / 8-12, the exemption allowance and the
// two FICA rates are read; the rest is kept as the table was laid out.
const TaxTableBlocks TaxTables = {
    {{
        {0.0f, 219.0f, 0.0f}, // single, no tax
        {219.01f, 2121.0f, 0.15f},
        {2121.01f, 4477.0f, 0.28f},
        {4477.01f, 10229.0f, 0.31f},
        {10229.01f, 22100.0f, 0.36f},
        {22100.01f, 0.0f, 0.396f}, // open-ended
        {0.0f, 535.0f, 0.0f},      // married, no tax
        {535.01f, 3688.0f, 0.15f},
        {3688.01f, 7473.0f, 0.28f},
        {7473.01f, 12654.0f, 0.31f},
        {12654.01f, 22325.0f, 0.36f},
        {22325.01f, 0.0f, 0.396f}, // open-ended
        {0.0f, 0.0f, 212.5f},      // one withholding exemption a month
        {0.0f, 62700.0f, 0.062f},  // social security (the wage base is not applied)
        {0.0f, 0.0f, 0.0145f},     // Medicare
    }},
    {{
        {0.0f, 10.1f, 0.0f},
        {10.11f, 97.9f, 0.15f},
        {97.91f, 206.6f, 0.28f},
        {206.61f, 472.1f, 0.31f},
        {472.11f, 1020.0f, 0.36f},
        {1020.01f, 0.0f, 0.396f},
        {0.0f, 24.7f, 0.0f},
        {24.71f, 170.2f, 0.15f},
        {170.21f, 344.9f, 0.28f},
        {344.91f, 584.0f, 0.31f},
        {584.01f, 1030.4f, 0.36f},
        {1030.41f, 0.0f, 0.396f},
        {0.0f, 0.0f, 9.81f}, // one withholding exemption a day
        {0.0f, 62700.0f, 0.062f},
        {0.0f, 0.0f, 0.0145f},
    }},
};

const WithholdingTable& LoadTaxTable(TypeOfPay typeOfPay)
{
    // Hands out the block itself, not a copy, because TableName recognizes the daily block by its
    // address.
    return IsReservePay(typeOfPay) ? TaxTables.DailyTaxBlock : TaxTables.MonthlyTaxBlock;
}

namespace {

// Rows count from 1, so row 13 is element 12. The index is not checked: row must be 1 to 15.
const TaxRow& Row(const WithholdingTable& table, int row) { return table[static_cast<size_t>(row - 1)]; }

// "monthly withholding table" / "daily withholding table".
std::string TableName(const WithholdingTable& table)
{
    // Compares addresses, not contents: a copy of the daily block would be called monthly in the
    // explanation.
    return &table == &TaxTables.DailyTaxBlock ? "1996 daily withholding table" : "1996 monthly withholding table";
}

// A bracket's rate in percent as the sheet prints it ("15", "39.6").
std::string Percent(Single rate) { return FormatGeneral(Round(Extended(rate) * 1000) / 10) + " %"; }

std::string Money(Single x) { return FormatCents(x); }

// Progressive tax over the six brackets starting at row `first`: every full bracket below the
// wage at its rate, then the part of the wage above the last bound passed.
Single BracketTax(const WithholdingTable& table, int first, Single w, Explainer* ex)
{
    // Widening a 32-bit real is exact, so a wage stored as 10.1 still equals the bound 10.1 and
    // stays in the lower row.
    const Extended wage = w;
    if (wage <= Row(table, first).upper) {
        if (ex)
            ex->step("withholding_table_row",
                     TableName(table) + ", " + (first == SingleFirstRow ? "single" : "married") + " rate, row " +
                         std::to_string(first) + ": up to " + Money(Row(table, first).upper) + ", no tax",
                     std::to_string(first), Held::Integer);
        return 0.0f;
    }
    // For a single monthly wage of 3000, row 2 is full, (2121 - 219) x 0.15 = 285.30, and row 3
    // takes the rest, (3000 - 2121) x 0.28 = 246.12, together 531.42.
    Extended sum = 0;
    for (int k = 1; k <= 5; ++k) {
        // A bracket starts at the upper bound of the row before it, not at its own lower field;
        // starting at 219.01 instead of 219 would leave a cent untaxed.
        const TaxRow& below = Row(table, first + k - 1);
        const TaxRow& bracket = Row(table, first + k);
        // The test for k == 5 is needed because the open-ended row holds 0 as its upper bound: no
        // wage that gets this far is at or below 0, and the row would be summed as a full bracket
        // of negative width.
        if (k == 5 || wage <= bracket.upper) {
            const Extended part = (wage - below.upper) * Extended(bracket.rate);
            sum += part;
            if (ex) {
                ex->step("withholding_table_row",
                         TableName(table) + ", " + (first == SingleFirstRow ? "single" : "married") + " rate, row " +
                             std::to_string(first + k) + ": over " + Money(below.upper) +
                             (k == 5 ? std::string(", open-ended") : " up to " + Money(bracket.upper)) + ", rate " +
                             Percent(bracket.rate),
                         std::to_string(first + k), Held::Integer);
                ex->value("bracket_tax",
                          "Tax on the wage above " + Money(below.upper) + ", (wage - " + Money(below.upper) + ") x " +
                              Percent(bracket.rate),
                          part, Held::Extended);
            }
            break;
        }
        // One bound is widened first so that the subtraction is done in extended precision, like
        // the one for the part bracket.
        const Extended full = (Extended(bracket.upper) - below.upper) * Extended(bracket.rate);
        sum += full;
        if (ex)
            ex->value("full_bracket_tax",
                      "Tax of the full bracket " + Money(below.upper) + " to " + Money(bracket.upper) + " at " +
                          Percent(bracket.rate) + " (row " + std::to_string(first + k) + ")",
                      full, Held::Extended);
    }
    if (ex) ex->value("tax", "Tax of the period, the sum stored", toSingle(sum), Held::Single);
    // The only rounding to 32 bits in this function; the bracket amounts are summed unrounded.
    return toSingle(sum);
}

Extended ReadBack(const std::string& numberText) { return StrToFloat(numberText); }

} // namespace

Single SingleRateTax(const WithholdingTable& table, Single w, Explainer* ex)
{
    return BracketTax(table, SingleFirstRow, w, ex);
}
Single MarriedRateTax(const WithholdingTable& table, Single w, Explainer* ex)
{
    return BracketTax(table, MarriedFirstRow, w, ex);
}

// Each named step (factor, wage, wage per period, tax) is held as a 32-bit real, as the 1996
// program stored them; the expression of a step is evaluated in extended precision.
std::string WithholdingText(const WithholdingTable& table, const WithholdingInputs& in, Explainer* ex)
{
    const TypeOfPay t = in.typeOfPay;
    // In this row the rate field is an amount in dollars, not a rate: two exemptions come to 425
    // on the monthly block and 19.62 on the daily one.
    const Extended exemptionAllowance = Row(table, ExemptionRow).rate;
    const Extended exemptions = Extended(in.exemptions) * exemptionAllowance;
    if (ex) {
        ex->step("exemptions", "Withholding exemptions (cbx_Exemptions)", std::to_string(in.exemptions), Held::Integer);
        ex->value("exemption_allowance",
                  TableName(table) + ", row " + std::to_string(ExemptionRow) + ": allowance of one exemption",
                  exemptionAllowance, Held::Single);
        ex->value("withholding_allowance", "Withholding allowance, exemptions x allowance", exemptions, Held::Extended);
    }

    // Active duty and the retirement types keep one period and a factor of 1, so the shared steps
    // below neither scale nor divide their wage.
    int periods = 1;
    Single factor = 1.0f;
    if (t == TypeOfPay::Idt && !in.annualDrills) {
        periods = in.idtDrillIndex;
        factor = toSingle(Extended(periods) / 30);
        if (ex) ex->step("periods", "Drill periods a month", std::to_string(periods), Held::Integer);
    } else if (t == TypeOfPay::Idt) {
        periods = in.adtDrillIndex;
        // The year's drills are spread over twelve months: 48 a year give 48 / 12 / 30, the same
        // factor as 4 a month.
        factor = toSingle(Extended(periods) / 12 / 30);
        if (ex) ex->step("periods", "Drill periods a year", std::to_string(periods), Held::Integer);
    } else if (t == TypeOfPay::Adt) {
        periods = in.activeDutyDays;
        factor = toSingle(Extended(periods) / 30);
        if (ex) ex->step("periods", "Active-duty days", std::to_string(periods), Held::Integer);
    }
    if (ex && IsReservePay(t))
        ex->value("period_factor",
                  in.annualDrills ? "Wage factor, periods / 12 / 30 (the average month's share)"
                                  : "Wage factor, periods / 30",
                  factor, Held::Single);

    Single wagePerPeriod = 0.0f;
    if (IsDutyPay(t)) {
        // Allowances, BAQ, VHA and BAS are not taxed.
        const Single wage = toSingle((Extended(in.basicPay) + in.addlPays) * factor);
        // Without the tax adjustment a wage with cents goes up to the next whole dollar
        // (held in a wider integer than the 16 bits of 1996).
        static const Extended upToTheDollar = Decimal("0.99");
        // Adding 0.99 before cutting off the fraction leaves whole dollars alone: 1500.25 becomes
        // 1501.24 and then 1501, while 1500 becomes 1500.99 and then 1500.
        const Extended base = in.adjustTax ? Extended(wage) : Trunc(Extended(wage) + upToTheDollar);
        if (ex) {
            ex->value("basic_pay", "Basic pay, lbl_BasicPay read", in.basicPay, Held::Single);
            ex->value("addl_pays", "Additional pays, lbl_AddlPays read", in.addlPays, Held::Single);
            ex->value("taxable_wage",
                      IsReservePay(t) ? "Taxable wage, (basic pay + additional pays) x factor"
                                      : "Taxable wage, basic pay + additional pays",
                      wage, Held::Single);
            if (in.adjustTax)
                ex->value("wage_base", "Wage withheld on, exact (tax adjustment on)", base, Held::Single);
            else
                ex->value("wage_base", "Wage withheld on, raised to the whole dollar", base, Held::WholeDollars,
                          "Trunc(wage + 0.99)");
        }
        // Guards the division below. With no periods the wage stays 0, which falls in the no-tax
        // row.
        if (periods != 0) {
            // The allowance comes off once, from the wage of all the periods together, before the
            // division. On the daily block a wage of 240 for 4 drills with one exemption leaves
            // 230.19, or 57.5475 a drill.
            const Extended cents = Round((base - exemptions) * 100) / 100;
            // The annual wage above is an average month's share, so it is divided by the drills of
            // an average month: 48 / 12 = 4, not 48.
            const Extended perPeriod = in.annualDrills ? Extended(periods) / 12 : Extended(periods);
            wagePerPeriod = toSingle(cents / perPeriod);
            if (ex) {
                ex->value("wage_less_allowance", "Wage less the withholding allowance", cents, Held::Cents,
                          "half to even, to the cent");
                ex->value("wage_per_period",
                          in.annualDrills
                              ? "Wage of one period, divided by periods / 12"
                              : (IsReservePay(t) ? "Wage of one period, divided by the periods" : "Wage of the month"),
                          wagePerPeriod, Held::Single);
            }
        } else if (ex) {
            ex->step("wage_per_period", "No periods: no wage", "0", Held::Single);
        }
    } else {
        // Every type that is not duty pay comes here. The premium is taken off and the result
        // stored as a 32-bit real before the allowance is subtracted.
        const Single base = in.sbpEnrolled ? toSingle(Extended(in.retiredPay) - in.sbpPremium) : in.retiredPay;
        // No raising to the whole dollar here, and adjustTax is not read. An allowance larger than
        // the pay makes the wage negative, which BracketTax answers with 0.
        wagePerPeriod = toSingle(Round((base - exemptions) * 100) / 100);
        if (ex) {
            ex->value("retired_pay", "Monthly retired pay, read back", in.retiredPay, Held::Single);
            if (in.sbpEnrolled) {
                ex->value("sbp_premium", "SBP premium, edt_SBPPremium read", in.sbpPremium, Held::Single);
                ex->value("taxable_wage", "Taxable wage, retired pay - SBP premium", base, Held::Single);
            } else {
                ex->value("taxable_wage", "Taxable wage, the retired pay", base, Held::Single);
            }
            ex->value("wage_per_period", "Wage less the withholding allowance, stored", wagePerPeriod, Held::Single,
                      "half to even, to the cent");
        }
    }

    if (ex) ex->step("rate", "Rate", in.marriedRate ? "married" : "single", Held::Text);
    const Single tax = in.marriedRate ? MarriedRateTax(table, wagePerPeriod, ex)
                                      : SingleRateTax(table, wagePerPeriod, ex);
    // The tax of one period is not rounded to the cent before it is multiplied: 57.5475 at the
    // single daily rate gives about 7.1171, and 4 periods give 28.47, where 4 x 7.12 would give
    // 28.48. With annual drills the factor is the year's count, so the text is the year's
    // withholding.
    std::string text = IsReservePay(t) ? FormatCents(Extended(periods) * tax) : FormatCents(tax);
    if (ex)
        ex->step("withholding", IsReservePay(t) ? "Withholding, periods x tax of one period" : "Withholding", text,
                 Held::Cents, "to the cent, halves away from zero");
    return text;
}

std::string FicaText(const WithholdingTable& table, const FicaInputs& in, Explainer* ex)
{
    // The day's pay stays in extended precision; rounding waits until it has been multiplied by
    // the periods or days.
    const Extended daily = Extended(in.basicPay) / 30;
    // Stays 0 for the types without a case below, so they run through the same formula and come
    // out as zero.
    Single wage = 0.0f;
    switch (in.typeOfPay) {
    case TypeOfPay::ActiveDuty: wage = in.basicPay; break;
    case TypeOfPay::Idt: wage = toSingle(daily * (in.annualDrills ? in.adtDrillIndex : in.idtDrillIndex)); break;
    case TypeOfPay::Adt: wage = toSingle(daily * in.atDaysIndex); break;
    default: break; // no FICA on retired pay
    }
    // The two rates are added in extended precision and applied as one, about 0.0765: a wage of
    // 240 gives 18.36.
    const Extended rate = Extended(Row(table, SocialSecurityRow).rate) + Row(table, MedicareRow).rate;
    std::string text = FormatCents(toSingle(rate * wage));
    if (ex) {
        ex->value("basic_pay", "Basic pay, lbl_BasicPay read", in.basicPay, Held::Single);
        // Mirrors the switch that set the wage. A type given a wage there needs its case here too,
        // or the explanation would say that no FICA is due.
        switch (in.typeOfPay) {
        case TypeOfPay::ActiveDuty: ex->value("fica_wage", "FICA wage, the basic pay", wage, Held::Single); break;
        case TypeOfPay::Idt:
            ex->step("periods", in.annualDrills ? "Drill periods a year" : "Drill periods a month",
                     std::to_string(in.annualDrills ? in.adtDrillIndex : in.idtDrillIndex), Held::Integer);
            ex->value("fica_wage", "FICA wage, basic pay / 30 x periods", wage, Held::Single);
            break;
        case TypeOfPay::Adt:
            ex->step("periods", "Active-duty days", std::to_string(in.atDaysIndex), Held::Integer);
            ex->value("fica_wage", "FICA wage, basic pay / 30 x days", wage, Held::Single);
            break;
        default: ex->step("fica_wage", "No FICA on retired pay", "0", Held::Single); break;
        }
        ex->value("social_security_rate",
                  TableName(table) + ", row " + std::to_string(SocialSecurityRow) + ": social security rate",
                  Row(table, SocialSecurityRow).rate, Held::Single);
        ex->value("medicare_rate", TableName(table) + ", row " + std::to_string(MedicareRow) + ": Medicare rate",
                  Row(table, MedicareRow).rate, Held::Single);
        ex->value("fica_rate", "FICA rate, social security + Medicare", rate, Held::Extended);
        // Repeats the expression behind the returned text; the two must change together, or the
        // explanation no longer matches the result.
        ex->value("fica_stored", "FICA, rate x wage, stored", toSingle(rate * wage), Held::Single);
        ex->step("fica", "FICA", text, Held::Cents, "to the cent, halves away from zero");
    }
    return text;
}

std::string FitwCaption(TypeOfPay typeOfPay, const std::string& withholdingText, Explainer* ex)
{
    if (IsReservePay(typeOfPay)) {
        // Expects the plain number text of WithholdingText, without the "$". The explanation takes
        // the finished caption from its second character on, which drops the "$" again.
        std::string caption = AmountText(EnsureTwoDecimals(FormatCents(ReadBack(withholdingText))));
        if (ex)
            ex->step("withholding_again", "Withholding read back and formatted again", caption.substr(1), Held::Cents,
                     "to the cent, halves away from zero");
        return caption;
    }
    // The other types use the text as it stands, with no trip through a number.
    return AmountText(EnsureTwoDecimals(withholdingText));
}

std::string FicaCaption(const std::string& ficaText) { return AmountText(EnsureTwoDecimals(ficaText)); }

} // namespace quendril
