#include "engine/reserve.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

// "E-5" at "4" years: basic pay 1380.90, BAQ 313.20, BAS 214.50 (30 days), no other pays.
ReserveAmounts E5()
{
    ReserveAmounts a;
    a.basicPay = 1380.90f;
    a.baq = 313.20f;
    a.bas = 214.50f;
    return a;
}

TEST(ReservePay, DrillAndActiveDutyDays)
{
    ReserveAmounts a = E5();
    EXPECT_EQ(FormatCents(DrillPeriodsPay(4, DrillPayBase(a))), "184.12");       // 4 x 46.03
    EXPECT_EQ(FormatCents(DrillPeriodsPay(14, ActiveDutyDayBase(a))), "890.68"); // 14 x 1908.60 / 30
    EXPECT_EQ(FormatCents(DrillPeriodsPay(0, DrillPayBase(a))), "0.00");

    // Additional pays and allowances are in both bases.
    a.addlPays = 60.0f;
    a.addlAllowances = 30.0f;
    EXPECT_EQ(FormatCents(DrillPayBase(a)), "1470.90");
    EXPECT_EQ(FormatCents(ActiveDutyDayBase(a)), "1998.60");

    // Government quarters take BAQ out of the day pay only.
    a = E5();
    a.quarters = true;
    EXPECT_EQ(FormatCents(DrillPeriodsPay(4, DrillPayBase(a))), "184.12");
    EXPECT_EQ(FormatCents(DrillPeriodsPay(14, ActiveDutyDayBase(a))), "744.52");
}

TEST(ReservePay, AdtYearIsTwelveCentRoundedMonths)
{
    const Extended g1 = DrillPayBase(E5());
    EXPECT_EQ(FormatCents(AdtYearDrillPay(48, g1)), "2209.44"); // 12 x 184.12
    // 10 a year: the month 38.3583 is rounded to 38.36 before the times 12.
    EXPECT_EQ(FormatCents(AdtYearDrillPay(10, g1)), "460.32");
    EXPECT_EQ(FormatCents(AdtYearDrillPay(0, g1)), "0.00");
}

TEST(ReservePay, IdtAnnualWithFiveDrillPeriodsIs48AYear)
{
    // 5 a month: 230.15 x 48 / 5, the same as 4 a month for a year.
    EXPECT_EQ(FormatCents(IdtAnnualPay(230.15f, 890.68f, true)), "3100.12");
    EXPECT_EQ(FormatCents(IdtAnnualPay(184.12f, 890.68f, false)), "3100.12");
    EXPECT_EQ(FormatCents(IdtAnnualPay(230.15f, 890.68f, false)), "3652.48");
}

// The E-5 on the ADT page: 48 drill periods, 14 active-duty days, Single, 1 exemption,
// SGLI 9.00 and allotments 50.00 a month.
ReserveNetInputs E5Adt()
{
    ReserveNetInputs in;
    in.amounts = E5();
    in.sgli = 9.0f;
    in.allotments = 50.0f;
    in.atDaysIndex = 14;
    in.adtDrillIndex = 48;
    in.exemptions = 1;
    return in;
}

const WithholdingTable& Daily = LoadTaxTable(TypeOfPay::Adt);

TEST(ReserveNetPay, ActiveDutyDaysDeductOneMonth)
{
    ReserveNetInputs in = E5Adt();
    // 890.68 less SGLI 9.00, allotments 50.00, FICA 49.30 and withholding 74.07 of the 14 days.
    EXPECT_EQ(FormatCents(ActiveDutyDaysNetPay(Daily, 1380.90f, in)), "708.31");
    in.amounts.quarters = true;
    EXPECT_EQ(FormatCents(ActiveDutyDaysNetPay(Daily, 1380.90f, in)), "562.15");
    in.atDaysIndex = 0;
    EXPECT_EQ(ActiveDutyDaysNetPay(Daily, 1380.90f, in), 0.0f);
}

TEST(ReserveNetPay, AnnualDrillsDeductTwelveMonths)
{
    ReserveNetInputs in = E5Adt();
    // 2209.44 less FITW 242.62 and FICA 169.02 of the 48 periods and 12 x (9.00 + 50.00).
    EXPECT_EQ(FormatCents(AnnualDrillNetPay(Daily, 1380.90f, in)), "1089.80");
    // The tax adjustment: the average month's wage 184.12 is taxed exactly, not as 185.
    in.adjustTax = true;
    EXPECT_EQ(FormatCents(AnnualDrillNetPay(Daily, 1380.90f, in)), "1091.38");
    in.adtDrillIndex = 0;
    EXPECT_EQ(AnnualDrillNetPay(Daily, 1380.90f, in), 0.0f);
}

} // namespace
} // namespace quendril
