#include "ui/window/session_end.h"
#include "report/page_file.h"
#include "ui/window/main_window.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendril {

namespace {

std::atomic<int> gWakeFd{-1};
std::atomic<SessionEnd*> gWatching{nullptr};

// Async-signal-safe: one byte to the socket, errno as it was.
void OnSignal(int signal)
{
    const int saved = errno;
    const int fd = gWakeFd.load();
    if (fd >= 0) {
        char c = static_cast<char>(signal);
        [[maybe_unused]] ssize_t n = ::write(fd, &c, 1);
    }
    // The interrupted code may be about to read errno from its own failed call.
    errno = saved;
}

constexpr char StopByte = 0; // no signal has the number 0

} // namespace

SessionEnd::SessionEnd(EndFn end, QObject* parent) : QObject(parent), end_(std::move(end))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) {
        std::perror("quendril: the program cannot watch for termination signals");
        fds_[0] = fds_[1] = -1;
        return;
    }
    // A burst of signals must never block the handler; one byte is enough to wake the thread.
    ::fcntl(fds_[1], F_SETFL, ::fcntl(fds_[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(fds_[0], F_SETFL, ::fcntl(fds_[0], F_GETFL) | O_NONBLOCK);
    gWakeFd.store(fds_[1]);
    gWatching.store(this);
    watcher_ = std::thread([this] { watch(); });

    const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        Previous& p = previous_[i];
        p.signal = kSignals[i];
        ::sigaction(p.signal, nullptr, &p.action);
        // Ignored hang-up and interrupt stay ignored (nohup, background jobs of a shell).
        if (p.signal != SIGTERM && !(p.action.sa_flags & SA_SIGINFO) && p.action.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        p.handled = ::sigaction(p.signal, &sa, nullptr) == 0;
    }
}

SessionEnd::~SessionEnd()
{
    for (const Previous& p : previous_)
        if (p.handled) ::sigaction(p.signal, &p.action, nullptr);
    gWakeFd.store(-1);
    SessionEnd* self = this;
    gWatching.compare_exchange_strong(self, nullptr);
    if (watcher_.joinable()) {
        stop_.store(true);
        [[maybe_unused]] ssize_t n = ::write(fds_[1], &StopByte, 1);
        watcher_.join();
    }
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

void SessionEnd::ExitNow(int status)
{
    // _exit skips the stdio flush, which would lose buffered output.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

bool SessionEnd::Watching() { return gWatching.load() != nullptr; }

std::mutex& SessionEnd::SaveLock()
{
    static std::mutex lock;
    return lock;
}

void SessionEnd::Publish(const std::filesystem::path& file, const std::shared_ptr<UserDataPlace>& place,
                         const std::string& text)
{
    SessionEnd* self = gWatching.load();
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->publishedLock_);
    Published& p = self->published_;
    p.any = true;
    if (p.file != file) p.file = file;
    if (p.place != place) p.place = place;
    if (p.text != text) p.text = text;
}

void SessionEnd::PublishClosed()
{
    SessionEnd* self = gWatching.load();
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->publishedLock_);
    self->published_.any = true;
    self->published_.closed = true;
}

void SessionEnd::setStartUp(const UserDataSession& session)
{
    startUp_ = session;
    Publish(session.writeAtClose ? session.file : std::filesystem::path(), session.place, UserDataText(session.data));
}

void SessionEnd::watch()
{
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> askedAt; // when the event loop was asked to answer
    bool answered = false;
    for (;;) {
        int timeout = -1;
        if (askedAt && !answered) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*askedAt + AnswerWithin - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        }
        pollfd p{fds_[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout);
        if (stop_.load()) return;
        if (ready < 0) continue; // interrupted by one of the signals: its byte is read next
        if (ready > 0) {
            char buf[16];
            bool signalled = false;
            for (ssize_t n; (n = ::read(fds_[0], buf, sizeof buf)) > 0;)
                for (ssize_t i = 0; i < n; ++i) signalled = signalled || buf[i] != StopByte;
            if (stop_.load()) return;
            if (signalled && !askedAt) {
                askedAt = Clock::now();
                QMetaObject::invokeMethod(
                    this, [this] { onSignal(); }, Qt::QueuedConnection);
            }
            continue;
        }
        if (!askedAt || answered || Clock::now() < *askedAt + AnswerWithin) continue;
        if (answerWithoutTheLoop())
            answered = true;
        else
            askedAt = Clock::now() - AnswerWithin + std::chrono::milliseconds(100); // again in a moment
    }
}

bool SessionEnd::answerWithoutTheLoop()
{
    if (answer_.load() != Unanswered) return true;
    {
        // Before anything is published (the start-up has not opened the user data yet) there
        // is nothing to save: the loop answers once the start-up reaches it.
        std::lock_guard<std::mutex> lock(publishedLock_);
        if (!published_.any) return false;
    }
    int nobody = Unanswered;
    if (!answer_.compare_exchange_strong(nobody, ByTheWatcher)) return true;
    // Once this thread writes, the window writes no more: a save of its own waits for the
    // lock for good, as the program ends here.
    std::unique_lock<std::mutex> writing(SaveLock());
    Published last;
    {
        std::lock_guard<std::mutex> lock(publishedLock_);
        last = published_;
    }
    if (last.closed) {
        end_(0); // the close saved what the user asked to save
        return true;
    }
    bool ok = true;
    if (!last.file.empty()) {
        UserDataSession session;
        session.file = last.file;
        session.place = last.place;
        if (const std::optional<UserDataMessage> failure = SaveUserDataText(session, last.text)) {
            std::fprintf(stderr, "quendril: %s\n", failure->text.c_str());
            ok = false;
        }
    }
    // The page file of the last printed report goes with the run, as at any end.
    std::string error;
    if (!report::DeletePageFile(&error)) {
        std::fprintf(stderr, "quendril: %s\n", error.c_str());
        ok = false;
    }
    end_(ok ? 0 : 1);
    return true;
}

void SessionEnd::onSignal()
{
    int nobody = Unanswered;
    if (!answer_.compare_exchange_strong(nobody, ByTheLoop)) {
        // The watching thread is saving and ends the program; nothing here may write or end.
        if (nobody == ByTheWatcher)
            for (;;) ::pause();
        return;
    }
    const bool ok = window_ ? window_->endSession() : saveStartUp();
    end_(ok ? 0 : 1);
}

bool SessionEnd::saveStartUp() const
{
    if (!startUp_) return true;
    std::optional<UserDataMessage> failure;
    {
        std::lock_guard<std::mutex> writing(SaveLock());
        failure = SaveUserData(*startUp_);
    }
    if (failure) std::fprintf(stderr, "quendril: %s\n", failure->text.c_str());
    return !failure;
}

} // namespace quendril
