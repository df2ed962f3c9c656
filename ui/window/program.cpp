// The calculator: one window over the user data of the current directory.
#include "ui/form_builder.h"
#include "ui/window/command_line.h"
#include "ui/window/main_window.h"
#include "userdata/userdata.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <filesystem>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int)
{
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &c, 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (auto status = quendril::ui::HandleCommandLine(argc, argv)) return *status; // before any display or User.dat
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quendril");
    QApplication::setApplicationDisplayName("Quendril");
    quendril::ui::UseClassicLook();

    quendril::UserDataSession session = quendril::OpenUserData(std::filesystem::current_path());
    quendril::Tfrm_Main window(std::move(session));

    // Ending the desktop session or being asked to terminate closes the window as the user
    // would, so the entries are saved.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager&) {
        window.saveUserData();
    });
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) == 0) {
        auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char c;
            [[maybe_unused]] ssize_t n = ::read(gSignalPipe[0], &c, 1);
            if (!window.close()) QApplication::quit(); // a failed save keeps the window; the signal still ends the run
        });
        struct sigaction sa {};
        sa.sa_handler = OnTerminate;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }

    window.show();
    return app.exec();
}
