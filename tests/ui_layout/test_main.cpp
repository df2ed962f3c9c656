/*
 * Runs the two Qt test classes in one process, under one QApplication and inside one temporary
 * working directory, and turns their summed failure counts into an exit code of 0 or 1.
 */
#include "ui_layout_tests.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

BuiltWindow::BuiltWindow() : window(std::make_unique<QMainWindow>())
{
    form = quendril::ui::BuildMainWindow(window.get());
}

QWidget* BuiltWindow::get(quendril::ControlId id) const { return form.get<QWidget>(id); }

QWidget* BuiltWindow::get(const QString& name) const
{
    // A name that ControlNamed does not know gives nullptr, without a lookup in the form.
    const std::optional<quendril::ControlId> id = quendril::ctl::ControlNamed(name.toStdString());
    return id ? get(*id) : nullptr;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quendril::ui::UseClassicLook();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    int failed = 0;
    LayoutTest layout;
    failed += QTest::qExec(&layout, argc, argv);
    NotebookTest notebook;
    failed += QTest::qExec(&notebook, argc, argv);
    return failed == 0 ? 0 : 1;
}
