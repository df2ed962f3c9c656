#include "fixture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fx {

TempFolder::TempFolder()
{
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string that holds the final name afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qinst-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = tmpl;
}

TempFolder::~TempFolder()
{
    // The error_code form keeps a failed removal from throwing out of the destructor; whatever
    // could not be removed stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& content, mode_t mode)
{
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot write " + path);
        f << content;
    }
    // The inner scope has closed the stream by now, so the content is written out. Setting the
    // mode here instead of at creation makes it independent of the umask and also applies it to a
    // file that existed before.
    chmod(path.c_str(), mode);
}

std::string ReadFile(const std::string& path)
{
    // A missing or unreadable file gives an empty string, not an error; use Exists where the
    // difference matters.
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    // Zero stands both for a missing entry and for one with no permission bits. The mask keeps the
    // setuid, setgid and sticky bits too.
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::vector<std::string> ListDir(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    // Both the opening and each step report through ec, so nothing throws here; an error midway
    // ends the loop with the names read so far.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Payload(const std::string& kind)
{
    if (kind == "empty") return "";
    if (kind == "text") return "INSTALL1.DLL of the installation disk\r\n";
    if (kind == "large") {
        std::string s;
        // Each round adds 20000 bytes and the round number, which shifts the next copy: 53 rounds
        // give 1060096 bytes, the first size not below 1048576.
        for (int i = 0; s.size() < (1u << 20); ++i) s += Payload("mixed") + std::to_string(i);
        return s;
    }
    std::string s;
    // The fixed seed and the wrapping 32-bit arithmetic give the same bytes on every run. A round
    // adds 34 characters of text and 40 of noise, so 271 rounds reach 20054 bytes, cut to 20000
    // below. Any kind not named above ends up here as well.
    uint32_t x = 12345;
    while (s.size() < 20000) {
        s += "support library, support library, ";
        for (int i = 0; i < 40; ++i) {
            x = x * 1103515245u + 12345u;
            s += static_cast<char>(x >> 24);
        }
    }
    s.resize(20000);
    return s;
}

std::string MsCompress(const std::string& dir, const std::string& name)
{
    std::string file = dir + "/" + name;
    RunResult r = Run({MSCOMPRESS_PROGRAM, file}, Environment({}, {}), dir);
    if (r.status != 0 || !Exists(file + "_")) throw std::runtime_error("mscompress failed: " + r.err);
    unlink(file.c_str());
    unlink((dir + "/stdout").c_str());
    unlink((dir + "/stderr").c_str());
    return file + "_";
}

std::string CompressR(const std::string& dir, const std::string& name)
{
    std::string packed = ReadFile(MsCompress(dir, name));
    unlink((dir + "/" + name + "_").c_str());
    // For INSTALL1.DLL the "L" goes into byte 9 and the file becomes INSTALL1.DL_, so the full
    // name can be restored from the header.
    packed[9] = name.back();
    std::string renamed = name;
    renamed.back() = '_';
    WriteFile(dir + "/" + renamed, packed);
    return dir + "/" + renamed;
}

std::vector<std::string> Environment(const std::vector<std::string>& drop, const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string var = *e;
        std::string name = var.substr(0, var.find('='));
        bool dropped = std::find(drop.begin(), drop.end(), name) != drop.end();
        // A variable set in extra replaces the inherited one. With both present, a lookup could
        // find the inherited value first. Duplicates within extra itself are kept.
        for (const std::string& x : extra)
            if (x.substr(0, x.find('=')) == name) dropped = true;
        if (!dropped) env.push_back(var);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& scratch,
            int fd5, const std::string& cwd)
{
    std::vector<char*> a, e;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    std::string out = scratch + "/stdout", err = scratch + "/stderr";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Nothing else of ours reaches the child, so that what it holds beyond 0, 1 and 2 is its own.
    if (fd5 >= 0) {
        posix_spawn_file_actions_adddup2(&fa, fd5, 5);
        for (int fd : {3, 4}) posix_spawn_file_actions_addclose(&fa, fd);
        posix_spawn_file_actions_addclosefrom_np(&fa, 6);
    } else {
        posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    }
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    pid_t pid = -1;
    int rc = posix_spawn(&pid, a[0], &fa, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    return pid;
}

namespace {

RunResult Collect(int status, const std::string& scratch)
{
    RunResult r;
    // A child killed by SIGKILL, signal 9, gives 137.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(scratch + "/stdout");
    r.err = ReadFile(scratch + "/stderr");
    return r;
}

} // namespace

RunResult Finish(pid_t pid, const std::string& scratch)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return Collect(status, scratch);
}

RunResult FinishWithin(pid_t pid, const std::string& scratch, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // With WNOHANG the call returns 0 while the child is still running, and the loop sleeps 10
        // ms before asking again.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return Collect(status, scratch);
        if (r < 0 && errno != EINTR) return Collect(status, scratch);
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // A killed child still has to be reaped, and what it wrote before the kill is collected too.
    RunResult r = Finish(pid, scratch);
    r.timedOut = true;
    return r;
}

} // namespace fx
