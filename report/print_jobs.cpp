/*
 * Prints the pay report and the charts on a Qt paged device, either one handed in or a PDF writer.
 * Both kinds of printout pass through RunJob, which sets the orientation, opens the text device,
 * runs the job's own lines and adds the footer. The pay report first goes through the page file,
 * and what is read back is what gets printed. PDF output goes to a temporary file that takes the
 * target's place only after the job and all writes have succeeded.
 */
#include "print_jobs.h"

#include "files/replace_file.h"
#include "pay_report.h"
#include "text_device.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace quendril::report {

namespace {

// The PDF writer's output: the temporary file's descriptor, with the system's reason of the
// first write that failed (QFile reports a short write only as an unknown error).
class DescriptorOutput : public QIODevice {
public:
    // Opens itself, so the PDF writer receives a device ready for writing. The descriptor is
    // borrowed: this class does not close it.
    explicit DescriptorOutput(int fd) : fd_(fd) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    int failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // Once a write has failed, later ones are refused, so failure_ keeps the first errno and
        // no bytes land after a gap.
        if (failure_ != 0) return -1;
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_, data + done, size_t(size - done));
            // A signal interrupted the call before anything was written; the same bytes are tried
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A return of 0 sets no errno, so EIO stands in and failure_ is sure to be
                // nonzero.
                failure_ = n < 0 ? errno : EIO;
                setErrorString(QString::fromLocal8Bit(std::strerror(failure_)));
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int fd_;
    int failure_ = 0;
};

// Runs one job in the given orientation and puts the device's orientation back afterwards.
bool RunJob(QPagedPaintDevice& device, QPageLayout::Orientation orientation,
            const std::function<void(PrinterTextDevice&)>& body, QString* error)
{
    const QPageLayout::Orientation saved = device.pageLayout().orientation();
    // Turned before the text device is built and opened, so the job starts on a page that already
    // has its final orientation.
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
    // Also reached when Open or Close failed, so the caller's device does not stay turned.
    device.setPageOrientation(saved);
    if (!ok && error) *error = reason;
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

bool PrintReportLines(QPagedPaintDevice& device, const std::vector<std::string>& lines, bool reduceFont, QString* error)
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
            // Only the title is bold; the body keeps the same family and changes weight and size
            // before its first line.
            text.SetBold(false);
            text.SetPointSize(ChartBodyPointSize(reduceFont));
            for (const std::string& line : chart.body) text.WriteLine(QString::fromStdString(line));
        },
        error);
}

// Follows the system locale's short format, so the text and its length vary with the machine's
// settings.
std::string SystemShortDateText(const Date& day)
{
    const QDate date(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                     static_cast<int>(static_cast<unsigned>(day.day())));
    return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

bool PrintPayReport(QPagedPaintDevice& device, const FormSnapshot& form, const Date& today, bool reduceFont,
                    QString* error, const std::string& pageFile)
{
    std::vector<std::string> composed;
    try {
        // Composed before the page file is touched: a text that does not convert to a number
        // leaves the previous file in place.
        composed = ComposePayReport(form, SystemShortDateText(today));
    } catch (const std::exception& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
    std::string reason;
    std::vector<std::string> lines;
    // The read is skipped when the write fails, and reason then holds the write's message.
    // Printing the lines read back makes paper and file agree, including a "?" for each character
    // the code page lacks.
    if (!WritePageFile(composed, &reason, pageFile) || !ReadPageFile(lines, &reason, pageFile)) {
        if (error) *error = QString::fromStdString(reason);
        return false;
    }
    return PrintReportLines(device, lines, reduceFont, error);
}

PdfSheet LetterSheet()
{
    // Margins are a quarter inch on each side. The resolution of 0 tells WritePdfFile to keep the
    // writer's default.
    return {QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                        QPageLayout::Inch),
            0};
}

// Declaration order matters: out outlives file, which uses its descriptor, and file outlives the
// writer that prints into it.
bool WritePdfFile(const QString& path, const PdfSheet& sheet, const PrintJob& job, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("Cannot write the PDF file %1: %2").arg(path, why);
        return false;
    };
    FileReplacement out;
    std::string reason;
    if (!out.Begin(QFile::encodeName(path).toStdString(), &reason)) return fail(QString::fromLocal8Bit(reason));
    DescriptorOutput file(out.Descriptor());
    bool ok;
    QString jobError;
    {
        // The inner block destroys the writer before failure() is read and the file committed, so
        // anything it still writes at its end is counted too.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Quendril"));
        writer.setPageLayout(sheet.layout);
        if (sheet.resolution > 0) writer.setResolution(sheet.resolution);
        ok = job(writer, &jobError);
    }
    // A failed job or write: out removes its temporary file, the file at path is untouched.
    if (!ok) {
        // The job's own message is passed on without the "Cannot write the PDF file" prefix, since
        // the cause may lie outside the file.
        if (error) *error = jobError;
        return false;
    }
    // A job can report success although the descriptor refused bytes, so the output is asked
    // separately before the commit.
    if (file.failure() != 0) return fail(file.errorString());
    if (!out.Commit(&reason)) return fail(QString::fromLocal8Bit(reason));
    return true;
}

bool WriteReportPdf(const QString& path, const std::vector<std::string>& lines, bool reduceFont, QString* error)
{
    return WritePdfFile(
        path, LetterSheet(),
        [&](QPagedPaintDevice& d, QString* e) { return PrintReportLines(d, lines, reduceFont, e); }, error);
}

// The sheet starts in portrait; RunJob turns it to landscape for the chart.
bool WriteChartPdf(const QString& path, const PayChart& chart, bool reduceFont, QString* error)
{
    return WritePdfFile(
        path, LetterSheet(), [&](QPagedPaintDevice& d, QString* e) { return PrintPayChart(d, chart, reduceFont, e); },
        error);
}

} // namespace quendril::report
