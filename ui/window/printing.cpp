/*
 * Takes a snapshot of the window's controls and current page, and turns it into a printed pay
 * report or pay chart. The Print without arguments reads the choice and prepares the state, then
 * hands over to the other one. That one runs the job, ends the operation in the state and shows
 * the result in the window.
 */
#include "ui/window/printing.h"

#include "report/form_snapshot.h"
#include "report/pay_chart.h"
#include "report/print_jobs.h"
#include "report/printer_job.h"
#include "report/report_date.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace quendril {

WindowPrinting::WindowPrinting(Tfrm_Main& window) : window_(window), clock_(&report::SystemClock()) {}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs to delete it.
WindowPrinting::~WindowPrinting() = default;

QPrinter& WindowPrinting::printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void WindowPrinting::PrintSetup()
{
    QPrintDialog dialog(&printer(), &window_);
    dialog.setWindowTitle(QApplication::translate("Quendril", "Print Setup"));
    dialog.exec();
}

void WindowPrinting::Print()
{
    MainForm& core = window_.core();
    const PrintChoice choice = core.ChosenPrint();
    core.BeginPrinting(choice);
    Print(choice, core.controls[ctl::chk_ReduceFont].checked);
}

void WindowPrinting::Print(PrintChoice choice, bool reduce)
{
    MainForm& core = window_.core();
    QPrinter& device = printer();
    const QPageLayout::Orientation saved = device.pageLayout().orientation();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    QString error;
    bool ok = false;
    try {
        // An empty choice means the pay report; a set one selects the chart.
        if (choice) {
            report::PayChart chart = report::ComposePayChart(*choice, report::SnapshotOf(core.controls, core.Page()));
            ok = report::PrintOnPrinter(
                device, [&](QPagedPaintDevice& d, QString* e) { return report::PrintPayChart(d, chart, reduce, e); },
                &error);
        } else {
            report::FormSnapshot snapshot = report::SnapshotOf(core.controls, core.Page());
            const QDate today = clock_->Today();
            ok = report::PrintOnPrinter(
                device,
                [&](QPagedPaintDevice& d, QString* e) { return report::PrintPayReport(d, snapshot, today, reduce, e); },
                &error);
        }
    } catch (const std::exception& e) {
        // A standard exception becomes an ordinary failure, so the steps below still run.
        ok = false;
        error = QString::fromStdString(e.what());
    }

    // Print Setup shares this printer, so a job's orientation must not stay on it.
    device.setPageOrientation(saved);
    const EventOutcome closed = core.EndPrinting();
    QApplication::restoreOverrideCursor();
    window_.sync(closed);
    // Comes last, so the box appears with the normal cursor over an updated window.
    if (!ok) window_.messages().error(error.toStdString());
}

} // namespace quendril
