// Program start and the wait for it: WinExec, GetModuleUsage and the message pump of the
// bootstrap, on POSIX processes and signals. SIGTERM, SIGINT and SIGHUP play the part of
// the request to quit; the pump blocks until a child ends or such a request arrives, so the
// wait never spins. Long work before the wait (copying, expanding) asks QuitRequested between
// pieces, so a request ends it too.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace win {

// To be called first in main, before any thread exists: blocks the quit signals (those the
// program was not started with ignored, as under nohup) and SIGCHLD, so that they wait for
// PumpMessages, and gives SIGCHLD its default action so that children can be waited for.
void InstallQuitSignals();

// Puts back the signal mask the program was started with: a quit request then ends the
// program at once (used once there is nothing left to clean up).
void RestoreStartSignals();

// True once a quit request has arrived; never waits. The request is taken from the waiting
// signals and remembered, so later calls and PumpMessages report it as well; its signal goes
// to *signal.
bool QuitRequested(int* signal = nullptr);

// Starts the program file at the absolute path, with the argument vector args (args[0] is
// the name the program is told it has), without a shell, so each argument arrives as it is,
// blanks and quotes included. The program is started by that path, so that a script's
// interpreter is given it as well; before the start the path must lead to the directory open
// on dirFd and to the regular file (not a symbolic link) of that name in it. The child keeps
// our current directory, gets the signal mask the program was started with and no
// descriptor of ours but the standard ones (every descriptor we open is close-on-exec).
// Returns the child's process id, or -1 with errno set when it cannot be started (missing,
// not executable, no longer where the path leads, ...).
pid_t WinExec(int dirFd, const std::string& path, const std::vector<std::string>& args);

// 1 while the started program runs, 0 once it has ended (it is then reaped).
int GetModuleUsage(pid_t instance);

enum class PumpResult { Idle, Quit };
// Blocks until a child changes state or a quit request arrives; Quit (with the signal in
// *signal) for a quit request.
PumpResult PumpMessages(int* signal = nullptr);

// Passes a quit request on to the started program and waits for it to end, at most
// graceSeconds and not past a further quit request.
void EndInstance(pid_t instance, int signal, int graceSeconds);

} // namespace win
