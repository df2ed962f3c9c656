// quendril-cli as a whole process, as a script or a shell would run it: wall time per run (spawn
// to exit, mean over the runs).
// - `show --json`, with the largest resident set size of the runs from wait4's rusage. Targets:
//   under 20 ms and under 10 MB.
// - `show --json` and a bare C++ process in turn in one run: the CLI's start-up against the least
//   a process costs, `int main() {}` (dynamically linked, as built) and a static program that
//   prints the same bytes. Target: within 1.5 times the static program, under 5 MB.
// - The entries without a file: the 420 states of the grade-by-years table of Active Duty in one
//   sweep (target: under 100 ms), and `show --json` with entries against the same command without
//   them (target: as fast).
// - Sweeps of 1,000, 10,000 and 100,000 states as CSV and as JSON lines, read through a pipe as a
//   script reads them: the whole run, the time to the first row, and the peak resident set.
//   Targets: 100,000 states within 1 s as CSV and 2 s as JSON lines, under 20 MB, the peak the
//   same for every size.
//
//   bench_cli [--runs=N] [--cli=PATH] [--bare=PATH] [--bare-show=PATH] [benchmark flags]
//
// Linux counts the resident set of the spawning process into a spawned child's peak, so no
// figure can be below the runner's own peak: runner_MB says where that floor lies.
#include "userdata/userdata.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string gCli = QUENDRIL_CLI;
std::string gBare = QUENDRIL_BARE_PROCESS;
std::string gBareShow = QUENDRIL_BARE_SHOW;
int gRuns = 100;

struct Run {
    bool ok = false;
    double seconds = 0;
    long maxRssKb = 0; // ru_maxrss is in kilobytes on Linux
};

// Runs the CLI once in directory `dir` with stdout on `out` (a file, /dev/null by default) and
// stderr on /dev/null.
Run RunOnce(const fs::path& dir, const std::vector<std::string>& args = {"show", "--json"},
            const fs::path& out = "/dev/null", const std::string& program = gCli)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> a = {program};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : a) argv.push_back(arg.data());
    argv.push_back(nullptr);

    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return r;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    auto t1 = std::chrono::steady_clock::now();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.seconds = std::chrono::duration<double>(t1 - t0).count();
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

// The output of one run, to check that the runs measure a working `show --json`.
std::string OutputOf(const fs::path& dir)
{
    std::string cmd = "cd '" + dir.string() + "' && '" + gCli + "' show --json 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    return out;
}

std::string OutputOfFile(const fs::path& file)
{
    std::string out;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
        std::fclose(f);
    }
    return out;
}

long RunnerPeakKb()
{
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    return self.ru_maxrss;
}

void BM_CliShowJson(benchmark::State& state, fs::path dir)
{
    const std::string out = OutputOf(dir);
    if (out.find("\"page\":0,") == std::string::npos ||
        out.find("\"lbl_BasicPay\":\"$1959.60\"") == std::string::npos) {
        state.SkipWithError("quendril-cli show --json does not print the start-up captions");
        return;
    }
    long maxKb = 0;
    double rssSum = 0;
    for (auto _ : state) {
        Run r = RunOnce(dir);
        if (!r.ok) {
            state.SkipWithError("quendril-cli failed");
            break;
        }
        state.SetIterationTime(r.seconds);
        maxKb = std::max(maxKb, r.maxRssKb);
        rssSum += static_cast<double>(r.maxRssKb);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["max_rss_MB"] = static_cast<double>(maxKb) / 1024.0;
    state.counters["mean_rss_MB"] = rssSum / n / 1024.0;
    state.counters["runner_MB"] = static_cast<double>(RunnerPeakKb()) / 1024.0;
}

size_t LinesOf(const fs::path& file)
{
    size_t n = 0;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
        std::fclose(f);
    }
    return n;
}

// A command with entries or a sweep: checked once for the lines it prints, then timed.
void BM_CliEntries(benchmark::State& state, fs::path dir, std::vector<std::string> args, size_t lines)
{
    const fs::path out = dir / "out.txt";
    if (!RunOnce(dir, args, out).ok || LinesOf(out) != lines) {
        state.SkipWithError("quendril-cli did not print the expected lines");
        return;
    }
    for (auto _ : state) {
        Run r = RunOnce(dir, args, out);
        if (!r.ok) {
            state.SkipWithError("quendril-cli failed");
            break;
        }
        state.SetIterationTime(r.seconds);
    }
}

// `show --json` and a bare process spawned in turn, so both see the same machine load; the
// iteration time is the CLI's, the counters give both means and their ratio. A bare program that
// prints must print the very bytes the command prints.
void BM_ShowJsonBesideBareProcess(benchmark::State& state, fs::path dir, const std::string* bareProgram, bool prints)
{
    if (prints) {
        const fs::path cliOut = dir / "cli.json", bareOut = dir / "bare.json";
        const bool same = RunOnce(dir, {"show", "--json"}, cliOut).ok && RunOnce(dir, {}, bareOut, *bareProgram).ok &&
                          OutputOfFile(cliOut) == OutputOfFile(bareOut);
        fs::remove(cliOut);
        fs::remove(bareOut);
        if (!same) {
            state.SkipWithError("the bare program does not print what show --json prints (rebuild bench_bare_show)");
            return;
        }
        state.counters["bytes"] = static_cast<double>(OutputOf(dir).size());
    }
    double cli = 0, bare = 0;
    long cliKb = 0, bareKb = 0;
    for (auto _ : state) {
        Run b = RunOnce(dir, {}, "/dev/null", *bareProgram);
        Run r = RunOnce(dir);
        if (!r.ok || !b.ok) {
            state.SkipWithError("quendril-cli or the bare process failed");
            break;
        }
        state.SetIterationTime(r.seconds);
        cli += r.seconds;
        bare += b.seconds;
        cliKb = std::max(cliKb, r.maxRssKb);
        bareKb = std::max(bareKb, b.maxRssKb);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cli_ms"] = cli / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["ratio"] = bare > 0 ? cli / bare : 0;
    state.counters["max_rss_MB"] = static_cast<double>(cliKb) / 1024.0;
    state.counters["bare_rss_MB"] = static_cast<double>(bareKb) / 1024.0;
    state.counters["runner_MB"] = static_cast<double>(RunnerPeakKb()) / 1024.0;
}

// One sweep read through a pipe: when its first bytes arrive and how many lines it printed.
struct PipedRun {
    Run run;
    double firstRowSeconds = 0;
    size_t lines = 0;
};

PipedRun RunThroughPipe(const fs::path& dir, const std::vector<std::string>& args)
{
    PipedRun p;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return p;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> a = {gCli};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : a) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, gCli.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return p;
    }
    std::vector<char> buf(1 << 16);
    bool first = true;
    for (ssize_t n; (n = ::read(fds[0], buf.data(), buf.size())) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (first) {
            p.firstRowSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            first = false;
        }
        p.lines += static_cast<size_t>(std::count(buf.data(), buf.data() + n, '\n'));
    }
    ::close(fds[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return p;
    p.run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    p.run.maxRssKb = usage.ru_maxrss;
    return p;
}

// A sweep of `states` states (lines: the rows it prints); counters per state and the peak.
void BM_Sweep(benchmark::State& state, fs::path dir, std::vector<std::string> args, size_t states, size_t lines)
{
    double first = 0, total = 0;
    long maxKb = 0;
    for (auto _ : state) {
        PipedRun p = RunThroughPipe(dir, args);
        if (!p.run.ok || p.lines != lines) {
            state.SkipWithError("quendril-cli did not print the rows of the sweep");
            break;
        }
        state.SetIterationTime(p.run.seconds);
        total += p.run.seconds;
        first += p.firstRowSeconds;
        maxKb = std::max(maxKb, p.run.maxRssKb);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_state"] = total / n / static_cast<double>(states) * 1e6;
    state.counters["first_row_ms"] = first / n * 1e3;
    state.counters["max_rss_MB"] = static_cast<double>(maxKb) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            gRuns = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--cli=", 6) == 0)
            gCli = argv[i] + 6;
        else if (std::strncmp(argv[i], "--bare=", 7) == 0)
            gBare = argv[i] + 7;
        else if (std::strncmp(argv[i], "--bare-show=", 12) == 0)
            gBareShow = argv[i] + 12;
        else
            rest.push_back(argv[i]);
    }
    for (const std::string& program : {gCli, gBare, gBareShow}) {
        if (access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr,
                         "bench_cli: %s is not an executable (pass --cli=PATH, --bare=PATH, --bare-show=PATH)\n",
                         program.c_str());
            return 1;
        }
    }

    // Two working directories: a new user's (no User.dat, the defaults) and one with the
    // user data file of the defaults, which the command reads.
    std::string templ = (fs::temp_directory_path() / "quendril-bench-cli-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
        std::perror("bench_cli: mkdtemp");
        return 1;
    }
    const fs::path root = templ;
    fs::create_directory(root / "new-user");
    fs::create_directory(root / "user-data");
    if (!quendril::FileWrite(root / "user-data" / quendril::kUserDataFileName, quendril::DefaultUserData()).ok) {
        std::fprintf(stderr, "bench_cli: cannot write User.dat under %s\n", root.c_str());
        return 1;
    }

    benchmark::RegisterBenchmark("BM_CliShowJson/new_user", BM_CliShowJson, root / "new-user")
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CliShowJson/user_data_file", BM_CliShowJson, root / "user-data")
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // The entries without a file, in a new user's directory.
    const fs::path newUser = root / "new-user";
    const std::vector<std::string> table = {"sweep",   "--grade",   "all",
                                            "--years", "all",       "--page",
                                            "active",  "--columns", "cbx_PayGrade,cbx_Years,lbl_BasicPay",
                                            "--csv"};
    const std::vector<std::string> tableJson = {"sweep", "--grade", "all",    "--years",
                                                "all",   "--page",  "active", "--json"};
    const std::vector<std::string> plain = {"show", "--json"};
    const std::vector<std::string> withSets = {
        "show",    "--json", "--set",     "PayGradeIndex=20", "--set", "ActiveDutyYearsIndex=5",
        "--grade", "O-3",    "--marital", "married"};
    for (const auto& [name, args, lines] :
         {std::tuple{"BM_SweepGradeByYears/csv_420_states", table, size_t{421}},
          std::tuple{"BM_SweepGradeByYears/json_420_states", tableJson, size_t{420}},
          std::tuple{"BM_ShowJson/plain", plain, size_t{1}}, std::tuple{"BM_ShowJson/with_sets", withSets, size_t{1}}})
        benchmark::RegisterBenchmark(name, BM_CliEntries, newUser, args, lines)
            ->Iterations(std::max(1, gRuns / 2))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("BM_ShowJsonBesideBareProcess/int_main", BM_ShowJsonBesideBareProcess,
                                 root / "new-user", &gBare, false)
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowJsonBesideBareProcess/static_same_bytes", BM_ShowJsonBesideBareProcess,
                                 root / "new-user", &gBareShow, true)
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // Ten exemption counts by 100, 1,000 or 10,000 base amounts (the grid), and as many values of
    // one VHA rate (one axis): every state is computed whole, by one worker and by eight.
    for (const size_t states : {size_t{1000}, size_t{10000}, size_t{100000}}) {
        const std::string amounts = "SBPBaseAmount=1.." + std::to_string(states / 10);
        const std::string rates = "VHARates[0][1]=1.." + std::to_string(states);
        for (const bool oneAxis : {false, true})
            for (const bool json : {false, true})
                for (const char* jobs : {"1", "8"}) {
                    std::vector<std::string> args = {"sweep"};
                    if (oneAxis)
                        args.push_back(rates);
                    else
                        args.insert(args.end(), {"ExemptionsIndex=0..9", amounts});
                    args.insert(args.end(), {json ? "--json" : "--csv", "--jobs", jobs});
                    const std::string name = std::string(oneAxis ? "BM_SweepOneAxis/" : "BM_Sweep/") +
                                             (json ? "json" : "csv") + "_" + std::to_string(states) + "_states/jobs_" +
                                             jobs;
                    benchmark::RegisterBenchmark(name.c_str(), BM_Sweep, newUser, args, states, states + (json ? 0 : 1))
                        ->Iterations(states >= 100000  ? 2
                                     : states >= 10000 ? 3
                                                       : 10)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
                }
    }

    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
