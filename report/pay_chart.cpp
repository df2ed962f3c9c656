/*
 * Builds the pay charts as lines of text in fixed columns. The snapshot overload picks out the
 * raise setting and hands over to the main one, which parses the percentage once and then fills
 * the grid cell by cell: ChartCellValue computes an unrounded amount, ChartCellText turns it into
 * fixed-width text.
 */
#include "pay_chart.h"

#include "engine/entitlements.h"
#include "engine/paytable.h"

namespace quendril::report {

Extended ChartCellValue(ChartKind kind, int payGrade, int column, bool payRaise, Extended percent)
{
    const Single table = BasicPayOf(payGrade, column);
    // The same raised monthly amount the window shows as basic pay: 30 times the raised
    // daily rate rounded to the cent.
    const Extended monthly = payRaise ? RaisedAmount(table, percent) : table;
    if (kind == ChartKind::ReserveDrill) return monthly / 30 * 4; // four drill periods
    return monthly;
}

std::string ChartCellText(Extended value)
{
    std::string s = FormatCents(value);
    const bool negative = !s.empty() && s.front() == '-';
    const size_t digitsStart = negative ? 1 : 0;
    // The sign is not counted as a digit and the zeros go in after it: "-45.50" has two integer
    // digits and becomes "-0045.50".
    const size_t intDigits = s.find('.') - digitsStart;
    if (intDigits < 4) s.insert(digitsStart, 4 - intDigits, '0');
    return s;
}

PayChart ComposePayChart(ChartKind kind, bool payRaise, const std::string& percentText)
{
    const Extended percent = payRaise ? StrToFloat(percentText) : 0;
    PayChart chart;
    chart.title = kind == ChartKind::ActiveDuty ? std::string(39, ' ') + "Active Duty Pay Chart (1996)"
                                                : std::string(38, ' ') + "Reserve Drill Pay Chart (1996)";
    if (payRaise) chart.body.push_back(std::string(53, ' ') + "(with " + percentText + "% pay raise)");
    chart.body.emplace_back();
    chart.body.emplace_back();
    // 8 blanks and "<2", then the other labels right-justified in 8 characters, each ending
    // above the last integer digit of its column.
    chart.body.push_back("        <2       2       3       4       6       8      10"
                         "      12      14      16      18      20      22      24      26");
    // Grades are counted from 0 and run downwards, so the highest index prints first; columns are
    // counted from 1.
    for (int grade = PayGradeCount - 1; grade >= 0; --grade) {
        std::string row(PayGradeTexts[static_cast<size_t>(grade)]);
        // Five characters of label, then a blank and seven characters per cell, put the first
        // column's last integer digit in column 10, under the "2" of "<2". An amount of 10000.00
        // or more is wider and shifts the rest of its row.
        row.resize(5, ' ');
        for (int column = 1; column <= ServiceBracketCount; ++column)
            row += " " + ChartCellText(ChartCellValue(kind, grade, column, payRaise, percent));
        chart.body.push_back(std::move(row));
    }
    return chart;
}

PayChart ComposePayChart(ChartKind kind, const FormSnapshot& form)
{
    const bool payRaise = form.Checked(ctl::chk_Payraise);
    // With the raise off the text passed on is not used: the other overload parses and prints it
    // only when payRaise is set.
    return ComposePayChart(kind, payRaise, payRaise ? form.ItemText(ctl::cbx_PRBasicPay) : std::string());
}

std::vector<std::string> FooterLines()
{
    return {"Printed by Quendril\u2122",
            "Quendril military pay calculator: estimates from the 1996 pay and tax tables"};
}

} // namespace quendril::report
