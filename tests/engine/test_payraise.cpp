/*
 * Checks how the pay raise choices, held as list indexes, become percentages in the entitlement
 * inputs. ApplyPayRaise fills the inputs, and EntitlementValues or RaisedAmount then shows the
 * effect on the amounts.
 */
#include "engine/payraise.h"

#include "engine/paytable.h"

#include <gtest/gtest.h>

using namespace quendril;

namespace {

// Index i stands for (i + 1) / 10 percent, so 0 is 0.1, 19 is 2.0 and 98 is 9.9.
constexpr int Raise2Percent = 19; // item "2.0"

// BAS comes before BAQ here, the reverse of the order in EntitlementTexts. All three are plain
// ints, so a swap would still compile.
PayRaise Raise(bool applied, int basicPay = Raise2Percent, int bas = Raise2Percent, int baq = Raise2Percent)
{
    return PayRaise{applied, basicPay, bas, baq};
}

EntitlementInputs Officer()
{
    EntitlementInputs in;
    in.payGrade = GradeO3;
    in.column = 3;
    in.vha = {123.45f, 234.56f};
    return in;
}

} // namespace

TEST(PayRaisePercent, ItemTextValues)
{
    EXPECT_EQ(PayRaisePercent(Raise2Percent), StrToFloat("2.0"));
    EXPECT_EQ(PayRaisePercent(0), StrToFloat("0.1"));
    EXPECT_EQ(PayRaisePercent(98), StrToFloat("9.9"));
}

TEST(ApplyPayRaise, RaisesBasicPayByTheRoundedDailyRate)
{
    EntitlementInputs in;
    ApplyPayRaise(Raise(true), in);
    ASSERT_TRUE(in.payRaise);
    EXPECT_EQ(FormatCents(RaisedAmount(1000.00f, in.raiseBasicPay)), "1020.00");
    // 1021.02 / 30 = 34.034: the daily 34.03 times 30, not 1021.02.
    EXPECT_EQ(FormatCents(RaisedAmount(1001.00f, in.raiseBasicPay)), "1020.90");
}

TEST(ApplyPayRaise, EachListActsOnItsOwnAmountAndNeverOnVha)
{
    EntitlementInputs plain = Officer();
    EntitlementTexts before = EntitlementValues(plain);
    EXPECT_EQ(before.bas, "149.67");

    EntitlementInputs raised = Officer();
    // Basic pay gets 0.1 percent, BAS 2.0 and BAQ 9.9.
    ApplyPayRaise(Raise(true, 0, Raise2Percent, 98), raised);
    EntitlementTexts after = EntitlementValues(raised);
    EXPECT_EQ(after.bas, "152.66"); // 149.67 x 1.02 = 152.6634
    EXPECT_EQ(after.basicPay, FormatCents(RaisedAmount(AmountValue("$" + before.basicPay), StrToFloat("0.1"))));
    EXPECT_EQ(after.baq, FormatCents(RaisedAmount(AmountValue("$" + before.baq), StrToFloat("9.9"))));
    EXPECT_NE(after.baq, before.baq);
    EXPECT_EQ(after.vha, before.vha);
}

TEST(ApplyPayRaise, UncheckedChangesNothingAndReadsNoList)
{
    EntitlementInputs in = Officer();
    EntitlementTexts before = EntitlementValues(in);
    // Uses the largest raise tested, so applying it by mistake would change the texts.
    ApplyPayRaise(Raise(false, 98, 98, 98), in);
    EXPECT_FALSE(in.payRaise);
    EXPECT_EQ(EntitlementValues(in), before);
    EXPECT_NO_THROW(ApplyPayRaise(Raise(false, -1, -1, -1), in)); // a list with no item is not read
    // With the raise applied, one list without a selected item is enough to throw.
    EXPECT_THROW(ApplyPayRaise(Raise(true, -1), in), ConversionError);
}
