/*
 * Pins the text of the 1996 pay chart, for active duty and for reserve drill, with and without a
 * raise. The chart tests compare title and body rows by index, so an added or dropped line shifts
 * the rest and shows up as a failure. A row is a five-character label followed by fifteen
 * eight-character cells, and the substr arithmetic below rests on that. The tests share no state
 * that changes.
 */
#include "report/pay_chart.h"

#include "report_fixtures.h"

#include <gtest/gtest.h>

namespace quendril::report {
namespace {

using test::Sp;

// Each bracket ends over the units digit of its cells. The label's 5, 14 columns of 8 and 5 more
// make 122, three short of a 125-character row, because nothing stands over the point and the
// cents.
const std::string kChartHeading = "        <2       2       3       4       6       8      10"
                                  "      12      14      16      18      20      22      24      26";

// The space goes before the cell, so a seven-character amount fills one eight-character column.
std::string Repeat(const std::string& cell, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += " " + cell;
    return s;
}

TEST(PayChart, ActiveDutyChartWithoutRaise)
{
    // A percentage is passed while the raise is off, so neither the note nor raised amounts may
    // appear.
    const PayChart chart = ComposePayChart(ChartKind::ActiveDuty, false, "2.0");
    EXPECT_EQ(chart.title, Sp(39) + "Active Duty Pay Chart (1996)");
    ASSERT_EQ(chart.body.size(), 31u); // two empty lines, the heading, 28 rows
    EXPECT_EQ(chart.body[0], "");
    EXPECT_EQ(chart.body[1], "");
    EXPECT_EQ(chart.body[2], kChartHeading);
    EXPECT_EQ(kChartHeading.size(), 122u);
    EXPECT_EQ(chart.body[3], "O-10  7145.70 7397.10 7397.10 7397.10 7397.10 7681.20 7681.20 8106.60 8106.60 "
                             "8686.50 8686.50 9016.80 9016.80 9016.80 9016.80");
    // The first six brackets, up to 8 years, hold zeros; the cells are filled in rather than left
    // blank, which keeps the columns in place.
    EXPECT_EQ(chart.body[3 + 18], "E-9   0000.00 0000.00 0000.00 0000.00 0000.00 0000.00 2623.20 2682.00 2742.60 "
                                  "2805.60 2868.60 2924.10 3077.40 3197.40 3377.10");
    EXPECT_EQ(chart.body[3 + 12], "O-1E  0000.00 0000.00 0000.00 2107.50 2251.80 2334.60 2419.20 2503.20 2617.20 "
                                  "2617.20 2617.20 2617.20 2617.20 2617.20 2617.20");
    EXPECT_EQ(chart.body[30], "E-1<4" + Repeat("0809.10", 15));
    const char* labels[] = {"O-10 ", "O-9  ", "O-8  ", "O-7  ", "O-6  ", "O-5  ", "O-4  ", "O-3  ", "O-2  ", "O-1  ",
                            "O-3E ", "O-2E ", "O-1E ", "W-5  ", "W-4  ", "W-3  ", "W-2  ", "W-1  ", "E-9  ", "E-8  ",
                            "E-7  ", "E-6  ", "E-5  ", "E-4  ", "E-3  ", "E-2  ", "E-1>4", "E-1<4"};
    for (int r = 0; r < 28; ++r) {
        const std::string& row = chart.body[static_cast<size_t>(3 + r)];
        EXPECT_EQ(row.substr(0, 5), labels[r]);
        EXPECT_EQ(row.size(), 125u) << row;
    }
}

TEST(PayChart, ReserveChartIsFourDrillPeriods)
{
    const PayChart chart = ComposePayChart(ChartKind::ReserveDrill, false, "");
    EXPECT_EQ(chart.title, Sp(38) + "Reserve Drill Pay Chart (1996)");
    ASSERT_EQ(chart.body.size(), 31u);
    // 809.10 / 30 = 26.97 a day, times 4 is 107.88.
    EXPECT_EQ(chart.body[30], "E-1<4" + Repeat("0107.88", 15));
    // E-7 (row 21 from the top) over 10 years: 1959.60 / 30 x 4.
    EXPECT_EQ(chart.body[3 + 20].substr(0, 5 + 7 * 8), "E-7  " + std::string(" 0204.76 0221.08 0229.20 0237.28 "
                                                                             "0245.36 0253.16 0261.28"));
}

TEST(PayChart, RaiseAddsTheNoteAndRaisesEveryCell)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    f.checked[ctl::chk_Payraise] = true;
    const PayChart active = ComposePayChart(ChartKind::ActiveDuty, f);
    // The note adds one line, so the heading moves to index 3 and the rows start at 4.
    ASSERT_EQ(active.body.size(), 32u);
    EXPECT_EQ(active.body[0], Sp(53) + "(with 2.0% pay raise)");
    EXPECT_EQ(active.body[3], kChartHeading);
    // 7145.70 x 1.02 / 30 = 242.9538 a day, 242.95 x 30 = 7288.50.
    EXPECT_EQ(active.body[4].substr(0, 13), "O-10  7288.50");
    // E-7 over 10 years: 1959.60 x 1.02 / 30 = 66.6264, 66.63 x 30 = 1998.90 (not 1998.79).
    EXPECT_EQ(active.body[4 + 20].substr(5 + 6 * 8, 8), " 1998.90");
    // A grade that does not exist under a bracket stays 0.
    EXPECT_EQ(active.body[4 + 18].substr(5, 8), " 0000.00");

    const PayChart reserve = ComposePayChart(ChartKind::ReserveDrill, f);
    // The raised day is rounded before it is multiplied: 66.63 x 4 = 266.52, where 66.6264 x 4
    // would print 266.51.
    EXPECT_EQ(reserve.body[4 + 20].substr(5 + 6 * 8, 8), " 0266.52");

    f.checked[ctl::chk_Payraise] = false;
    EXPECT_EQ(ComposePayChart(ChartKind::ActiveDuty, f).body.size(), 31u);
}

TEST(PayChart, CellPicture)
{
    EXPECT_EQ(ChartCellText(1000.5L), "1000.50");
    EXPECT_EQ(ChartCellText(980.0L), "0980.00");
    EXPECT_EQ(ChartCellText(0.0L), "0000.00");
    // 7.125 is exact in binary, so this is a true tie.
    EXPECT_EQ(ChartCellText(7.125L), "0007.13"); // halves away from zero
    EXPECT_EQ(ChartCellText(12345.678L), "12345.68");
}

TEST(PayChart, FooterLines)
{
    const auto footer = FooterLines();
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0], "Printed by Quendril\u2122");
    EXPECT_FALSE(footer[1].empty());
}

} // namespace
} // namespace quendril::report
