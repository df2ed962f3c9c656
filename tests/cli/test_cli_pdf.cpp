// --pdf as users meet it: a target that must not be written (the entries under any name, a file
// read-only for the user, a terminal) is refused before anything is printed, and a run stopped
// by a signal at any moment leaves no temporary file or folder behind and says what is true.
#include "cli_process.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace quendril;
using namespace cli_test;

namespace {

class PdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("quendril-cli-pdf-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every file under dir with its bytes (a link as "-> target").
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string name = fs::relative(e.path(), dir).string();
            if (e.is_symlink())
                files[name] = "-> " + fs::read_symlink(e.path()).string();
            else if (e.is_regular_file())
                files[name] = ReadAll(e.path());
            else
                files[name] = "(folder)";
        }
        return files;
    }
    fs::path dir;
};

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A target refused: the folder holds User.dat (the entries), a folder sub, and what the case
// adds; the run is made in run (relative to dir).
struct RefusedTarget {
    const char* name;
    std::function<void(const fs::path& dir)> setUp;
    const char* run;
    std::vector<std::string> args;
    int status;
    const char* reason;
};

void PrintTo(const RefusedTarget& c, std::ostream* os) { *os << c.name; }

class PdfTargetTest : public PdfTest, public ::testing::WithParamInterface<RefusedTarget> {};

TEST_P(PdfTargetTest, RefusedBeforeAnythingIsPrintedOrWritten)
{
    const RefusedTarget& c = GetParam();
    ASSERT_TRUE(FileWrite(dir / "User.dat", DefaultUserData()).ok);
    fs::create_directory(dir / "sub");
    c.setUp(dir);
    const auto before = Contents();
    const CliRun r = Spawn(c.args, dir / c.run);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("quendril-cli: Cannot write the PDF file ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Contents(), before);
}

const char* const kEntriesRead = "it is the user data file the entries are read from";
const char* const kUserDataName = "the calculator reads a file of that name as its entries (User.dat)";

void Nothing(const fs::path&) {}

void ReadOnlyPrintout(const fs::path& dir)
{
    WriteText(dir / "r.pdf", "the old printout");
    fs::permissions(dir / "r.pdf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PdfTargetTest,
    ::testing::Values(
        RefusedTarget{"TheUserDataFile", Nothing, ".", {"report", "--pdf", "User.dat"}, 2, kUserDataName},
        RefusedTarget{
            "ItsNameInSmallLetters", Nothing, ".", {"chart", "active", "--pdf", "user.dat"}, 2, kUserDataName},
        RefusedTarget{"ANewFileOfThatName", Nothing, "sub", {"report", "--pdf", "USER.DAT"}, 2, kUserDataName},
        RefusedTarget{"FromTheFolderBelow",
                      Nothing,
                      "sub",
                      {"report", "--user-data", "../User.dat", "--pdf", "../User.dat"},
                      2,
                      kUserDataName},
        RefusedTarget{"AnotherNameOfTheFileRead",
                      [](const fs::path& d) { fs::copy_file(d / "User.dat", d / "mine.dat"); },
                      "sub",
                      {"report", "--user-data", "../mine.dat", "--pdf", "../sub/../mine.dat"},
                      2,
                      kEntriesRead},
        RefusedTarget{"TheFileReadInAnotherCase",
                      [](const fs::path& d) { fs::copy_file(d / "User.dat", d / "mine.dat"); },
                      ".",
                      {"report", "--user-data", "MINE.DAT", "--pdf", "mine.dat"},
                      2,
                      kEntriesRead},
        RefusedTarget{"AHardLinkOfTheFileRead",
                      [](const fs::path& d) {
                          fs::copy_file(d / "User.dat", d / "sub/mine.dat");
                          fs::create_hard_link(d / "sub/mine.dat", d / "copy.pdf");
                      },
                      ".",
                      {"chart", "reserve", "--user-data", "sub/mine.dat", "--pdf", "copy.pdf"},
                      2,
                      kEntriesRead},
        RefusedTarget{"AHardLinkOfTheFoldersUserDat",
                      [](const fs::path& d) {
                          fs::copy_file(d / "User.dat", d / "sub/User.dat");
                          fs::create_hard_link(d / "sub/User.dat", d / "sub/printout.pdf");
                      },
                      ".",
                      {"report", "--pdf", "sub/printout.pdf"},
                      2,
                      "it is the same file as the User.dat of its folder"},
        RefusedTarget{"ALinkToIt",
                      [](const fs::path& d) { fs::create_symlink("../User.dat", d / "sub/link.pdf"); },
                      "sub",
                      {"report", "--pdf", "link.pdf"},
                      2,
                      ", which the calculator reads as its entries"},
        // root too, whom access() lets write anything
        RefusedTarget{"ReadOnlyForTheUser", ReadOnlyPrintout, ".", {"report", "--pdf", "r.pdf"}, 1, ""},
        RefusedTarget{"AFolder",
                      [](const fs::path& d) { fs::create_directory(d / "r.pdf"); },
                      ".",
                      {"chart", "active", "--pdf", "r.pdf"},
                      1,
                      "it is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The printout beside the entries is what --pdf is for; a file of another name than the
// entries', in a folder with User.dat, is written.
TEST_F(PdfTest, APrintoutBesideTheEntriesIsWritten)
{
    ASSERT_TRUE(FileWrite(dir / "User.dat", DefaultUserData()).ok);
    const std::string entries = ReadAll(dir / "User.dat");
    WriteText(dir / "r.pdf", "the old printout");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"report", "--pdf", "r.pdf"},
                                                 std::vector<std::string>{"chart", "reserve", "--pdf", "new.pdf"}}) {
        const CliRun r = Spawn(args, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadAll(dir / args.back()).rfind("%PDF-", 0), 0u);
    }
    EXPECT_EQ(ReadAll(dir / "User.dat"), entries);
}

// The terminal end of the pseudo-terminal master, unlocked.
bool TerminalOf(int master, int& terminal)
{
    int unlock = 0;
    if (::ioctl(master, TIOCSPTLCK, &unlock) != 0) return false;
    terminal = ::ioctl(master, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_CLOEXEC);
    return terminal >= 0;
}

// A pseudo-terminal, its master and the terminal end: of the system's /dev/pts, or where that is
// not mounted (a chroot with only /dev bound in, whose /dev/ptmx opens a master that has no
// terminal end there) of a devpts of its own on /dev/pts, in a mount namespace of this test
// alone whose mounts are made private first (in a chroot / is no mount point, the /dev bound in
// is), so nothing mounted here reaches the system's /dev.
bool OpenTerminal(int& master, int& terminal)
{
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master >= 0 && TerminalOf(master, terminal)) return true;
    if (master >= 0) ::close(master);
    master = -1;
    static bool ownDevpts = false;
    if (!ownDevpts) {
        const bool isPrivate = ::unshare(CLONE_NEWNS) == 0 &&
                               (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ||
                                ::mount(nullptr, "/dev", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0);
        ownDevpts = isPrivate && ::mount("devpts", "/dev/pts", "devpts", 0, "newinstance,ptmxmode=0666") == 0;
        if (!ownDevpts) return false;
    }
    master = ::open("/dev/pts/ptmx", O_RDWR | O_NOCTTY | O_CLOEXEC);
    return master >= 0 && TerminalOf(master, terminal);
}

// --pdf - with a terminal as standard output is refused as compressors refuse it: one line,
// status 2, and not a byte on the terminal.
TEST_F(PdfTest, NoPdfToATerminal)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "--pdf", "-"}, std::vector<std::string>{"chart", "active", "--pdf=-"}}) {
        int master = -1, terminal = -1; // held open: no hang-up when the run ends
        ASSERT_TRUE(OpenTerminal(master, terminal)) << std::strerror(errno);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, terminal, 1);
        const fs::path err = dir / "err";
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> a = {QUENDRIL_CLI};
        a.insert(a.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), ::environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << args[0];
        EXPECT_EQ(ReadAll(err), "quendril-cli: the PDF is not written to a terminal; redirect standard output to a "
                                "file or a pipe, or name a file with --pdf FILE\n");
        pollfd p{master, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 0), 0) << "bytes on the terminal";
        ::close(terminal);
        ::close(master);
    }
}

// A run of quendril-cli in its own process group (a terminal's job) with TMPDIR of its own,
// frozen (SIGSTOP to the group) the moment a file or folder of a wanted name appears in dir, in
// TMPDIR or in the folder --pdf - makes there.
class FrozenRun {
public:
    // stdoutFd: the run's standard output when given, else a file read back by Out().
    FrozenRun(const std::vector<std::string>& args, const fs::path& dir, const fs::path& tmp, int stdoutFd = -1)
        : out_(dir.string() + ".out"), err_(dir.string() + ".err")
    {
        watch_ = ::inotify_init1(IN_CLOEXEC);
        ::inotify_add_watch(watch_, dir.c_str(), kEvents);
        folders_.push_back({::inotify_add_watch(watch_, tmp.c_str(), kEvents), tmp});
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
        if (stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
        else
            posix_spawn_file_actions_addopen(&fa, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setpgroup(&attr, 0);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
        std::vector<std::string> a = {QUENDRIL_CLI};
        a.insert(a.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        // Qt's runtime folder (which it would make in TMPDIR without one) away from TMPDIR.
        runtime_ = dir.string() + ".runtime";
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);
        std::vector<std::string> env = {"TMPDIR=" + tmp.string(), "XDG_RUNTIME_DIR=" + runtime_.string()};
        for (char** e = ::environ; *e; ++e)
            if (!std::string_view(*e).starts_with("TMPDIR=") && !std::string_view(*e).starts_with("XDG_RUNTIME_DIR="))
                env.push_back(*e);
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &fa, &attr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        posix_spawnattr_destroy(&attr);
    }
    ~FrozenRun()
    {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::kill(-pid_, SIGCONT);
            Wait();
        }
        ::close(watch_);
        std::error_code ec;
        fs::remove(out_, ec);
        fs::remove(err_, ec);
        fs::remove_all(runtime_, ec);
    }

    // Waits for a name that wanted takes, then freezes the run; false when none came.
    bool FreezeAt(const std::function<bool(const std::string&)>& wanted)
    {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            pollfd p{watch_, POLLIN, 0};
            if (::poll(&p, 1, 20000) != 1) return false;
            const ssize_t n = ::read(watch_, buf, sizeof buf);
            if (n <= 0) return false;
            for (char* e = buf; e < buf + n; e += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(e)->len) {
                const auto* event = reinterpret_cast<inotify_event*>(e);
                const std::string name = event->len ? event->name : "";
                if (wanted(name)) {
                    ::kill(-pid_, SIGSTOP);
                    return true;
                }
                if ((event->mask & IN_ISDIR) && name.starts_with("quendril-pdf-"))
                    for (const auto& [wd, folder] : folders_)
                        if (wd == event->wd) ::inotify_add_watch(watch_, (folder / name).c_str(), kEvents);
            }
        }
    }

    pid_t Cli() const { return pid_; }
    pid_t Writer() const
    {
        std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
        pid_t writer = 0;
        children >> writer;
        return writer;
    }
    // Lets the frozen run go on; the status it ends with (minus the signal that ended it), or
    // -1000 when it has not ended within seconds (it is killed then).
    int Continue(int seconds = 20)
    {
        ::kill(-pid_, SIGCONT);
        for (int tenth = 0; tenth < seconds * 10; ++tenth) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
            }
            ::usleep(100000);
        }
        return -1000;
    }
    std::string Out() const { return ReadAll(out_); }
    std::string Err() const { return ReadAll(err_); }

private:
    static constexpr uint32_t kEvents = IN_CREATE | IN_MOVED_TO;
    int Wait()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
    }
    fs::path out_, err_, runtime_;
    int watch_ = -1;
    pid_t pid_ = 0;
    std::vector<std::pair<int, fs::path>> folders_;
};

// The moments a run of --pdf - can be stopped at: its folder in TMPDIR made, the writer's
// hidden temporary file begun there, the complete out.pdf in place (then copied to stdout).
enum class Moment { FolderMade, PagesBegun, PdfInPlace };

bool IsMoment(Moment m, const std::string& name)
{
    switch (m) {
    case Moment::FolderMade: return name.starts_with("quendril-pdf-");
    case Moment::PagesBegun: return name.starts_with(".out.pdf.") && name.ends_with(".tmp");
    case Moment::PdfInPlace: return name == "out.pdf";
    }
    return false;
}

struct StdoutSignal {
    const char* name;
    Moment moment;
    int signal;
    bool toGroup; // Ctrl-C in a terminal: the program and its writer
};

void PrintTo(const StdoutSignal& c, std::ostream* os) { *os << c.name; }

class PdfStdoutSignalTest : public PdfTest, public ::testing::WithParamInterface<StdoutSignal> {};

// Stopped at any moment, --pdf - removes its folder and ends by the signal; stopped after the
// PDF was copied out it may have ended first, with the whole PDF on stdout.
TEST_P(PdfStdoutSignalTest, LeavesNoTemporaryFolder)
{
    const StdoutSignal& c = GetParam();
    const fs::path tmp = dir / "tmp", work = dir / "work";
    fs::create_directories(tmp);
    fs::create_directories(work);
    FrozenRun run({"report", "--pdf", "-"}, work, tmp);
    ASSERT_GT(run.Cli(), 0);
    ASSERT_TRUE(run.FreezeAt([&](const std::string& name) { return IsMoment(c.moment, name); }))
        << "the moment never came: " << run.Err();
    ::kill(c.toGroup ? -run.Cli() : run.Cli(), c.signal);
    const int status = run.Continue();
    if (c.moment == Moment::PdfInPlace && status == 0) {
        EXPECT_EQ(run.Out().rfind("%PDF-", 0), 0u);
        EXPECT_NE(run.Out().find("%%EOF"), std::string::npos);
    } else {
        EXPECT_EQ(status, -c.signal) << run.Err();
    }
    EXPECT_EQ(run.Err().find("quendril-cli:"), std::string::npos) << run.Err();
    EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    EXPECT_TRUE(fs::is_empty(work));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PdfStdoutSignalTest,
    ::testing::Values(StdoutSignal{"TermAsTheFolderIsMade", Moment::FolderMade, SIGTERM, false},
                      StdoutSignal{"CtrlCAsTheFolderIsMade", Moment::FolderMade, SIGINT, true},
                      StdoutSignal{"TermWhileThePagesAreWritten", Moment::PagesBegun, SIGTERM, false},
                      StdoutSignal{"HangUpWhileThePagesAreWritten", Moment::PagesBegun, SIGHUP, true},
                      StdoutSignal{"TermOnceThePdfIsThere", Moment::PdfInPlace, SIGTERM, false},
                      StdoutSignal{"CtrlCOnceThePdfIsThere", Moment::PdfInPlace, SIGINT, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A reader that has stopped reading: the copy to standard output is blocked, and a signal still
// ends the run at once, its folder removed.
TEST_F(PdfTest, AStalledReaderDoesNotHoldTheRunOnASignal)
{
    const fs::path tmp = dir / "tmp", work = dir / "work";
    fs::create_directories(tmp);
    fs::create_directories(work);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        ASSERT_GT(::fcntl(pipeFds[1], F_SETPIPE_SZ, 4096), 0); // less than a PDF
        FrozenRun run({"chart", "active", "--pdf", "-"}, work, tmp, pipeFds[1]);
        ::close(pipeFds[1]);
        pollfd p{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 20000), 1) << run.Err();
        ::usleep(100000); // blocked on the full pipe by now
        ::kill(run.Cli(), signal);
        EXPECT_EQ(run.Continue(5), -signal) << run.Err();
        ::close(pipeFds[0]);
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

// The writer stopped by a signal of its own once the new file is in place: the complete PDF is
// there, and the message (if the signal came before the writer had ended) says so.
TEST_F(PdfTest, AWriterStoppedAfterTheRenameLeavesTheNewFile)
{
    const fs::path tmp = dir / "tmp", work = dir / "work";
    fs::create_directories(tmp);
    fs::create_directories(work);
    WriteText(work / "r.pdf", "the old printout");
    for (int attempt = 0; attempt < 3; ++attempt) {
        FrozenRun run({"report", "--pdf", "r.pdf"}, work, tmp);
        ASSERT_TRUE(run.FreezeAt([](const std::string& name) { return name == "r.pdf"; })) << run.Err();
        const pid_t writer = run.Writer();
        if (writer > 0) ::kill(writer, SIGTERM);
        const int status = run.Continue();
        EXPECT_EQ(status, 0) << run.Err();
        const std::string pdf = ReadAll(work / "r.pdf");
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
        const std::string err = run.Err();
        EXPECT_EQ(err.find("not written"), std::string::npos) << err;
        if (!err.empty()) {
            EXPECT_EQ(err, "quendril-cli: the PDF writer was stopped (Terminated) after it had written r.pdf\n");
            break;
        }
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"r.pdf"});
}

} // namespace
