// The Qt window as the web page's tests compare with it: for each of the six pages, the
// window started on that page is grabbed to OUTDIR/window-page-N.png, and OUTDIR/window.json
// gets every control's box (relative to the client area), whether it is shown, what a screen
// reader calls it (role and name), and the order in which Tab visits the controls.
//   window_probe OUTDIR        (run under Xvfb, or with QT_QPA_PLATFORM=offscreen)
#include "ui/classic_look.h"
#include "ui/window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>

using namespace quendril;

namespace {

QString RoleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton: return "button";
    case QAccessible::CheckBox: return "checkbox";
    case QAccessible::RadioButton: return "radio";
    case QAccessible::ComboBox: return "combobox";
    case QAccessible::EditableText: return "textbox";
    case QAccessible::StaticText: return "text";
    case QAccessible::Grouping: return "group";
    case QAccessible::PageTabList: return "tablist";
    case QAccessible::Pane: return "pane";
    default: return QString::number(int(role));
    }
}

// The control a focused widget belongs to: its own name, or its container's for the parts
// of a control (the notebook's tab bar, the items of a radio group).
QString ControlName(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (ctl::ControlNamed(w->objectName().toStdString())) return w->objectName();
    return {};
}

QJsonArray Box(QWidget* w, QWidget* client)
{
    const QPoint at = w->mapTo(client, QPoint(0, 0));
    return {at.x(), at.y(), w->width(), w->height()};
}

QJsonObject ProbePage(int page, const QString& outDir)
{
    QTemporaryDir dir;
    UserData data = DefaultUserData();
    data.CurrentTypeOfPay = page;
    FileWrite(std::filesystem::path(dir.path().toStdString()) / "User.dat", data);
    RecordingMessages messages;
    Tfrm_Main window(OpenUserData(dir.path().toStdString()), &messages);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window_probe: the window was not shown\n");
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    QTest::qWait(200); // the first-visit timer of the reserve page, the first paint
    window.grab().save(outDir + QStringLiteral("/window-page-%1.png").arg(page));

    QWidget* client = window.centralWidget();
    QJsonObject controls;
    for (const ControlState& c : window.core().controls.all()) {
        QWidget* w = window.control(c.id);
        if (!w) continue;
        QJsonObject row{{"box", Box(w, client)}, {"visible", w->isVisible()}};
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
            row["role"] = RoleName(a->role());
            row["name"] = a->text(QAccessible::Name);
        }
        controls[QString::fromLatin1(ctl::CString(c.id))] = row;
    }

    // Tab from the first control, until the focus comes back to where it started.
    QJsonArray tabOrder;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; start && i < 200; ++i) {
        QWidget* now = QApplication::focusWidget();
        if (!now) break;
        if (i > 0 && now == start) break;
        tabOrder.append(ControlName(now));
        QTest::keyClick(now, Qt::Key_Tab);
        QTest::qWait(5);
    }
    // The notebook's tabs, for drawing them alike.
    QJsonArray tabs;
    auto* notebook = qobject_cast<QTabWidget*>(window.control(ctl::tab_TypeofPay));
    if (notebook) {
        QTabBar* bar = notebook->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i).translated(bar->mapTo(client, QPoint(0, 0)));
            tabs.append(QJsonArray{r.x(), r.y(), r.width(), r.height()});
        }
    }
    const QPoint clientAt = client->mapTo(&window, QPoint(0, 0));
    return {{"page", page},
            {"client", QJsonArray{clientAt.x(), clientAt.y()}},
            {"menuBar", Box(window.menuBar(), &window)},
            {"tabs", tabs},
            {"tabBar", notebook ? Box(notebook->tabBar(), client) : QJsonArray()},
            {"controls", controls},
            {"tabOrder", tabOrder}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe OUTDIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Quendril");
    ui::UseClassicLook();
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    QJsonArray pages;
    for (int page = 0; page < 6; ++page) pages.append(ProbePage(page, outDir));
    QFile out(outDir + "/window.json");
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(QJsonDocument(QJsonObject{{"pages", pages}}).toJson(QJsonDocument::Indented));
    return 0;
}
