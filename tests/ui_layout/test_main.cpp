/*
 * Runs LayoutTest and then NotebookTest in one process and holds the code that builds their
 * window. The exit status is 0 only when neither reports a failure.
 */
#include "ui_layout_tests.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

BuiltWindow::BuiltWindow() : window(std::make_unique<QMainWindow>())
{
    form = quendril::ui::BuildMainWindow(window.get());
}

QWidget* BuiltWindow::get(const QString& name) const { return form.get<QWidget>(name); }

QWidget* BuiltWindow::get(quendril::ControlId id) const
{
    return form.get<QWidget>(QString::fromLatin1(quendril::ctl::CString(id)));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quendril::ui::UseClassicLook();
    // A file written under a relative name lands in a directory that goes away at exit.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    int failed = 0;
    LayoutTest layout;
    failed += QTest::qExec(&layout, argc, argv);
    NotebookTest notebook;
    failed += QTest::qExec(&notebook, argc, argv);
    return failed == 0 ? 0 : 1;
}
