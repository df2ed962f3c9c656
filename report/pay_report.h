// The pay report: a fixed-pitch text of some fifty lines restating the computation on the
// window for its type of pay. Every value comes from the snapshot's texts; the report only
// adds the annual column, the drill and training portions of the reserve pages and some
// gross and net totals, all from the amounts as rounded on the window.
//
// Lines are UTF-8 without line ends (in practice plain ASCII); the page file holds them in
// Windows-1252 with CRLF (page_file.h).
#pragma once

#include "engine/numeric.h"
#include "snapshot.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendril::report {

// Pads a field text. With d = width - length: d in 0..5 and width <= 10 gives d blanks then
// the text; d in 0..5 and width > 10 (the coverage form) gives the text, ")" and 3 + d
// blanks. A text longer than its field is never cut: it is written whole (the coverage
// form keeps ")" and max(0, 3 + d) blanks). A text more than five characters shorter is
// padded by the same rules.
std::string PadField(int width, std::string_view text);

// The date text of the reserve retirement lines: the short date with blanks added up to 8
// characters when it is 6 or 7 long, otherwise unchanged.
std::string ReportDateText(std::string_view shortDate);

// Writes the report line by line. Conversion errors of the window's texts throw
// quendril::ConversionError; a missing control throws SnapshotError; an integer overflow of
// the points arithmetic throws std::overflow_error ("Arithmetic overflow").
class PayReportWriter {
public:
    // dateText: today's date as the header and the reserve retirement lines print it.
    PayReportWriter(const FormSnapshot& form, std::string dateText);

    void WritePayReportHeader();
    void WriteActiveDutyReport();        // page 0
    void WriteIdtReport();               // page 1
    void WriteAdtReport();               // page 2
    void WriteRetirementReport();        // pages 3 and 4
    void WriteReserveRetirementReport(); // page 5
    // The header, then the body of the snapshot's page (no body outside 0 to 5).
    void WritePayReport();

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void Line(std::string text);
    void Empty(int count = 1);
    void ColumnHeading();
    void Underline();
    void LessDeductions();
    void AmountLine(std::string_view caption, std::string_view monthlyText);
    void ControlLine(std::string_view caption, ControlId control);
    void GrossLine(std::string_view grossText);
    void NetLine(std::string_view netText);
    std::string SgliPart() const;
    Extended Amount(ControlId control) const;
    void RetirementLines();

    const FormSnapshot& form_;
    std::string date_;
    std::vector<std::string> lines_;
};

// The whole report for the snapshot: header and body, dated with dateText (today's date in the
// short date format: the window's own, or ShortDateText of report_date.h).
std::vector<std::string> ComposePayReport(const FormSnapshot& form, std::string dateText);

} // namespace quendril::report
