// `quendril-cli show --json` as a whole process, as a script or a shell would run it: wall time
// per run (spawn to exit, mean over the runs) and the largest resident set size of the runs,
// from wait4's rusage. Targets: under 20 ms and under 10 MB.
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

// Runs the CLI once in directory `dir` with stdout and stderr on /dev/null.
Run RunOnce(const fs::path& dir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::string show = "show", json = "--json";
    char* argv[] = {gCli.data(), show.data(), json.data(), nullptr};

    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, gCli.c_str(), &actions, nullptr, argv, environ);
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

    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
