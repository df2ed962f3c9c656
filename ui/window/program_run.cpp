#include "ui/window/program_run.h"
#include "ui/classic_look.h"
#include "ui/window/folder_lock.h"
#include "ui/window/main_window.h"
#include "ui/window/session_end.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>

namespace quendril {

int RunProgram(QApplication& app, const std::filesystem::path& entriesFrom,
               const std::function<void(Tfrm_Main&)>& shown)
{
    QApplication::setApplicationName("Quendril");
    QApplication::setApplicationDisplayName("Quendril");
    ui::UseClassicLook();

    // Being asked to terminate saves the entries and ends the run, from here on: a signal
    // during a start-up box ends the program too.
    OpenedFolder folder;
    SessionEnd sessionEnd([&folder](int status) {
        if (folder.lock) folder.lock->unlock();
        SessionEnd::ExitNow(status);
    });

    folder = OpenFolder(std::filesystem::current_path(), entriesFrom);
    sessionEnd.setStartUp(folder.session);
    Tfrm_Main window(std::move(folder.session));
    sessionEnd.setWindow(&window);

    // The desktop session asks for the entries before it ends: saved without a box.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager&) {
        std::string failure;
        if (!window.saveEntries(&failure)) std::fprintf(stderr, "quendril: %s\n", failure.c_str());
    });

    window.show();
    if (shown) shown(window);
    return QApplication::exec();
}

} // namespace quendril
