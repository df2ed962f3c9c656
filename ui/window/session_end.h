// Ending on a signal. SIGTERM, SIGHUP and SIGINT (unless the last two were ignored when the
// program started, as nohup and a shell's background jobs ask) save the entries and end the
// program at once: whatever the window was doing, a modal box included, nobody is waited for.
// The handler only writes to a socket; a thread of its own reads it and asks the event loop
// that runs (the main one or that of a modal box) to save and end, as a close does. When the
// loop does not answer within AnswerWithin (the main thread is stuck), the thread writes the
// User.dat text of the last consistent state the window published after its last event, with
// the same replacement, lock and messages, and ends the program itself.
#pragma once

#include "userdata/userdata.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quendril {

class Tfrm_Main;

// One at a time in a process: the handlers wake the latest one made.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    // end(status) ends the program; by default at once, without returning (ExitNow). It may be
    // called from the thread that watches for the signals.
    using EndFn = std::function<void(int status)>;
    explicit SessionEnd(EndFn end = ExitNow, QObject* parent = nullptr);
    ~SessionEnd() override; // the previous handling of the signals comes back

    // The window whose entries a signal saves.
    void setWindow(Tfrm_Main* window) { window_ = window; }
    // What a signal saves before there is a window (while its start-up boxes are shown): the
    // user data as the start-up opened it, since nothing has been entered yet. A save that
    // fails is told on stderr, and the status is 1, as for the window.
    void setStartUp(const UserDataSession& session);
    bool installed() const { return watcher_.joinable(); }

    // Flushes stderr and ends the process with status; no destructor runs.
    [[noreturn]] static void ExitNow(int status);

    // How long the event loop has to answer a signal before the entries are saved without it.
    static constexpr std::chrono::milliseconds AnswerWithin{2000};

    // True while a SessionEnd watches for the signals: only then is anything published.
    static bool Watching();
    // The last consistent state, after every event: text is what a close would write to file
    // now (an empty file: this run writes nothing).
    // place: where the window's saves go (settled at start-up), so this save goes there too.
    static void Publish(const std::filesystem::path& file, const std::shared_ptr<UserDataPlace>& place,
                        const std::string& text);
    // The window has closed as the user asked, saved or not: a signal writes nothing more.
    static void PublishClosed();
    // Held by every write of User.dat in the process (the window's saves and this one's), so
    // that two never overlap.
    static std::mutex& SaveLock();

private:
    void onSignal();
    bool saveStartUp() const;
    void watch();
    // The loop has not answered: saves what was published and ends, unless the loop has
    // answered meanwhile. False while nothing has been published yet (try again later).
    bool answerWithoutTheLoop();

    EndFn end_;
    Tfrm_Main* window_ = nullptr;
    std::optional<UserDataSession> startUp_;
    int fds_[2] = {-1, -1};
    std::thread watcher_;
    std::atomic<bool> stop_{false};
    // Who answers the signal: nobody yet, the event loop, or the watching thread. Whoever
    // takes it first ends the run; the other does nothing more.
    enum Answer { Unanswered, ByTheLoop, ByTheWatcher };
    std::atomic<int> answer_{Unanswered};

    struct Published {
        bool any = false;
        bool closed = false;
        std::filesystem::path file;
        std::shared_ptr<UserDataPlace> place;
        std::string text;
    };
    std::mutex publishedLock_;
    Published published_;

    struct Previous {
        int signal;
        bool handled;
        struct sigaction action;
    };
    Previous previous_[3]{};
};

} // namespace quendril
