#include "ui/window/session_end.h"
#include "ui/window/main_window.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace quendril {

namespace {

std::atomic<int> gWakeFd{-1};

// Async-signal-safe: one byte to the socket, errno as it was.
void OnSignal(int signal)
{
    const int saved = errno;
    const int fd = gWakeFd.load();
    if (fd >= 0) {
        char c = static_cast<char>(signal);
        [[maybe_unused]] ssize_t n = ::write(fd, &c, 1);
    }
    errno = saved;
}

} // namespace

SessionEnd::SessionEnd(EndFn end, QObject* parent) : QObject(parent), end_(std::move(end))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) {
        std::perror("quendril: the program cannot watch for termination signals");
        fds_[0] = fds_[1] = -1;
        return;
    }
    // A burst of signals must never block the handler; one byte is enough to wake the loop.
    ::fcntl(fds_[1], F_SETFL, ::fcntl(fds_[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(fds_[0], F_SETFL, ::fcntl(fds_[0], F_GETFL) | O_NONBLOCK);
    gWakeFd.store(fds_[1]);
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::onSignal);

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
    delete notifier_;
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

void SessionEnd::ExitNow(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

void SessionEnd::onSignal()
{
    char buf[16];
    while (::read(fds_[0], buf, sizeof buf) > 0) {}
    if (ending_) return;
    ending_ = true;
    const bool ok = window_ ? window_->endSession() : saveStartUp();
    end_(ok ? 0 : 1);
}

bool SessionEnd::saveStartUp() const
{
    if (!startUp_) return true;
    const std::optional<UserDataMessage> failure = SaveUserData(*startUp_);
    if (failure) std::fprintf(stderr, "quendril: %s\n", failure->text.c_str());
    return !failure;
}

} // namespace quendril
