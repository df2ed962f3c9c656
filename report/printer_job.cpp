#include "printer_job.h"

#include <QFile>
#include <QPrinter>

namespace quendril::report {

namespace {

bool PrintsToFile(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

} // namespace

bool PrinterAvailable(const QPrinter& printer, QString* error)
{
    const bool ready = PrintsToFile(printer) ? !printer.outputFileName().isEmpty() : printer.isValid();
    if (!ready && error)
        *error = QStringLiteral("No printer is available. Choose Print Setup from the File menu and "
                                "select printing to a PDF file.");
    return ready;
}

bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPagedPaintDevice&, QString*)>& job,
                    QString* error)
{
    if (!PrinterAvailable(printer, error)) return false;
    // Set when the check below creates the PDF file: a job that then fails removes it again,
    // so a failed print leaves no empty file behind.
    QString createdFile;
    if (PrintsToFile(printer)) {
        // The printer only says that it could not start; ask the file system why. Append
        // leaves an existing file alone until the job replaces it.
        QFile file(printer.outputFileName());
        const bool existed = file.exists();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            if (error)
                *error = QStringLiteral("Cannot write the PDF file %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        if (!existed) createdFile = file.fileName();
    }
    QString reason;
    bool ok = job(printer, &reason);
    if (ok && printer.printerState() == QPrinter::Error) {
        ok = false;
        reason = QStringLiteral("The printer reported an error; the printout may be incomplete.");
    }
    if (!ok) {
        if (!createdFile.isEmpty()) QFile::remove(createdFile);
        if (error) *error = reason;
    }
    return ok;
}

} // namespace quendril::report
