// quendril-cli as a whole process, as a script or a shell would run it: wall time per run (spawn
// to exit, mean over the runs).
// - `show --json`, with the largest resident set size of the runs from wait4's rusage. Targets:
//   under 20 ms and under 10 MB.
// - The entries without a file: the 420 states of the grade-by-years table of Active Duty in one
//   sweep (target: under 100 ms), and `show --json` with entries against the same command without
//   them (target: as fast).
//
//   bench_cli [--runs=N] [--cli=PATH] [benchmark flags]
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
int gRuns = 100;

struct Run {
    bool ok = false;
    double seconds = 0;
    long maxRssKb = 0; // ru_maxrss is in kilobytes on Linux
};

// Runs the CLI once in directory `dir` with stdout on `out` (a file, /dev/null by default) and
// stderr on /dev/null.
Run RunOnce(const fs::path& dir, const std::vector<std::string>& args = {"show", "--json"},
            const fs::path& out = "/dev/null")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> a = {gCli};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : a) argv.push_back(arg.data());
    argv.push_back(nullptr);

    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, gCli.c_str(), &actions, nullptr, argv.data(), environ);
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

long RunnerPeakKb()
{
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);
    return self.ru_maxrss;
}

void BM_CliShowJson(benchmark::State& state, fs::path dir)
{
    const std::string out = OutputOf(dir);
    if (out.rfind("{\"page\":0,\"text\":{", 0) != 0 || out.find("\"lbl_BasicPay\":\"$1959.60\"") == std::string::npos) {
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

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            gRuns = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--cli=", 6) == 0)
            gCli = argv[i] + 6;
        else
            rest.push_back(argv[i]);
    }
    if (access(gCli.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_cli: %s is not an executable (pass --cli=PATH)\n", gCli.c_str());
        return 1;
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

    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
