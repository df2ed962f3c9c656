/*
 * Prints pay reports and pay charts to PDF files and reads the files back to check page size, text
 * order, fonts and word heights. Input is composed first, from a form snapshot or a chart kind,
 * and then goes through the functions that write a PDF file, a QPdfWriter or a QPrinter. Where a
 * test reads back what its own QPdfWriter wrote, the writer sits in an inner block, because the
 * PDF is complete only once the writer is destroyed. The failure tests check the reason handed
 * back and that no file appears where none should.
 */
#include "report/print_jobs.h"

#include "pdf_tools.h"
#include "report/pay_report.h"
#include "report/printer_job.h"
#include "report_fixtures.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quendril::report {
namespace {

constexpr Date kMarch5{std::chrono::year{1996}, std::chrono::month{3}, std::chrono::day{5}};

// Letter paper, 8.5 by 11 inches at 72 points to the inch. Landscape pages are checked with the
// two swapped.
constexpr double kLetterWidth = 612, kLetterHeight = 792; // points

class PrintJobsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Only builds the path and creates nothing. A name under "missing/" therefore points into a
    // folder that does not exist, which is how the tests provoke failures to open a file.
    QString File(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Takes the lines by value, so the caller's list stays free of the footer and can still be
    // compared on its own.
    static std::vector<std::string> WithFooter(std::vector<std::string> lines)
    {
        for (const std::string& f : FooterLines()) lines.push_back(f);
        return lines;
    }
    static void ExpectInOrder(const std::vector<std::string>& expected, const QString& pdf)
    {
        std::string missing;
        EXPECT_TRUE(test::LinesInOrder(expected, test::PdfTextLines(pdf), &missing)) << "missing: " << missing;
    }
    // Averages over every box found for the word, in the PDF's units. A word that is not found
    // fails the test and gives 0, which avoids dividing by an empty count.
    static double MeanHeight(const QString& pdf, const std::string& word)
    {
        const auto boxes = test::PdfWords(pdf, word);
        EXPECT_FALSE(boxes.empty()) << word;
        if (boxes.empty()) return 0;
        double sum = 0;
        for (const auto& b : boxes) sum += b.Height();
        return sum / static_cast<double>(boxes.size());
    }

    QTemporaryDir dir_;
};

TEST_F(PrintJobsTest, ReportPdfIsPortraitWithTheLinesInOrderAndTheFooter)
{
    // The date is passed as fixed text, so the lines do not depend on the locale of the machine.
    const auto lines = ComposePayReport(test::ActiveDutySnapshot(), std::string("3/5/96"));
    const QString pdf = File("report.pdf");
    QString error;
    ASSERT_TRUE(WriteReportPdf(pdf, lines, false, &error)) << error.toStdString();
    EXPECT_EQ(test::PdfPageSize(pdf), QSizeF(kLetterWidth, kLetterHeight));
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    ExpectInOrder(WithFooter(lines), pdf);
    // The maker's notice is the last line printed.
    auto text = test::PdfTextLines(pdf);
    while (!text.empty() && text.back().empty()) text.pop_back();
    // back() on an empty list would be undefined, so the test stops here when no text was found.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(test::Squeeze(text.back()), test::Squeeze(FooterLines()[1]));
}

TEST_F(PrintJobsTest, ChartPdfIsLandscapeWithTitleRowsAndFooter)
{
    const PayChart chart = ComposePayChart(ChartKind::ActiveDuty, true, "2.0");
    const QString pdf = File("chart.pdf");
    QString error;
    ASSERT_TRUE(WriteChartPdf(pdf, chart, false, &error)) << error.toStdString();
    EXPECT_EQ(test::PdfPageSize(pdf), QSizeF(kLetterHeight, kLetterWidth));
    std::vector<std::string> expected{chart.title};
    expected.insert(expected.end(), chart.body.begin(), chart.body.end());
    ExpectInOrder(WithFooter(expected), pdf);
    // The 125-character rows fit the landscape page without being continued.
    for (const auto& l : test::PdfTextLines(pdf))
        if (l.find("0809.10") != std::string::npos) {
            // The line found must equal the whole last row of the body. Had the row been continued
            // on a second line, the extracted line would hold only part of it.
            EXPECT_EQ(test::Squeeze(l), test::Squeeze(chart.body.back()));
        }
    bool bold = false;
    // One font with "Bold" in its name is enough; this does not tie the font to the title.
    for (const std::string& f : test::PdfFonts(pdf)) bold = bold || f.find("Bold") != std::string::npos;
    EXPECT_TRUE(bold) << "the chart title prints bold";
}

TEST_F(PrintJobsTest, ReduceFontShrinksOnlyTheChartBody)
{
    const PayChart chart = ComposePayChart(ChartKind::ReserveDrill, false, "");
    const QString normal = File("normal.pdf");
    const QString reduced = File("reduced.pdf");
    QString error;
    ASSERT_TRUE(WriteChartPdf(normal, chart, false, &error));
    ASSERT_TRUE(WriteChartPdf(reduced, chart, true, &error));
    // Word boxes scale with the point size: title 12, body 10 or 8, footer 8.
    const double title = MeanHeight(normal, "Reserve");
    // The title is the yardstick for the ratios below, so it must first be shown not to change
    // with the reduced font.
    EXPECT_NEAR(MeanHeight(reduced, "Reserve"), title, 0.01);
    // Ratios cancel the font's own proportions: 10/12 is about 0.833 and 8/12 about 0.667, far
    // enough apart for a tolerance of 0.02 to tell them from each other.
    EXPECT_NEAR(MeanHeight(normal, "O-10") / title, 10.0 / 12.0, 0.02);
    EXPECT_NEAR(MeanHeight(reduced, "O-10") / title, 8.0 / 12.0, 0.02);
    EXPECT_NEAR(MeanHeight(normal, "Printed") / title, 8.0 / 12.0, 0.02);
    EXPECT_NEAR(MeanHeight(reduced, "Printed") / title, 8.0 / 12.0, 0.02);
}

TEST_F(PrintJobsTest, ReduceFontPrintsTheReportAtTenPoints)
{
    const auto lines = ComposePayReport(test::ActiveDutySnapshot(), std::string("3/5/96"));
    const QString normal = File("normal.pdf");
    const QString reduced = File("reduced.pdf");
    QString error;
    ASSERT_TRUE(WriteReportPdf(normal, lines, false, &error));
    ASSERT_TRUE(WriteReportPdf(reduced, lines, true, &error));
    // The report's text goes from 12 to 10 points, a ratio of about 0.833, while the footer
    // checked next keeps its size.
    EXPECT_NEAR(MeanHeight(reduced, "Pay") / MeanHeight(normal, "Pay"), 10.0 / 12.0, 0.02);
    EXPECT_NEAR(MeanHeight(reduced, "Printed"), MeanHeight(normal, "Printed"), 0.01);
}

TEST_F(PrintJobsTest, TheDevicesOrientationIsPutBack)
{
    const QString reportPdf = File("report.pdf");
    {
        QPdfWriter writer(reportPdf);
        // Set to the opposite of what the job needs, so that the job has to change it and then put
        // it back. The chart half below does the same with portrait.
        writer.setPageOrientation(QPageLayout::Landscape);
        QString error;
        ASSERT_TRUE(PrintReportLines(writer, {"portrait report"}, false, &error));
        // Asked while the writer still lives; the page itself is checked after the block, since
        // the restored setting alone would not show how the page was printed.
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Landscape);
    }
    const QSizeF report = test::PdfPageSize(reportPdf);
    EXPECT_LT(report.width(), report.height());

    const QString chartPdf = File("chart.pdf");
    {
        QPdfWriter writer(chartPdf);
        writer.setPageOrientation(QPageLayout::Portrait);
        QString error;
        ASSERT_TRUE(PrintPayChart(writer, ComposePayChart(ChartKind::ActiveDuty, false, ""), false, &error));
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Portrait);
    }
    const QSizeF chart = test::PdfPageSize(chartPdf);
    EXPECT_GT(chart.width(), chart.height());
}

TEST_F(PrintJobsTest, PayReportGoesThroughThePageFile)
{
    const FormSnapshot form = test::ActiveDutySnapshot();
    const Date day = kMarch5;
    const std::string pageFile = File("Print.pge").toStdString();
    const QString pdf = File("printed.pdf");
    QString error;
    {
        QPdfWriter writer(pdf);
        ASSERT_TRUE(PrintPayReport(writer, form, day, false, &error, pageFile)) << error.toStdString();
    }
    // The page file holds exactly the report, no footer; the printout shows the same lines.
    std::vector<std::string> pageLines;
    std::string reason;
    ASSERT_TRUE(ReadPageFile(pageLines, &reason, pageFile)) << reason;
    // The expected lines use the same system date function as the job, so the comparison holds in
    // any locale.
    EXPECT_EQ(pageLines, ComposePayReport(form, SystemShortDateText(day)));
    ExpectInOrder(WithFooter(pageLines), pdf);
}

TEST_F(PrintJobsTest, PayReportWritesPrintPgeInTheCurrentDirectory)
{
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    QString error;
    // Kept in a variable so that the check can wait until the old directory is restored. A failing
    // ASSERT inside the block would return with the process still in a folder about to be deleted.
    bool ok;
    {
        QPdfWriter writer(File("printed.pdf"));
        // No page file is passed here, so the default name is used, relative to the current
        // directory.
        ok = PrintPayReport(writer, test::RetirementSnapshot(3, true), kMarch5, true, &error);
    }
    QDir::setCurrent(old);
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_TRUE(QFile::exists(File("Print.pge")));
}

TEST_F(PrintJobsTest, FailuresComeBackWithAReason)
{
    QString error;
    const QString badPdf = File("missing/report.pdf");
    EXPECT_FALSE(WriteReportPdf(badPdf, {"x"}, false, &error));
    // The reason has to name the path that could not be written.
    EXPECT_TRUE(error.contains(badPdf)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(badPdf));

    // An unwritable page file stops the job before anything is printed.
    const QString pdf = File("never.pdf");
    {
        QPdfWriter writer(pdf);
        EXPECT_FALSE(PrintPayReport(writer, test::ActiveDutySnapshot(), kMarch5, false, &error,
                                    File("missing/Print.pge").toStdString()));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create"))) << error.toStdString();
    }

    // So does a window text that does not convert; the page file is not touched.
    FormSnapshot bad = test::ActiveDutySnapshot();
    bad.text[ctl::lbl_FITW] = "$";
    const std::string pageFile = File("Print.pge").toStdString();
    QPdfWriter writer(File("never2.pdf"));
    EXPECT_FALSE(PrintPayReport(writer, bad, kMarch5, false, &error, pageFile));
    // The message quotes an empty text, not "$": the dollar sign is already gone when the number
    // is converted.
    EXPECT_EQ(error, QStringLiteral("'' is not a valid floating point value"));
    // The earlier attempt used a path under "missing/", so a Print.pge here could only come from
    // this call. The text must be converted before the page file is created.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pageFile)));
}

TEST_F(PrintJobsTest, PrinterToPdfFile)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString error;
    // PDF output is chosen but no file name is set yet, so the printer counts as unavailable and
    // the reason points to Print Setup.
    EXPECT_FALSE(PrinterAvailable(printer, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Print Setup"))) << error.toStdString();

    const QString pdf = File("printer.pdf");
    printer.setOutputFileName(pdf);
    // The chart needs landscape, so starting from portrait shows both that the job turns the page
    // and that the printer gets its setting back.
    printer.setPageOrientation(QPageLayout::Portrait);
    const PayChart chart = ComposePayChart(ChartKind::ActiveDuty, false, "");
    ASSERT_TRUE(PrintOnPrinter(
        printer, [&](QPagedPaintDevice& d, QString* e) { return PrintPayChart(d, chart, false, e); }, &error))
        << error.toStdString();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    // The printer is still alive here, so PrintOnPrinter must have finished the file by the time
    // it returns.
    const QSizeF size = test::PdfPageSize(pdf);
    EXPECT_GT(size.width(), size.height());
    ExpectInOrder({chart.title, chart.body.back()}, pdf);

    // A job that fails before printing (here on its page file) leaves no empty PDF file.
    const QString failed = File("failed.pdf");
    // The same printer is used again with a new output name. The job fails on its page file, and
    // even an empty PDF at this name would count as something left behind.
    printer.setOutputFileName(failed);
    EXPECT_FALSE(PrintOnPrinter(
        printer,
        [&](QPagedPaintDevice& d, QString* e) {
            return PrintPayReport(d, test::ActiveDutySnapshot(), kMarch5, false, e,
                                  File("missing/Print.pge").toStdString());
        },
        &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(failed));

    // Now the job itself could succeed but the output folder does not exist, so the reason
    // concerns the PDF file and not the page file.
    printer.setOutputFileName(File("missing/printer.pdf"));
    EXPECT_FALSE(PrintOnPrinter(
        printer, [&](QPagedPaintDevice& d, QString* e) { return PrintPayChart(d, chart, false, e); }, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write the PDF file"))) << error.toStdString();
}

} // namespace
} // namespace quendril::report
