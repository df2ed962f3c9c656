// quendril-cli: computes what the calculator's window shows, with the same engine and the same
// start-up, and prints it.
#include "app/session.h"
#include "app/shown_state.h"
#include "cli/commands.h"
#include "cli/entries.h"
#include "cli/pdf_target.h"
#include "cli/run_state.h"
#include "cli/usage.h"
#include "userdata/userdata.h"

#include "engine/numeric.h"
#include "files/replace_file.h"
#include "report/form_snapshot.h"
#include "report/pay_chart.h"
#include "report/pay_report.h"
#include "report/report_date.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace quendril;

namespace {

struct Options {
    std::string command;
    std::string chart;
    std::string userData = kUserDataFileName;
    bool userDataNamed = false; // --user-data given: the file must be there
    std::string date;
    std::string pdf;
    bool json = false;
    StartUpChoices choices;
    std::vector<cli::Entry> entries; // --set and the friendly forms, in order
};

int Usage(const std::string& problem, std::string_view command = "")
{
    if (!problem.empty()) std::cerr << "quendril-cli: " << cli::OneLine(problem) << "\n";
    std::cerr << cli::CommandUsage(command);
    return 2;
}

// Parses the arguments after the program's name (as Normalized gives them); returns false (and
// a problem text) on anything it does not know.
bool Parse(const std::vector<std::string>& a, Options& o, std::string& problem)
{
    o.command = a[0];
    bool operands = false; // after "--"
    for (size_t i = 1; i < a.size(); ++i) {
        const std::string& s = a[i];
        if (!operands && s == "--") {
            operands = true;
            continue;
        }
        // The chart's name anywhere among the options, or after "--" (chart -- active).
        if (operands || !s.starts_with("-")) {
            if (o.command == "chart" && o.chart.empty() && (s == "active" || s == "reserve")) {
                o.chart = s;
                continue;
            }
            problem = o.command == "chart" && o.chart.empty() ? "chart needs 'active' or 'reserve', not '" + s + "'"
                                                              : "unexpected argument '" + s + "' for " + o.command;
            return false;
        }
        auto value = [&](std::string& target) {
            if (i + 1 >= a.size()) {
                problem = s + " needs a value";
                return false;
            }
            target = a[++i];
            return true;
        };
        bool show = o.command == "show", report = o.command == "report";
        if (s == "--user-data") {
            if (!value(o.userData)) return false;
            o.userDataNamed = true;
        } else if (s == "--json" && show) {
            o.json = true;
        } else if (s == "--net" && show) {
            o.choices.net = true;
        } else if (s == "--inflation" && (show || report)) {
            o.choices.inflation = true;
        } else if (s == "--pay-raise") {
            o.choices.payRaise = true;
        } else if (s == "--date" && report) {
            if (!value(o.date)) return false;
        } else if (s == "--pdf" && !show) {
#ifdef __EMSCRIPTEN__
            // The PDF writer needs Qt's fonts and painting, which this build has not.
            problem = "--pdf is not available under node (the PDF writer needs Qt); the native quendril-cli writes it";
            return false;
#endif
            if (!value(o.pdf)) return false;
            if (o.pdf.empty()) {
                problem = "--pdf needs a file name";
                return false;
            }
        } else if (int taken = cli::TakeEntry(a, i, o.entries, problem)) {
            if (taken < 0) return false;
        } else {
            problem = cli::UnknownOption(s, o.command);
            return false;
        }
    }
    if (o.command == "chart" && o.chart.empty()) {
        problem = "chart needs 'active' or 'reserve'";
        return false;
    }
    return true;
}

int Show(MainForm& form, const Options& o)
{
    if (o.json) {
        std::printf("%s\n", cli::ShownJson().Line(form).c_str());
        return 0;
    }
    static const char* kPages[] = {"Active Duty",       "IDT", "ADT", "Regular Retirement", "Early Retirement",
                                   "Reserve Retirement"};
    const FormState& f = form.controls;
    auto line = [&](const char* caption, ControlId name) {
        if (!f[name].visible) return;
        std::printf("  %-22s %12s\n", caption, f[name].text.c_str());
    };
    std::printf("Quendril - %s pay\n", kPages[PageIndexOf(form.Page())]);
    std::printf("  Pay grade %s, %s %s, %s %s, %s exemptions\n", f[ctl::cbx_PayGrade].itemText().c_str(),
                f[ctl::lbl_Years].text.c_str(), f[ctl::cbx_Years].itemText().c_str(), f[ctl::lbl_Months].text.c_str(),
                f[ctl::cbx_Months].itemText().c_str(), f[ctl::cbx_Exemptions].itemText().c_str());
    std::printf("Entitlements\n");
    line(f[ctl::lbl_BasicPayName].text.c_str(), ctl::lbl_BasicPay);
    line(f[ctl::lbl_BAQName].text.c_str(), ctl::lbl_BAQ);
    line("VHA", ctl::lbl_VHA);
    line("BAS", ctl::lbl_BAS);
    line("Additional pays", ctl::lbl_AddlPays);
    line("Allowances", ctl::lbl_AddlAllowances);
    line("Total Entitlements", ctl::lbl_TotalIncome);
    std::printf("Deductions\n");
    line("FITW Taxes", ctl::lbl_FITW);
    line("FICA Taxes", ctl::lbl_FICA);
    line("SGLI", ctl::lbl_SGLI);
    line("DDP", ctl::lbl_DDP);
    line("Allotments", ctl::lbl_AddlDeductions);
    line("Total Deductions", ctl::lbl_TotalDeductions);
    std::printf("%s\n", f[ctl::opt_Net].checked ? "Net" : "Gross");
    line(f[ctl::lbl_ofPays1].text.c_str(), ctl::pnl_ofPays1);
    line(f[ctl::lbl_ofPays2].text.c_str(), ctl::pnl_ofPays2);
    line(f[ctl::lbl_ofPays3].text.c_str(), ctl::pnl_ofPays3);
    return 0;
}

void PrintLines(const std::vector<std::string>& lines)
{
    for (const auto& l : lines) std::printf("%s\n", l.c_str());
}

// --pdf: the pages are written by quendril-pdf (beside this program, or in its libexec
// folder), which takes the lines on its standard input; only it needs the GUI libraries.
std::string PdfHelper(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv0;
    const std::filesystem::path dir = self.parent_path();
    for (const auto& candidate : {dir / "quendril-pdf", dir / "../libexec/quendril/quendril-pdf"})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    return {};
}

// While a PDF is written, a signal that would end this program is passed on to quendril-pdf, so
// that it stops and removes its temporary file; this program then removes its own (the folder
// of --pdf -) and ends by the same signal.
std::atomic<pid_t> gPdfWriter{0};
std::atomic<int> gEndingSignal{0};
// While the PDF of --pdf - is copied out (to a reader that may have stopped reading), a signal
// removes it and its folder and ends the program at once. Read by the signal handler.
std::atomic<bool> gCopyingOut{false};
char gCopiedFile[PATH_MAX], gCopiedFolder[PATH_MAX];

void PassOnToPdfWriter(int signal)
{
    gEndingSignal.store(signal);
    const pid_t writer = gPdfWriter.load();
    if (writer > 0) ::kill(writer, signal);
    if (gCopyingOut.load()) {
        ::unlink(gCopiedFile);
        ::rmdir(gCopiedFolder);
        struct sigaction sa {};
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        ::sigaction(signal, &sa, nullptr);
        ::raise(signal); // delivered as the handler returns
    }
}

class PassSignalsOn {
public:
    PassSignalsOn()
    {
        for (size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], nullptr, &previous_[i]);
            // An ignored hang-up or interrupt (nohup, a background job) stays ignored.
            if (kSignals[i] != SIGTERM && !(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_IGN)
                continue;
            struct sigaction sa {};
            sa.sa_handler = PassOnToPdfWriter;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESTART;
            ::sigaction(kSignals[i], &sa, nullptr);
        }
    }
    // The writer has started: a signal that came before it reaches it now.
    void writerIs(pid_t pid)
    {
        gPdfWriter.store(pid);
        if (int signal = gEndingSignal.load()) ::kill(pid, signal);
    }
    void writerEnded() { gPdfWriter.store(0); }
    // Everything is cleaned up: this program ends by the signal that stopped it, if one did.
    ~PassSignalsOn()
    {
        gPdfWriter.store(0);
        for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
        if (int signal = gEndingSignal.load()) {
            std::signal(signal, SIG_DFL);
            if (!std::ferror(stdout)) std::fflush(stdout);
            ::raise(signal);
        }
    }

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction previous_[3]{};
};

// The file at path (its links followed), if any: a rename put a new one there when it is
// another file afterwards.
std::optional<struct stat> FileAt(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st;
}

// Runs quendril-pdf with an argument vector (no shell) and writes the lines to it.
int WritePdfFile(const char* argv0, const char* kind, const std::string& path, bool reduceFont,
                 const std::vector<std::string>& lines, PassSignalsOn& passOn)
{
    std::string helper = PdfHelper(argv0);
    if (helper.empty()) {
        std::cerr << "quendril-cli: cannot find quendril-pdf to write " << cli::OneLine(path) << "\n";
        return 1;
    }
    int in[2];
    if (::pipe(in) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<std::string> args = {helper, kind, path};
    if (reduceFont) args.push_back("--reduce-font");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::optional<struct stat> before = FileAt(path);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    if (rc != 0) {
        ::close(in[1]);
        std::cerr << "quendril-cli: cannot start " << helper << ": " << std::strerror(rc) << "\n";
        return 1;
    }
    passOn.writerIs(pid);
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    const char* p = text.data();
    size_t left = text.size();
    std::signal(SIGPIPE, SIG_IGN);
    while (left > 0) {
        ssize_t n = ::write(in[1], p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(in[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    passOn.writerEnded();
    // Stopped by a signal of its own, it could say nothing: said here. Stopped after it had put
    // the complete file in place (only a complete file is renamed to the name), the PDF is there.
    if (WIFSIGNALED(status) && !gEndingSignal.load()) {
        const std::optional<struct stat> after = FileAt(path);
        const bool written = after && (!before || before->st_dev != after->st_dev || before->st_ino != after->st_ino);
        std::cerr << "quendril-cli: the PDF writer was stopped (" << strsignal(WTERMSIG(status)) << ")"
                  << (written ? " after it had written " : "; ") << cli::OneLine(path)
                  << (written ? "\n" : " was not written\n");
        return written ? 0 : 1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// A write to standard output that failed, with the system's reason at the time (a later call
// may leave another errno behind).
int gStdoutError = 0;

// The PDF for "--pdf -": written in a folder of its own under TMPDIR, then copied to stdout (the
// text lines are not printed then), and the folder removed.
int WritePdfToStdout(const char* argv0, const char* kind, bool reduceFont, const std::vector<std::string>& lines,
                     PassSignalsOn& passOn)
{
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "quendril-pdf-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data())) {
        std::cerr << "quendril-cli: cannot make a temporary folder for the PDF: " << std::strerror(errno) << "\n";
        return 1;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / "out.pdf";
    int status = WritePdfFile(argv0, kind, file.string(), reduceFont, lines, passOn);
    if (status == 0 && !gEndingSignal.load()) {
        if (file.string().size() < sizeof gCopiedFile) { // a longer name could not have been written
            std::strcpy(gCopiedFile, file.c_str());
            std::strcpy(gCopiedFolder, folder.c_str());
            gCopyingOut.store(true);
            if (int signal = gEndingSignal.load()) PassOnToPdfWriter(signal);
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        char buf[1 << 16];
        for (size_t n; in && (n = std::fread(buf, 1, sizeof buf, in)) > 0;) {
            errno = 0;
            if (std::fwrite(buf, 1, n, stdout) != n) {
                gStdoutError = errno ? errno : EIO;
                break;
            }
        }
        if (!in || std::ferror(in)) status = 1;
        if (in) std::fclose(in);
        gCopyingOut.store(false);
    }
    std::filesystem::remove_all(folder, ec);
    return status;
}

// Writes the PDF to path, or to standard output for "-".
int WritePdf(const char* argv0, const char* kind, const std::string& path, bool reduceFont,
             const std::vector<std::string>& lines)
{
    PassSignalsOn passOn; // from before the temporary folder is made to after it is removed
    return path == "-" ? WritePdfToStdout(argv0, kind, reduceFont, lines, passOn)
                       : WritePdfFile(argv0, kind, path, reduceFont, lines, passOn);
}

// A --pdf target that is refused before anything is composed, printed or opened for writing:
// the entries (status 2), a terminal for "-" (2: binary bytes are no text to show), a target
// that cannot or may not be replaced (1). 0 when none.
int PdfTargetRefused(const Options& o)
{
    if (o.pdf.empty()) return 0;
    if (o.pdf == "-") {
        if (!::isatty(STDOUT_FILENO)) return 0;
        std::cerr << "quendril-cli: the PDF is not written to a terminal; redirect standard output to a file "
                     "or a pipe, or name a file with --pdf FILE\n";
        return 2;
    }
    std::string reason;
    const cli::PdfTarget target = cli::CheckPdfTarget(o.pdf, o.userData, &reason);
    if (target == cli::PdfTarget::Writable) return 0;
    std::cerr << "quendril-cli: Cannot write the PDF file " << cli::OneLine(o.pdf) << ": " << cli::OneLine(reason)
              << "\n";
    return target == cli::PdfTarget::UserData ? 2 : 1;
}

int Report(MainForm& form, const Options& o, const char* argv0)
{
    if (int refused = PdfTargetRefused(o)) return refused;
    // Printing a report shows the gross amounts, as the window does when it prints.
    form.BeginPrinting(std::nullopt);
    // "Today" is the machine's, or the day --date fixes; written as the locale the environment
    // names for dates writes it, as the window does.
    report::Date today = report::SystemClock().Today();
    if (!o.date.empty()) {
        const std::optional<report::Date> fixed = report::ParseIsoDate(o.date);
        if (!fixed) return Usage("--date needs a date YYYY-MM-DD, not '" + o.date + "'", "report");
        today = *fixed;
    }
    std::vector<std::string> lines =
        report::ComposePayReport(report::SnapshotOf(form.controls, form.Page()), report::ShortDateText(today));
    form.EndPrinting();
    if (o.pdf != "-") PrintLines(lines);
    if (!o.pdf.empty()) return WritePdf(argv0, "report", o.pdf, form.controls[ctl::chk_ReduceFont].checked, lines);
    return 0;
}

int Chart(MainForm& form, const Options& o, const char* argv0)
{
    if (int refused = PdfTargetRefused(o)) return refused;
    const bool active = o.chart == "active";
    const auto kind = active ? ChartKind::ActiveDuty : ChartKind::ReserveDrill;
    form.BeginPrinting(kind);
    report::PayChart chart = report::ComposePayChart(kind, report::SnapshotOf(form.controls, form.Page()));
    form.EndPrinting();
    if (o.pdf != "-") {
        std::printf("%s\n", chart.title.c_str());
        PrintLines(chart.body);
        for (int i = 0; i < report::FooterEmptyLines; ++i) std::printf("\n");
        PrintLines(report::FooterLines());
    }
    if (!o.pdf.empty()) {
        std::vector<std::string> lines = {chart.title};
        lines.insert(lines.end(), chart.body.begin(), chart.body.end());
        return WritePdf(argv0, "chart", o.pdf, form.controls[ctl::chk_ReduceFont].checked, lines);
    }
    return 0;
}

// ---- Standard output: output that cannot be written is a failure --------------------------

bool gStdoutWasClosed = false;

// A stream number left closed by the caller would go to the next file this program opens (the
// user data file, the pipe to quendril-pdf), and the output with it; /dev/null holds it instead.
// A closed stdout is remembered: the output is lost, and the run fails.
void HoldStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY); // the lowest free number: fd
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
        if (fd == STDOUT_FILENO) gStdoutWasClosed = true;
    }
}

// Checks stdout after the last write and on close. A failure (a full disk, a closed pipe, a
// closed stream) is one line on stderr and status 1, unless the run had failed already.
int FinishOutput(int status)
{
    int err = 0;
    const int lastError = errno;
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fflush(stdout) != 0)
        err = errno ? errno : EIO;
    else if (failedBefore)
        err = gStdoutError ? gStdoutError : lastError ? lastError : EIO;
    errno = 0;
    if (std::fclose(stdout) != 0 && err == 0) err = errno ? errno : EIO;
    if (gStdoutWasClosed && status == 0) err = EBADF;
    if (err == 0) return status;
    std::fprintf(stderr, "quendril-cli: cannot write output: %s\n", std::strerror(err));
    return status == 0 ? 1 : status;
}

int Run(int argc, char** argv)
{
    const std::vector<std::string> a = cli::Normalized(std::vector<std::string>(argv + 1, argv + argc));
    if (a.empty()) return Usage("no command given");
    if (a.size() == 1 && (a[0] == "--help" || a[0] == "-h")) {
        std::fputs(cli::Help().c_str(), stdout);
        return 0;
    }
    if (a.size() == 1 && (a[0] == "--version" || a[0] == "-v")) {
        std::fputs("quendril-cli " QUENDRIL_VERSION "\n", stdout);
        return 0;
    }
    const auto& commands = cli::Commands();
    if (std::find(commands.begin(), commands.end(), a[0]) == commands.end()) {
        const std::string near = cli::NearestName(a[0], commands);
        return Usage((a[0].starts_with("-") ? "unknown option '" : "unknown command '") + a[0] + "'" +
                     (near.empty() ? "" : "; did you mean '" + near + "'?"));
    }
    // COMMAND --help (or -h) anywhere before "--": that command's help.
    for (size_t i = 1; i < a.size() && a[i] != "--"; ++i) {
        if (a[i] != "--help" && a[i] != "-h") continue;
        std::fputs(cli::CommandHelp(a[0]).c_str(), stdout);
        return 0;
    }
    if (a[0] == "explain") return cli::RunExplain(std::vector<std::string>(a.begin() + 1, a.end()));
    if (a[0] == "sweep" || a[0] == "fields") {
        const std::vector<std::string> rest(a.begin() + 1, a.end());
        return a[0] == "sweep" ? cli::RunSweep(rest) : cli::RunFields(rest);
    }
    Options o;
    std::string problem;
    if (!Parse(a, o, problem)) return Usage(problem, a[0]);

    UserData data;
    if (!cli::LoadRunData(o.userData, o.userDataNamed, data, problem)) {
        std::cerr << "quendril-cli: " << cli::OneLine(problem) << "\n";
        return 2;
    }
    std::vector<int> setLines;
    if (!cli::ApplyEntries(data, o.entries, problem, &setLines)) {
        std::cerr << "quendril-cli: " << cli::OneLine(problem) << "\n";
        return 2;
    }

    cli::StderrMessages messages;
    MainForm form(messages);
    StartUp(form, data);
    ApplyChoices(form, o.choices);
    if (!messages.errors.empty()) {
        // The window would show the error box over a half-computed state; nothing of it is printed.
        std::cerr << "quendril-cli: "
                  << cli::StoppedRecalculation(o.userData, data, messages.errors.front(), setLines, o.choices) << "\n";
        return 2;
    }

    try {
        if (o.command == "show") return Show(form, o);
        if (o.command == "report") return Report(form, o, argv[0]);
        return Chart(form, o, argv[0]);
    } catch (const std::exception& e) {
        std::cerr << "quendril-cli: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    HoldStandardStreams();
    // A reader that went away is a write error (EPIPE) to report, not a silent end by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // Output goes out in blocks (a sweep's rows as they are computed, a block at a time); a write
    // that fails leaves the stream's error set for the check at the end.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    return FinishOutput(Run(argc, argv));
}
