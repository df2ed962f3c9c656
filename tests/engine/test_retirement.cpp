/*
 * Pins the retirement arithmetic to worked figures, from the multiplier through the retired pay
 * text to the month, annual and third captions. Two builders fill the pay inputs, one from length
 * of service and one from a points total, and a third wraps them with a basic pay for the caption
 * tests. Table-driven suites run one test body over named rows, so a new case needs only a new
 * row. Floating results are compared exactly and amounts as text, because the moment at which a
 * value is rounded to cents or narrowed to 32 bits can move the result by a cent.
 */
#include "engine/retirement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

using namespace quendril;

namespace {

constexpr TypeOfPay Regular = TypeOfPay::RegularRetirement, Early = TypeOfPay::EarlyRetirement,
                    Reserve = TypeOfPay::ReserveRetirement;

int ReductionIndex(const char* text) // "2.8" -> 27
{
    // Searching the 99 items, instead of computing an index, ties the result to the very values
    // TenthPercentValue returns. A text that matches no item, such as "10.0", ends at -1, which
    // TenthPercentValue refuses with ConversionError.
    for (int i = 0; i < 99; ++i)
        if (TenthPercentValue(i) == StrToFloat(text)) return i;
    return -1;
}

// The default reduction "2.8" becomes a multiplier of 0.97, which is where 0.388 (0.4 x 0.97) and
// 0.7275 (0.75 x 0.97) in the table below come from. Basic pay is not set here, so tests that need
// an amount must add it.
RetirementInputs Service(int years, int months, bool sep80 = false, bool jul86 = false, const char* reduction = "2.8")
{
    RetirementInputs in;
    in.years = years;
    in.months = months;
    in.sep80 = sep80;
    in.jul86 = jul86;
    in.reductionFactorIndex = ReductionIndex(reduction);
    return in;
}

// The reduction index keeps the default of RetirementInputs. The row reserve_sep80_reduced expects
// 0.5 x 0.97 = 0.485, so it depends on that default also giving 0.97.
RetirementInputs Points(int totalPoints, bool sep80 = false)
{
    RetirementInputs in;
    in.totalPoints = totalPoints;
    in.sep80 = sep80;
    return in;
}

} // namespace

TEST(TenthPercentValue, EqualsTheConvertedItemText)
{
    for (int i = 0; i < 99; ++i) {
        // Integer division and remainder build the text without any floating formatting: i = 27
        // gives 28, so "2" and "8" make "2.8", and i = 98 gives "9.9".
        std::string text = std::to_string((i + 1) / 10) + "." + std::to_string((i + 1) % 10);
        EXPECT_EQ(TenthPercentValue(i), StrToFloat(text)) << text;
    }
    EXPECT_THROW(TenthPercentValue(-1), ConversionError); // no item selected
    // Index 99 would stand for 10.0, one step past the last item, 9.9.
    EXPECT_THROW(TenthPercentValue(99), ConversionError);
}

TEST(ReductionMultiplier, RoundedToTwoDecimals)
{
    // 1 - 0.028 = 0.972 rounds to 0.97. The expected value goes through toSingle because 0.97 has
    // no exact binary form, so the wider constant would not equal the 32-bit result.
    EXPECT_EQ(ReductionMultiplier(ReductionIndex("2.8")), toSingle(0.97L));
    EXPECT_EQ(ReductionMultiplier(ReductionIndex("1.0")), toSingle(0.99L));
    // Even the largest of these, 0.4, leaves 0.996, which rounds back to 1.00.
    for (const char* small : {"0.1", "0.2", "0.3", "0.4"})
        EXPECT_EQ(ReductionMultiplier(ReductionIndex(small)), 1.0f) << small << " reduces nothing";
    // (1 - r/100) x 100 is an exact half for "0.5" and "1.5": half to even, 1.00 and 0.98.
    EXPECT_EQ(ReductionMultiplier(ReductionIndex("0.5")), 1.0f);
    // 0.994 rounds to 0.99, which makes 0.6 the smallest item that reduces anything.
    EXPECT_EQ(ReductionMultiplier(ReductionIndex("0.6")), toSingle(0.99L));
    EXPECT_EQ(ReductionMultiplier(ReductionIndex("1.5")), toSingle(0.98L));
    EXPECT_EQ(ReductionMultiplier(ReductionIndex("9.9")), toSingle(0.9L));
}

struct MultiplierCase {
    const char* name;
    TypeOfPay type;
    RetirementInputs in;
    // Kept in extended precision and narrowed once in the test body, so rows can be written as
    // plain decimals.
    Extended expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. A failure then prints the row's name instead of the raw bytes of the struct.
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.name; }

class RetirementMultiplierTest : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(RetirementMultiplierTest, MatchesTheWorkedExample)
{
    const auto& c = GetParam();
    EXPECT_EQ(RetirementMultiplier(c.type, c.in), toSingle(c.expected));
}

// Regular rows are 0.025 a year: 20 years 6 months is 20.5 x 0.025 = 0.5125. With sep80 and jul86,
// 0.01 comes off for each year short of 30, so 20 years give 0.5 - 0.1 = 0.4 before the reduction.
// Early rows lose one percent per year short of 20: 15.5 x 0.025 x 0.955 = 0.3701. Reserve rows
// turn points into years at 360 each: 4500 / 360 = 12.5, x 0.025 = 0.3125. Results are held to
// four decimals, as 0.6125 x 0.99 = 0.606375 becoming 0.6064 shows.
INSTANTIATE_TEST_SUITE_P(
    Examples, RetirementMultiplierTest,
    ::testing::Values(
        MultiplierCase{"regular_20_years", Regular, Service(20, 0), 0.5L},
        MultiplierCase{"regular_30_years", Regular, Service(30, 0), 0.75L},
        MultiplierCase{"regular_20_years_6_months", Regular, Service(20, 6), 0.5125L},
        MultiplierCase{"regular_reduction_ignored_without_sep80", Regular, Service(20, 0, false, true, "9.9"), 0.5L},
        MultiplierCase{"regular_jul86_20_years", Regular, Service(20, 0, true, true), 0.388L},
        MultiplierCase{"regular_jul86_30_years", Regular, Service(30, 0, true, true), 0.7275L},
        MultiplierCase{"regular_sep80_24y6m_factor_1_0", Regular, Service(24, 6, true, false, "1.0"), 0.6064L},
        MultiplierCase{"regular_sep80_small_factor_no_reduction", Regular, Service(20, 0, true, false, "0.4"), 0.5L},
        MultiplierCase{"early_15y6m", Early, Service(15, 6), 0.3701L},
        MultiplierCase{"early_jul86_not_consulted", Early, Service(15, 6, false, true), 0.3701L},
        // 15 years 10 months: S = 15.83, reduced by 4 1/6 percent (0.3793); with the months
        // rounded into S, 4.17 percent would give 0.3792.
        MultiplierCase{"early_unrounded_months", Early, Service(15, 10), 0.3793L},
        MultiplierCase{"reserve_7200_points", Reserve, Points(7200), 0.5L},
        MultiplierCase{"reserve_4500_points", Reserve, Points(4500), 0.3125L},
        MultiplierCase{"reserve_3600_points", Reserve, Points(3600), 0.25L},
        MultiplierCase{"reserve_sep80_reduced", Reserve, Points(7200, true), 0.485L},
        MultiplierCase{"other_type_is_reserve", TypeOfPay::ActiveDuty, Points(7200), 0.5L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RetiredPayText, RegularAndEarlyDropTheCentsReserveKeepsEveryDigit)
{
    RetirementInputs in = Service(20, 0);
    in.basicPay = 1000.00f;
    EXPECT_EQ(RetiredPayText(Regular, in), "500");
    in.basicPay = 2501.37f; // x 0.5 = 1250.685: Trunc, not Round
    EXPECT_EQ(RetiredPayText(Regular, in), "1250");
    // The basic pay of 2501.37 carries over from the step above; only the service changes.
    in.years = 19;
    in.months = 11; // 0.4976 -> 1244.68
    EXPECT_EQ(RetiredPayText(Early, in), "1244");

    RetirementInputs reserve = Points(7200);
    reserve.basicPay = 1959.60f;
    // The single nearest 1959.60 lies slightly below it, and half of that shows its tail in the
    // text. Comparing with FormatGeneral and with a literal pins both the product and the
    // formatter.
    EXPECT_EQ(RetiredPayText(Reserve, reserve), FormatGeneral(Extended(1959.60f) * 0.5L));
    EXPECT_EQ(RetiredPayText(Reserve, reserve), "979.799987792969");
}

TEST(InflationFactor, SuccessiveSingleMultiplications)
{
    Single expected = 1.05f;
    // The product is stored back into a Single on each pass, so the rounding of every step is part
    // of the expected value. Starting from 1.05 leaves nine multiplications for ten years.
    for (int i = 1; i < 10; ++i) expected = expected * 1.05f;
    EXPECT_EQ(InflationFactor(5, 10), expected);
    EXPECT_NE(Extended(InflationFactor(5, 10)), std::pow(1.05L, 10)); // not the exact power
    EXPECT_EQ(InflationFactor(5, 1), 1.05f);
    // Zero years still yields one full factor, the same as one year would.
    EXPECT_EQ(InflationFactor(30, 0), 1.3f);
}

namespace {

// The pay inputs arrive by value, so setting the basic pay here leaves the caller's object alone.
RetirementPanelInputs Panels(RetirementInputs pay, Single basicPay)
{
    RetirementPanelInputs in;
    pay.basicPay = basicPay;
    in.pay = pay;
    return in;
}

} // namespace

TEST(RetirementPanels, GrossRegularWithPremiumStaysTwoDecimalAmounts)
{
    RetirementPanelInputs in = Panels(Service(20, 0), 2400.00f); // retired pay 1200
    in.sbpPremium = toSingle(48.43L);
    RetirementPanels p = RetirementPanelTexts(Regular, in);
    // 1200 - 48.43 as a single is 1151.569999694...: shown as cents, never "1151.56999969482.00".
    EXPECT_EQ(p.month, "1151.57");
    EXPECT_EQ(p.annual, "13818.84");
    EXPECT_EQ(*p.third, "15018.84"); // M + A: the premium is only off the Annual
    // Without inflation the result panels must repeat the plain month and annual texts.
    RetirementPanels r = RetirementResultPanels(Regular, in);
    EXPECT_EQ(r.month, "1151.57");
    EXPECT_EQ(r.annual, "13818.84");
}

TEST(RetirementPanels, NetTakesTheDeductionsOff)
{
    RetirementPanelInputs in = Panels(Service(20, 0), 2000.00f);
    in.net = true;
    in.totalDeductions = toSingle(123.45L);
    RetirementPanels p = RetirementPanelTexts(Regular, in);
    EXPECT_EQ(p.month, "876.55");
    EXPECT_EQ(p.annual, "10518.60");
}

TEST(RetirementPanels, ReserveGrossKeepsTheCentsOfTheProduct)
{
    RetirementPanelInputs in = Panels(Points(4500), 2501.37f); // x 0.3125 = 781.678...
    RetirementPanels p = RetirementPanelTexts(Reserve, in);
    // The annual figure is built on the rounded month: 781.68 x 12 = 9380.16, while the unrounded
    // product would give 9380.14.
    EXPECT_EQ(p.month, "781.68");
    EXPECT_EQ(p.annual, "9380.16");
}

TEST(RetirementPanels, ReserveNetIsCappedAtThreeQuartersOfBasicPay)
{
    RetirementPanelInputs in = Panels(Points(7200), 2000.00f); // 1000.00 gross
    in.net = true;
    in.totalDeductions = toSingle(100.0L);
    EXPECT_EQ(RetirementPanelTexts(Reserve, in).month, "900.00");
    // A negative total is the simplest way to push the net month above the cap.
    in.totalDeductions = toSingle(-600.0L); // 1600.00 would exceed 0.75 x 2000
    EXPECT_EQ(RetirementPanelTexts(Reserve, in).month, "1500.00");
}

TEST(RetirementPanels, InflationDividesTheGrossPanels)
{
    RetirementPanelInputs in = Panels(Service(20, 0), 2000.00f); // 1000 a month
    in.inflation = true;
    in.inflationPercent = 5;
    in.inflationYears = 10;
    const Single F = InflationFactor(5, 10);
    RetirementPanels r = RetirementResultPanels(Regular, in);
    EXPECT_EQ(r.month, FormatCents(1000.0L / F));
    EXPECT_EQ(r.month, "613.91");
    // The undivided 12000 is deflated here. Twelve times the month shown, 613.91, would give
    // 7366.92.
    EXPECT_EQ(r.annual, "7366.96");
    EXPECT_EQ(*r.third, FormatCents(13000.0L / F));
}

TEST(RetirementPanels, InflationNetKeepsTodaysDeductionsOutOfTheDivision)
{
    RetirementPanelInputs in = Panels(Service(20, 0), 2000.00f);
    in.net = true;
    in.totalDeductions = toSingle(100.0L);
    in.inflation = true;
    // The percentage and years are left at their defaults, and F is read from the same fields, so
    // this expectation follows those defaults if they change.
    const Single F = InflationFactor(in.inflationPercent, in.inflationYears);
    RetirementPanels r = RetirementResultPanels(Regular, in);
    // The net month 900.00 plus the deductions is deflated, then the deductions come off again.
    EXPECT_EQ(r.month, FormatCents(1000.0L / F - 100));
    // The annual panel takes off twelve months of deductions, 12 x 100, after the division.
    EXPECT_EQ(r.annual, FormatCents(12000.0L / F - 1200));
    EXPECT_FALSE(r.third.has_value());
}

TEST(RetirementPanels, AnnualIsTwelveMonthsToTheCentAboveTheSinglePrecisionCent)
{
    // 7200 points pay half of a (raised) basic pay of 21751.96: 10875.98 a month, which a
    // 32-bit value holds only as 10875.98046875 (x 12 = 130511.77).
    RetirementPanelInputs in = Panels(Points(7200), 21751.96f);
    RetirementPanels p = RetirementPanelTexts(Reserve, in);
    EXPECT_EQ(p.month, "10875.98");
    EXPECT_EQ(p.annual, "130511.76");
    EXPECT_EQ(*p.third, "141387.74");
    RetirementPanels r = RetirementResultPanels(Reserve, in);
    EXPECT_EQ(r.annual, "130511.76");
    // The third caption (hidden on these pages) holds the 32-bit value of 141387.74, which
    // above $131072 is 141387.734375.
    EXPECT_EQ(*r.third, "141387.73");
}

// With the inflation assumption the three values are held as 32-bit reals before they are
// divided; at these points and basic pays that decides a cent of the panel named.
struct DeflatedCase {
    const char* name;
    int totalPoints;
    Single basicPay;
    bool net;
    Single totalDeductions;
    const char* month;
    const char* annual;
    const char* third; // nullptr: net leaves the third caption alone
};

void PrintTo(const DeflatedCase& c, std::ostream* os) { *os << c.name; }

class DeflatedPanels : public ::testing::TestWithParam<DeflatedCase> {};

TEST_P(DeflatedPanels, DivideTheThirtyTwoBitValues)
{
    const DeflatedCase& c = GetParam();
    RetirementPanelInputs in = Panels(Points(c.totalPoints), c.basicPay);
    in.net = c.net;
    in.totalDeductions = c.totalDeductions;
    in.inflation = true; // 5 % for 10 years
    const RetirementPanels r = RetirementResultPanels(Reserve, in);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.annual, c.annual);
    if (c.third)
        EXPECT_EQ(r.third, std::optional<std::string>(c.third));
    else
        EXPECT_FALSE(r.third.has_value());
}

// In ThirdE1, 1446 / 360 is taken as 4.02 years, x 0.025 = 0.1005, x 809.10 = 81.31 a month and
// 975.72 a year, together 1057.03. In NetAnnualO1 the month is 583.78 and the year 7005.36; over F
// that is 4300.68, less 12 x 22.84 = 274.08 leaves 4026.60.
INSTANTIATE_TEST_SUITE_P(ReserveRetirement, DeflatedPanels,
                         ::testing::Values(
                             // 1057.03 held as 1057.0300293 gives 648.9250055 over F; read exactly, 648.9249875.
                             DeflatedCase{"ThirdE1", 1446, 809.10f, false, 0, "49.92", "599.01", "648.93"},
                             DeflatedCase{"MonthE7", 2292, 2261.40f, false, 0, "221.02", "2652.18", "2873.19"},
                             DeflatedCase{"AnnualE5", 996, 1680.90f, false, 0, "71.41", "856.92", "928.34"},
                             DeflatedCase{"MonthAndThirdE8", 3505, 2562.90f, false, 0, "383.13", "4597.50", "4980.63"},
                             DeflatedCase{"NetAnnualO1", 3987, 2107.50f, true, 22.84f, "335.55", "4026.60", nullptr},
                             DeflatedCase{"NetMonthO1", 4016, 2107.50f, true, 23.47f, "337.51", "4050.06", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });
