// The print jobs: the pay report and the two pay charts sent through the printer text device
// to a printer or a PDF file, in the print font, with the footer that ends every printout.
// QtGui only (QtPrintSupport would bring the widgets in): the printer itself is handled by
// printer_job.h. Failures come back as false with a reason for
// the error box; nothing throws. Each job sets the orientation it needs (charts landscape,
// the report portrait) and puts the device's own orientation back afterwards, failed or not.
#pragma once

#include "page_file.h"
#include "pay_chart.h"
#include "report_date.h"
#include "snapshot.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace quendril::report {

// The print font: the fixed-pitch face of the hidden report memo (Courier New; here its
// metric twin Liberation Mono), black, regular.
QFont PrintFont();

// Point sizes; ReduceFontFlag shrinks only the report and the chart body.
constexpr int ChartTitlePointSize = 12; // bold
constexpr int FooterPointSize = 8;
inline int ChartBodyPointSize(bool reduceFont) { return reduceFont ? 8 : 10; }
inline int ReportPointSize(bool reduceFont) { return reduceFont ? 10 : 12; }

// Prints the report lines in portrait, then the footer. One job.
bool PrintReportLines(QPagedPaintDevice& device, const std::vector<std::string>& lines, bool reduceFont,
                      QString* error);

// Prints a chart in landscape (title 12 points bold, body in the chart body size), then the
// footer. One job.
bool PrintPayChart(QPagedPaintDevice& device, const PayChart& chart, bool reduceFont, QString* error);

// The day in the system locale's short date format, as the window writes dates
// (QLocale::system()); UTF-8.
std::string SystemShortDateText(const Date& day);

// The pay report through the page file: composes the report of the snapshot (taken with the
// window on Gross) dated today in SystemShortDateText, writes it to pageFile, reads it back and
// prints its lines. The page file is left in place.
bool PrintPayReport(QPagedPaintDevice& device, const FormSnapshot& form, const Date& today, bool reduceFont,
                    QString* error, const std::string& pageFile = PageFileName);

// One job (PrintReportLines, PrintPayChart, PrintPayReport ... on the device it is given).
using PrintJob = std::function<bool(QPagedPaintDevice&, QString*)>;

// The sheet of a PDF file: the page layout and the resolution in dots per inch (0: the PDF
// writer's own).
struct PdfSheet {
    QPageLayout layout;
    int resolution = 0;
};
// US Letter, quarter-inch margins, like a printer's printable area.
PdfSheet LetterSheet();

// Runs the job into a PDF file at path without endangering what is there: the pages go into
// a temporary file beside it, which replaces the file only when the job and every write
// succeeded (files/replace_file.h: links followed; a folder, device, FIFO or socket refused
// before anything is opened for writing). False with the reason otherwise; the file at path
// is then as it was, and no temporary file is left.
bool WritePdfFile(const QString& path, const PdfSheet& sheet, const PrintJob& job, QString* error);

// The report lines or a chart into a PDF file on the Letter sheet, as WritePdfFile.
bool WriteReportPdf(const QString& path, const std::vector<std::string>& lines, bool reduceFont, QString* error);
bool WriteChartPdf(const QString& path, const PayChart& chart, bool reduceFont, QString* error);

} // namespace quendril::report
