/*
 * Checks the monthly pay entitlements as finished texts: a set of inputs goes through
 * EntitlementValues and the four strings that come back are compared exactly. The table cases all
 * start from one base member built by E7(), and With() changes a copy, so a case spells out just
 * what differs from that base. The later tests call the helpers for raises, BAS rates, additional
 * items and insurance coverage directly, which helps to tell a wrong rate from a wrong combination
 * of rates.
 */
#include "engine/entitlements.h"
#include "engine/paytable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quendril {
namespace {

// "E-7" at "10" years, Single, no raise, BAS 30 days, VHA entered for the grade.
EntitlementInputs E7()
{
    // Fields not set here keep their defaults, and the expected texts lean on them: 214.50 is 7.15
    // a day times the default 30 days.
    EntitlementInputs in;
    in.payGrade = GradeE7;
    in.column = 7;
    // The first amount is drawn by a single member, the second by a married one, so the two must
    // differ for a mix-up to show.
    in.vha = {150.25f, 201.33f};
    return in;
}

// Takes the inputs by value, so the change never reaches the caller's object. Calls can be nested,
// as in With(With(E7(), Raise2), ...), where the inner change is applied first.
template <class F> EntitlementInputs With(EntitlementInputs in, F change)
{
    change(in);
    return in;
}

// One row of the table. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct EntitlementCase {
    const char* name;
    EntitlementInputs in;
    EntitlementTexts expected; // basic pay, BAQ, VHA, BAS
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntitlementCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EntitlementCase& c, std::ostream* os) { *os << c.name; }

class EntitlementValuesTest : public testing::TestWithParam<EntitlementCase> {};

// Compares field by field, so that a failure names the amount that is off and the other three are
// still checked.
TEST_P(EntitlementValuesTest, Texts)
{
    const EntitlementTexts got = EntitlementValues(GetParam().in);
    const EntitlementTexts& want = GetParam().expected;
    EXPECT_EQ(got.basicPay, want.basicPay);
    EXPECT_EQ(got.baq, want.baq);
    EXPECT_EQ(got.vha, want.vha);
    EXPECT_EQ(got.bas, want.bas);
}

// Percentages are whole numbers, not fractions: 2.0 means times 1.02. VHA has no percentage here
// because a raise leaves it alone. The signature lets With() take this function as its change.
void Raise2(EntitlementInputs& i)
{
    i.payRaise = true;
    i.raiseBasicPay = i.raiseBaq = i.raiseBas = 2.0L;
}

// Unraised enlisted BAS is the daily rate times the days: 7.15 x 31 = 221.65, or 8.06 x 30 =
// 241.80 with no rations. A raise rounds the daily rate first: married BAQ is 539.70 x 1.02 / 30 =
// 18.3498, so 18.35 x 30 = 550.50.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntitlementValuesTest,
    testing::Values(
        EntitlementCase{"E7_Single", E7(), {"1959.60", "375.00", "150.25", "214.50"}},
        EntitlementCase{
            "E7_Single_NoVhaEntered", With(E7(), [](auto& i) { i.vha = {}; }), {"1959.60", "375.00", "0.00", "214.50"}},
        EntitlementCase{"E7_NoRations",
                        With(E7(), [](auto& i) { i.basNoRations = true; }),
                        {"1959.60", "375.00", "150.25", "241.80"}},
        EntitlementCase{
            "E7_Married", With(E7(), [](auto& i) { i.single = false; }), {"1959.60", "539.70", "201.33", "214.50"}},
        // Partial BAQ is for single members only; a checked box has no effect otherwise.
        EntitlementCase{"E7_MarriedPartialIgnored",
                        With(E7(),
                             [](auto& i) {
                                 i.single = false;
                                 // The expected texts equal those of E7_Married, which shows that
                                 // the flag is ignored and VHA is still paid.
                                 i.partialBaq = true;
                             }),
                        {"1959.60", "539.70", "201.33", "214.50"}},
        // Partial BAQ draws no VHA.
        EntitlementCase{"E4_PartialBaq",
                        With(E7(),
                             [](auto& i) {
                                 i.payGrade = 4;
                                 i.column = 4;
                                 // The 8.10 replaces the full BAQ, and the 150.25 entered by E7()
                                 // must come out as 0.00.
                                 i.partialBaq = true;
                             }),
                        {"1302.60", "8.10", "0.00", "214.50"}},
        // Basic pay by the raised daily rate 66.63, BAQ 12.75, BAS 7.29; VHA never raised.
        EntitlementCase{"E7_Raise2", With(E7(), Raise2), {"1998.90", "382.50", "150.25", "218.70"}},
        EntitlementCase{"E7_Married_Raise2",
                        With(With(E7(), Raise2), [](auto& i) { i.single = false; }),
                        {"1998.90", "550.50", "201.33", "218.70"}},
        EntitlementCase{
            "E7_NotDrawn", With(E7(), [](auto& i) { i.basDays = 0; }), {"1959.60", "375.00", "150.25", "0.00"}},
        EntitlementCase{
            "E7_31Days", With(E7(), [](auto& i) { i.basDays = 31; }), {"1959.60", "375.00", "150.25", "221.65"}},
        // Officers draw the monthly rate whatever the BAS days say.
        EntitlementCase{"O3_4Years",
                        With(E7(),
                             [](auto& i) {
                                 i.payGrade = GradeO3;
                                 i.column = 4;
                                 // Zero days would bring an enlisted member's BAS to 0.00, as in
                                 // E7_NotDrawn, so 149.67 proves that the days are not used here.
                                 i.basDays = 0;
                             }),
                        {"2926.80", "517.50", "150.25", "149.67"}},
        EntitlementCase{"O3_4Years_Married_Raise2",
                        With(With(E7(), Raise2),
                             [](auto& i) {
                                 // Officer BAS is raised as a monthly amount: 149.67 x 1.02 =
                                 // 152.6634, so 152.66. Going through a rounded daily rate would
                                 // give 5.09 x 30 = 152.70. Basic pay does go by the day: 99.51 x
                                 // 30 = 2985.30.
                                 i.payGrade = GradeO3;
                                 i.column = 4;
                                 i.single = false;
                             }),
                        {"2985.30", "626.70", "201.33", "152.66"}},
        // The E-1 under four months draws the recruit rates 6.59 / 7.43 a day.
        EntitlementCase{"E1Under4",
                        With(E7(),
                             [](auto& i) {
                                 // Grade index 0 is the E-1 under four months and index 1 the E-1
                                 // past them. BAS is 6.59 x 30 = 197.70.
                                 i.payGrade = 0;
                                 i.column = 1;
                             }),
                        {"809.10", "193.50", "150.25", "197.70"}},
        EntitlementCase{"E1Under4_NoRations",
                        With(E7(),
                             [](auto& i) {
                                 i.payGrade = 0;
                                 i.column = 1;
                                 // Takes the higher recruit rate: 7.43 x 30 = 222.90.
                                 i.basNoRations = true;
                             }),
                        {"809.10", "193.50", "150.25", "222.90"}},
        EntitlementCase{"E1Under4_Raise2",
                        With(With(E7(), Raise2),
                             [](auto& i) {
                                 // The recruit rate is rounded after the raise as well: 6.59 x
                                 // 1.02 = 6.7218, so 6.72 x 30 = 201.60.
                                 i.payGrade = 0;
                                 i.column = 1;
                             }),
                        {"825.30", "197.40", "150.25", "201.60"}},
        EntitlementCase{"E1Over4",
                        With(E7(),
                             [](auto& i) {
                                 // BAQ is the same as under four months, while basic pay differs
                                 // and BAS returns to the ordinary 7.15 a day.
                                 i.payGrade = 1;
                                 i.column = 1;
                             }),
                        {"874.80", "193.50", "150.25", "214.50"}},
        // A grade and bracket that does not exist.
        EntitlementCase{"E9_Under2",
                        With(E7(),
                             [](auto& i) {
                                 // Only basic pay becomes 0.00. The other amounts do not depend on
                                 // the bracket and are still paid.
                                 i.payGrade = GradeE9;
                                 i.column = 1;
                             }),
                        {"0.00", "478.50", "150.25", "214.50"}}),
    [](const testing::TestParamInfo<EntitlementCase>& info) { return std::string(info.param.name); });

TEST(RaisedAmount, DailyRateRoundedToTheCent)
{
    EXPECT_EQ(FormatCents(RaisedAmount(1000.0f, 2.0L)), "1020.00");
    EXPECT_EQ(FormatCents(RaisedAmount(1001.0f, 2.0L)), "1020.90"); // 34.034 a day -> 34.03, not 1021.02
    EXPECT_EQ(FormatCents(RaisedAmount(1959.60f, 2.0L)), "1998.90");
    EXPECT_EQ(FormatCents(RaisedAmount(0.0f, 9.9L)), "0.00");
}

TEST(BasRates, ByGradeAndRations)
{
    // Compared exactly, so the f suffix matters: 6.59 as a double is a different number from the
    // 32-bit 6.59.
    EXPECT_EQ(EnlistedBasRate(false, 0), 6.59f);
    EXPECT_EQ(EnlistedBasRate(true, 0), 7.43f);
    // Starts at 1 because index 0 has the recruit rates checked above.
    for (int g = 1; g < EnlistedGradeCount; ++g) {
        EXPECT_EQ(EnlistedBasRate(false, g), 7.15f) << g;
        EXPECT_EQ(EnlistedBasRate(true, g), 8.06f) << g;
    }
    EXPECT_EQ(OfficerBasRate(), 149.67f);
    EXPECT_EQ(FormatCents(BasAmount(10, false, 28, false, 0)), "149.67"); // W-1 is paid as an officer
}

TEST(AddlItemsTotalText, SumOfTheThreeAmounts)
{
    EXPECT_EQ(AddlItemsTotalText({"000.00", "000.00", "000.00"}), "0.00");
    EXPECT_EQ(AddlItemsTotalText({"100.10", "20.20", "3.33"}), "123.63");
    // Negative amounts are summed too, and the result is padded to two decimals.
    EXPECT_EQ(AddlItemsTotalText({"-5", "1.5", "0"}), "-3.50");
    // The sum is held as a 32-bit real: 1048576.10 is stored as 1048576.125.
    EXPECT_EQ(AddlItemsTotalText({"1048576.00", "0.05", "0.05"}), "1048576.13");
    // One unreadable amount fails the whole sum instead of counting as zero.
    EXPECT_THROW(AddlItemsTotalText({"12a", "0", "0"}), ConversionError);
}

TEST(CoverageTexts, SgliAndDdp)
{
    const std::array<std::string, 4> costs = {"4.50", "9.00", "13.50", "18.00"};
    // Choices 1 to 4 count from one: choice n takes the nth cost and n times $50,000. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(SgliTexts(1, costs), (CoverageTexts{"$50,000", "$4.50"}));
    EXPECT_EQ(SgliTexts(2, costs), (CoverageTexts{"$100,000", "$9.00"}));
    EXPECT_EQ(SgliTexts(4, costs), (CoverageTexts{"$200,000", "$18.00"}));
    EXPECT_EQ(SgliTexts(5, costs), (CoverageTexts{"No coverage", "$0.00"}));
    EXPECT_EQ(SgliTexts(0, costs), (CoverageTexts{"No coverage", "$0.00"})); // a file that ended early
    // The cost is shown as typed.
    EXPECT_EQ(SgliTexts(1, {"4.5", "", "", ""}), (CoverageTexts{"$50,000", "$4.5"}));
    // The second argument is the single cost and the third the family cost.
    EXPECT_EQ(DdpTexts(1, "6.77", "16.92"), (CoverageTexts{"Single rate", "$6.77"}));
    EXPECT_EQ(DdpTexts(2, "6.77", "16.92"), (CoverageTexts{"Family rate", "$16.92"}));
    EXPECT_EQ(DdpTexts(3, "6.77", "16.92"), (CoverageTexts{"No coverage", "$0.00"}));
}

} // namespace
// Uses three different percentages, so a raise applied to the wrong amount changes a text.
TEST(PayRaise, EachPercentageActsOnItsOwnAmount)
{
    EntitlementInputs in;
    in.payGrade = GradeO3;
    in.column = 3;
    in.vha = {123.45f, 234.56f};
    EntitlementTexts before = EntitlementValues(in);
    in.payRaise = true;
    in.raiseBasicPay = StrToFloat("0.1");
    in.raiseBaq = StrToFloat("9.9");
    in.raiseBas = StrToFloat("2.0");
    EntitlementTexts after = EntitlementValues(in);
    EXPECT_EQ(after.bas, "152.66"); // 149.67 x 1.02 = 152.6634
    EXPECT_EQ(after.basicPay, FormatCents(RaisedAmount(BasicPayOf(GradeO3, 3), StrToFloat("0.1"))));
    EXPECT_EQ(after.baq, FormatCents(RaisedAmount(BaqWithoutDependents(GradeO3), StrToFloat("9.9"))));
    // Makes sure that the raise did something, which the comparison with a computed text alone
    // would not show.
    EXPECT_NE(after.baq, before.baq);
    EXPECT_EQ(after.vha, before.vha);
}

} // namespace quendril
