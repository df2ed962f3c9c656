#include "engine/retirement.h"

#include "engine/points.h"

namespace quendril {

namespace {

// 2.5 % of basic pay for each year of service.
const Extended& RatePerYear()
{
    static const Extended rate = Decimal("0.025");
    return rate;
}

TypeOfPay MultiplierType(TypeOfPay typeOfPay)
{
    return typeOfPay == TypeOfPay::RegularRetirement || typeOfPay == TypeOfPay::EarlyRetirement
               ? typeOfPay
               : TypeOfPay::ReserveRetirement;
}

Extended RoundTo(Extended x, Extended scale) { return Round(x * scale) / scale; }

// Reserve net Month: the net retired pay never shows more than 75 % of basic pay.
std::string ReserveNetMonthText(const RetirementInputs& pay, Extended totalDeductions)
{
    const Extended basicPay = pay.basicPay;
    std::string text =
        FormatCents(basicPay * RetirementMultiplier(TypeOfPay::ReserveRetirement, pay) - totalDeductions);
    static const Extended cap = Decimal("0.75");
    if (StrToFloat(text) > cap * basicPay) text = FormatCents(cap * basicPay);
    return text;
}

} // namespace

Extended TenthPercentValue(int itemIndex)
{
    // (k+1)/10 in extended is the correctly rounded value of the decimal text "k.d", which is
    // what converting the item text gives.
    if (itemIndex < 0 || itemIndex > 98) return StrToFloat("");
    return Extended(itemIndex + 1) / 10;
}

Single ReductionMultiplier(int reductionFactorIndex)
{
    const Extended r = TenthPercentValue(reductionFactorIndex);
    return toSingle(RoundTo(1 - r / 100, 100));
}

Extended ServiceYears(int years, int months) { return RoundTo(Extended(months) / 12 + years, 100); }

Single RetirementMultiplier(TypeOfPay typeOfPay, const RetirementInputs& in)
{
    const Single R = ReductionMultiplier(in.reductionFactorIndex); // read whatever the type
    switch (MultiplierType(typeOfPay)) {
    case TypeOfPay::RegularRetirement: {
        const Extended S = ServiceYears(in.years, in.months);
        Extended m;
        if (!in.sep80)
            m = S * RatePerYear();
        else if (!in.jul86)
            m = S * RatePerYear() * R;
        else { // 40 % at 20 years and 3.5 % for each year beyond, on the high-three base
            static const Extended perYearBeyond = Decimal("0.035"), atTwenty = Decimal("0.4");
            m = (ServiceYears(in.years - 20, in.months) * perYearBeyond + atTwenty) * R;
        }
        return toSingle(RoundTo(m, 10000));
    }
    case TypeOfPay::EarlyRetirement: {
        Extended b = ServiceYears(in.years, in.months) * RatePerYear();
        if (in.sep80) b = b * R;
        // One percent less for each year short of 20, counted with the unrounded months.
        static const Extended perYearShort = Decimal("0.01");
        const Extended m = b * (1 - perYearShort * (20 - (Extended(in.months) / 12 + in.years)));
        return toSingle(RoundTo(m, 10000));
    }
    default: {
        Extended m1 = CreditableYears(in.totalPoints) * RatePerYear();
        if (in.sep80) m1 = m1 * R;
        return toSingle(RoundTo(RoundTo(m1, 100000), 10000));
    }
    }
}

std::string RetiredPayText(TypeOfPay typeOfPay, const RetirementInputs& in)
{
    const TypeOfPay type = MultiplierType(typeOfPay);
    const Extended pay = Extended(in.basicPay) * RetirementMultiplier(type, in);
    if (type == TypeOfPay::ReserveRetirement) return FormatGeneral(pay);
    return IntToStr(static_cast<int64_t>(Trunc(pay))); // whole dollars, cents dropped
}

Single InflationFactor(int percent, int years)
{
    const Single f = toSingle(1 + Extended(percent) / 100);
    Single F = f;
    for (int i = 1; i < years; ++i) F = toSingle(Extended(F) * f);
    return F;
}

// The routine's own texts (M, A) are read back at full precision; the captions it reads
// (total deductions, the premium) are Singles.
RetirementPanels RetirementPanelTexts(TypeOfPay typeOfPay, const RetirementPanelInputs& in)
{
    const Extended totalDeductions = in.totalDeductions;
    std::string monthText;
    if (!in.net)
        monthText = FormatCents(StrToFloat(RetiredPayText(typeOfPay, in.pay)));
    else if (MultiplierType(typeOfPay) == TypeOfPay::ReserveRetirement)
        monthText = ReserveNetMonthText(in.pay, totalDeductions);
    else
        monthText = FormatCents(StrToFloat(RetiredPayText(typeOfPay, in.pay)) - totalDeductions);

    const Extended M = StrToFloat(monthText);
    const Extended afterPremium = M - in.sbpPremium;
    RetirementPanels p;
    // A premium in cents leaves a single-precision tail on M - SBP: GeneralAmount keeps the
    // texts two-decimal amounts.
    p.month = GeneralAmount(afterPremium);
    p.annual = GeneralAmount(afterPremium * 12);
    const Extended A = StrToFloat(p.annual);
    p.third = FormatCents(M + A);
    return p;
}

RetirementPanels RetirementResultPanels(TypeOfPay typeOfPay, const RetirementPanelInputs& in)
{
    const RetirementPanels texts = RetirementPanelTexts(typeOfPay, in);
    // The three values are held as 32-bit reals, as the 1996 program held them; what follows
    // (the inflation step) computes with them in extended precision.
    const Extended P1 = toSingle(StrToFloat(texts.month));
    const Extended P2 = toSingle(StrToFloat(texts.annual));
    const Extended P3 = toSingle(StrToFloat(*texts.third));
    RetirementPanels r;
    if (!in.inflation) {
        r.month = FormatCents(P1);
        r.annual = FormatCents(P2);
        r.third = FormatCents(P3);
        return r;
    }
    const Single F = InflationFactor(in.inflationPercent, in.inflationYears);
    if (in.net) {
        // Today's deductions are not deflated: only the pay before them is.
        const Extended D = in.totalDeductions;
        r.month = FormatCents((P1 + D) / F - D);
        r.annual = FormatCents((P2 + 12 * D) / F - 12 * D);
        return r; // the third panel is hidden here and keeps its caption
    }
    r.month = FormatCents(P1 / F);
    r.annual = FormatCents(P2 / F);
    r.third = FormatCents(P3 / F);
    return r;
}

} // namespace quendril
