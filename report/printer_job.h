// A print job on a real printer (QPrinter from QtPrintSupport, which brings the widgets in:
// for the window only; the command-line front end prints to PDF through print_jobs.h).
#pragma once

#include "print_jobs.h"

#include <QString>

class QPrinter;

namespace quendril::report {

// True when the printer can take a job: a printer is installed, or printing to a PDF file
// has been chosen with a file name. Otherwise false with the message that tells the user to
// choose Print Setup and print to a PDF file.
bool PrinterAvailable(const QPrinter& printer, QString* error);

// Runs one job (PrintPayReport, PrintPayChart, ... of print_jobs.h) on the printer: refused
// with PrinterAvailable's message when there is no printer, and a failure to start or finish
// the job comes back as false with the reason. Printing to a PDF file goes through
// WritePdfFile with the printer's page layout and resolution: the chosen file is replaced
// only by a complete printout, and a folder, device or FIFO is refused.
bool PrintOnPrinter(QPrinter& printer, const PrintJob& job, QString* error);

} // namespace quendril::report
