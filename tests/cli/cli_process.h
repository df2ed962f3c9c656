// quendril-cli run as a process from the tests: an argument vector (no shell), in a folder,
// with its standard output where the test wants it; what it printed and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;

// Where the program's standard output goes.
enum class Stdout {
    File,       // a file, read back
    DevFull,    // a full disk
    Closed,     // no stream 1 at all
    ReaderGone, // a pipe whose reading end is closed before the program writes
    ReadOnly,   // a file opened for reading only
};

inline void PrintTo(Stdout to, std::ostream* os)
{
    static const char* names[] = {"File", "DevFull", "Closed", "ReaderGone", "ReadOnly"};
    *os << names[static_cast<int>(to)];
}

struct CliRun {
    int status = -1; // the exit status, or minus the signal that ended the program
    std::string out, err;
};

inline std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with an argument vector in dir, SIGPIPE at its default as a shell leaves it.
// What it wrote is caught in hidden files of dir, which are gone again afterwards.
inline CliRun Spawn(const std::vector<std::string>& args, const fs::path& dir, Stdout to = Stdout::File)
{
    const fs::path out = dir / ".stdout", err = dir / ".stderr";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    int pipeFds[2] = {-1, -1};
    switch (to) {
    case Stdout::File: posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); break;
    case Stdout::DevFull: posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0); break;
    case Stdout::Closed: posix_spawn_file_actions_addclose(&fa, 1); break;
    case Stdout::ReadOnly: posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_RDONLY, 0); break;
    case Stdout::ReaderGone:
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
        ::close(pipeFds[0]);
        posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 1);
        break;
    }
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> a = {QUENDRIL_CLI};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    CliRun r;
    if (posix_spawn(&pid, argv[0], &fa, &attr, argv.data(), ::environ) == 0) {
        int st = 0;
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? -WTERMSIG(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    if (to == Stdout::File) r.out = ReadAll(out);
    r.err = ReadAll(err);
    std::error_code ec;
    fs::remove(out, ec);
    fs::remove(err, ec);
    return r;
}

} // namespace cli_test
