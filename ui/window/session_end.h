// Ending on a signal. SIGTERM, SIGHUP and SIGINT (unless the last two were ignored when the
// program started, as nohup and a shell's background jobs ask) save the entries and end the
// program at once: whatever the window was doing, a modal box included, nobody is waited for.
// The handler only writes to a socket; the notifier reads it in the event loop that runs,
// the main one or that of a modal box, and saving happens there.
#pragma once

#include "userdata/userdata.h"

#include <QObject>

#include <csignal>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace quendril {

class Tfrm_Main;

// One at a time in a process: the handlers wake the latest one made.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    // end(status) ends the program; by default at once, without returning (ExitNow).
    using EndFn = std::function<void(int status)>;
    explicit SessionEnd(EndFn end = ExitNow, QObject* parent = nullptr);
    ~SessionEnd() override; // the previous handling of the signals comes back

    // The window whose entries a signal saves.
    void setWindow(Tfrm_Main* window) { window_ = window; }
    // What a signal saves before there is a window (while its start-up boxes are shown): the
    // user data as the start-up opened it, since nothing has been entered yet. A save that
    // fails is told on stderr, and the status is 1, as for the window.
    void setStartUp(const UserDataSession& session) { startUp_ = session; }
    bool installed() const { return notifier_ != nullptr; }

    // Flushes stderr and ends the process with status; no destructor runs.
    [[noreturn]] static void ExitNow(int status);

private:
    void onSignal();
    bool saveStartUp() const;
    EndFn end_;
    Tfrm_Main* window_ = nullptr;
    std::optional<UserDataSession> startUp_;
    QSocketNotifier* notifier_ = nullptr;
    int fds_[2] = {-1, -1};
    bool ending_ = false;
    struct Previous {
        int signal;
        bool handled;
        struct sigaction action;
    };
    Previous previous_[3]{};
};

} // namespace quendril
