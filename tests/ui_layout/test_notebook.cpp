/*
 * Checks that the notebook announces a page change while the old page is still active, and that it
 * says nothing when the page stays. The two data-driven tests feed rows of route, start page and
 * target page to Drive, which turns the route's name into a click, a key, a wheel turn, an
 * accessibility press or a call. Each row runs on its own window, built in init and dropped in
 * cleanup, so the page one row leaves open does not reach the next. The last test checks the tab
 * row itself.
 */
#include "ui_layout_tests.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

using quendril::ui::Notebook;

namespace {

// What the page-change announcement saw while it ran.
struct Announcement {
    int newIndex;
    int activeIndex;
    QWidget* activePage;
};

void Wheel(QWidget* target, QPoint at, int angle)
{
    // The pixel delta stays null, so the turn is told by the angle alone. An angle of -120 is one
    // notch of a common wheel, in eighths of a degree.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the page change is over when Drive comes back. It
    // also leaves the event on the stack to its caller, where postEvent would want to own it.
    QApplication::sendEvent(target, &wheel);
}

// Drives one route to a page change: a click on tab `target`, keys, the wheel or code.
void Drive(Notebook* notebook, QWidget* pageControl, const QString& route, int target)
{
    QTabBar* bar = notebook->tabBar();
    if (route == "mouse")
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(target).center());
    else if (route == "right")
        QTest::keyClick(bar, Qt::Key_Right);
    else if (route == "left")
        QTest::keyClick(bar, Qt::Key_Left);
    else if (route == "ctrl+tab")
        QTest::keyClick(pageControl, Qt::Key_Tab, Qt::ControlModifier);
    else if (route == "ctrl+shift+tab")
        QTest::keyClick(pageControl, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    else if (route == "wheel down")
        Wheel(bar, bar->tabRect(0).center(), -120);
    else if (route == "screen reader")
        QAccessible::queryAccessibleInterface(bar)->child(target)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    else if (route == "code")
        notebook->setPageIndex(target);
    else if (route == "code, base name")
        notebook->setCurrentIndex(target);
    else
        QFAIL(qPrintable("unknown route " + route));
}

} // namespace

void NotebookTest::init()
{
    w_ = std::make_unique<BuiltWindow>();
    w_->window->show();
    // Clicks and keys need tabs that are laid out and on screen. If this check fails, Qt Test
    // skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(w_->window.get()));
}

void NotebookTest::cleanup() { w_.reset(); }

void NotebookTest::announcesBeforeSwitching_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("mouse click on a tab") << "mouse" << 0 << 3;
    QTest::newRow("mouse click back to the first tab") << "mouse" << 5 << 0;
    QTest::newRow("right arrow on the tab bar") << "right" << 1 << 2;
    QTest::newRow("left arrow on the tab bar") << "left" << 3 << 2;
    QTest::newRow("ctrl+tab from a control on the page") << "ctrl+tab" << 0 << 1;
    QTest::newRow("ctrl+shift+tab wraps to the last page") << "ctrl+shift+tab" << 0 << 5;
    QTest::newRow("wheel over the tabs") << "wheel down" << 0 << 1;
    QTest::newRow("a screen reader's press on a tab") << "screen reader" << 1 << 4;
    QTest::newRow("code") << "code" << 4 << 0;
    QTest::newRow("code through the base name") << "code, base name" << 1 << 5;
}

void NotebookTest::announcesBeforeSwitching()
{
    QFETCH(QString, route);
    QFETCH(int, start);
    QFETCH(int, expected);

    Notebook* notebook = w_->form.notebook;
    // The start page is set before the listeners below are connected, so this change is not
    // counted among the announcements.
    notebook->setPageIndex(start);
    QCOMPARE(notebook->currentIndex(), start);

    QList<Announcement> seen;
    // The lambda runs inside the signal's emission and notes the state at that moment. Read after
    // Drive, the notebook would show only the new page.
    connect(notebook, &Notebook::pageChanging, notebook, [&](int index) {
        seen.push_back({index, notebook->currentIndex(), notebook->currentWidget()});
    });
    QSignalSpy switched(notebook, &QTabWidget::currentChanged);

    // A control on the start page that takes keys: the page's first focusable child.
    QWidget* pageControl = notebook->widget(start);
    // The first child that accepts focus is taken; a page without one keeps the page widget itself
    // as the target of the keys.
    for (QWidget* child : notebook->widget(start)->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus) {
            pageControl = child;
            break;
        }
    Drive(notebook, pageControl, route, expected);

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].newIndex, expected);
    QCOMPARE(seen[0].activeIndex, start); // the old page is still the active one
    QCOMPARE(seen[0].activePage, notebook->widget(start));
    QCOMPARE(notebook->currentIndex(), expected);
    QCOMPARE(notebook->currentWidget(), notebook->widget(expected));
    QCOMPARE(notebook->tabBar()->currentIndex(), expected);
    // A press past the notebook is told by the tab bar once before the notebook can hold it.
    QCOMPARE(switched.size(), route == "screen reader" ? 2 : 1);
    // The last signal is the one checked, because the screen reader route gives two.
    QCOMPARE(switched.last().at(0).toInt(), expected);
}

void NotebookTest::staysSilentWhenThePageStays_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("target");
    QTest::newRow("click on the active tab") << "mouse" << 2 << 2;
    QTest::newRow("left arrow on the first tab") << "left" << 0 << 0;
    QTest::newRow("right arrow on the last tab") << "right" << 5 << 5;
    QTest::newRow("code, the active page") << "code" << 3 << 3;
    // Pages run from 0 to 5, so 6 is the first index past the end.
    QTest::newRow("code, no such page") << "code" << 3 << 6;
    QTest::newRow("code, no page at all") << "code" << 3 << -1;
}

void NotebookTest::staysSilentWhenThePageStays()
{
    QFETCH(QString, route);
    QFETCH(int, start);
    QFETCH(int, target);

    Notebook* notebook = w_->form.notebook;
    notebook->setPageIndex(start);
    QSignalSpy announced(notebook, &Notebook::pageChanging);
    QSignalSpy switched(notebook, &QTabWidget::currentChanged);
    // The page itself serves as the key target here, since none of these rows uses a ctrl+tab
    // route.
    Drive(notebook, notebook->widget(start), route, target);
    QCOMPARE(announced.size(), 0);
    QCOMPARE(switched.size(), 0);
    QCOMPARE(notebook->currentIndex(), start);
}

void NotebookTest::tabsFitInOneRow()
{
    QTabBar* bar = w_->form.notebook->tabBar();
    QCOMPARE(bar->count(), 6);
    const QStringList captions = {"Active Duty",       "IDT", "ADT", "Regular Retirement", "Early Retirement",
                                  "Reserve Retirement"};
    for (int i = 0; i < bar->count(); ++i) {
        QCOMPARE(bar->tabText(i), captions[i]);
        // Equal tops for all six tabs mean that none has wrapped into a second row.
        QCOMPARE(bar->tabRect(i).top(), bar->tabRect(0).top());
        QVERIFY(bar->tabRect(i).width() > bar->fontMetrics().horizontalAdvance(captions[i]));
        QCOMPARE(w_->form.notebook->widget(i)->property("helpContext").toInt(), QList<int>({4, 12, 13, 2, 3, 11})[i]);
    }
    // The last tab must also end inside the notebook's width, or the row would be cut off.
    QVERIFY(bar->tabRect(5).right() < w_->form.notebook->width());
}
