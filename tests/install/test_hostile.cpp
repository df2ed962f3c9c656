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

class Swap : public ::testing::TestWithParam<const char*> {};

TEST_P(Swap, NeverReachesTheOtherDirectory)
{
    Installation in("disk", "temp", SEAM_INSTALL_PROGRAM);
    // The temporary folder lets everyone rename its entries, as one without the sticky bit does.
    chmod(in.tmp.c_str(), 0777);
    const std::string theirs = in.root.path() + "/theirs", ran = in.root.path() + "/their_program_ran";
    mkdir(theirs.c_str(), 0777);
    chmod(theirs.c_str(), 0777);
    fx::WriteFile(theirs + "/INSTALDR.EXE", "#!/bin/sh\ntouch " + fx::ShellQuoted(ran) + "\n", 0755);
    fx::WriteFile(theirs + "/KEEP.ME", "theirs");
    const std::string moved = in.tmp + "/moved";

    fx::RunResult r = in.run(
        {}, {"QINST_SEAM=swap:" + std::string(GetParam()), "QINST_SWAP_IN=" + theirs, "QINST_SWAP_AWAY=" + moved});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fx::Exists(ran)) << "the other user's program ran";
    // Our installer proper ran from our directory, wherever it was by then, with everything
    // installed into it.
    ASSERT_TRUE(in.installerRan());
    EXPECT_EQ(in.recorded("exe"), std::vector<std::string>{moved + "/INSTALDR.EXE"});
    EXPECT_EQ(in.recorded("args"), (std::vector<std::string>{in.workDir() + "/INSTALDR.EXE", in.src + "SETUP.INF"}));
    EXPECT_EQ(in.recordedListing(), kInstalledFiles);
    // Theirs is left as it was; ours is gone from where it was moved to.
    EXPECT_EQ(fx::ListDir(in.workDir()), (std::vector<std::string>{"INSTALDR.EXE", "KEEP.ME"}));
    EXPECT_EQ(fx::ReadFile(in.workDir() + "/KEEP.ME"), "theirs");
    EXPECT_EQ(fx::ListDir(in.tmp), std::vector<std::string>{"~I~N~S~T.TMP"});
}

INSTANTIATE_TEST_SUITE_P(Moments, Swap, ::testing::Values("workdir", "copy", "start"),
                         [](const auto& info) { return std::string(info.param); });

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
