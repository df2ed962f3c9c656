/*
 * Computes monthly retired pay as basic pay times a multiplier and turns it into the number texts
 * of three result panels. RetirementResultPanels is the outermost step: it takes its amounts from
 * RetirementPanelTexts, which gets the pay through RetiredPayText or ReserveNetMonthText, and both
 * of those rest on RetirementMultiplier. Amounts pass between these stages as rounded texts that
 * are read back, and several factors are narrowed to Single, so the place and order of each
 * rounding is part of the result. The Explainer pointer may be null; it receives the steps and
 * does not change a computed value.
 */
#include "engine/retirement.h"

#include "engine/explain.h"
#include "engine/points.h"

#include <utility>

namespace quendril {

namespace {

// 2.5 % of basic pay for each year of service.
const Extended& RatePerYear()
{
    // Converted from decimal text because a C++ double literal would bring its own binary rounding
    // into the extended products. As a function-local static it is built on the first call,
    // independent of initialisation order between source files.
    static const Extended rate = Decimal("0.025");
    return rate;
}

// Folds every type other than Regular and Early into Reserve. The formula, the text format and the
// net rule all go through this mapping, so they agree on how an unlisted type is treated.
TypeOfPay MultiplierType(TypeOfPay typeOfPay)
{
    return typeOfPay == TypeOfPay::RegularRetirement || typeOfPay == TypeOfPay::EarlyRetirement
               ? typeOfPay
               : TypeOfPay::ReserveRetirement;
}

// scale is the power of ten of the last decimal kept: with 100, 0.988 becomes 98.8, then 99, then
// 0.99. Ties go to the even digit.
Extended RoundTo(Extended x, Extended scale) { return Round(x * scale) / scale; }

// Reserve net Month: the net retired pay never shows more than 75 % of basic pay.
std::string ReserveNetMonthText(const RetirementInputs& pay, Extended totalDeductions, Explainer* ex)
{
    const Extended basicPay = pay.basicPay;
    // The multiplier is fetched directly instead of through RetiredPayText, so the deductions come
    // off the full product and rounding to the cent happens once, on the net amount.
    const Single multiplier = RetirementMultiplier(TypeOfPay::ReserveRetirement, pay, ex);
    std::string text = FormatCents(basicPay * multiplier - totalDeductions);
    static const Extended cap = Decimal("0.75");
    if (ex) {
        ex->value("basic_pay", "Basic pay, lbl_BasicPay read", pay.basicPay, Held::Single);
        ex->value("total_deductions", "Total deductions, lbl_TotalDeductions read", totalDeductions, Held::Single);
        ex->step("net_retired_pay", "Net retired pay, basic pay x multiplier - total deductions", text, Held::Cents,
                 "to the cent, halves away from zero");
    }
    // The cap is tested after the deductions and against the amount already rounded to the cent.
    // With basic pay 1000, multiplier 0.8 and deductions 20, the net 780.00 is above 750 and
    // becomes 750.00; with deductions 100, the net 700.00 stays.
    if (StrToFloat(text) > cap * basicPay) {
        text = FormatCents(cap * basicPay);
        if (ex)
            ex->step("net_retired_pay_cap", "Above 75 % of basic pay: 0.75 x basic pay", text, Held::Cents,
                     "to the cent, halves away from zero");
    }
    return text;
}

} // namespace

Extended TenthPercentValue(int itemIndex)
{
    // (k+1)/10 in extended is the correctly rounded value of the decimal text "k.d", which is
    // what converting the item text gives.
    if (itemIndex < 0 || itemIndex > 98) return StrToFloat("");
    // The cast comes before the division, which would otherwise be done in integers: index 27
    // gives 28 / 10 = 2.8, not 2.
    return Extended(itemIndex + 1) / 10;
}

Single ReductionMultiplier(int reductionFactorIndex, Explainer* ex)
{
    const Extended r = TenthPercentValue(reductionFactorIndex);
    // Index 11 means 1.2 percent: 1 - 0.012 = 0.988, which rounds to 0.99 before it is narrowed to
    // Single.
    const Single R = toSingle(RoundTo(1 - r / 100, 100));
    if (ex) {
        ex->value("reduction_factor", "Reduction factor in percent (cbx_ReductionFactor)", r, Held::Extended);
        ex->value("reduction_multiplier", "Reduction multiplier R, 1 - factor / 100, stored", R, Held::Single,
                  "half to even, to the hundredth");
    }
    return R;
}

// 22 years and 7 months give 22.58333, rounded to 22.58. Negative years are accepted, which
// RetirementMultiplier relies on when it passes years - 20.
Extended ServiceYears(int years, int months) { return RoundTo(Extended(months) / 12 + years, 100); }

// Each branch turns service into a fraction of basic pay, applies R when sep80 is set, rounds to
// four decimals and narrows to Single. The jul86 flag counts only in the Regular branch, and only
// together with sep80. Because R is computed first, a reduction index outside the list throws even
// when sep80 is off.
Single RetirementMultiplier(TypeOfPay typeOfPay, const RetirementInputs& in, Explainer* ex)
{
    // R is read whatever the type; it is explained where it counts.
    const Single R = ReductionMultiplier(in.reductionFactorIndex, in.sep80 ? ex : nullptr);
    if (ex) ex->step("sep80", "Entered service after 8 Sep 1980 (chk_SEP80)", in.sep80 ? "yes" : "no", Held::Text);
    switch (MultiplierType(typeOfPay)) {
    case TypeOfPay::RegularRetirement: {
        const Extended S = ServiceYears(in.years, in.months);
        if (ex) {
            ex->step("years", "Years of service (cbx_Years)", std::to_string(in.years), Held::Integer);
            ex->step("months", "Months (cbx_Months)", std::to_string(in.months), Held::Integer);
            ex->value("service_years", "Service years S, months / 12 + years", S, Held::Extended,
                      "half to even, to the hundredth");
        }
        Extended m;
        if (!in.sep80) {
            // For 22 years and 7 months: 22.58 x 0.025 = 0.5645, with no reduction.
            m = S * RatePerYear();
            if (ex) ex->value("multiplier_unrounded", "S x 2.5 %", m, Held::Extended);
        } else if (!in.jul86) {
            // The same 22.58 years with R = 0.97 give 0.547565, stored as 0.5476.
            m = S * RatePerYear() * R;
            if (ex) ex->value("multiplier_unrounded", "S x 2.5 % x R (high-three)", m, Held::Extended);
        } else { // 40 % at 20 years and 3.5 % for each year beyond, on the high-three base
            static const Extended perYearBeyond = Decimal("0.035"), atTwenty = Decimal("0.4");
            // The years are shifted by 20 before rounding, so 22 years and 7 months count as 2.58:
            // 2.58 x 0.035 + 0.4 = 0.4903, and times 0.97 this is 0.475591, stored as 0.4756. With
            // fewer than 20 years the shifted count is negative and lowers the 40 %.
            m = (ServiceYears(in.years - 20, in.months) * perYearBeyond + atTwenty) * R;
            if (ex) {
                ex->step("jul86", "Entered service after 31 Jul 1986 (chk_JUL86)", "yes", Held::Text);
                ex->value("multiplier_unrounded", "(years beyond 20 x 3.5 % + 40 %) x R", m, Held::Extended);
            }
        }
        // Rounding happens once, after R has been applied; rounding the product before R could
        // change the fourth decimal.
        const Single multiplier = toSingle(RoundTo(m, 10000));
        if (ex)
            ex->value("retirement_multiplier", "Retirement multiplier, stored", multiplier, Held::Single,
                      "half to even, to four decimals");
        return multiplier;
    }
    case TypeOfPay::EarlyRetirement: {
        // The base uses service years rounded to hundredths, while the shortfall below uses the
        // exact months; sharing one value between them could change the result.
        Extended b = ServiceYears(in.years, in.months) * RatePerYear();
        if (ex) {
            ex->step("years", "Years of service (cbx_Years)", std::to_string(in.years), Held::Integer);
            ex->step("months", "Months (cbx_Months)", std::to_string(in.months), Held::Integer);
            ex->value("service_years", "Service years S, months / 12 + years", ServiceYears(in.years, in.months),
                      Held::Extended, "half to even, to the hundredth");
        }
        if (in.sep80) b = b * R;
        // One percent less for each year short of 20, counted with the unrounded months.
        static const Extended perYearShort = Decimal("0.01");
        // 17 years and 6 months without R: the base is 17.5 x 0.025 = 0.4375, the shortfall 2.5
        // years, so 0.4375 x 0.975 = 0.4265625, stored as 0.4266.
        const Extended m = b * (1 - perYearShort * (20 - (Extended(in.months) / 12 + in.years)));
        const Single multiplier = toSingle(RoundTo(m, 10000));
        if (ex) {
            ex->value("multiplier_base", in.sep80 ? "S x 2.5 % x R" : "S x 2.5 %", b, Held::Extended);
            ex->value("multiplier_unrounded", "Less 1 % for each year short of 20", m, Held::Extended);
            ex->value("retirement_multiplier", "Retirement multiplier, stored", multiplier, Held::Single,
                      "half to even, to four decimals");
        }
        return multiplier;
    }
    default: {
        // Reserve service comes from the points total alone; years and months are not read in this
        // branch.
        Extended m1 = CreditableYears(in.totalPoints, ex) * RatePerYear();
        if (in.sep80) m1 = m1 * R;
        // The two roundings can't be merged. An m1 of 0.12354996 becomes 0.12355 and then, as a
        // tie going to even, 0.1236; a single rounding to four decimals would give 0.1235.
        const Single multiplier = toSingle(RoundTo(RoundTo(m1, 100000), 10000));
        if (ex) {
            ex->value("multiplier_unrounded", in.sep80 ? "Creditable years x 2.5 % x R" : "Creditable years x 2.5 %",
                      m1, Held::Extended);
            ex->value("retirement_multiplier", "Retirement multiplier, stored", multiplier, Held::Single,
                      "half to even, to five decimals, then to four");
        }
        return multiplier;
    }
    }
}

std::string RetiredPayText(TypeOfPay typeOfPay, const RetirementInputs& in, Explainer* ex)
{
    // Mapped once here so that the multiplier and the text format below are chosen by the same
    // type.
    const TypeOfPay type = MultiplierType(typeOfPay);
    const Extended pay = Extended(in.basicPay) * RetirementMultiplier(type, in, ex);
    // Trunc sees the product with the multiplier's 32-bit value, not its decimal form: 0.7 is held
    // as 0.699999988, so a basic pay of 1000 gives 699. Holding the multiplier in a wider type
    // would change such amounts.
    std::string text = type == TypeOfPay::ReserveRetirement
                           ? FormatGeneral(pay)
                           : IntToStr(static_cast<int64_t>(Trunc(pay))); // whole dollars, cents dropped
    if (ex) {
        ex->value("basic_pay", "Basic pay, lbl_BasicPay read", in.basicPay, Held::Single);
        ex->value("retired_pay_product", "Basic pay x multiplier", pay, Held::Extended);
        if (type == TypeOfPay::ReserveRetirement)
            ex->step("retired_pay", "Monthly retired pay, every digit kept", text, Held::Extended,
                     "general format, 15 digits");
        else
            ex->step("retired_pay", "Monthly retired pay, cents dropped", text, Held::WholeDollars, "Trunc");
    }
    return text;
}

Single InflationFactor(int percent, int years, Explainer* ex)
{
    // percent is widened first, since an integer 5 / 100 would be 0.
    const Single f = toSingle(1 + Extended(percent) / 100);
    Single F = f;
    // F already holds the first year, so the loop starts at 1: 5 percent over 3 years multiplies
    // twice, giving about 1.157625. Each product is narrowed to Single again, so a power function
    // could differ in the last digits.
    for (int i = 1; i < years; ++i) F = toSingle(Extended(F) * f);
    if (ex) {
        ex->step("inflation_percent", "Inflation a year in percent (cbx_InflationPercent)", std::to_string(percent),
                 Held::Integer);
        ex->step("inflation_years", "Years of inflation (cbx_InflationYears)", std::to_string(years), Held::Integer);
        ex->value("inflation_factor", "Inflation factor, (1 + percent / 100) multiplied years - 1 times", F,
                  Held::Single);
    }
    return F;
}

// The routine's own texts (M, A) are read back at full precision; the captions it reads
// (total deductions, the premium) are Singles.
RetirementPanels RetirementPanelTexts(TypeOfPay typeOfPay, const RetirementPanelInputs& in, Explainer* ex)
{
    const Extended totalDeductions = in.totalDeductions;
    if (ex) {
        ex->begin("pnl_ofPays1");
        ex->step("net", "Gross or net (opt_Net)", in.net ? "net" : "gross", Held::Text);
    }
    std::string monthText;
    if (!in.net) {
        // For Regular and Early the text holds whole dollars, so "1250" becomes "1250.00"; a
        // Reserve product is rounded to the cent here.
        monthText = FormatCents(StrToFloat(RetiredPayText(typeOfPay, in.pay, ex)));
    } else if (MultiplierType(typeOfPay) == TypeOfPay::ReserveRetirement) {
        // Reserve net has its own path because of the cap, which must be applied before the SBP
        // premium comes off.
        monthText = ReserveNetMonthText(in.pay, totalDeductions, ex);
    } else {
        // The deductions come off pay already cut to whole dollars: a product of 1250.83 less
        // 100.25 gives 1149.75, not 1150.58.
        monthText = FormatCents(StrToFloat(RetiredPayText(typeOfPay, in.pay, ex)) - totalDeductions);
        if (ex)
            ex->value("total_deductions", "Total deductions, lbl_TotalDeductions read", totalDeductions, Held::Single);
    }
    if (ex)
        ex->step("month_before_premium", in.net ? "Month, retired pay - total deductions" : "Month, retired pay",
                 monthText, Held::Cents, "to the cent, halves away from zero");

    // From here on the month is the amount rounded to the cent, not the pay product behind it.
    const Extended M = StrToFloat(monthText);
    const Extended afterPremium = M - in.sbpPremium;
    RetirementPanels p;
    // A premium in cents leaves a single-precision tail on M - SBP: GeneralAmount keeps the
    // texts two-decimal amounts.
    p.month = GeneralAmount(afterPremium);
    // Taken from afterPremium, not from the month text. With M = 1000 and a premium of 48.43, held
    // as 48.4300003, the month is 951.57 and the annual 11418.84.
    p.annual = GeneralAmount(afterPremium * 12);
    const Extended A = StrToFloat(p.annual);
    // This adds the month before the premium to an annual figure that is after it: 1000 + 11418.84
    // = 12418.84 in the same example.
    p.third = FormatCents(M + A);
    if (ex) {
        ex->value("sbp_premium", "SBP premium, edt_SBPPremium read when enrolled (else 0)", in.sbpPremium,
                  Held::Single);
        ex->value("month_after_premium", "Month less the SBP premium", afterPremium, Held::Extended);
        ex->step("month", "Month", p.month, Held::Cents, "general format, else to the cent");
        ex->begin("pnl_ofPays2");
        ex->value("month_after_premium", "Month less the SBP premium (as pnl_ofPays1)", afterPremium, Held::Extended);
        ex->step("annual", "Annual, 12 x Month", p.annual, Held::Cents, "general format, else to the cent");
        ex->begin("pnl_ofPays3");
        ex->value("month_before_premium", "Month before the SBP premium (as pnl_ofPays1)", M, Held::Extended);
        ex->value("annual", "Annual read back (pnl_ofPays2)", A, Held::Extended);
        ex->step("third", "Month + Annual", *p.third, Held::Cents, "to the cent, halves away from zero");
    }
    return p;
}

RetirementPanels RetirementResultPanels(TypeOfPay typeOfPay, const RetirementPanelInputs& in, Explainer* ex)
{
    const RetirementPanels texts = RetirementPanelTexts(typeOfPay, in, ex);
    // The three values are held as 32-bit reals, as the 1996 program held them; what follows
    // (the inflation step) computes with them in extended precision.
    const Extended P1 = toSingle(StrToFloat(texts.month));
    const Extended P2 = toSingle(StrToFloat(texts.annual));
    // The optional can be dereferenced because RetirementPanelTexts sets third on every path.
    const Extended P3 = toSingle(StrToFloat(*texts.third));
    RetirementPanels r;
    if (!in.inflation) {
        r.month = FormatCents(P1);
        r.annual = FormatCents(P2);
        r.third = FormatCents(P3);
        if (ex) {
            const std::pair<const char*, Extended> stored[] = {
                {"pnl_ofPays1", P1}, {"pnl_ofPays2", P2}, {"pnl_ofPays3", P3}};
            for (const auto& [panel, value] : stored) {
                ex->begin(panel);
                ex->value("panel_stored", "Panel value, stored", value, Held::Single);
            }
        }
        return r;
    }
    // Begun before InflationFactor so that the factor's own steps go to the first panel's
    // explanation.
    if (ex) ex->begin("pnl_ofPays1");
    const Single F = InflationFactor(in.inflationPercent, in.inflationYears, ex);
    if (in.net) {
        // Today's deductions are not deflated: only the pay before them is.
        const Extended D = in.totalDeductions;
        // P1 is already net, so the deductions are added back before dividing. With P1 = 900, D =
        // 100 and F = 1.25 the result is 1000 / 1.25 - 100 = 700; dividing the net directly would
        // give 720. The SBP premium is not added back, so it is deflated with the pay.
        r.month = FormatCents((P1 + D) / F - D);
        // The annual amount contains twelve months of deductions: 10800 + 1200 = 12000, divided by
        // 1.25 and less 1200 gives 8400.
        r.annual = FormatCents((P2 + 12 * D) / F - 12 * D);
        if (ex) {
            ex->value("month_stored", "Month, stored", P1, Held::Single);
            ex->value("total_deductions", "Total deductions, lbl_TotalDeductions read", D, Held::Single);
            ex->step("month_in_todays_dollars", "Month in today's dollars, (Month + deductions) / factor - deductions",
                     r.month, Held::Cents, "to the cent, halves away from zero");
            ex->begin("pnl_ofPays2");
            ex->value("inflation_factor", "Inflation factor (as pnl_ofPays1)", F, Held::Single);
            ex->value("annual_stored", "Annual, stored", P2, Held::Single);
            ex->value("total_deductions", "Total deductions, lbl_TotalDeductions read", D, Held::Single);
            ex->step("annual_in_todays_dollars",
                     "Annual in today's dollars, (Annual + 12 x deductions) / factor - 12 x deductions", r.annual,
                     Held::Cents, "to the cent, halves away from zero");
        }
        return r; // the third panel is hidden here and keeps its caption
    }
    // Each panel is divided from its own stored value, so the shown amounts need not multiply up:
    // 1000.03 / 1.25 shows 800.02, while 12000.36 / 1.25 shows 9600.29, not 12 x 800.02.
    r.month = FormatCents(P1 / F);
    r.annual = FormatCents(P2 / F);
    r.third = FormatCents(P3 / F);
    if (ex) {
        ex->value("month_stored", "Month, stored", P1, Held::Single);
        ex->step("month_in_todays_dollars", "Month in today's dollars, Month / factor", r.month, Held::Cents,
                 "to the cent, halves away from zero");
        ex->begin("pnl_ofPays2");
        ex->value("inflation_factor", "Inflation factor (as pnl_ofPays1)", F, Held::Single);
        ex->value("annual_stored", "Annual, stored", P2, Held::Single);
        ex->step("annual_in_todays_dollars", "Annual in today's dollars, Annual / factor", r.annual, Held::Cents,
                 "to the cent, halves away from zero");
        ex->begin("pnl_ofPays3");
        ex->value("inflation_factor", "Inflation factor (as pnl_ofPays1)", F, Held::Single);
        ex->value("third_stored", "Third panel, stored", P3, Held::Single);
        ex->step("third_in_todays_dollars", "Third panel in today's dollars, / factor", *r.third, Held::Cents,
                 "to the cent, halves away from zero");
    }
    return r;
}

} // namespace quendril
