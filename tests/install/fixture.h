// Helpers of the install tests: temporary folders, files, running programs, and compressed
// files in both SZDD forms made with Debian's mscompress.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace fx {

// A fresh folder under the test's temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; } // no trailing "/"

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);   // the entry itself, a dangling link counts
mode_t ModeOf(const std::string& path); // permission bits
// The names in dir, sorted; empty when dir cannot be read.
std::vector<std::string> ListDir(const std::string& dir);

// A payload for compression tests: "empty", "text" (a short line), "mixed" (20000 bytes of
// repeats and noise, longer than the 4096-byte window) or "large" (over 1 MiB of those).
std::string Payload(const std::string& kind);

// Compresses dir/name with mscompress, which writes dir/name_ with no stored character.
// The original is removed. Returns the compressed path.
std::string MsCompress(const std::string& dir, const std::string& name);
// The 1995 COMPRESS -r form of dir/name: the last character of the name replaced by "_" and
// stored in byte 9 of the header. The original is removed. Returns the compressed path.
std::string CompressR(const std::string& dir, const std::string& name);

struct RunResult {
    int status = -1;       // exit code, or 128 + signal
    bool timedOut = false; // did not end in time, and was killed
    std::string out, err;
};

// The environment of this process without the given variables, plus extra ("NAME=value").
std::vector<std::string> Environment(const std::vector<std::string>& drop, const std::vector<std::string>& extra);

// Starts argv[0] with argv and env, stdout and stderr into files in scratch; fd5 (when >= 0)
// becomes the child's descriptor 5; cwd (when not empty) its current directory. The child
// gets no other descriptor of ours beyond 0, 1 and 2.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& scratch,
            int fd5 = -1, const std::string& cwd = "");
// Waits for a child of Start and collects its output.
RunResult Finish(pid_t pid, const std::string& scratch);
// The same, but kills the child when it has not ended within seconds (timedOut).
RunResult FinishWithin(pid_t pid, const std::string& scratch, int seconds);
inline RunResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& scratch)
{
    return Finish(Start(argv, env, scratch), scratch);
}

} // namespace fx
