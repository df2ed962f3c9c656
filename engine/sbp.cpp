/*
 * Rebuilds a retiree's monthly pay from the result panel, checks a chosen base amount against it,
 * and prices the premium and benefit of that base. SBPRetiredPay feeds MonthlyRetirePayText, whose
 * whole dollars are the upper limit in CheckBaseAmount; an accepted base goes to CalcSBP, and
 * SBPPremiumAmount turns the premium text back into a number. The caller carries the values
 * between these steps, as the functions share nothing but a constant table of rates.
 */
#include "engine/sbp.h"

#include "engine/explain.h"

#include <cstdio>

namespace quendril {

namespace {

// 1996 premium and benefit constants.
constexpr int ThresholdAmount = 421; // base amounts up to this pay the low rate
constexpr int Crossover = 903;       // from here on the flat rate is the cheaper one
// premiumOnThreshold is ThresholdAmount x low worked out by hand, so a change to either must be
// carried into it, and Crossover checked again.
struct Rates {
    Extended premiumOnThreshold = Decimal("10.525"); // 2.5 % of 421, held as a Single
    Extended low = Decimal("0.025");
    Extended aboveThreshold = Decimal("0.1");
    Extended flat = Decimal("0.065");
    Extended benefit = Decimal("0.55");
};
const Rates& SbpRates()
{
    static const Rates rates;
    return rates;
}

// The two-decimal texts of the panel: fixed, rounded to the cent.
std::string PanelAmountText(Extended x) { return AmountText(EnsureTwoDecimals(FormatCents(x))); }

} // namespace

Single SBPRetiredPay(const SBPRetiredPayInputs& in)
{
    // Summed in Extended and narrowed once at the end. A month of 951.57 and a premium of 48.43
    // carry 32-bit tails and add up to about 1000.000008; the final Single is exactly 1000, so the
    // dollar text reads $1000.
    Extended pay = in.month;
    if (in.enrolled) pay = pay + in.premium;
    if (in.net) pay = pay + in.totalDeductions;
    return toSingle(pay);
}

// Cents are cut, not rounded: 979.99 gives "$979".
std::string MonthlyRetirePayText(Single retiredPay) { return "$" + IntToStr(static_cast<int64_t>(Trunc(retiredPay))); }

std::string BaseAmountFieldText(int baseAmount)
{
    // Holds the blank, the longest 32-bit integer with its sign (11 characters) and the
    // terminator.
    char buf[24];
    std::snprintf(buf, sizeof buf, " %04d", baseAmount);
    return buf;
}

SBPMessageText SBPMessage(int kind, int monthlyRetiredPay)
{
    // Any kind other than 1 gets the range message. The fixed " 0" makes four digits of a
    // three-digit pay, such as " 0250" for 250.
    if (kind == 1)
        return {"Invalid base amount entry.  Base amount must equal monthly retired pay"
                " when retired pay is less than $300.",
                " 0" + IntToStr(monthlyRetiredPay)};
    return {"Invalid base amount entry.  Base amount must be between 0300 and "
            "monthly retired pay.",
            " " + IntToStr(monthlyRetiredPay)};
}

BaseAmountCheck CheckBaseAmount(std::string_view baseAmountText, int monthlyRetiredPay)
{
    BaseAmountCheck check;
    int32_t base = 0;
    // A text that is not an integer ends the check here, with baseAmount 0 and no replacement text
    // for the field.
    if (!TryStrToInt(baseAmountText, base)) {
        check.status = BaseAmountStatus::NotWholeNumber;
        check.message = SBPWholeNumbersMessage;
        return check;
    }
    // 0 means accepted. With a pay of 1200, bases 300 to 1200 pass and 299 or 1201 give kind 2;
    // with a pay of 250, only 250 passes and the rest give kind 1.
    int kind = 0;
    if (monthlyRetiredPay >= SBPMinimumBaseAmount && (base < SBPMinimumBaseAmount || base > monthlyRetiredPay))
        kind = 2;
    else if (monthlyRetiredPay < SBPMinimumBaseAmount && base != monthlyRetiredPay)
        kind = 1;
    if (kind == 0) {
        check.baseAmount = base;
        return check;
    }
    SBPMessageText m = SBPMessage(kind, monthlyRetiredPay);
    check.status = kind == 1 ? BaseAmountStatus::MustEqualRetiredPay : BaseAmountStatus::OutsideRange;
    check.message = std::move(m.message);
    check.baseAmountText = std::move(m.baseAmountText);
    return check;
}

SBPAmounts CalcSBP(int baseAmount, bool mar90, Explainer* ex)
{
    SBPAmounts a;
    if (ex) {
        ex->step("base_amount", "Base amount in whole dollars (SBP panel)", std::to_string(baseAmount),
                 Held::WholeDollars);
        ex->step("mar90", "Rule of 1 March 1990 (chk_MAR90)", mar90 ? "yes" : "no", Held::Text);
    }
    // Without mar90 the flat rate applies at every base, even below the threshold.
    if (baseAmount < Crossover && mar90) {
        if (baseAmount > ThresholdAmount) {
            // Both terms are stored as Singles before the sum: 800 gives 48.4250011 (48.43),
            // 422 gives 10.6249996 (10.62).
            const Single onThreshold = toSingle(SbpRates().premiumOnThreshold);
            const Single aboveThreshold = toSingle((baseAmount - ThresholdAmount) * SbpRates().aboveThreshold);
            // Widening one term makes the addition Extended; a Single sum would be rounded once
            // more and could move the cent.
            a.premium = Extended(onThreshold) + aboveThreshold;
            if (ex) {
                ex->value("premium_on_threshold",
                          "Premium on the first $" + std::to_string(ThresholdAmount) + ", stored", onThreshold,
                          Held::Single);
                ex->value("premium_above_threshold",
                          "10 % of the base above $" + std::to_string(ThresholdAmount) + ", stored", aboveThreshold,
                          Held::Single);
            }
        } else {
            // A base of 300 costs 7.50.
            a.premium = baseAmount * SbpRates().low;
            if (ex) ex->step("premium_rule", "Premium, 2.5 % of the base", "2.5 %", Held::Text);
        }
    } else {
        // A base of 1000 costs 65.00.
        a.premium = Extended(baseAmount) * SbpRates().flat;
        if (ex) ex->step("premium_rule", "Premium, 6.5 % of the base", "6.5 %", Held::Text);
    }
    a.premiumText = PanelAmountText(a.premium);
    if (ex) {
        ex->value("premium", "Monthly premium", a.premium, Held::Extended);
        ex->step("premium_text", "Premium shown in the SBP panel", a.premiumText, Held::Cents,
                 "to the cent, halves away from zero");
    }
    // The benefit does not depend on the premium rule: a base of 1000 gives "$550.00" either way.
    a.benefitText = PanelAmountText(baseAmount * SbpRates().benefit);
    return a;
}

Single SBPPremiumAmount(std::string_view premiumText)
{
    // The first character is dropped without a check that it is "$". An empty text is passed on
    // whole, because substr(1) on an empty view would throw std::out_of_range before StrToFloat
    // could judge it.
    const std::string cents = FormatCents(StrToFloat(premiumText.substr(premiumText.empty() ? 0 : 1)));
    return toSingle(StrToFloat(cents));
}

} // namespace quendril
