// The install program run for real, from a fixture folder built for each test.
#include "installation.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fx::Aborted;
using fx::Installation;
using fx::kInstalledFiles;

// --- the whole run, in several layouts of the folders ---------------------------------------

struct Layout {
    const char* label;
    std::string srcName, tmpName;
    std::string tmpdirSuffix; // added to TMPDIR
    bool leftover;            // a work directory of ours is there from an earlier run
    bool relative = false;    // TMPDIR relative to the current directory, the test's root folder
    mode_t tmpMode = 0;       // of the temporary folder, when not 0
    bool throughLink = false; // TMPDIR names a symbolic link to the temporary folder
};
// GoogleTest finds this by argument-dependent lookup and prints the label in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.label; }

class Run : public ::testing::TestWithParam<Layout> {};

TEST_P(Run, InstallsStartsWaitsAndLeavesNoTrace)
{
    const Layout& l = GetParam();
    Installation in(l.srcName, l.tmpName);
    in.tmpdirEnv += l.tmpdirSuffix;
    if (l.relative) {
        in.cwd = in.root.path();
        in.tmpdirEnv = l.tmpName + l.tmpdirSuffix;
    }
    if (l.tmpMode != 0) chmod(in.tmp.c_str(), l.tmpMode);
    if (l.throughLink) {
        in.tmpdirEnv = in.root.path() + "/templink";
        ASSERT_EQ(symlink(in.tmp.c_str(), in.tmpdirEnv.c_str()), 0);
    }
    std::vector<std::string> expected = kInstalledFiles;
    if (l.leftover) {
        mkdir(in.workDir().c_str(), 0700);
        fx::WriteFile(in.workDir() + "/OLD.TMP", "from before", 0444);
        expected.push_back("OLD.TMP");
        std::sort(expected.begin(), expected.end());
    }
    const std::vector<std::string> sourceBefore = fx::ListDir(in.src);

    fx::RunResult r = in.run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(in.installerRan());
    EXPECT_EQ(in.recorded("args"), (std::vector<std::string>{in.workDir() + "/INSTALDR.EXE", in.src + "SETUP.INF"}));
    EXPECT_EQ(in.recorded("exe"), std::vector<std::string>{in.workDir() + "/INSTALDR.EXE"});
    EXPECT_EQ(in.recorded("cwd"), std::vector<std::string>{in.src.substr(0, in.src.size() - 1)});
    EXPECT_EQ(in.recorded("workdir_mode"), std::vector<std::string>{"700"});
    EXPECT_EQ(in.recorded("fds"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(in.recordedListing(), expected);

    const std::string snap = in.rec + "/snapshot/";
    EXPECT_EQ(fx::ReadFile(snap + "INSTALL1.DLL"), fx::Payload("mixed")); // expanded, under its stored name
    EXPECT_EQ(fx::ReadFile(snap + "INSTAB.DLL"), "support b");
    EXPECT_EQ(fx::ReadFile(snap + "CTL3D.DLL"), "ctl3d");
    EXPECT_EQ(fx::ModeOf(snap + "INSTASFX.PIF"), 0444u);

    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{}); // no work directory, no temporary file
    EXPECT_EQ(fx::ListDir(in.src), sourceBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Run,
    ::testing::Values(Layout{"plain", "disk", "temp", "", false},
                      Layout{"blanks_and_quotes", "install disk 'A'", "my \"temp\" dir", "", false},
                      // Longer than the 79 characters of the 1995 buffers: nothing is cut.
                      Layout{"long_paths", "disk " + std::string(90, 's'), "temp " + std::string(90, 't'), "", false},
                      Layout{"tmpdir_with_trailing_slashes", "disk", "temp", "//", false},
                      Layout{"leftover_work_dir_of_ours", "disk", "temp", "", true},
                      // Made absolute at the start: the bootstrap changes its current directory later.
                      Layout{"relative_tmpdir", "disk", "temp", "", false, true},
                      Layout{"relative_tmpdir_with_trailing_slash", "disk", "temp", "/", false, true},
                      // Everyone may make entries there, but only their owner may move them.
                      Layout{"temp_open_to_all_with_sticky_bit", "disk", "temp", "", false, false, 01777},
                      // The installer proper is told the real path of its directory.
                      Layout{"tmpdir_through_a_symbolic_link", "disk", "temp", "", false, false, 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

// --- the script path --------------------------------------------------------------------------

struct ScriptCase {
    const char* label;
    // An empty list means no argument at all, which differs from a list holding one empty string:
    // the first searches for an INF file, the second gives INSTALL.INF.
    std::vector<std::string> args;
    std::vector<std::string> scripts; // the *.INF files of the source folder
    std::string expected;             // "{src}" stands for the source folder
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.label; }

class Script : public ::testing::TestWithParam<ScriptCase> {};

// The whole argument list is compared, so a path split at a blank, or a second argument passed on,
// fails the test just as a wrong path does.
TEST_P(Script, ReachesTheInstallerAsOneArgument)
{
    const ScriptCase& c = GetParam();
    Installation in;
    // The fixture's own scripts go first, so that the folder holds no script but those the case
    // lists; otherwise the cases without any would find SETUP.INF.
    unlink((in.src + "SETUP.INF").c_str());
    unlink((in.src + "ZSETUP.INF").c_str());
    // Written in the order listed, ZSETUP.INF before SETUP.INF in the first case, which shows that
    // "first" goes by name and not by age.
    for (const std::string& s : c.scripts) fx::WriteFile(in.src + s, "[setup]");
    std::string expected = c.expected;
    // rfind from position 0 tests for a prefix. "{src}MYAPP.INF" loses its 5 characters of marker
    // and becomes in.src + "MYAPP.INF"; "/x/y.scr" stays as it is.
    if (expected.rfind("{src}", 0) == 0) expected = in.src + expected.substr(5);

    fx::RunResult r = in.run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(in.recorded("args"), (std::vector<std::string>{in.workDir() + "/INSTALDR.EXE", expected}));
}

// A name without an extension gets ".INF", and one without a directory gets the source folder.
// Several cases name a script that does not exist and still expect status 0: the path is passed on
// without the file being required.
INSTANTIATE_TEST_SUITE_P(
    Cases, Script,
    ::testing::Values(ScriptCase{"none_takes_the_first_inf", {}, {"ZSETUP.INF", "SETUP.INF"}, "{src}SETUP.INF"},
                      ScriptCase{"none_keeps_the_found_spelling", {}, {"setup.inf"}, "{src}setup.inf"},
                      ScriptCase{"none_and_no_inf_gives_an_empty_name", {}, {}, "{src}.INF"},
                      ScriptCase{"name_only", {"MYAPP"}, {}, "{src}MYAPP.INF"},
                      ScriptCase{"name_found_without_regard_to_case", {"myapp"}, {"MYAPP.INF"}, "{src}MYAPP.INF"},
                      ScriptCase{"full_path_as_it_is", {"/x/y.scr"}, {}, "/x/y.scr"},
                      ScriptCase{"blanks_and_quotes", {"my app's \"setup\".inf"}, {}, "{src}my app's \"setup\".inf"},
                      ScriptCase{
                          "directory_with_blanks", {"/disk with blanks/SCRIPT"}, {}, "/disk with blanks/SCRIPT.INF"},
                      ScriptCase{"long_name_not_cut", {"LONGSCRIPTNAME.SCRIPT"}, {}, "{src}LONGSCRIPTNAME.SCRIPT"},
                      ScriptCase{"directory_only", {"sub/"}, {}, "sub/INSTALL.INF"},
                      ScriptCase{"empty_argument", {""}, {}, "{src}INSTALL.INF"},
                      ScriptCase{"only_the_first_argument", {"ONE", "TWO"}, {}, "{src}ONE.INF"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- failures ---------------------------------------------------------------------------------

struct AbortCase {
    const char* label;
    // Applied to the fresh Installation before the run. It returns void, which the ASSERT_ macros
    // inside the lambdas need.
    std::function<void(Installation&)> setUp;
    std::vector<std::string> args;
    // Besides being the expected text, it chooses which check of the temp folder applies after the
    // run.
    std::string message;
    // What must still be there afterwards, untouched (a path below the test's root folder).
    std::string survivor;
};
void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.label; }

const char* const kCannotCreate = "Cannot create temporary directory !";
const char* const kUnableToLocate = "Unable to locate INSTALDR program !";

// Puts a directory with one file outside the temp folder, as the target of links. A bootstrap that
// followed such a link would add to it or delete from it.
void PlantVictim(Installation& in)
{
    mkdir((in.root.path() + "/victim").c_str(), 0755);
    fx::WriteFile(in.root.path() + "/victim/KEEP.ME", "precious");
}

// A work directory of ours left in tempDir by an earlier run, with a file in it.
void PlantLeftover(const std::string& tempDir)
{
    mkdir((tempDir + "/~I~N~S~T.TMP").c_str(), 0700);
    fx::WriteFile(tempDir + "/~I~N~S~T.TMP/KEEP.ME", "precious");
}

std::vector<AbortCase> AbortCases()
{
    std::vector<AbortCase> cases = {
        {"installer_missing",
         [](Installation& in) { unlink((in.src + "INSTALDR.EXE").c_str()); },
         {},
         kUnableToLocate,
         ""},
        {"installer_not_executable",
         [](Installation& in) { chmod((in.src + "INSTALDR.EXE").c_str(), 0644); },
         {},
         kUnableToLocate,
         ""},
        {"script_path_too_long", [](Installation&) {}, {"/" + std::string(5000, 'a')}, kUnableToLocate, ""},
        {"planted_file",
         [](Installation& in) { fx::WriteFile(in.workDir(), "precious"); },
         {},
         kCannotCreate,
         "temp/~I~N~S~T.TMP"},
        {"planted_link_to_a_directory",
         [](Installation& in) {
             PlantVictim(in);
             ASSERT_EQ(symlink((in.root.path() + "/victim").c_str(), in.workDir().c_str()), 0);
         },
         {},
         kCannotCreate,
         "victim/KEEP.ME"},
        {"planted_dangling_link",
         [](Installation& in) { ASSERT_EQ(symlink((in.root.path() + "/notyet").c_str(), in.workDir().c_str()), 0); },
         {},
         kCannotCreate,
         "temp/~I~N~S~T.TMP"},
        {"directory_writable_by_others",
         [](Installation& in) {
             mkdir(in.workDir().c_str(), 0700);
             chmod(in.workDir().c_str(), 0777);
             fx::WriteFile(in.workDir() + "/KEEP.ME", "precious");
         },
         {},
         kCannotCreate,
         "temp/~I~N~S~T.TMP/KEEP.ME"},
        // Whoever may move entries of a folder on the way could put another work directory in
        // ours' place before the installer proper starts: even one of ours is not used there.
        {"temp_dir_writable_by_others",
         [](Installation& in) {
             PlantLeftover(in.tmp);
             chmod(in.tmp.c_str(), 0777);
         },
         {},
         kCannotCreate,
         "temp/~I~N~S~T.TMP/KEEP.ME"},
        {"temp_dir_writable_by_its_group",
         [](Installation& in) { chmod(in.tmp.c_str(), 0770); },
         {},
         kCannotCreate,
         ""},
        {"folder_above_temp_dir_writable_by_others",
         [](Installation& in) {
             const std::string open = in.root.path() + "/open";
             mkdir(open.c_str(), 0700);
             chmod(open.c_str(), 0777);
             in.tmpdirEnv = open + "/temp";
             mkdir(in.tmpdirEnv.c_str(), 0755);
             PlantLeftover(in.tmpdirEnv);
         },
         {},
         kCannotCreate,
         "open/temp/~I~N~S~T.TMP/KEEP.ME"},
        {"temp_dir_missing",
         [](Installation& in) { in.tmpdirEnv = in.root.path() + "/missing"; },
         {},
         kCannotCreate,
         ""},
        {"relative_temp_dir_missing",
         [](Installation& in) {
             in.cwd = in.root.path();
             in.tmpdirEnv = "missing";
         },
         {},
         kCannotCreate,
         ""},
        // A failure after the work directory is made, with a relative TMPDIR: nothing is left.
        {"relative_temp_dir_and_installer_missing",
         [](Installation& in) {
             in.cwd = in.root.path();
             in.tmpdirEnv = "temp";
             unlink((in.src + "INSTALDR.EXE").c_str());
         },
         {},
         kUnableToLocate,
         ""},
        {"temp_dir_is_a_file",
         [](Installation& in) {
             in.tmpdirEnv = in.root.path() + "/afile";
             fx::WriteFile(in.tmpdirEnv, "precious");
         },
         {},
         kCannotCreate,
         "afile"},
    };
    // Only root can give a directory to another user.
    if (geteuid() == 0)
        cases.push_back({"directory_of_another_user",
                         [](Installation& in) {
                             mkdir(in.workDir().c_str(), 0700);
                             fx::WriteFile(in.workDir() + "/KEEP.ME", "precious");
                             ASSERT_EQ(chown(in.workDir().c_str(), 65534, 65534), 0);
                         },
                         {},
                         kCannotCreate,
                         "temp/~I~N~S~T.TMP/KEEP.ME"});
    // Its owner may move our entries even with the sticky bit set.
    if (geteuid() == 0)
        cases.push_back({"sticky_temp_dir_of_another_user",
                         [](Installation& in) {
                             PlantLeftover(in.tmp);
                             chmod(in.tmp.c_str(), 01777);
                             ASSERT_EQ(chown(in.tmp.c_str(), 65534, 65534), 0);
                         },
                         {},
                         kCannotCreate,
                         "temp/~I~N~S~T.TMP/KEEP.ME"});
    return cases;
}

class Abort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(Abort, ShowsTheMessageAndCleansUp)
{
    const AbortCase& c = GetParam();
    Installation in;
    c.setUp(in);
    // Taken after setUp, so that whatever the case planted counts as part of the state to be
    // preserved.
    const std::vector<std::string> tempBefore = fx::ListDir(in.tmp);
    std::string survivorBefore;
    if (!c.survivor.empty()) survivorBefore = fx::ReadFile(in.root.path() + "/" + c.survivor);

    // Catches a folder made beside the others, for example when TMPDIR names "missing" and the run
    // creates it instead of giving up.
    const std::vector<std::string> rootBefore = fx::ListDir(in.root.path());
    fx::RunResult r = in.run(c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(fx::ListDir(in.root.path()), rootBefore);
    EXPECT_EQ(r.err, Aborted(c.message));
    EXPECT_FALSE(in.installerRan());
    // When the work directory is refused, whatever stands in its place belongs to someone else and
    // must stay. With the other message the temp folder must end up empty, including any work
    // directory the run made itself.
    if (c.message == kCannotCreate) {
        EXPECT_EQ(fx::ListDir(in.tmp), tempBefore); // nothing installed, nothing deleted
    } else {
        EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
    }
    if (!c.survivor.empty()) {
        // For the dangling link the survivor is the link itself, so Exists has to answer for the
        // link and not for its target.
        EXPECT_TRUE(fx::Exists(in.root.path() + "/" + c.survivor));
        EXPECT_EQ(fx::ReadFile(in.root.path() + "/" + c.survivor), survivorBefore);
    }
    // The target of the dangling link: creating a file or directory through the link would make it
    // appear.
    EXPECT_FALSE(fx::Exists(in.root.path() + "/notyet"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Abort, ::testing::ValuesIn(AbortCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// --- the request to quit while the installer proper runs ----------------------------------

class Quit : public ::testing::TestWithParam<int> {};

// The parameter is the signal number. A pipe tells the test when the installer proper is running,
// so the signal cannot arrive too early and no delay has to be guessed.
TEST_P(Quit, EndsTheInstallerShowsWindowsClosingAndCleansUp)
{
    Installation in;
    // The pid is written before "ready", so the file is complete once the test has read that word.
    // exec lets sleep take over the shell's process, so the recorded pid is that of the process to
    // be ended.
    in.writeInstaller("echo $$ > \"$rec/pid\"\necho ready >&5\nexec sleep 30\n");
    int ready[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    pid_t pid = in.start({}, ready[1]);
    // The test must not remain a writer itself: if the installer proper never started, the read
    // below would then wait forever instead of meeting the end of the pipe.
    close(ready[1]);
    // Six bytes for "ready" and its newline.
    char buf[6] = {};
    // Either the installer proper says it is waiting, or every writer is gone (a failure).
    ASSERT_EQ(read(ready[0], buf, sizeof buf), 6) << "the installer proper never started";
    close(ready[0]);
    // Sent to this one process and not to a group, so the installer proper ends only if the
    // bootstrap sees to it.
    ASSERT_EQ(kill(pid, GetParam()), 0);

    fx::RunResult r = fx::FinishWithin(pid, in.out, 30);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, Aborted("Windows Closing !"));
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
    // The installer proper was asked to end too, and has ended.
    pid_t installer = std::stoi(fx::ReadFile(in.rec + "/pid"));
    // Signal 0 sends nothing and only asks whether the process exists. One that has ended but was
    // not yet waited for still counts as existing, so this also needs it to have been reaped.
    EXPECT_EQ(kill(installer, 0), -1);
}

// sigabbrev_np gives the name without "SIG", so the tests end in TERM, INT and HUP.
INSTANTIATE_TEST_SUITE_P(Signals, Quit, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// --- the clean-up, and the version record ------------------------------------------------

TEST(CleanUp, RemovesWhatTheInstallerLeftWithoutFollowingLinks)
{
    Installation in;
    PlantVictim(in);
    const std::string victim = in.root.path() + "/victim";
    // Four kinds of leftovers: a read-only file, a dot file that a "*" pattern would miss, a link
    // to a file and a link to a directory. The links themselves must be removed; descending into
    // LINKDIR would delete KEEP.ME.
    in.writeInstaller("echo left > \"$d/LEFT.TMP\"; chmod 444 \"$d/LEFT.TMP\"\n"
                      "echo hidden > \"$d/.hidden\"\n"
                      "ln -s " +
                      fx::ShellQuoted(victim + "/KEEP.ME") +
                      " \"$d/LINK.DLL\"\n"
                      "ln -s " +
                      fx::ShellQuoted(victim) + " \"$d/LINKDIR\"\n");
    fx::RunResult r = in.run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
    EXPECT_EQ(fx::ListDir(victim), std::vector<std::string>{"KEEP.ME"});
    EXPECT_EQ(fx::ReadFile(victim + "/KEEP.ME"), "precious");
}

// An installer proper that is a script is started by its interpreter, which is given the
// script's path: the script finds its support files beside itself. It hands over to the
// fake installer proper, which records the descriptors the script was given.
TEST(Start, TakesAScriptAsTheInstallerProperWithItsOwnPath)
{
    Installation in;
    const std::string body = R"sh(printf '%s\n' "$0" > "$rec/script_self"
ls -A "$(dirname "$0")" > "$rec/script_listing"
printf '%s\n' "$@" > "$rec/script_args"
export QINST_SCRIPT=/dev/null
exec "$fake" "$@"
)sh";
    fx::WriteFile(in.src + "INSTALDR.EXE",
                  "#!/bin/sh\nrec=" + fx::ShellQuoted(in.rec) + "\nfake=" + fx::ShellQuoted(FAKE_INSTALLER_PROGRAM) +
                      "\n" + body,
                  0755);
    fx::RunResult r = in.run({"MYAPP"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(in.recorded("script_self"), std::vector<std::string>{in.workDir() + "/INSTALDR.EXE"});
    std::vector<std::string> listing = in.recorded("script_listing");
    std::sort(listing.begin(), listing.end());
    EXPECT_EQ(listing, kInstalledFiles);
    EXPECT_EQ(in.recorded("script_args"), std::vector<std::string>{in.src + "MYAPP.INF"});
    EXPECT_EQ(in.recorded("fds"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
}

TEST(Version, PrintsTheRecordAndTouchesNothing)
{
    Installation in;
    fx::RunResult r = in.run({"--version"});
    EXPECT_EQ(r.status, 0);
    // Each line is searched for together with its newline, so "ProductVersion: 1.5" is not
    // satisfied by a longer version such as 1.5.1.
    for (const char* line :
         {"StringFileInfo 040904E4", "  FileDescription: Windows Application Installer",
          "  FileVersion: 1.5.1 - June 1, 1995", "  InternalName: Install", "  OriginalFileName: INSTALL.EXE",
          "  ProductName: Trelvane", "  ProductVersion: 1.5", "VarFileInfo Translation 0409 04E4"})
        EXPECT_NE(r.out.find(std::string(line) + "\n"), std::string::npos) << line;
    EXPECT_FALSE(in.installerRan());
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
}

} // namespace
