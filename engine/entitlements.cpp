/*
 * Computes the monthly entitlement amounts and the captions of the window from plain inputs,
 * without touching a control. EntitlementValues looks up the table amounts, lays the raise over
 * basic pay and BAQ, and leaves BAS to BasAmount, which raises its own rate. Formatting comes
 * last, so rounding to the cent for display does not feed back into a calculation.
 */
#include "engine/entitlements.h"

#include "engine/paytable.h"

namespace quendril {

// Example: 1000.00 raised by 3 percent is 34.333... a day, rounded to 34.33, and times 30 gives
// 1029.90, not 1030.00. Rounding after the multiplication would change the result.
Single RaisedAmount(Single a, Extended p) { return toSingle(Round((1 + p / 100) * a / 30 * 100) / 100 * 30); }

// 1996 subsistence rates. The E-1 under four months draws the lower recruit rates of the
// same sheet.
Single EnlistedBasRate(bool basNoRations, int payGrade)
{
    if (payGrade == GradeE1Under4Months) return basNoRations ? 7.43f : 6.59f;
    return basNoRations ? 8.06f : 7.15f;
}

Single OfficerBasRate() { return 149.67f; }

Single BasAmount(int payGrade, bool basNoRations, int basDays, bool payRaise, Extended basRaise)
{
    if (IsEnlistedGrade(payGrade)) {
        const Single rate = EnlistedBasRate(basNoRations, payGrade);
        // With 7.15, 2 percent and 30 days the rate 7.293 becomes 7.29, and the month 218.70.
        if (payRaise) return toSingle(Round((1 + basRaise / 100) * rate * 100) / 100 * basDays);
        return toSingle(Extended(basDays) * rate);
    }
    if (payRaise) return toSingle(Round((1 + basRaise / 100) * OfficerBasRate() * 100) / 100);
    return OfficerBasRate();
}

EntitlementTexts EntitlementValues(const EntitlementInputs& in)
{
    const int g = in.payGrade;
    EntitlementTexts out;

    const Single table = BasicPayOf(g, in.column);
    out.basicPay = FormatCents(in.payRaise ? RaisedAmount(table, in.raiseBasicPay) : table);

    // Shared by the three BAQ cases below; VHA does not pass through it.
    auto baq = [&](Single a) { return in.payRaise ? RaisedAmount(a, in.raiseBaq) : a; };
    if (in.single && in.partialBaq) {
        out.baq = FormatCents(baq(PartialBaq(g)));
        out.vha = FormatCents(0.0f); // a member on partial BAQ draws no VHA
    } else if (in.single) {
        out.baq = FormatCents(baq(BaqWithoutDependents(g)));
        out.vha = FormatCents(in.vha.withoutDependents);
    } else {
        out.baq = FormatCents(baq(BaqWithDependents(g)));
        out.vha = FormatCents(in.vha.withDependents);
    }

    out.bas = FormatCents(BasAmount(g, in.basNoRations, in.basDays, in.payRaise, in.raiseBas));
    return out;
}

std::string AddlItemsTotalText(const std::array<std::string, 3>& amountTexts)
{
    Extended sum = 0;
    // The sum stays in extended precision and is narrowed once at the end. An empty text throws,
    // so an unused item needs a zero text.
    for (const std::string& a : amountTexts) sum += StrToFloat(a);
    return FormatFixed42(toSingle(sum));
}

CoverageTexts SgliTexts(int sgliCoverage, const std::array<std::string, 4>& costs)
{
    static const char* const coverages[] = {"$50,000", "$100,000", "$150,000", "$200,000"};
    // The range test guards both arrays, which are indexed from 0.
    if (sgliCoverage >= 1 && sgliCoverage <= 4)
        return {coverages[sgliCoverage - 1], AmountText(costs[static_cast<size_t>(sgliCoverage - 1)])};
    return {"No coverage", "$0.00"};
}

CoverageTexts DdpTexts(int ddpCoverage, const std::string& singleCost, const std::string& familyCost)
{
    if (ddpCoverage == 1) return {"Single rate", AmountText(singleCost)};
    if (ddpCoverage == 2) return {"Family rate", AmountText(familyCost)};
    return {"No coverage", "$0.00"};
}

} // namespace quendril
