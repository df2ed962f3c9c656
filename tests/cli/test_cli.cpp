// quendril-cli as a user runs it: its arguments, its exit codes, and what it prints.
#include "cli_process.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace quendril;
using namespace cli_test;

namespace {

// before: shell commands run first in the same shell (a limit, a trap).
CliRun Cli(const std::string& args, const fs::path& dir, const std::string& before = "")
{
    // One shell line does it all: dir becomes the working folder, before runs in the same shell so
    // its limits and traps pass on to the program, and args stays unquoted so the shell splits it,
    // which lets '' stand for an empty argument. The folder name sits in single quotes and so must
    // hold none itself. Standard error is dropped; tests that look at messages use Spawn.
    std::string cmd = "cd '" + dir.string() + "' && " + before + "'" QUENDRIL_CLI "' " + args + " 2>/dev/null";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The loop above has read to the end of the stream, so the program is never cut off while
    // still writing; pclose then waits for the shell and gives its wait status.
    int st = pclose(p);
    // Anything but a normal exit becomes -1; unlike Spawn, this does not tell which signal it was.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1.
int CountLines(const std::string& s)
{
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Gives each test an empty folder of its own, which the tests use as the program's working folder:
// a User.dat written there is the one the program picks up, and whatever it leaves behind can be
// listed.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name alone, without its suite, and with "/" and a number or name added for a
        // parameterised test. A slash left in would make the path below name a folder inside
        // another.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_'; // parameterised tests are named "Test/0"
        // The process id keeps test programs running side by side out of each other's folders; the
        // name separates the tests of one process.
        dir = fs::temp_directory_path() / ("quendril-cli-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an interrupted run with the same process id may have left, since several
        // tests check that a file does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT too, so a test can return early without leaving its folder.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

} // namespace

TEST_F(CliTest, ShowWithoutAFileUsesTheDefaultsAndWritesNothing)
{
    CliRun r = Cli("show --json", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"lbl_BasicPay\":\"$1959.60\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"lbl_FITW\":\"$229.28\""), std::string::npos);
    // Merely showing the defaults must not create the file they would be saved in.
    EXPECT_FALSE(fs::exists(dir / "User.dat"));
    CliRun summary = Cli("show", dir);
    EXPECT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find("$1959.60"), std::string::npos);
}

TEST_F(CliTest, BadArgumentsAndUnreadableFilesExitWithTwo)
{
    // In turn: no command, an unknown one, an unknown option, a chart without its name, a wrong
    // name, an option lacking its value, an option show takes but report does not, and a date with
    // month 13.
    for (const char* args : {"", "frobnicate", "show --bogus", "chart", "chart weekly", "show --user-data",
                             "report --net", "report --date 1996-13-45"})
        EXPECT_EQ(Cli(args, dir).status, 2) << args;
    // Lines 1 to 18 are texts; line 19 must be a number.
    std::ofstream bad(dir / "bad.dat");
    for (int i = 0; i < 18; ++i) bad << "\r\n";
    bad << "abc\r\n";
    // Closed here so that the text is on disk before the program opens the file.
    bad.close();
    EXPECT_EQ(Cli("show --user-data bad.dat", dir).status, 2);
    EXPECT_TRUE(fs::exists(dir / "bad.dat")); // never renamed by the command line
}

TEST_F(CliTest, ChoicesActAsTheUserWouldWithoutSavingThem)
{
    UserData d = DefaultUserData();
    // Page 3 is Regular Retirement, as the table of saved pages below shows.
    d.CurrentTypeOfPay = 3;
    ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    // The reference for the whole test: each choice must change this output, and the last run
    // without choices must give it again.
    std::string before = Cli("show --json", dir).out;
    CliRun net = Cli("show --json --net", dir);
    EXPECT_EQ(net.status, 0);
    EXPECT_NE(net.out, before);
    CliRun inflation = Cli("show --json --inflation", dir);
    EXPECT_NE(inflation.out, before);
    // The daily rate is raised and rounded before the month is made of it: 75.38 * 1.02 = 76.8876,
    // so 76.89, and thirty days make 2306.70. Raising the month's 2261.40 directly would give
    // 2306.63, so the figure also fixes the order of rounding.
    CliRun raise = Cli("show --json --pay-raise", dir);
    EXPECT_NE(raise.out.find("\"lbl_BasicPay\":\"$2306.70\""), std::string::npos)
        << raise.out; // 75.38 a day raised 2.0 % is 76.89
    EXPECT_EQ(Cli("show --json", dir).out, before);
}

TEST_F(CliTest, ReportAndChartLines)
{
    CliRun report = Cli("report --date 1996-03-05", dir);
    EXPECT_EQ(report.status, 0);
    EXPECT_NE(report.out.find("Active Duty Pay"), std::string::npos);
    EXPECT_EQ(report.out.find('\r'), std::string::npos); // LF line ends on stdout
    EXPECT_FALSE(fs::exists(dir / "Print.pge"));

    CliRun chart = Cli("chart active", dir);
    EXPECT_EQ(chart.status, 0);
    // Title, two empty lines, heading, 28 rows, ten empty lines and the two footer lines.
    EXPECT_EQ(CountLines(chart.out), 1 + 2 + 1 + 28 + 10 + 2);
    EXPECT_NE(chart.out.find("E-7   1535.70 1658.10"), std::string::npos);
    CliRun raised = Cli("chart reserve --pay-raise", dir);
    EXPECT_NE(raised.out.find("(with 2.0% pay raise)"), std::string::npos);

    EXPECT_EQ(Cli("chart active --pdf chart.pdf", dir).status, 0);
    // Tells a written document from an empty or barely started file.
    EXPECT_GT(fs::file_size(dir / "chart.pdf"), 1000u);
    // A path that cannot be written is a failure of the run, status 1, where wrong arguments give
    // 2.
    EXPECT_EQ(Cli("report --pdf no-such-folder/r.pdf", dir).status, 1);
}

// The report of each saved page, through start-up as the window settles it (the reserve
// points timer included): the page's title and its net line.
struct SavedPageReport {
    int page;
    // Includes the blanks that centre it, because the test matches the line exactly.
    const char* title;
    // The rest of the net line after its label, up to the line end: the month's amount and, except
    // on page 2, the year's. The year is twelve months: 2154.14 * 12 = 25849.68. A leading blank
    // keeps shorter amounts right-aligned.
    const char* net;
};
// GoogleTest finds this by the argument's type and uses it to show the parameter. The title must
// hold something other than blanks, or substr would throw.
void PrintTo(const SavedPageReport& r, std::ostream* os)
{
    const std::string_view title = r.title; // centred on the page: blanks before it
    *os << "page " << r.page << ", " << title.substr(title.find_first_not_of(' '));
}

// Built on WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// beside the one CliTest already has.
class CliReportTest : public CliTest, public ::testing::WithParamInterface<SavedPageReport> {};

TEST_P(CliReportTest, ReportOfTheSavedPage)
{
    UserData d = DefaultUserData();
    d.CurrentTypeOfPay = GetParam().page;
    ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    CliRun r = Cli("report --date 1996-03-05", dir);
    EXPECT_EQ(r.status, 0);
    // The line ends on both sides make this a match of the whole line: 29 blanks, then the title
    // with its own. For Active Duty Pay that is 32 blanks in all.
    EXPECT_NE(r.out.find(std::string("\n") + std::string(29, ' ') + GetParam().title + "\n"), std::string::npos)
        << r.out;
    // Ending the match with a line end also proves that page 2 prints no second amount.
    EXPECT_NE(r.out.find(std::string("\n        Net Pay:             ") + GetParam().net + "\n"), std::string::npos)
        << r.out;
}

// The blanks centre each title in the 22 columns of the longest ones: "Active Duty Pay" has 15
// letters and blanks, leaving 7, of which 3 go in front.
INSTANTIATE_TEST_SUITE_P(
    Pages, CliReportTest,
    ::testing::Values(SavedPageReport{0, "   Active Duty Pay", "$2154.14                 $25849.68"},
                      SavedPageReport{1, "       IDT Pay", " $200.52                  $2406.24"},
                      SavedPageReport{2, "       ADT Pay", " $996.05"},
                      SavedPageReport{3, "Regular Retirement Pay", "$1025.22                 $12302.64"},
                      SavedPageReport{4, " Early Retirement Pay", " $703.92                  $8447.04"},
                      SavedPageReport{5, "Reserve Retirement Pay", " $342.60                  $4111.20"}));

// What a Linux user tries first: the help of the program and of each command, the version
// by either spelling, and mistypings answered with the nearest name only when one is near.
TEST_F(CliTest, HelpVersionAndMistypings)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        // An empty text here matches any output, so the rows that fail are judged by their status
        // and their error text.
        const char* out; // the start of stdout
        const char* err; // a part of stderr ("" = nothing on stderr)
    };
    // The rows with control characters expect the escaped spelling: a real line end in the
    // argument comes back as a backslash and an n, and the escape character as \x1B in four
    // visible characters.
    const Case cases[] = {
        {{"--help"}, 0, "usage: quendril-cli show ", ""},
        {{"-h"}, 0, "usage: quendril-cli show ", ""},
        {{"show", "--help"}, 0, "usage: quendril-cli show ", ""},
        {{"report", "--grade", "O-3", "-h"}, 0, "usage: quendril-cli report ", ""},
        {{"chart", "--help"}, 0, "usage: quendril-cli chart ", ""},
        {{"sweep", "--help"}, 0, "usage: quendril-cli sweep ", ""},
        {{"fields", "-h"}, 0, "usage: quendril-cli fields ", ""},
        {{"--version"}, 0, "quendril-cli 1.", ""},
        {{"-v"}, 0, "quendril-cli 1.", ""},
        {{"--version", "show"}, 2, "", "usage: quendril-cli"},
        {{"shw"}, 2, "", "quendril-cli: unknown command 'shw'; did you mean 'show'?\n"},
        {{"xyzzy"}, 2, "", "quendril-cli: unknown command 'xyzzy'\n"},
        {{"show", "--jsn"}, 2, "", "quendril-cli: unknown option '--jsn' for show; did you mean '--json'?\n"},
        {{"sweep", "--grade", "all", "--nmbers"},
         2,
         "",
         "unknown option '--nmbers' for sweep; did you mean '--numbers'?"},
        {{"fields", "--jsonn"}, 2, "", "unknown option '--jsonn' for fields; did you mean '--json'?"},
        {{"show", "--frobnicate"}, 2, "", "quendril-cli: unknown option '--frobnicate' for show\n"},
        {{"show", "--set", "xyzzy=1"}, 2, "", "no field xyzzy in the user data file (quendril-cli fields lists them)"},
        {{"show", "--set", "BASDay=1"}, 2, "", "no field BASDay in the user data file; did you mean BASDays?"},
        {{"show", "--", "--json"}, 2, "", "unexpected argument '--json' for show"},
        // A name is quoted on one line: line ends and terminal escapes shown, never sent.
        {{"sh\now\x1b[2J"}, 2, "", "quendril-cli: unknown command 'sh\\now\\x1B[2J'\n"},
        {{"--\x1b]0;title\a"}, 2, "", "quendril-cli: unknown option '--\\x1B]0;title\\x07'\n"},
        {{"show", "--js\ron"}, 2, "", "quendril-cli: unknown option '--js\\ron' for show; did you mean '--json'?\n"},
        {{"sweep", "--grade", "all", "--x\n"}, 2, "", "quendril-cli: unknown option '--x\\n' for sweep\n"},
        {{"fields", "--\x1b[31m"}, 2, "", "quendril-cli: unknown option '--\\x1B[31m' for fields\n"},
        {{"report", "--user-data", "a\nb"}, 2, "", "quendril-cli: cannot read a\\nb: No such file or directory\n"},
        {{"chart", "act\nive"}, 2, "", "quendril-cli: chart needs 'active' or 'reserve', not 'act\\nive'\n"},
    };
    for (const Case& c : cases) {
        // Spawn and not Cli, because these arguments hold line ends and escapes that must reach
        // the program without a shell reading them, and because standard error is checked.
        CliRun r = Spawn(c.args, dir);
        const std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(r.status, c.status) << shown;
        // rfind from position 0 can only match at the start, so this asks whether the output
        // begins with the text.
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << shown << ": " << r.out;
        if (*c.err)
            EXPECT_NE(r.err.find(c.err), std::string::npos) << shown << ": " << r.err;
        else
            EXPECT_EQ(r.err, "") << shown;
        // Checked for every row, so no raw escape, carriage return or bell may reach the terminal,
        // even in a message that quotes one.
        EXPECT_EQ(r.err.find_first_of("\x1b\r\a"), std::string::npos) << shown;
        // Every line of help and usage fits a terminal of 80 columns (a message is one line).
        for (const std::string* text : {&r.out, &r.err})
            for (size_t start = 0, end; (end = text->find('\n', start)) != std::string::npos; start = end + 1)
                if (text->compare(start, 13, "quendril-cli:") != 0)
                    EXPECT_LE(end - start, 80u) << shown << ": " << text->substr(start, end - start);
    }
    EXPECT_FALSE(fs::exists(dir / "User.dat"));
}

// The chart's name may come anywhere among the options, as a sweep's SWEEPs do.
TEST_F(CliTest, TheChartsNameAnywhereAmongTheOptions)
{
    // The name in its usual place gives the reference outputs the other orders must equal byte for
    // byte.
    const std::string active = Spawn({"chart", "active", "--pay-raise", "--grade", "O-3"}, dir).out;
    const std::string reserve = Spawn({"chart", "reserve", "--pay-raise"}, dir).out;
    // Without this the comparisons below would also hold if the option were ignored everywhere.
    ASSERT_NE(active.find("(with 2.0% pay raise)"), std::string::npos) << active;
    struct Case {
        std::vector<std::string> args;
        // The expected output, or null where the arguments must be refused.
        const std::string* out;
    };
    // After "--" nothing is an option any more, so in "-- reserve --pay-raise" the last word is a
    // second plain argument and the command is refused, while "-- active" at the end is fine.
    for (const Case& c :
         {Case{{"chart", "--pay-raise", "active", "--grade", "O-3"}, &active},
          Case{{"chart", "--pay-raise", "--grade", "O-3", "active"}, &active},
          Case{{"chart", "--grade=O-3", "--pay-raise", "--", "active"}, &active},
          Case{{"chart", "--pay-raise", "reserve"}, &reserve}, Case{{"chart", "--", "reserve", "--pay-raise"}, nullptr},
          Case{{"chart", "--pay-raise"}, nullptr}, Case{{"chart", "active", "reserve"}, nullptr},
          Case{{"chart", "--pay-raise", "weekly"}, nullptr}}) {
        const CliRun r = Spawn(c.args, dir);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        if (c.out) {
            EXPECT_EQ(r.status, 0) << shown << r.err;
            EXPECT_EQ(r.out, *c.out) << shown;
        } else {
            EXPECT_EQ(r.status, 2) << shown;
            EXPECT_EQ(r.out, "") << shown;
            // The refusal must be the first thing on standard error.
            EXPECT_EQ(r.err.rfind("quendril-cli: ", 0), 0u) << shown << r.err;
        }
    }
}

// --option=VALUE is --option VALUE; "--" ends the options.
TEST_F(CliTest, OptionsWithTheirValueAfterAnEqualsSign)
{
    const CliRun spaced = Spawn({"show", "--json", "--grade", "O-3", "--set", "ExemptionsIndex=4"}, dir);
    // Stops here if the reference run failed, since two failed runs with empty output would
    // compare equal.
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    EXPECT_EQ(Spawn({"show", "--json", "--grade=O-3", "--set=ExemptionsIndex=4"}, dir).out, spaced.out);
    const CliRun sweep = Spawn({"sweep", "--grade", "O-1,O-2", "--columns", "lbl_BasicPay"}, dir);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(Spawn({"sweep", "--grade=O-1,O-2", "--columns=lbl_BasicPay"}, dir).out, sweep.out);
    // Also shows that a list and a range of the same values, 18,19 and 18..19, expand to the same
    // sweep.
    EXPECT_EQ(Spawn({"sweep", "--columns=lbl_BasicPay", "--", "PayGradeIndex=18,19"}, dir).out,
              Spawn({"sweep", "--columns", "lbl_BasicPay", "PayGradeIndex=18..19"}, dir).out);
    const CliRun chart = Spawn({"chart", "--", "active"}, dir);
    EXPECT_EQ(chart.status, 0);
    EXPECT_EQ(chart.out, Spawn({"chart", "active"}, dir).out);
}

// --pdf - writes the PDF to standard output, and nothing else there; no file named "-".
TEST_F(CliTest, PdfToStandardOutput)
{
    // One command uses the spaced form of the option and the other the form with an equals sign;
    // both must take "-" as the stream.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "--date", "1996-03-05", "--pdf", "-"},
          std::vector<std::string>{"chart", "reserve", "--pdf=-"}}) {
        CliRun r = Spawn(args, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind("%PDF-", 0), 0u) << args[0];
        EXPECT_NE(r.out.find("%%EOF"), std::string::npos) << args[0];
        EXPECT_FALSE(fs::exists(dir / "-"));
    }
}

// --pdf prints only the program's own messages, whatever session it runs in: without
// XDG_RUNTIME_DIR (su -, cron) or with a runtime folder others may read, Qt's own warnings
// about it stay out of the error stream.
TEST_F(CliTest, PdfPrintsNoToolkitMessages)
{
    const char* kept = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, as the setenv and unsetenv calls below may invalidate the pointer getenv
    // gave. Afterwards kept only tells whether the variable was set.
    const std::string before = kept ? kept : "";
    fs::create_directory(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // The empty string stands for the variable not being set at all.
    for (const std::string& runtime : {std::string(), (dir / "runtime").string()}) {
        // Changed in the test's own environment, which Spawn hands on to the program.
        if (runtime.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"report", "--date", "1996-03-05", "--pdf", "r.pdf"},
              std::vector<std::string>{"chart", "reserve", "--pdf", "c.pdf"}}) {
            CliRun r = Spawn(args, dir);
            EXPECT_EQ(r.status, 0) << args[0] << " " << runtime;
            // Nothing at all may appear on standard error, so a single warning from a library
            // fails the test.
            EXPECT_EQ(r.err, "") << args[0] << " XDG_RUNTIME_DIR '" << runtime << "'";
            EXPECT_TRUE(fs::exists(dir / args.back())) << args[0];
        }
    }
    // Put back for the tests that run later in this process, including the case where it was not
    // set.
    if (kept)
        ::setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// Output that cannot be written fails every command, with one line naming why.
class CliOutputTest : public CliTest,
                      public ::testing::WithParamInterface<std::tuple<std::vector<std::string>, Stdout>> {};

TEST_P(CliOutputTest, OutputThatCannotBeWrittenFails)
{
    const auto& [args, to] = GetParam();
    CliRun r = Spawn(args, dir, to);
    // Writing to a closed descriptor and to one opened for reading only fail with the same error,
    // EBADF, so the two share a text; the full device gives ENOSPC and the pipe without a reader
    // EPIPE.
    const char* reason = to == Stdout::DevFull                            ? "No space left on device"
                         : to == Stdout::Closed || to == Stdout::ReadOnly ? "Bad file descriptor"
                                                                          : "Broken pipe";
    // For the pipe this shows more than the code: Spawn leaves SIGPIPE at its default, so a
    // program that did not deal with it would die of the signal and give a negative status.
    EXPECT_EQ(r.status, 1);
    // The program's own lines (the PDF writer's libraries may add theirs).
    std::string own;
    // 13 is the length of "quendril-cli:". Since the lines kept are compared as a whole, a message
    // printed twice fails as well.
    for (size_t start = 0, end; (end = r.err.find('\n', start)) != std::string::npos; start = end + 1)
        if (r.err.compare(start, 13, "quendril-cli:") == 0) own += r.err.substr(start, end + 1 - start);
    EXPECT_EQ(own, std::string("quendril-cli: cannot write output: ") + reason + "\n") << r.err;
}

// Seven commands on four unwritable streams make 28 tests.
INSTANTIATE_TEST_SUITE_P(
    Streams, CliOutputTest,
    ::testing::Combine(::testing::Values(std::vector<std::string>{"show"}, std::vector<std::string>{"show", "--json"},
                                         std::vector<std::string>{"report", "--date", "1996-03-05"},
                                         std::vector<std::string>{"chart", "active"},
                                         std::vector<std::string>{"report", "--pdf", "-"},
                                         std::vector<std::string>{"chart", "reserve", "--pdf", "-"},
                                         std::vector<std::string>{"--help"}),
                       ::testing::Values(Stdout::DevFull, Stdout::Closed, Stdout::ReaderGone, Stdout::ReadOnly)),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names and needs each to
        // be unique. {"show", "--json"} on DevFull becomes showjson_DevFull.
        std::string name;
        for (const auto& a : std::get<0>(info.param))
            for (char c : a)
                if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name + "_" + ::testing::PrintToString(std::get<1>(info.param));
    });

// A cost text of the file that is no number stops the window's recalculation with an error box;
// the command line fails on it, naming the line, and prints nothing. A bad cost of a coverage
// not chosen is never read.
struct BadCost {
    const char* name;
    // Which cost text to spoil, as a pointer to member, so one test body serves all the costs.
    std::string UserData::*field;
    // The two coverages decide which costs the calculation reads, and so whether the spoiled one
    // matters.
    int sgliCoverage;
    int ddpCoverage;
    const char* text;
    int line; // 0: not read, the run succeeds
};

void PrintTo(const BadCost& c, std::ostream* os) { *os << c.name; }

class CliBadCostTest : public CliTest, public ::testing::WithParamInterface<BadCost> {};

TEST_P(CliBadCostTest, ABadCostTextIsAnErrorOfTheFile)
{
    const BadCost& c = GetParam();
    UserData d = DefaultUserData();
    d.SGLICoverage = c.sgliCoverage;
    d.DDPCoverage = c.ddpCoverage;
    // Only this one text is bad; everything else keeps its default, so the message can only be
    // about this line.
    d.*c.field = c.text;
    ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "--json"}, std::vector<std::string>{"report", "--date", "1996-03-05"}}) {
        CliRun r = Spawn(args, dir);
        // The bad text belongs to a coverage not chosen: the run must succeed without so much as a
        // warning.
        if (c.line == 0) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_NE(r.out, "");
            continue;
        }
        // Status 2, as for a file that cannot be read.
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err, "quendril-cli: User.dat: line " + std::to_string(c.line) + ": '" + c.text +
                             "' is not a valid floating point value\n");
        EXPECT_EQ(r.out, "");
    }
}

// Coverage 2 reads SGLICost100 and 4 reads SGLICost200, so a bad SGLICost50 goes unnoticed with 2.
// An empty text counts as bad too, as DdpSingleEmpty shows.
INSTANTIATE_TEST_SUITE_P(Costs, CliBadCostTest,
                         ::testing::Values(BadCost{"Sgli100", &UserData::SGLICost100, 2, 1, "9,00", 55},
                                           BadCost{"Sgli200", &UserData::SGLICost200, 4, 3, "x", 57},
                                           BadCost{"DdpSingleEmpty", &UserData::DDPSingleCost, 5, 1, "", 34},
                                           BadCost{"DdpFamily", &UserData::DDPFamilyCost, 5, 2, "abc", 35},
                                           BadCost{"SgliNotChosen", &UserData::SGLICost50, 2, 1, "x", 0},
                                           BadCost{"DdpNoCoverage", &UserData::DDPSingleCost, 2, 3, "abc", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --pdf never destroys what is at the path: a write that fails (here on a file size limit,
// as on a full disk) leaves an existing file as it was, and a path that is no regular file
// is refused before anything is printed or opened.
TEST_F(CliTest, PdfNeverDestroysWhatIsAtThePath)
{
    auto content = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Sorted because a directory is listed in no particular order and two listings are compared.
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The shell turns the quotes into an empty argument, which is refused as a wrong argument,
    // status 2.
    EXPECT_EQ(Cli("report --pdf ''", dir).status, 2);

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the program starts.
    std::ofstream(dir / "r.pdf") << "the old printout";
    const auto before = entries();
    // Going over the file size limit normally kills a process with SIGXFSZ. Ignoring it is
    // inherited by the program, so the write fails with an error instead and the program's own
    // handling of it is tested.
    EXPECT_EQ(Cli("report --pdf r.pdf", dir, "trap '' XFSZ; ulimit -f 4; ").status, 1);
    EXPECT_EQ(content("r.pdf"), "the old printout");
    EXPECT_EQ(entries(), before); // no temporary file left
    // The same path without the limit is replaced, so the refusal above came from the failed write
    // and not from the file being there.
    EXPECT_EQ(Cli("chart reserve --pdf r.pdf", dir).status, 0);
    EXPECT_EQ(content("r.pdf").substr(0, 5), "%PDF-");

    // Opening a pipe for writing waits until somebody reads it, so a program that opened it first
    // would hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe.pdf").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.pdf");
    fs::create_symlink("/dev/full", dir / "full.pdf");
    std::vector<std::string> refused = {"pipe.pdf", "folder.pdf", "full.pdf"};
    // A copy of the device itself where the system allows making one.
    if (::mknod((dir / "full-copy.pdf").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        refused.push_back("full-copy.pdf");
    for (const std::string& name : refused) {
        // symlink_status does not follow links: full.pdf must still be a link afterwards, not a
        // new file put in its place.
        const fs::file_type type = fs::symlink_status(dir / name).type();
        CliRun r = Cli("report --pdf " + name, dir);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(fs::symlink_status(dir / name).type(), type) << name;
    }
    // status follows the path to the device itself, which must have survived the run through the
    // link.
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
}

// --pdf stopped half-way by a signal, sent to quendril-cli, to its PDF writer or to both (Ctrl-C
// in a terminal): no hidden temporary file is left beside the target, which is as it was. The
// run is frozen (SIGSTOP) the moment the temporary file appears, so the signal always lands
// while the pages are being written.
struct PdfSignal {
    const char* name;
    int signal;
    // Who gets the signal; with both set it goes to the whole process group, as a terminal sends
    // it.
    bool toCli, toWriter;
    friend void PrintTo(const PdfSignal& c, std::ostream* os) { *os << c.name; }
};

class CliPdfSignalTest : public CliTest, public ::testing::WithParamInterface<PdfSignal> {};

TEST_P(CliPdfSignalTest, LeavesNoTemporaryFile)
{
    const PdfSignal& c = GetParam();
    std::ofstream(dir / "r.pdf") << "the old printout";
    // Watching starts before the program does, so the file's creation cannot be missed however
    // fast it comes.
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    // Beside the folder and not in it, so that the final listing holds only what the program left.
    // TearDown does not reach it; the test removes it itself.
    const fs::path err = dir.string() + ".err";
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Lets the test signal the program and its writer together through the negative process id
    // without hitting itself.
    posix_spawnattr_setpgroup(&attr, 0); // its own group, as a terminal's job
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored in a started program, as SIGHUP does under nohup, and then
    // the signal sent below would do nothing.
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the group and the signal set stored in attr have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> args = {QUENDRIL_CLI, "report", "--pdf", "r.pdf"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t cli = 0;
    ASSERT_EQ(posix_spawn(&cli, argv[0], &fa, &attr, argv.data(), ::environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);

    std::string temporary;
    // Aligned because the bytes are read in place as inotify_event structures.
    alignas(inotify_event) char buf[4096];
    while (temporary.empty()) {
        pollfd p{watch, POLLIN, 0};
        // Waits at most 20 seconds; poll gives 0 when the time is up, so a missing file fails the
        // test instead of hanging it.
        ASSERT_EQ(::poll(&p, 1, 20000), 1) << "no temporary file appeared";
        const ssize_t n = ::read(watch, buf, sizeof buf);
        ASSERT_GT(n, 0);
        // Events vary in size: a fixed head followed by len bytes of name, padded with NULs. One
        // read may bring several.
        for (char* e = buf; e < buf + n; e += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(e)->len) {
            const std::string name = reinterpret_cast<inotify_event*>(e)->name;
            if (name.starts_with(".r.pdf.") && name.ends_with(".tmp")) temporary = name;
        }
    }
    // SIGSTOP cannot be caught or ignored, so both processes halt wherever they are.
    ASSERT_EQ(::kill(-cli, SIGSTOP), 0);
    ::close(watch);
    // Linux lists the process ids of a thread's children here; the first is taken as the writer.
    // With the group frozen the list holds still.
    std::ifstream children("/proc/" + std::to_string(cli) + "/task/" + std::to_string(cli) + "/children");
    pid_t writer = 0;
    children >> writer;
    // Must stop the test at 0, since kill with process id 0 would signal the test's own process
    // group.
    ASSERT_GT(writer, 0);
    ASSERT_TRUE(fs::exists(dir / temporary)); // frozen while it writes

    // A signal sent to a stopped process stays pending and acts once SIGCONT lets it run, so it
    // arrives before the pages are finished.
    if (c.toCli && c.toWriter)
        ::kill(-cli, c.signal);
    else
        ::kill(c.toCli ? cli : writer, c.signal);
    ::kill(-cli, SIGCONT);
    int status = 0;
    // Without WUNTRACED waitpid reports only the end of the process, not its being stopped; a wait
    // interrupted by a signal is simply repeated.
    while (::waitpid(cli, &status, 0) < 0 && errno == EINTR) {}
    if (c.toCli) {
        // The program must clean up and still end by the signal itself, so that whoever started it
        // sees the real cause and not an ordinary exit code.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
        // Only the writer was hit: the program lives on, reports it and exits with 1. "Terminated"
        // is the system's text for SIGTERM, the signal of the one row that comes here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(ReadAll(err).find("quendril-cli: the PDF writer was stopped (Terminated); r.pdf was not written\n"),
                  std::string::npos)
            << ReadAll(err);
    }
    fs::remove(err);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Needs no sorting, as exactly one name may be left.
    EXPECT_EQ(names, std::vector<std::string>{"r.pdf"});
    EXPECT_EQ(ReadAll(dir / "r.pdf"), "the old printout");
}

INSTANTIATE_TEST_SUITE_P(Signals, CliPdfSignalTest,
                         ::testing::Values(PdfSignal{"TermToTheCli", SIGTERM, true, false},
                                           PdfSignal{"CtrlCToBoth", SIGINT, true, true},
                                           PdfSignal{"HangUpToBoth", SIGHUP, true, true},
                                           PdfSignal{"TermToTheWriter", SIGTERM, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
