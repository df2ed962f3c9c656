#include "print_jobs.h"

#include "pay_report.h"
#include "text_device.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <functional>

namespace quendril::report {

namespace {

// Runs one job in the given orientation and puts the device's orientation back afterwards.
bool RunJob(QPagedPaintDevice& device, QPageLayout::Orientation orientation,
            const std::function<void(PrinterTextDevice&)>& body, QString* error)
{
    const QPageLayout::Orientation saved = device.pageLayout().orientation();
    if (!device.setPageOrientation(orientation)) {
        if (error) *error = QStringLiteral("Operation not supported on selected printer");
        return false;
    }
    PrinterTextDevice text(device);
    QString reason;
    bool ok = text.Open(&reason);
    if (ok) {
        body(text);
        // The footer, on every printout: ten empty lines in the size last set, then 8 points.
        for (int i = 0; i < FooterEmptyLines; ++i) text.EndLine();
        text.SetPointSize(FooterPointSize);
        for (const std::string& line : FooterLines()) text.WriteLine(QString::fromStdString(line));
        ok = text.Close(&reason);
    }
    device.setPageOrientation(saved);
    if (!ok && error) *error = reason;
    return ok;
}

// Opens a PDF writer on path for one job; the page layout stands for a printer's sheet.
bool WritePdf(const QString& path, const std::function<bool(QPdfWriter&, QString*)>& job, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("Cannot write the PDF file %1: %2").arg(path, file.errorString());
        return false;
    }
    bool ok;
    QString reason;
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Quendril"));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        ok = job(writer, &reason);
    }
    if (ok && (!file.flush() || file.error() != QFileDevice::NoError)) {
        ok = false;
        reason = QStringLiteral("Cannot write the PDF file %1: %2").arg(path, file.errorString());
    }
    file.close();
    if (!ok) {
        file.remove();
        if (error) *error = reason;
    }
    return ok;
}

} // namespace

QFont PrintFont()
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

bool PrintReportLines(QPagedPaintDevice& device, const std::vector<std::string>& lines, bool reduceFont,
                      QString* error)
{
    return RunJob(
        device, QPageLayout::Portrait,
        [&](PrinterTextDevice& text) {
            QFont font = PrintFont();
            font.setPointSize(ReportPointSize(reduceFont));
            text.SetFont(font);
            for (const std::string& line : lines) text.WriteLine(QString::fromStdString(line));
        },
        error);
}

bool PrintPayChart(QPagedPaintDevice& device, const PayChart& chart, bool reduceFont, QString* error)
{
    return RunJob(
        device, QPageLayout::Landscape,
        [&](PrinterTextDevice& text) {
            QFont font = PrintFont();
            font.setPointSize(ChartTitlePointSize);
            font.setBold(true);
            text.SetFont(font);
            text.WriteLine(QString::fromStdString(chart.title));
            text.SetBold(false);
            text.SetPointSize(ChartBodyPointSize(reduceFont));
            for (const std::string& line : chart.body) text.WriteLine(QString::fromStdString(line));
        },
        error);
}

bool PrintPayReport(QPagedPaintDevice& device, const FormSnapshot& form, const QDate& today, bool reduceFont,
                    QString* error, const std::string& pageFile)
{
    std::vector<std::string> composed;
    try {
        composed = ComposePayReport(form, today);
    } catch (const std::exception& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
    std::string reason;
    std::vector<std::string> lines;
    if (!WritePageFile(composed, &reason, pageFile) || !ReadPageFile(lines, &reason, pageFile)) {
        if (error) *error = QString::fromStdString(reason);
        return false;
    }
    return PrintReportLines(device, lines, reduceFont, error);
}

bool WriteReportPdf(const QString& path, const std::vector<std::string>& lines, bool reduceFont, QString* error)
{
    return WritePdf(
        path, [&](QPdfWriter& writer, QString* e) { return PrintReportLines(writer, lines, reduceFont, e); },
        error);
}

bool WriteChartPdf(const QString& path, const PayChart& chart, bool reduceFont, QString* error)
{
    return WritePdf(
        path, [&](QPdfWriter& writer, QString* e) { return PrintPayChart(writer, chart, reduceFont, e); }, error);
}

} // namespace quendril::report
