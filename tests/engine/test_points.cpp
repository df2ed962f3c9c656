/*
 * Checks the retirement point arithmetic: the total of future and current points with its 9999
 * limit, the reading and padding of the points text, and the conversion of points to years. When
 * the total is too high, CalcTotalPoints lowers the current points and leaves the future points
 * alone.
 */
#include "engine/points.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace quendril;

struct TotalCase {
    const char* name;
    int yearsUntilRetired;
    int pointsPerYear;
    int currentPoints;
    int total;
    int current; // after the limit
    bool exceeded;
};
void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

class CalcTotalPointsTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(CalcTotalPointsTest, TotalAndLimit)
{
    const auto& c = GetParam();
    // The future points are passed in already multiplied out, as a field would hold them; the
    // stale-field test below passes a value that disagrees.
    TotalPointsInputs in{c.yearsUntilRetired, c.pointsPerYear, FuturePoints(c.yearsUntilRetired, c.pointsPerYear),
                         c.currentPoints};
    TotalPointsResult r = CalcTotalPoints(in);
    EXPECT_EQ(r.totalPoints, c.total);
    EXPECT_EQ(r.currentPoints, c.current);
    EXPECT_EQ(r.limitExceeded, c.exceeded);
    // Holds with or without the limit: after a repair the parts must still add up to the total.
    EXPECT_EQ(r.totalPoints, FuturePoints(c.yearsUntilRetired, c.pointsPerYear) + r.currentPoints);
}

// Over the limit, 20 x 60 = 1200 and 1200 + 9000 = 10200, so current becomes 9999 - 1200 = 8799.
// In the last row 43 x 179 = 7697, and 2303 more makes 10000, so a single point comes off.
INSTANTIATE_TEST_SUITE_P(Cases, CalcTotalPointsTest,
                         ::testing::Values(TotalCase{"new_file_defaults", 10, 72, 1460, 2180, 1460, false},
                                           TotalCase{"no_years_left", 0, 72, 1460, 1460, 1460, false},
                                           TotalCase{"over_the_limit", 20, 60, 9000, 9999, 8799, true},
                                           TotalCase{"exactly_9999_accepted", 20, 60, 8799, 9999, 8799, false},
                                           TotalCase{"one_over", 43, 179, 2303, 9999, 2302, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalcTotalPoints, StaleFutureFieldCannotLeaveTheTotalAboveTheLimit)
{
    // The future points field should hold 20 x 60; if it lagged at 1000 the first repair
    // would give 10199 again.
    TotalPointsResult r = CalcTotalPoints({20, 60, 1000, 9000});
    EXPECT_TRUE(r.limitExceeded);
    EXPECT_EQ(r.totalPoints, 9999);
    EXPECT_EQ(r.currentPoints, 8799);
}

TEST(CalcTotalPoints, MessageText)
{
    EXPECT_EQ(TotalPointsMessage, "Invalid entry. Total points must be less than 9999. Current points will be adjusted "
                                  "as required. Please recheck your values.");
}

TEST(CurrentPointsValue, DigitsOnlyBlankIsZero)
{
    EXPECT_EQ(CurrentPointsValue("1460"), 1460);
    EXPECT_EQ(CurrentPointsValue("      5"), 5);
    EXPECT_EQ(CurrentPointsValue("    "), 0);
    EXPECT_EQ(CurrentPointsValue(""), 0);
    // One bad character voids the whole text; the leading 12 is not kept.
    EXPECT_EQ(CurrentPointsValue("12x"), 0);
}

TEST(RightAlignPoints, PadsShortTexts)
{
    // Two blanks stand in for each digit short of four, so the padded texts differ in length: 7,
    // 6, 5 and 4 characters.
    EXPECT_EQ(RightAlignPoints("5"), "      5");
    EXPECT_EQ(RightAlignPoints("72"), "    72");
    EXPECT_EQ(RightAlignPoints("720"), "  720");
    EXPECT_EQ(RightAlignPoints("2180"), "2180");
    EXPECT_EQ(RightAlignPoints(RightAlignPoints("5")), "      5"); // aligning again changes nothing
}

TEST(CreditableYears, RoundedToThousandthsThenHundredths)
{
    // 360 points make one year: 7200 / 360 = 20.
    EXPECT_EQ(CreditableYears(7200), 20.0L);
    EXPECT_EQ(CreditableYears(4500), 12.5L);
    EXPECT_EQ(CreditableYears(2180), StrToFloat("6.06")); // 6.0556 -> 6.056 -> 6.06
    // 9999 points: 27.775 years exactly in thousandths; the hundredths tie goes to the even 27.78.
    EXPECT_EQ(CreditableYears(9999), StrToFloat("27.78"));
    // 1 / 360 = 0.0028 goes to 0.003, then to 0.00.
    EXPECT_EQ(CreditableYears(1), 0.0L);
}
