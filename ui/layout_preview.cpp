// The main window exactly as designed, without any handlers, for looking at the layout.
//   layout_preview [--page N] [--show PANEL] [--hide NAME,NAME...] [--grab FILE] [--grab-panels DIR]
// --show makes a pop-up panel visible (at 180,208 when its design place is off the client
// area); --hide hides controls (to see a page as a type of pay shows it); --grab saves the
// window to a PNG and quits; --grab-panels saves every pop-up panel.
#include "ui/classic_look.h"
#include "ui/form_builder.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <vector>

using namespace quendril;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::UseClassicLook();

    int page = 0;
    QString show, grab, grabPanels;
    QStringList hide;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--page")
            page = args[i + 1].toInt();
        else if (args[i] == "--show")
            show = args[i + 1];
        else if (args[i] == "--hide")
            hide = args[i + 1].split(u',', Qt::SkipEmptyParts);
        else if (args[i] == "--grab")
            grab = args[i + 1];
        else if (args[i] == "--grab-panels")
            grabPanels = args[i + 1];
        else {
            std::fprintf(
                stderr,
                "usage: layout_preview [--page N] [--show PANEL] [--hide NAMES] [--grab FILE] [--grab-panels DIR]\n");
            return 2;
        }
    }

    // The controls named on the command line.
    auto named = [](const QString& name) {
        const std::optional<ControlId> id = ctl::ControlNamed(name.toStdString());
        if (!id) std::fprintf(stderr, "layout_preview: the window has no control '%s'\n", qPrintable(name));
        return id;
    };
    ControlId shown;
    if (!show.isEmpty()) {
        const std::optional<ControlId> id = named(show);
        if (!id) return 2;
        shown = *id;
    }
    std::vector<ControlId> hidden;
    for (const QString& name : hide) {
        const std::optional<ControlId> id = named(name);
        if (!id) return 2;
        hidden.push_back(*id);
    }

    QMainWindow window;
    ui::BuiltForm form = ui::BuildMainWindow(&window);
    form.notebook->setPageIndex(page);
    for (ControlId name : hidden)
        if (QWidget* w = form.get<QWidget>(name)) w->hide();
    if (QWidget* panel = form.get<QWidget>(shown)) {
        if (!form.client->rect().contains(panel->geometry())) panel->move(180, 208);
        panel->show();
        panel->raise();
    }
    window.show();
    ui::PlaceOnScreen(&window);

    if (!grab.isEmpty() || !grabPanels.isEmpty()) {
        QTimer::singleShot(200, &window, [&] {
            if (!grab.isEmpty()) window.grab().save(grab);
            if (!grabPanels.isEmpty()) {
                QDir().mkpath(grabPanels);
                for (ControlId name : {ctl::pnl_Addl, ctl::pnl_SGLIDDP, ctl::pnl_VHA, ctl::pnl_BAS, ctl::pnl_SBP,
                                       ctl::pnl_Options, ctl::pnl_Payraise, ctl::pnl_AdjustTax, ctl::pnl_Print}) {
                    QWidget* panel = form.get<QWidget>(name);
                    const bool wasVisible = panel->isVisible();
                    panel->show();
                    panel->grab().save(grabPanels + "/" + QString::fromLatin1(ctl::CString(name)) + ".png");
                    panel->setVisible(wasVisible);
                }
            }
            app.quit();
        });
    }
    return app.exec();
}
