// quendril-cli's entries without a file, as a whole process: the 420 states of the grade-by-years
// table of Active Duty in one sweep (target: under 100 ms), and `show --json` with entries against
// the same command without them (target: as fast).
//
//   bench_sweep [--runs=N] [--cli=PATH] [benchmark flags]
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The default path comes from a macro that the build must define as a string; --cli=PATH replaces
// it in main before a benchmark is registered.
std::string gCli = QUENDRIL_CLI;
int gRuns = 50;

// Runs the CLI once in dir with stdout on out (a file) and stderr on /dev/null; the wall time,
// or a negative one when it failed.
double RunOnce(const std::vector<std::string>& args, const fs::path& dir, const fs::path& out)
{
    // The child carries out these actions in the order they are added, so both files are opened
    // before the change of directory. The parent's own working directory stays as it is.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> a = {gCli};
    a.insert(a.end(), args.begin(), args.end());
    // posix_spawn wants a null-terminated array of mutable pointers. They point into the strings
    // of a, which must therefore not change or go away before the spawn.
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    // The clock runs from before the spawn until the child has been reaped, so process creation
    // and exit count as part of the cost.
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, gCli.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, and no child exists to wait for in that case.
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    auto t1 = std::chrono::steady_clock::now();
    // Death by a signal and a nonzero exit status both become -1, which callers detect with a test
    // for a negative time.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(t1 - t0).count();
}

// Counts newline characters, so a last line without one is not counted. A file that cannot be
// opened gives 0, which matches none of the expected counts in main.
size_t LinesOf(const fs::path& file)
{
    size_t n = 0;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
        std::fclose(f);
    }
    return n;
}

// The first run is untimed and proves that the command works and prints the expected number of
// lines. The timed runs check the exit status alone, which keeps the counting out of the loop.
void BM_Cli(benchmark::State& state, fs::path dir, std::vector<std::string> args, size_t lines)
{
    const fs::path out = dir / "out.txt";
    if (RunOnce(args, dir, out) < 0 || LinesOf(out) != lines) {
        state.SkipWithError("quendril-cli did not print the expected lines");
        return;
    }
    for (auto _ : state) {
        double s = RunOnce(args, dir, out);
        if (s < 0) {
            state.SkipWithError("quendril-cli failed");
            break;
        }
        // Hands over the child's wall time, because the benchmarks are registered with
        // UseManualTime.
        state.SetIterationTime(s);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Collects the program name and the arguments that are not this program's own, for the
    // benchmark library to parse.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // The numbers 7 and 6 are the lengths of the prefixes. Text that is not a number makes
        // atoi return 0, which is raised to 1 run.
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            gRuns = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--cli=", 6) == 0)
            gCli = argv[i] + 6;
        else
            rest.push_back(argv[i]);
    }
    if (access(gCli.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_sweep: %s is not an executable (pass --cli=PATH)\n", gCli.c_str());
        return 1;
    }
    // mkdtemp overwrites the X characters in place, so templ must be a writable string and holds
    // the real directory name afterwards.
    std::string templ = (fs::temp_directory_path() / "quendril-bench-sweep-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
        std::perror("bench_sweep: mkdtemp");
        return 1;
    }
    const fs::path dir = templ; // a new user's directory: no User.dat

    const std::vector<std::string> table = {"sweep",   "--grade",   "all",
                                            "--years", "all",       "--page",
                                            "active",  "--columns", "cbx_PayGrade,cbx_Years,lbl_BasicPay",
                                            "--csv"};
    // The CSV form is expected to print one line more than the 420 states, while the JSON form
    // below prints exactly 420. Iterations fixes the number of runs instead of letting the library
    // choose it.
    benchmark::RegisterBenchmark("BM_SweepGradeByYears/csv_420_states", BM_Cli, dir, table, 421)
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    std::vector<std::string> json = {"sweep", "--grade", "all", "--years", "all", "--page", "active", "--json"};
    benchmark::RegisterBenchmark("BM_SweepGradeByYears/json_420_states", BM_Cli, dir, json, 420)
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowJson/plain", BM_Cli, dir, std::vector<std::string>{"show", "--json"}, 1)
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // PayGradeIndex=20 and --grade O-3 both address the pay grade field, so this command also
    // covers a field that is entered twice.
    benchmark::RegisterBenchmark("BM_ShowJson/with_sets", BM_Cli, dir,
                                 std::vector<std::string>{"show", "--json", "--set", "PayGradeIndex=20", "--set",
                                                          "ActiveDutyYearsIndex=5", "--grade", "O-3", "--marital",
                                                          "married"},
                                 1)
        ->Iterations(gRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // Initialize removes the flags it knows and lowers n, so whatever remains after the program
    // name is reported as unrecognized.
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With an error code remove_all does not throw on a file system error, so a failed clean-up
    // leaves the exit status at 0.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
