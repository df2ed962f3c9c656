#include "printer_job.h"

#include <QPrinter>

namespace quendril::report {

namespace {

// Printing to a PDF file, or a printer told to write its output into a file.
bool PrintsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

} // namespace

bool PrinterAvailable(const QPrinter& printer, QString* error)
{
    const bool ready = PrintsToFile(printer) ? !printer.outputFileName().isEmpty() : printer.isValid();
    if (!ready && error)
        *error = QStringLiteral("No printer is available. Choose Print Setup from the File menu and "
                                "select printing to a PDF file.");
    return ready;
}

bool PrintOnPrinter(QPrinter& printer, const PrintJob& job, QString* error)
{
    if (!PrinterAvailable(printer, error)) return false;
    // Printing to a file: the same pages on the printer's sheet and resolution, through a
    // temporary file that replaces the chosen file only when complete, so a failed print
    // never empties or removes a file that was there.
    if (PrintsToFile(printer))
        return WritePdfFile(printer.outputFileName(), {printer.pageLayout(), printer.resolution()}, job, error);
    QString reason;
    bool ok = job(printer, &reason);
    if (ok && printer.printerState() == QPrinter::Error) {
        ok = false;
        reason = QStringLiteral("The printer reported an error; the printout may be incomplete.");
    }
    if (!ok && error) *error = reason;
    return ok;
}

} // namespace quendril::report
