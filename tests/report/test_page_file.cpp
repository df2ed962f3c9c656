/*
 * Exercises writing, reading and deleting the report's page file on a real file system, along with
 * the conversion between UTF-8 and Windows-1252. The fixture makes a fresh directory current
 * before each test, so the default relative name Print.pge resolves there, and tests can inspect
 * the raw bytes or place their own file. Failures are expected as a false result with a reason in
 * the error string.
 */
#include "report/page_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace quendril::report {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh temporary directory, which is also the current directory.
class PageFileTest : public ::testing::Test {
protected:
    // The old directory is remembered before the change so that TearDown can return to it. Process
    // id and random number together keep parallel runs apart.
    void SetUp() override
    {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("quendril-pagefile-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    // The directory is left before it is removed. Owner rights are added first, since remove_all
    // needs them, and the error_code overloads keep a failed cleanup from throwing.
    void TearDown() override
    {
        fs::current_path(old_);
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Binary mode keeps CR LF visible to the comparison. A file that cannot be opened gives an
    // empty string.
    static std::string Bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path old_, dir_;
};

TEST_F(PageFileTest, WritesWindowsAnsiWithCrLfInTheCurrentDirectoryAndReadsItBack)
{
    // The empty first and last lines show that each line, even an empty one, gets its own CR LF,
    // and that reading back neither drops the last line nor adds a fifth.
    const std::vector<std::string> lines = {"", "        Pay grade:   E-7", "Printed by Quendril\u2122 caf\u00e9", ""};
    std::string error;
    ASSERT_TRUE(WritePageFile(lines, &error)) << error;
    ASSERT_TRUE(fs::exists(dir_ / "Print.pge"));
    EXPECT_EQ(Bytes(dir_ / "Print.pge"), "\r\n        Pay grade:   E-7\r\nPrinted by Quendril\x99 caf\xe9\r\n\r\n");

    std::vector<std::string> back;
    ASSERT_TRUE(ReadPageFile(back, &error)) << error;
    EXPECT_EQ(back, lines);
}

TEST_F(PageFileTest, RewritingReplacesTheOldContent)
{
    std::string error;
    ASSERT_TRUE(WritePageFile({"one", "two", "three"}, &error));
    // The second text is shorter, so any remainder of the first would show after "four".
    ASSERT_TRUE(WritePageFile({"four"}, &error));
    EXPECT_EQ(Bytes(dir_ / "Print.pge"), "four\r\n");
}

TEST_F(PageFileTest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The literal is split because c is a hex digit and would otherwise join the \xff escape. The
    // arrow's three UTF-8 bytes become one question mark, not three.
    EXPECT_EQ(Utf8ToWindows1252("a\u2192b\xff"
                                "c"),
              "a?b?c");                                    // an arrow, then a stray byte
    EXPECT_EQ(Windows1252ToUtf8("\x80\x81x"), "\u20ac?x"); // 0x81 is unassigned
}

TEST_F(PageFileTest, ReadsLfEndsAndAFinalLineWithoutEnd)
{
    {
        // The inner block closes the stream, so the content is on disk before it is read.
        std::ofstream out(dir_ / "Print.pge", std::ios::binary);
        out << "a\nb\r\nc";
    }
    std::vector<std::string> back;
    std::string error;
    ASSERT_TRUE(ReadPageFile(back, &error));
    EXPECT_EQ(back, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PageFileTest, FailuresComeBackWithTheReason)
{
    std::string error;
    EXPECT_FALSE(WritePageFile({"x"}, &error, (dir_ / "missing" / "Print.pge").string()));
    EXPECT_NE(error.find("Cannot create"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // The vector starts with an entry to show that a failed read leaves the caller's lines
    // untouched.
    std::vector<std::string> back{"kept"};
    EXPECT_FALSE(ReadPageFile(back, &error));
    EXPECT_NE(error.find("Print.pge"), std::string::npos) << error;
    EXPECT_EQ(back, std::vector<std::string>{"kept"});
}

TEST_F(PageFileTest, DeleteRemovesTheFileAndIsQuietWhenItIsAbsent)
{
    std::string error;
    ASSERT_TRUE(WritePageFile({"x"}, &error));
    EXPECT_TRUE(DeletePageFile(&error));
    EXPECT_FALSE(fs::exists(dir_ / "Print.pge"));
    // The file is already gone here, and that still counts as success.
    EXPECT_TRUE(DeletePageFile(&error));
}

TEST_F(PageFileTest, DeleteReportsAFileThatCannotBeRemoved)
{
    // A directory in the way, with something in it, cannot be deleted as a file.
    fs::create_directories(dir_ / "Print.pge" / "inside");
    std::string error;
    EXPECT_FALSE(DeletePageFile(&error));
    EXPECT_NE(error.find("Cannot delete Print.pge"), std::string::npos) << error;
}

} // namespace
} // namespace quendril::report
