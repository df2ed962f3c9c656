// The two pay charts: the whole 1996 basic pay table by pay grade and years of service, as
// monthly basic pay (Active Duty) or as the pay of four drill periods (Reserve), with the
// pay raise laid over it when "Apply pay raise" is checked. And the footer that ends every
// printout.
#pragma once

#include "engine/chart_kind.h"
#include "engine/numeric.h"
#include "snapshot.h"

#include <string>
#include <vector>

namespace quendril::report {

using quendril::ChartKind;

// The lines of a chart. The title prints in the chart title font (12 points bold), the body
// in the chart body font: the raise note when the raise is applied, two empty lines, the
// column heading and the 28 rows from "O-10 " down to "E-1<4". UTF-8, no line ends.
struct PayChart {
    std::string title;
    std::vector<std::string> body;
};

// One cell, unrounded (Extended): the table value T of the grade and column 1 to 15, or with
// the raise RaisedAmount(T, percent), the basic pay the window shows; the Reserve chart takes
// 4/30 of it (four drill periods, each a thirtieth of a month).
Extended ChartCellValue(ChartKind kind, int payGrade, int column, bool payRaise, Extended percent);

// The picture "0000.00": at least four integer digits with leading zeros, the cent rounded
// as by FormatCents (halves away from zero).
std::string ChartCellText(Extended value);

// The chart; with payRaise the note is printed and every cell raised by the percentage in
// percentText, the shown text of cbx_PRBasicPay ("0.1" to "9.9"; ConversionError if it is not
// a number).
PayChart ComposePayChart(ChartKind kind, bool payRaise, const std::string& percentText);
// The same from a window snapshot: chk_Payraise and the text of cbx_PRBasicPay.
PayChart ComposePayChart(ChartKind kind, const FormSnapshot& form);

// The footer's text lines (after its ten empty lines): "Printed by Quendril" with the
// trademark sign, then the maker's notice. UTF-8.
constexpr int FooterEmptyLines = 10;
std::vector<std::string> FooterLines();

} // namespace quendril::report
