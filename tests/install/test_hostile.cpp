// The install program against what another local user or a strange installation folder can
// do: swap the work directory under it, put a FIFO among the source files, and a quit request
// in the middle of a long copy. The swap and the quit come from the test seam, at exact
// moments of the run.
#include "installation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fx::Aborted;
using fx::Installation;
using fx::kInstalledFiles;

// --- another user swaps the work directory -----------------------------------------------

struct SwapCase {
    const char* label;
    mode_t tmpMode;    // of the temporary folder
    const char* point; // the moment of the swap
    const char* message;
    bool swapped; // whether the run gets as far as the moment of the swap
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.label; }

class Swap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Swap, NeverStartsTheOtherProgram)
{
    const SwapCase& c = GetParam();
    Installation in("disk", "temp", SEAM_INSTALL_PROGRAM);
    chmod(in.tmp.c_str(), c.tmpMode);
    const std::string theirs = in.root.path() + "/theirs", ran = in.root.path() + "/their_program_ran";
    mkdir(theirs.c_str(), 0777);
    chmod(theirs.c_str(), 0777);
    fx::WriteFile(theirs + "/INSTALDR.EXE", "#!/bin/sh\ntouch " + fx::ShellQuoted(ran) + "\n", 0755);
    fx::WriteFile(theirs + "/KEEP.ME", "theirs");
    const std::string moved = in.tmp + "/moved";

    fx::RunResult r =
        in.run({}, {"QINST_SEAM=swap:" + std::string(c.point), "QINST_SWAP_IN=" + theirs, "QINST_SWAP_AWAY=" + moved});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, Aborted(c.message));
    EXPECT_FALSE(fx::Exists(ran)) << "the other user's program ran";
    EXPECT_FALSE(in.installerRan());
    // Theirs is left as it was, wherever it is; ours is gone from where it was moved to.
    const std::string theirsNow = c.swapped ? in.workDir() : theirs;
    EXPECT_EQ(fx::ListDir(theirsNow), (std::vector<std::string>{"INSTALDR.EXE", "KEEP.ME"}));
    EXPECT_EQ(fx::ReadFile(theirsNow + "/KEEP.ME"), "theirs");
    EXPECT_EQ(fx::ListDir(in.tmp), c.swapped ? std::vector<std::string>{"~I~N~S~T.TMP"} : std::vector<std::string>{});
}

const char* const kCannotCreate = "Cannot create temporary directory !";
const char* const kUnableToLocate = "Unable to locate INSTALDR program !";

// Where everyone may rename the entries of the temporary folder, the work directory is not
// made at all. With the sticky bit only their owner may: no other user can swap ours, but
// root or a program of ours still can, and the installer proper is started by its path; the
// start then finds that the path no longer leads to the program installed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Swap,
    ::testing::Values(SwapCase{"temp_open_to_all", 0777, "workdir", kCannotCreate, false},
                      SwapCase{"sticky_temp_after_the_check", 01777, "workdir", kUnableToLocate, true},
                      SwapCase{"sticky_temp_while_copying", 01777, "copy", kUnableToLocate, true},
                      SwapCase{"sticky_temp_before_the_start", 01777, "start", kUnableToLocate, true}),
    [](const auto& info) { return std::string(info.param.label); });

// --- a FIFO among the source files --------------------------------------------------------

struct FifoCase {
    const char* label;
    const char* name;     // of the FIFO in the source folder
    const char* replaces; // the source file it takes the place of, or ""
};
void PrintTo(const FifoCase& c, std::ostream* os) { *os << c.label; }

class Fifo : public ::testing::TestWithParam<FifoCase> {};

TEST_P(Fifo, IsPassedOverWithoutWaiting)
{
    const FifoCase& c = GetParam();
    Installation in;
    std::vector<std::string> expected = kInstalledFiles;
    if (*c.replaces) {
        unlink((in.src + c.replaces).c_str());
        expected.erase(std::find(expected.begin(), expected.end(), c.replaces));
    }
    ASSERT_EQ(mkfifo((in.src + c.name).c_str(), 0644), 0);

    fx::RunResult r = in.run();
    ASSERT_FALSE(r.timedOut) << "install waited on the FIFO";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(in.recordedListing(), expected);
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, Fifo,
                         ::testing::Values(FifoCase{"named_like_a_fixed_file", "CTL3D.DLL", "CTL3D.DLL"},
                                           FifoCase{"named_like_a_support_file", "INSTAC.DLL", ""},
                                           FifoCase{"named_like_a_compressed_file", "INSTAC.DL_", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- a quit request in the middle of a long copy ------------------------------------------

class QuitWhileCopying : public ::testing::TestWithParam<bool> {};

TEST_P(QuitWhileCopying, StopsAtOnceShowsWindowsClosingAndCleansUp)
{
    const bool compressed = GetParam();
    Installation in("disk", "temp", SEAM_INSTALL_PROGRAM);
    fx::WriteFile(in.src + "CTL3D.DLL", fx::Payload("large"));
    if (compressed) fx::CompressR(in.src.substr(0, in.src.size() - 1), "CTL3D.DLL");
    const std::string count = in.root.path() + "/count";

    // At the third piece of the first file: well inside it.
    fx::RunResult r = in.run({}, {"QINST_SEAM=quit:copy:3", "QINST_COUNT=" + count});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, Aborted("Windows Closing !"));
    EXPECT_FALSE(in.installerRan());
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{});
    // Not a piece more than the one under way.
    ASSERT_TRUE(fx::Exists(count));
    EXPECT_LE(std::stoi(fx::ReadFile(count)), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, QuitWhileCopying, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "expanding" : "copying"); });

} // namespace
