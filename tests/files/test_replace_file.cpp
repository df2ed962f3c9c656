// The replacement of a file by a caller that names its own temporary file (User.dat): the
// temporary name, the mode, and a new name that is given only while it is free.
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quendril {
namespace {

namespace fs = std::filesystem;

// Takes FileReplacement through BeginNamed, Write and Commit in a scratch directory, and lists
// that directory between the steps and after them to see which names exist. Each test starts with
// the directory empty, so a listing can be compared whole. The process id in the directory's name
// keeps test programs that run side by side from deleting each other's files.
class NamedReplacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("quendril-files-" + std::to_string(::getpid()));
        // Clears what a run that ended before TearDown may have left under the same process id.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // The order of a directory listing is unspecified, so the tests compare lists of a single
        // name.
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(NamedReplacementTest, TheTemporaryFileCarriesThePrefixAndTheModeUntilTheRename)
{
    const fs::path target = dir_ / "User.dat";
    FileReplacement out;
    std::string reason;
    ASSERT_TRUE(out.BeginNamed(target.string(), ".User.dat.tmp-", 0640, &reason)) << reason;
    ASSERT_TRUE(out.Write("line\r\n", &reason)) << reason;
    // Listed before Commit: the one entry is the temporary file, so the target's name is not taken
    // yet.
    const std::vector<std::string> during = Names();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].substr(0, 14), ".User.dat.tmp-");
    // The prefix has 14 characters and 6 more follow it, 20 in all.
    EXPECT_EQ(during[0].size(), 20u);
    ASSERT_TRUE(out.Commit(&reason)) << reason;
    EXPECT_EQ(Names(), std::vector<std::string>{"User.dat"});
    EXPECT_EQ(Read(target), "line\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(NamedReplacementTest, AFileThatMustNotReplaceLeavesTheOneThereAlone)
{
    const fs::path target = dir_ / "User.dat";
    std::ofstream(target, std::ios::binary) << "theirs";
    FileReplacement out;
    std::string reason;
    ASSERT_TRUE(out.BeginNamed(target.string(), ".User.dat.tmp-", 0644, &reason)) << reason;
    ASSERT_TRUE(out.Write("ours", &reason)) << reason;
    // A refused commit also has to remove its temporary file, since the listing below holds the
    // target alone.
    EXPECT_FALSE(out.Commit(&reason, FileReplacement::Existing::NeverReplace));
    EXPECT_EQ(reason, "File exists");
    EXPECT_EQ(Names(), std::vector<std::string>{"User.dat"});
    EXPECT_EQ(Read(target), "theirs");
}

} // namespace
} // namespace quendril
