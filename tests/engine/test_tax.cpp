/*
 * Checks withholding and FICA from the choice of tax table through the bracket arithmetic to the
 * dollar captions. Two sample members, one paid monthly and one by drill period, serve as base
 * inputs, and the rows of the withholding suite alter a copy of one of them. Each row's type of
 * pay selects both the table and the rule for the taxable wage, so the table is loaded from the
 * same inputs the calculation receives. The FICA test instead reuses one input object, and its
 * steps depend on their order.
 */
#include "engine/tax.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quendril {
namespace {

// References to the shared tables, not copies, so that the first test can compare addresses.
const WithholdingTable& Monthly = TaxTables.MonthlyTaxBlock;
const WithholdingTable& Daily = TaxTables.DailyTaxBlock;

TEST(LoadTaxTable, DailyOnTheReservePagesOnly)
{
    for (int t = 0; t <= 5; ++t) {
        const WithholdingTable& expected = (t == 1 || t == 2) ? Daily : Monthly;
        // Comparing addresses shows which table was picked and also requires LoadTaxTable to
        // return the shared object itself.
        EXPECT_EQ(&LoadTaxTable(TypeOfPayOfPage(t)), &expected) << t;
    }
    // ExemptionRow counts from one while the table is indexed from zero. The rate column of that
    // row holds the amount per exemption: 1960 - 212.50 = 1747.50 for one monthly exemption.
    EXPECT_EQ(Monthly[ExemptionRow - 1].rate, 212.5f);
    EXPECT_EQ(Daily[ExemptionRow - 1].rate, 9.81f);
}

TEST(BracketTax, BoundsStayInTheLowerBracket)
{
    EXPECT_EQ(SingleRateTax(Monthly, 219.0f), 0.0f);
    // A wage can go negative once exemptions are taken off, and it must give zero tax, not a
    // negative one.
    EXPECT_EQ(SingleRateTax(Monthly, -500.0f), 0.0f);
    EXPECT_EQ(MarriedRateTax(Monthly, 535.0f), 0.0f);
    // 2121 is taxed at 15 % only; the last cent of 2121.01 at 28 %.
    const Single at = SingleRateTax(Monthly, 2121.0f);
    // (2121 - 219) x 0.15 = 285.30.
    EXPECT_EQ(FormatCents(at), "285.30");
    // One cent above the bound adds 0.01 x 0.28 = 0.0028 and one cent below takes off 0.01 x 0.15
    // = 0.0015. The tolerance allows for 32-bit rounding yet still tells the two rates apart.
    EXPECT_NEAR(static_cast<double>(Extended(SingleRateTax(Monthly, 2121.01f)) - at), 0.0028, 0.00005);
    EXPECT_NEAR(static_cast<double>(Extended(SingleRateTax(Monthly, 2120.99f)) - at), -0.0015, 0.00005);
    EXPECT_EQ(FormatCents(MarriedRateTax(Monthly, 3688.0f)), "472.95");
    EXPECT_EQ(FormatCents(SingleRateTax(Daily, 97.9f)), "13.17");
    // The open-ended top bracket: every bracket below in full.
    EXPECT_EQ(FormatCents(SingleRateTax(Monthly, 30000.0f)), "10130.06");
}

// E-7 at 10 years (1959.60), Single, 1 exemption, active duty.
WithholdingInputs E7()
{
    WithholdingInputs in;
    in.basicPay = 1959.60f;
    in.exemptions = 1;
    return in;
}

// E-5 at 4 years (1380.90) on the IDT page, Married, 2 exemptions, 4 drill periods.
WithholdingInputs E5Idt()
{
    WithholdingInputs in;
    in.typeOfPay = TypeOfPay::Idt;
    in.basicPay = 1380.90f;
    in.exemptions = 2;
    in.marriedRate = true;
    in.idtDrillIndex = 4;
    return in;
}

struct WithholdingCase {
    const char* name;
    WithholdingInputs in;
    const char* expected;
};

void PrintTo(const WithholdingCase& c, std::ostream* os) { *os << c.name; }

// The inputs are taken by value, so the change touches a private copy and every row starts from an
// unmodified sample.
template <class F> WithholdingInputs With(WithholdingInputs in, F change)
{
    change(in);
    return in;
}

class WithholdingTextTest : public testing::TestWithParam<WithholdingCase> {};

TEST_P(WithholdingTextTest, Text)
{
    const WithholdingCase& c = GetParam();
    EXPECT_EQ(WithholdingText(LoadTaxTable(c.in.typeOfPay), c.in), c.expected);
}

// For the drill rows the exemptions come off the whole period's base before it is split by N: 185
// - 2 x 9.81 = 165.38, / 4 = 41.345. That daily wage is taxed, 2.49675, and multiplied by N again.
// N = 0 therefore has to produce 0.00 without reaching the division. Ten exemptions on the monthly
// sample come to 2125, more than the base of 1960, and also end at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithholdingTextTest,
    testing::Values(
        // Base 1960, W = 1747.50, tax 229.27501 as a 32-bit real.
        WithholdingCase{"E7_WholeDollars", E7(), "229.28"},
        // Exact wage: W = 1747.10, tax 229.21501.
        WithholdingCase{"E7_AdjustTax", With(E7(), [](auto& i) { i.adjustTax = true; }), "229.22"},
        // Any cents take the wage up to the next dollar: 1959.10 gives base 1960.
        WithholdingCase{"CentsGoUp", With(E7(), [](auto& i) { i.basicPay = 1959.10f; }), "229.28"},
        // A whole-dollar wage is not raised: base 1959, W = 1746.50.
        WithholdingCase{"WholeDollarStays", With(E7(), [](auto& i) { i.basicPay = 1959.0f; }), "229.13"},
        // Taxable additional pays join the wage: 1959.60 + 40.40 = 2000.00, W = 1787.50.
        WithholdingCase{"AddlPaysTaxed", With(E7(), [](auto& i) { i.addlPays = 40.40f; }), "235.28"},
        // Married brackets: (1747.50 - 535) x 0.15 = 181.875 exactly, half goes up.
        WithholdingCase{"E7_Married", With(E7(), [](auto& i) { i.marriedRate = true; }), "181.88"},
        WithholdingCase{"BelowFirstBracket",
                        With(E7(),
                             [](auto& i) {
                                 i.basicPay = 200.0f;
                                 // With no exemptions the taxable wage is the base of 200 itself,
                                 // still under the first single bound of 219.
                                 i.exemptions = 0;
                             }),
                        "0.00"},
        WithholdingCase{"ExemptionsAboveWage", With(E7(), [](auto& i) { i.exemptions = 10; }), "0.00"},
        // F = 4/30, X = 184.12, base 185, W = 41.345, 4 x 2.49675.
        WithholdingCase{"IDT_E5_4Drills", E5Idt(), "9.99"},
        WithholdingCase{"IDT_NoDrills", With(E5Idt(), [](auto& i) { i.idtDrillIndex = 0; }), "0.00"},
        // The year's 48 drill periods: 4 a month at the same daily wage, tax x 48.
        WithholdingCase{"IDT_AnnualDrills",
                        With(E5Idt(),
                             [](auto& i) {
                                 i.annualDrills = true;
                                 i.adtDrillIndex = 48;
                             }),
                        "119.84"},
        WithholdingCase{"IDT_AnnualNoDrills",
                        With(E5Idt(),
                             [](auto& i) {
                                 i.annualDrills = true;
                                 // The monthly drill count is still 4 here, so the zero result
                                 // shows that the annual count alone decides once annualDrills is
                                 // set.
                                 i.adtDrillIndex = 0;
                             }),
                        "0.00"},
        // ADT: N = the active-duty days; X = 644.42, base 645, W = 635.19 / 14, single.
        WithholdingCase{"ADT_14Days",
                        With(E5Idt(),
                             [](auto& i) {
                                 i.typeOfPay = TypeOfPay::Adt;
                                 // The daily exemption is taken once for the whole period, 645 -
                                 // 9.81 = 635.19, and not once per day.
                                 i.activeDutyDays = 14;
                                 i.marriedRate = false;
                                 i.exemptions = 1;
                             }),
                        "74.07"},
        WithholdingCase{"ADT_NoDays",
                        With(E5Idt(),
                             [](auto& i) {
                                 i.typeOfPay = TypeOfPay::Adt;
                                 i.activeDutyDays = 0;
                             }),
                        "0.00"},
        // Retirement: the retired pay, never whole dollars, the adjustment ignored.
        WithholdingCase{"Retired_1000",
                        With(E7(),
                             [](auto& i) {
                                 i.typeOfPay = TypeOfPay::RegularRetirement;
                                 // 1000 - 212.50 - 219 = 568.50, x 0.15 = 85.275, shown as 85.28.
                                 // The sample's basic pay plays no part.
                                 i.retiredPay = 1000.0f;
                             }),
                        "85.28"},
        WithholdingCase{"Retired_Cents",
                        With(E7(),
                             [](auto& i) {
                                 i.typeOfPay = TypeOfPay::ReserveRetirement;
                                 i.retiredPay = 1000.50f;
                                 // With adjustTax off, an active-duty wage would go up to the next
                                 // dollar. Here 1000.50 must stay as it is: 788 - 219 = 569, x
                                 // 0.15 = 85.35, where 1001 would give about 85.43.
                                 i.adjustTax = false;
                             }),
                        "85.35"},
        // The SBP premium comes off first: W = 951.57 - 212.50.
        WithholdingCase{"Retired_SBP",
                        With(E7(),
                             [](auto& i) {
                                 i.typeOfPay = TypeOfPay::EarlyRetirement;
                                 i.retiredPay = 1000.0f;
                                 i.sbpEnrolled = true;
                                 i.sbpPremium = 48.43f;
                             }),
                        "78.01"},
        WithholdingCase{"Retired_SBPNotEnrolled",
                        With(E7(),
                             [](auto& i) {
                                 i.typeOfPay = TypeOfPay::EarlyRetirement;
                                 i.retiredPay = 1000.0f;
                                 // The premium is filled in but sbpEnrolled is left at its
                                 // default, and the tax equals that of Retired_1000: the flag
                                 // decides, not the amount.
                                 i.sbpPremium = 48.43f;
                             }),
                        "85.28"}),
    [](const testing::TestParamInfo<WithholdingCase>& info) { return std::string(info.param.name); });

TEST(FicaText, BasicPayOfThePeriodOnly)
{
    FicaInputs in;
    in.basicPay = 1959.60f;
    EXPECT_EQ(FicaText(Monthly, in), "149.91");

    in.basicPay = 1380.90f;
    in.typeOfPay = TypeOfPay::Idt;
    // All three counts are set together, so each result below reveals which one was read: 4 drills
    // give 1380.90 x 4 / 30 = 184.12, 48 give 2209.44, and 14 days give 644.42.
    in.idtDrillIndex = 4;
    in.adtDrillIndex = 48;
    in.atDaysIndex = 14;
    EXPECT_EQ(FicaText(Daily, in), "14.09"); // 184.12 x 0.0765
    in.annualDrills = true;
    EXPECT_EQ(FicaText(Daily, in), "169.02"); // 2209.44 x 0.0765
    in.typeOfPay = TypeOfPay::Adt;
    // The same object runs through the whole test, so the flag must be cleared before the ADT
    // steps.
    in.annualDrills = false;
    EXPECT_EQ(FicaText(Daily, in), "49.30"); // 644.42 x 0.0765
    // For ADT, FICA counts its days from atDaysIndex, whereas the withholding rows use
    // activeDutyDays.
    in.atDaysIndex = 0;
    EXPECT_EQ(FicaText(Daily, in), "0.00");
    // The basic pay is still 1380.90 here, so the zero comes from the type of pay and not from an
    // empty wage.
    for (int t = 3; t <= 5; ++t) {
        in.typeOfPay = TypeOfPayOfPage(t);
        EXPECT_EQ(FicaText(Monthly, in), "0.00") << t;
    }
}

TEST(TaxCaptions, DollarAndTwoDecimals)
{
    EXPECT_EQ(FitwCaption(TypeOfPay::ActiveDuty, "229.28"), "$229.28");
    EXPECT_EQ(FitwCaption(TypeOfPay::Idt, "9.99"), "$9.99");
    EXPECT_EQ(FitwCaption(TypeOfPay::Adt, "0.00"), "$0.00");
    EXPECT_EQ(FicaCaption("149.91"), "$149.91");
}

} // namespace
} // namespace quendril
