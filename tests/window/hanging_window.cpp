// The calculator as its program runs it (the same start-up, lock and signal handling), with a
// main thread that hangs: once the window is shown it makes the entries its argument names, as
// the user makes them, prints "hanging" and spins for ever in the event loop's own thread.
//   picks   E-8 over 12 years picked with the arrow keys, the focus left in the grade box
//   points  the Reserve Retirement page, 2000 typed into Current points, the field not left
#include "names/form_names.h"
#include "ui/window/main_window.h"
#include "ui/window/program_run.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <string>

using namespace quendril;

namespace {

void PickWithKeys(Tfrm_Main& window, ControlId box, int steps)
{
    auto* combo = qobject_cast<QComboBox*>(window.control(box));
    combo->setFocus();
    for (int i = 0; i < steps; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

void MakeEntriesAndHang(Tfrm_Main& window, const std::string& entries)
{
    if (!QTest::qWaitForWindowActive(&window)) std::exit(3);
    if (entries == "picks") {
        PickWithKeys(window, ctl::cbx_Years, 1);    // "10" -> "12"
        PickWithKeys(window, ctl::cbx_PayGrade, 1); // "E-7" -> "E-8"
    } else if (entries == "points") {
        window.menuAction(ctl::mnu_ReserveRetirement)->trigger();
        auto* points = qobject_cast<QLineEdit*>(window.control(ctl::edt_CurrentPoints));
        points->setFocus();
        if (!QTest::qWaitFor([points] { return points->hasFocus(); })) std::exit(3);
        QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(points, "2000");
    }
    std::puts("hanging");
    std::fflush(stdout);
    for (volatile bool spinning = true; spinning;) {}
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string entries = argc > 1 ? argv[1] : "";
    return RunProgram(app, {}, [&entries](Tfrm_Main& window) {
        QTimer::singleShot(0, &window, [&window, &entries] { MakeEntriesAndHang(window, entries); });
    });
}
