#include "process.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace win {
namespace {

sigset_t startMask;  // the mask the program was started with, handed on to children
sigset_t waitSet;    // SIGCHLD and the quit signals we answer
bool installed = false;

bool ignoredAtStart(int sig) {
    struct sigaction old;
    return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

}  // namespace

void InstallQuitSignals() {
    if (installed) return;
    installed = true;
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGCHLD, &dfl, nullptr);
    sigemptyset(&waitSet);
    sigaddset(&waitSet, SIGCHLD);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        if (!ignoredAtStart(sig)) sigaddset(&waitSet, sig);
    sigprocmask(SIG_BLOCK, &waitSet, &startMask);
}

void RestoreStartSignals() {
    if (installed) sigprocmask(SIG_SETMASK, &startMask, nullptr);
}

pid_t WinExec(const std::string& program, const std::vector<std::string>& args) {
    InstallQuitSignals();
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &startMask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

int GetModuleUsage(pid_t instance) {
    int status;
    pid_t r;
    do {
        r = waitpid(instance, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r == 0 ? 1 : 0;  // an error (no such child) counts as ended
}

PumpResult PumpMessages(int* signal) {
    InstallQuitSignals();
    for (;;) {
        int sig = sigwaitinfo(&waitSet, nullptr);
        if (sig < 0) {
            if (errno == EINTR) continue;
            return PumpResult::idle;
        }
        if (sig == SIGCHLD) return PumpResult::idle;
        if (signal) *signal = sig;
        return PumpResult::quit;
    }
}

void EndInstance(pid_t instance, int signal, int graceSeconds) {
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
        int sig = sigtimedwait(&waitSet, nullptr, &left);
        if (sig < 0 && errno == EAGAIN) return;
        if (sig > 0 && sig != SIGCHLD) return;  // asked again: stop waiting
    }
}

}  // namespace win
