// The calculator: one window over the user data of the current directory.
#include "ui/classic_look.h"
#include "ui/window/command_line.h"
#include "ui/window/folder_lock.h"
#include "ui/window/main_window.h"
#include "ui/window/session_end.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    quendril::ui::StartOptions options;
    if (auto status = quendril::ui::HandleCommandLine(argc, argv, options))
        return *status; // before any display or User.dat
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quendril");
    QApplication::setApplicationDisplayName("Quendril");
    quendril::ui::UseClassicLook();

    // Being asked to terminate saves the entries and ends the run, from here on: a signal
    // during a start-up box ends the program too.
    quendril::OpenedFolder folder;
    quendril::SessionEnd sessionEnd([&folder](int status) {
        if (folder.lock) folder.lock->unlock();
        quendril::SessionEnd::ExitNow(status);
    });

    folder = quendril::OpenFolder(std::filesystem::current_path(), options.entriesFrom);
    sessionEnd.setStartUp(folder.session);
    quendril::Tfrm_Main window(std::move(folder.session));
    sessionEnd.setWindow(&window);

    // The desktop session asks for the entries before it ends: saved without a box.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager&) {
        std::string failure;
        if (!window.saveEntries(&failure)) std::fprintf(stderr, "quendril: %s\n", failure.c_str());
    });

    window.show();
    return app.exec();
}
