#include "install/process.h"

#include "install/seam.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace win {

void (*gTestSeam)(const char* point) = nullptr;

namespace {

sigset_t gStartMask; // the mask the program was started with, handed on to children
sigset_t gWaitSet;   // SIGCHLD and the quit signals we answer
sigset_t gQuitSet;   // the quit signals alone
bool gInstalled = false;
int gQuitSignal = 0; // the quit request taken from the waiting signals, once one came

bool IgnoredAtStart(int sig)
{
    struct sigaction old;
    return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

void InstallQuitSignals()
{
    if (gInstalled) return;
    gInstalled = true;
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGCHLD, &dfl, nullptr);
    sigemptyset(&gQuitSet);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        if (!IgnoredAtStart(sig)) sigaddset(&gQuitSet, sig);
    gWaitSet = gQuitSet;
    sigaddset(&gWaitSet, SIGCHLD);
    sigprocmask(SIG_BLOCK, &gWaitSet, &gStartMask);
}

void RestoreStartSignals()
{
    if (gInstalled) sigprocmask(SIG_SETMASK, &gStartMask, nullptr);
}

bool QuitRequested(int* signal)
{
    InstallQuitSignals();
    if (gQuitSignal == 0) {
        const timespec now = {0, 0};
        int sig;
        do {
            sig = sigtimedwait(&gQuitSet, nullptr, &now);
        } while (sig < 0 && errno == EINTR);
        if (sig > 0) gQuitSignal = sig;
    }
    if (gQuitSignal != 0 && signal) *signal = gQuitSignal;
    return gQuitSignal != 0;
}

pid_t WinExec(int dirFd, const std::string& path, const std::vector<std::string>& args)
{
    InstallQuitSignals();
    const size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash + 1 == path.size()) {
        errno = EINVAL;
        return -1;
    }
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash), name = path.substr(slash + 1);
    struct stat ours, installed, dirNow, fileNow;
    if (fstat(dirFd, &ours) != 0 || fstatat(dirFd, name.c_str(), &installed, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (!S_ISREG(installed.st_mode)) {
        errno = EACCES;
        return -1;
    }
    if (stat(dir.c_str(), &dirNow) != 0 || lstat(path.c_str(), &fileNow) != 0 || !SameFile(dirNow, ours) ||
        !SameFile(fileNow, installed)) {
        errno = ENOENT;
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child reports a failed start through this pipe; a start closes it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec from here on.
        sigprocmask(SIG_SETMASK, &gStartMask, nullptr);
        execve(path.c_str(), argv.data(), environ);
        int err = errno;
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    int forkErr = errno;
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        errno = forkErr;
        return -1;
    }
    int err = 0;
    ssize_t n;
    do {
        n = read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n > 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        errno = err;
        return -1;
    }
    return pid;
}

int GetModuleUsage(pid_t instance)
{
    int status;
    pid_t r;
    do {
        r = waitpid(instance, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r == 0 ? 1 : 0; // an error (no such child) counts as ended
}

PumpResult PumpMessages(int* signal)
{
    InstallQuitSignals();
    if (QuitRequested(signal)) return PumpResult::Quit;
    for (;;) {
        int sig = sigwaitinfo(&gWaitSet, nullptr);
        if (sig < 0) {
            if (errno == EINTR) continue;
            return PumpResult::Idle;
        }
        if (sig == SIGCHLD) return PumpResult::Idle;
        gQuitSignal = sig;
        if (signal) *signal = sig;
        return PumpResult::Quit;
    }
}

void EndInstance(pid_t instance, int signal, int graceSeconds)
{
    if (GetModuleUsage(instance) == 0) return;
    kill(instance, signal);
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += graceSeconds;
    while (GetModuleUsage(instance) > 0) {
        timespec now, left;
        clock_gettime(CLOCK_MONOTONIC, &now);
        left.tv_sec = deadline.tv_sec - now.tv_sec;
        left.tv_nsec = deadline.tv_nsec - now.tv_nsec;
        if (left.tv_nsec < 0) {
            left.tv_nsec += 1000000000L;
            --left.tv_sec;
        }
        if (left.tv_sec < 0) return;
        int sig = sigtimedwait(&gWaitSet, nullptr, &left);
        if (sig < 0 && errno == EAGAIN) return;
        if (sig > 0 && sig != SIGCHLD) return; // asked again: stop waiting
    }
}

} // namespace win
