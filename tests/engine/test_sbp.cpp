/*
 * Checks the SBP premium and benefit, the validation of the base amount field, and the recovery of
 * retired pay from a reduced month figure. Three table-driven suites cover the branches of those
 * calculations, and plain tests cover message texts, field formats and the premium as a stored
 * amount. The pieces meet through text: the premium caption is parsed back into a number, and a
 * replacement base amount is fed to the check a second time. Amounts are therefore compared as the
 * exact strings shown.
 */
#include "engine/sbp.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace quendril;

// Each row states both captions for one base. The benefit is 55 percent of the base whichever
// premium rule applies, so 800 gives $440.00 with and without mar90.
struct PremiumCase {
    const char* name;
    int base;
    bool mar90;
    const char* premium;
    const char* benefit;
};
void PrintTo(const PremiumCase& c, std::ostream* os) { *os << c.name; }

class CalcSBPTest : public ::testing::TestWithParam<PremiumCase> {};

TEST_P(CalcSBPTest, PremiumAndBenefit)
{
    const auto& c = GetParam();
    SBPAmounts a = CalcSBP(c.base, c.mar90);
    EXPECT_EQ(a.premiumText, c.premium);
    EXPECT_EQ(a.benefitText, c.benefit);
}

// Without mar90 the premium is a flat 6.5 percent: 800 x 0.065 = 52.00. With it, the first 421
// costs 2.5 percent (10.525) and the rest 10 percent, and the lower of this and the flat premium
// is taken. The two meet near 902.14: at 902 the sum 58.625 is below the flat 58.63, and at 903
// the flat 58.695 is below 58.725.
INSTANTIATE_TEST_SUITE_P(
    Examples, CalcSBPTest,
    ::testing::Values(PremiumCase{"minimum_base", 300, true, "$7.50", "$165.00"},
                      PremiumCase{"low_rate", 400, true, "$10.00", "$220.00"},
                      PremiumCase{"at_threshold", 421, true, "$10.53", "$231.55"},
                      // 10.525 and 37.9 as singles sum to 48.4250011: up to 48.43.
                      PremiumCase{"above_threshold_singles_sum_above_half", 800, true, "$48.43", "$440.00"},
                      PremiumCase{"without_1990_rule_flat", 800, false, "$52.00", "$440.00"},
                      // 10.525 and 0.1 as singles sum to 10.6249996: down to 10.62.
                      PremiumCase{"above_threshold_singles_sum_below_half", 422, true, "$10.62", "$232.10"},
                      // 902: 10.525 and 48.1 as singles sum to 58.6249983, below the half.
                      PremiumCase{"below_crossover", 902, true, "$58.62", "$496.10"},
                      // 903 x 0.065 = 58.695, and 0.065 is stored a little below: down to 58.69.
                      PremiumCase{"crossover_flat", 903, true, "$58.69", "$496.65"},
                      PremiumCase{"flat_above_crossover", 1000, true, "$65.00", "$550.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BaseCheckCase {
    const char* name;
    const char* text;
    int retiredPay;
    BaseAmountStatus status;
    // Compared only when the status is Accepted; the 0 in the other rows is a filler.
    int base;
    const char* field; // new text of edt_BaseAmount after a message, else ""
};
void PrintTo(const BaseCheckCase& c, std::ostream* os) { *os << c.name; }

class CheckBaseAmountTest : public ::testing::TestWithParam<BaseCheckCase> {};

TEST_P(CheckBaseAmountTest, AcceptsOrReplaces)
{
    const auto& c = GetParam();
    BaseAmountCheck check = CheckBaseAmount(c.text, c.retiredPay);
    EXPECT_EQ(check.status, c.status);
    EXPECT_EQ(check.baseAmountText, c.field);
    if (c.status == BaseAmountStatus::Accepted) {
        EXPECT_EQ(check.baseAmount, c.base);
        EXPECT_EQ(check.message, "");
    } else {
        // the replacement is itself accepted at the next focus-out
        if (*c.field) {
            EXPECT_EQ(CheckBaseAmount(check.baseAmountText, c.retiredPay).status, BaseAmountStatus::Accepted);
        }
    }
}

// The opening text shows that a leading space and a leading zero are read as plain decimal 300. A
// base outside the range is replaced by the full retired pay, even when it was too low: 299 of
// 1200 becomes " 1200", not " 0300". Once retired pay falls below 300 the range is empty, so the
// only base accepted is the retired pay itself, as with 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBaseAmountTest,
    ::testing::Values(BaseCheckCase{"opening_text", " 0300", 1200, BaseAmountStatus::Accepted, 300, ""},
                      BaseCheckCase{"full_retired_pay", "1200", 1200, BaseAmountStatus::Accepted, 1200, ""},
                      BaseCheckCase{"exactly_300_of_300", "300", 300, BaseAmountStatus::Accepted, 300, ""},
                      BaseCheckCase{"above_retired_pay", "1300", 1200, BaseAmountStatus::OutsideRange, 0, " 1200"},
                      BaseCheckCase{"below_minimum", "299", 1200, BaseAmountStatus::OutsideRange, 0, " 1200"},
                      BaseCheckCase{"small_pay_needs_equal_base", "300", 250, BaseAmountStatus::MustEqualRetiredPay, 0,
                                    " 0250"},
                      BaseCheckCase{"small_pay_equal_base", "250", 250, BaseAmountStatus::Accepted, 250, ""},
                      BaseCheckCase{"letters", "abc", 1200, BaseAmountStatus::NotWholeNumber, 0, ""},
                      BaseCheckCase{"decimals", "300.5", 1200, BaseAmountStatus::NotWholeNumber, 0, ""},
                      BaseCheckCase{"empty", "", 1200, BaseAmountStatus::NotWholeNumber, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SBPMessage, TextsAreTheSystemsOwn)
{
    EXPECT_EQ(CheckBaseAmount("x1", 1200).message, "Invalid entry. Only whole numbers are allowed.  Please try again.");
    // The first argument selects the message and the second supplies the retired pay for the
    // replacement field.
    SBPMessageText one = SBPMessage(1, 250);
    EXPECT_EQ(one.message, "Invalid base amount entry.  Base amount must equal monthly retired pay"
                           " when retired pay is less than $300.");
    EXPECT_EQ(one.baseAmountText, " 0250");
    SBPMessageText two = SBPMessage(2, 1200);
    EXPECT_EQ(two.message, "Invalid base amount entry.  Base amount must be between 0300 and monthly retired pay.");
    EXPECT_EQ(two.baseAmountText, " 1200");
    // Ties the validation path to message 2, so the two cannot drift apart in wording.
    EXPECT_EQ(CheckBaseAmount("1300", 1200).message, two.message);
}

struct RecoveryCase {
    const char* name;
    bool enrolled;
    bool net;
    Single expected;
};
void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

class SBPRetiredPayTest : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(SBPRetiredPayTest, PutsBackWhatTheMonthPanelTookOff)
{
    SBPRetiredPayInputs in;
    // Premium and deductions are filled in for all four rows, so the flags alone decide what is
    // added: 1000 + 48.43 + 151.57 = 1200 when both are set.
    in.month = 1000.00f;
    in.premium = 48.43f;
    in.totalDeductions = 151.57f;
    in.enrolled = GetParam().enrolled;
    in.net = GetParam().net;
    EXPECT_EQ(SBPRetiredPay(in), GetParam().expected);
}

// The sums start from a long double, so the additions run in extended precision and are narrowed
// once at the end.
INSTANTIATE_TEST_SUITE_P(FourCases, SBPRetiredPayTest,
                         ::testing::Values(RecoveryCase{"enrolled_net", true, true,
                                                        toSingle(1000.0L + 48.43f + 151.57f)},
                                           RecoveryCase{"enrolled_gross", true, false, toSingle(1000.0L + 48.43f)},
                                           RecoveryCase{"not_enrolled_net", false, true, toSingle(1000.0L + 151.57f)},
                                           RecoveryCase{"not_enrolled_gross", false, false, 1000.00f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SBPPanelFields, WholeDollarsAndFourDigitBase)
{
    EXPECT_EQ(MonthlyRetirePayText(1199.99f), "$1199"); // dropped, not rounded
    // 48.43 and 151.57 are not exact as singles, but their sum with 1000 narrows to exactly 1200.
    // A total left a hair below would be cut to $1199.
    EXPECT_EQ(MonthlyRetirePayText(toSingle(1000.0L + 48.43f + 151.57f)), "$1200");
    EXPECT_EQ(BaseAmountFieldText(300), " 0300");
    EXPECT_EQ(BaseAmountFieldText(1200), " 1200");
    // Zeros pad the number to four digits after the leading space.
    EXPECT_EQ(BaseAmountFieldText(25), " 0025");
}

TEST(SBPPremiumAmount, StoredAsTheCentsOfThePanelText)
{
    // The stored premium comes from the caption, so it is 48.43 and not the 48.425 computed before
    // rounding. Later sums then agree with what the panel shows.
    EXPECT_EQ(SBPPremiumAmount(CalcSBP(800, true).premiumText), toSingle(48.43L));
    EXPECT_EQ(SBPPremiumAmount("$7.50"), 7.5f);
}
