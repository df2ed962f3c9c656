// A fixture folder for running the install program for real: a copy of the program, a fake
// installer proper (a program that records what it got, then runs a shell script of the
// test), the support files plain and compressed, and scripts. TMPDIR points at a folder of
// the test.
#pragma once

#include "fixture.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace fx {

// The files of the work directory after a complete installation, sorted.
extern const std::vector<std::string> kInstalledFiles;

// What the bootstrap writes to stderr for an abort with message.
std::string Aborted(const std::string& message);
std::string ShellQuoted(const std::string& s);
std::vector<std::string> Lines(const std::string& text);

class Installation {
public:
    explicit Installation(const std::string& srcName = "disk", const std::string& tmpName = "temp",
                          const std::string& program = INSTALL_PROGRAM);

    // The script the fake installer proper runs, with $rec (the record folder) and $d (the
    // folder its program file is in) set: records its current directory and the work
    // directory as it found it, then runs extra.
    void writeInstaller(const std::string& extra = "");

    std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const;
    pid_t start(const std::vector<std::string>& args, int fd5 = -1, const std::vector<std::string>& env = {}) const;
    // Runs the program to its end; one that has not ended after 30 seconds is killed.
    RunResult run(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {}) const;

    std::string workDir() const { return tmp + "/~I~N~S~T.TMP"; }
    bool installerRan() const;
    std::vector<std::string> recorded(const std::string& what) const;
    std::vector<std::string> recordedListing() const;

    TempFolder root;
    std::string src, tmp, rec, out;
    std::string tmpdirEnv; // TMPDIR for the program
    std::string cwd;       // its current directory; empty: ours
};

} // namespace fx
