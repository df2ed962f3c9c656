/*
 * Checks the three texts of a pay panel for active duty, IDT and ADT. Small builders fill the
 * inputs, and one parameterized test loads the tax table for the type of pay and compares the
 * month, annual and third texts. What the third text holds depends on the type of pay.
 */
#include "engine/pay_panels.h"

#include <gtest/gtest.h>

using namespace quendril;

namespace {

constexpr TypeOfPay ActiveDuty = TypeOfPay::ActiveDuty, IDT = TypeOfPay::Idt, ADT = TypeOfPay::Adt;

struct PanelCase {
    const char* name;
    TypeOfPay typeOfPay;
    DutyPanelInputs in;
    const char* month;
    const char* annual;
    const char* third;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// The amounts divide evenly by 30, which keeps the expected texts easy to check: basic pay of 3000
// is 100 a day, BAQ 30 and BAS 5.
DutyPanelInputs Duty(Single basicPay, int drillDays, int atDays, bool net = false)
{
    DutyPanelInputs in;
    in.reserve.amounts.basicPay = basicPay;
    in.reserve.amounts.baq = 900;
    in.reserve.amounts.bas = 150;
    in.reserve.atDaysIndex = atDays;
    in.drillDaysIndex = drillDays;
    in.net = net;
    return in;
}

DutyPanelInputs Entitlements(Single totalIncome)
{
    DutyPanelInputs in;
    in.totalIncome = totalIncome;
    return in;
}

DutyPanelInputs FiveDrills()
{
    DutyPanelInputs in = Duty(3000, 5, 0);
    in.fiveDrillPeriods = true;
    return in;
}

DutyPanelInputs NetWithoutDrills()
{
    DutyPanelInputs in = Duty(3000, 0, 0, true);
    in.totalDeductions = 200; // no drills pay nothing: the deductions are not taken off
    return in;
}

DutyPanelInputs InQuarters()
{
    DutyPanelInputs in = Duty(3000, 12, 14);
    in.reserve.amounts.quarters = true;
    return in;
}

class DutyPanelTexts : public ::testing::TestWithParam<PanelCase> {};

TEST_P(DutyPanelTexts, MonthAnnualAndThird)
{
    const PanelCase& c = GetParam();
    // The qualifier is needed: inside the test the bare name means the fixture class, not the
    // function.
    const DutyPanels p = quendril::DutyPanelTexts(c.typeOfPay, LoadTaxTable(c.typeOfPay), c.in);
    EXPECT_EQ(p.month, c.month);
    EXPECT_EQ(p.annual, c.annual);
    EXPECT_EQ(p.third, c.third);
}

// For ADT, 12 drill days give 1200.00 and 14 days give 14 x (100 + 30 + 5) = 1890.00; the third
// text is their sum. In quarters the BAQ drops out: 14 x 105 = 1470.00. For IDT the third text is
// 48 x 100 = 4800.00. For active duty it is half the month.
INSTANTIATE_TEST_SUITE_P(
    Pages, DutyPanelTexts,
    ::testing::Values(
        // 10875.98 as a 32-bit caption is 10875.98047: twelve of those would be 130511.77.
        PanelCase{"ActiveDutyAnnualFromTheMonthText", ActiveDuty, Entitlements(10875.98f), "10875.98", "130511.76",
                  "5437.99"},
        PanelCase{"IdtFiveDrillPeriodsAre48AYear", IDT, FiveDrills(), "500.00", "0.00", "4800.00"},
        PanelCase{"IdtNetWithoutDrillsOrDays", IDT, NetWithoutDrills(), "0.00", "0.00", "0.00"},
        PanelCase{"AdtDaysWithBaqAndBas", ADT, Duty(3000, 12, 14), "1200.00", "1890.00", "3090.00"},
        PanelCase{"AdtDaysInQuartersWithoutBaq", ADT, InQuarters(), "1200.00", "1470.00", "2670.00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
