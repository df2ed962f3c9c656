#include "engine/tax.h"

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
    return IsReservePay(typeOfPay) ? TaxTables.DailyTaxBlock : TaxTables.MonthlyTaxBlock;
}

namespace {

const TaxRow& Row(const WithholdingTable& table, int row) { return table[static_cast<size_t>(row - 1)]; }

// Progressive tax over the six brackets starting at row `first`: every full bracket below the
// wage at its rate, then the part of the wage above the last bound passed.
Single BracketTax(const WithholdingTable& table, int first, Single w)
{
    const Extended wage = w;
    if (wage <= Row(table, first).upper) return 0.0f;
    Extended sum = 0;
    for (int k = 1; k <= 5; ++k) {
        const TaxRow& below = Row(table, first + k - 1);
        const TaxRow& bracket = Row(table, first + k);
        if (k == 5 || wage <= bracket.upper) {
            sum += (wage - below.upper) * Extended(bracket.rate);
            break;
        }
        sum += (Extended(bracket.upper) - below.upper) * Extended(bracket.rate);
    }
    return toSingle(sum);
}

Extended ReadBack(const std::string& numberText) { return StrToFloat(numberText); }

} // namespace

Single SingleRateTax(const WithholdingTable& table, Single w) { return BracketTax(table, SingleFirstRow, w); }
Single MarriedRateTax(const WithholdingTable& table, Single w) { return BracketTax(table, MarriedFirstRow, w); }

// Each named step (factor, wage, wage per period, tax) is held as a 32-bit real, as the 1996
// program stored them; the expression of a step is evaluated in extended precision.
std::string WithholdingText(const WithholdingTable& table, const WithholdingInputs& in)
{
    const TypeOfPay t = in.typeOfPay;
    const Extended exemptionAllowance = Row(table, ExemptionRow).rate;
    const Extended exemptions = Extended(in.exemptions) * exemptionAllowance;

    int periods = 1;
    Single factor = 1.0f;
    if (t == TypeOfPay::Idt && !in.annualDrills) {
        periods = in.idtDrillIndex;
        factor = toSingle(Extended(periods) / 30);
    } else if (t == TypeOfPay::Idt) {
        periods = in.adtDrillIndex;
        factor = toSingle(Extended(periods) / 12 / 30);
    } else if (t == TypeOfPay::Adt) {
        periods = in.activeDutyDays;
        factor = toSingle(Extended(periods) / 30);
    }

    Single wagePerPeriod = 0.0f;
    if (IsDutyPay(t)) {
        // Allowances, BAQ, VHA and BAS are not taxed.
        const Single wage = toSingle((Extended(in.basicPay) + in.addlPays) * factor);
        // Without the tax adjustment a wage with cents goes up to the next whole dollar
        // (held in a wider integer than the 16 bits of 1996).
        static const Extended upToTheDollar = Decimal("0.99");
        const Extended base = in.adjustTax ? Extended(wage) : Trunc(Extended(wage) + upToTheDollar);
        if (periods != 0) {
            const Extended cents = Round((base - exemptions) * 100) / 100;
            const Extended perPeriod = in.annualDrills ? Extended(periods) / 12 : Extended(periods);
            wagePerPeriod = toSingle(cents / perPeriod);
        }
    } else {
        const Single base = in.sbpEnrolled ? toSingle(Extended(in.retiredPay) - in.sbpPremium) : in.retiredPay;
        wagePerPeriod = toSingle(Round((base - exemptions) * 100) / 100);
    }

    const Single tax = in.marriedRate ? MarriedRateTax(table, wagePerPeriod) : SingleRateTax(table, wagePerPeriod);
    if (IsReservePay(t)) return FormatCents(Extended(periods) * tax);
    return FormatCents(tax);
}

std::string FicaText(const WithholdingTable& table, const FicaInputs& in)
{
    const Extended daily = Extended(in.basicPay) / 30;
    Single wage = 0.0f;
    switch (in.typeOfPay) {
    case TypeOfPay::ActiveDuty: wage = in.basicPay; break;
    case TypeOfPay::Idt: wage = toSingle(daily * (in.annualDrills ? in.adtDrillIndex : in.idtDrillIndex)); break;
    case TypeOfPay::Adt: wage = toSingle(daily * in.atDaysIndex); break;
    default: break; // no FICA on retired pay
    }
    const Extended rate = Extended(Row(table, SocialSecurityRow).rate) + Row(table, MedicareRow).rate;
    return FormatCents(toSingle(rate * wage));
}

std::string FitwCaption(TypeOfPay typeOfPay, const std::string& withholdingText)
{
    if (IsReservePay(typeOfPay)) return AmountText(EnsureTwoDecimals(FormatCents(ReadBack(withholdingText))));
    return AmountText(EnsureTwoDecimals(withholdingText));
}

std::string FicaCaption(const std::string& ficaText) { return AmountText(EnsureTwoDecimals(ficaText)); }

} // namespace quendril
