// The POSIX layer of the installation services and the bootstrap's path rules.
#include "fixture.h"
#include "install/bootstrap.h"
#include "install/verinstall.h"
#include "install/winlayer.h"
#include "install/workdir.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatternCase. Without it a failing case would be reported as raw bytes, and the suite below names
// its cases only by index.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name << " ~ " << c.pattern; }

class Pattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, MatchesAsDosDid)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(win::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pattern,
    ::testing::Values(PatternCase{"INSTALL1.DL_", "INSTA???.DL?", true},
                      PatternCase{"instab.dll", "INSTA???.DL?", true}, // "?" may match nothing
                      PatternCase{"INSTA.DL", "INSTA???.DL?", true},
                      PatternCase{"INSTALL12.DLL", "INSTA???.DL?", false},
                      PatternCase{"INSTALL1.DLL_", "INSTA???.DL?", false},
                      PatternCase{"INSTALL1.EXE", "INSTA???.DL?", false},
                      PatternCase{"XINSTAL.DLL", "INSTA???.DL?", false}, PatternCase{"setup.inf", "*.INF", true},
                      PatternCase{"SETUP.INF.BAK", "*.INF", false}, PatternCase{"SETUP.INFO", "*.INF", false},
                      PatternCase{"my setup.inf", "*.INF", true}, PatternCase{"README", "*.*", true},
                      PatternCase{"a.b.c", "*.*", true}, PatternCase{"instaldr.exe", "INSTALDR.EXE", true}));

TEST(FindFiles, FindsFilesWithoutRegardToCaseInAFixedOrder)
{
    fx::TempFolder d;
    for (const char* n : {"instac.dll", "INSTALL1.DL_", "INSTAB.DLL", "INSTALL12.DLL", "INSTAD.DLL_", "README.TXT"})
        fx::WriteFile(d.path() + "/" + n, "x");
    mkdir((d.path() + "/INSTADIR.DL").c_str(), 0755); // a directory is not a support file
    // The order ignores case: by plain byte values instac.dll would come last, after INSTALL1.DL_.
    // INSTALL12.DLL drops out for its fourth character after INSTA, INSTAD.DLL_ for its
    // four-character extension.
    EXPECT_EQ(win::FindFiles(d.path() + "/", "INSTA???.DL?"),
              (std::vector<std::string>{"INSTAB.DLL", "instac.dll", "INSTALL1.DL_"}));
    EXPECT_EQ(win::FindFileCaseless(d.path() + "/", "README.TXT"), "README.TXT");
    EXPECT_EQ(win::FindFileCaseless(d.path() + "/", "Readme.Txt"), "README.TXT");
    EXPECT_EQ(win::FindFileCaseless(d.path() + "/", "INSTALDR.EXE"), std::nullopt);
    // This lookup takes its argument literally: INSTAB.DLL is there and would match if "?" were a
    // wildcard here too.
    EXPECT_EQ(win::FindFileCaseless(d.path() + "/", "INSTA???.DL?"), std::nullopt);
}

TEST(Paths, AreSplitAndJoinedWithoutCuttingAnyPart)
{
    // The directory is 92 characters long, the name 14 and the extension 7, so a fixed buffer or
    // an 8.3 limit anywhere in the split would show as a shortened part.
    const std::string longDir = "/" + std::string(90, 'd') + "/";
    bootstrap::PathParts p = bootstrap::SplitPath(longDir + "LONGSCRIPTNAME.SCRIPT");
    EXPECT_EQ(p.dir, longDir);
    EXPECT_EQ(p.name, "LONGSCRIPTNAME");
    EXPECT_EQ(p.ext, ".SCRIPT");
    // Only the last dot starts the extension, which keeps its dot. In the same way the directory
    // part keeps its closing slash, so the three parts put together give the path back.
    p = bootstrap::SplitPath("a.b.c");
    EXPECT_EQ(p.dir, "");
    EXPECT_EQ(p.name, "a.b");
    EXPECT_EQ(p.ext, ".c");
    // The slash is added only where the directory does not already end in one; otherwise the
    // second case would give "//SETUP.INF".
    EXPECT_EQ(bootstrap::MergePath("/work/dir", "INSTALDR.EXE"), "/work/dir/INSTALDR.EXE");
    EXPECT_EQ(bootstrap::MergePath("/", "SETUP", ".INF"), "/SETUP.INF");
}

TEST(Paths, WorkDirectoryFollowsTheTemporaryFile)
{
    EXPECT_EQ(bootstrap::WorkDirOf("/var/tmp/~non1A2B.TMP"), "/var/tmp/~I~N~S~T.TMP");
    // Temporary files in the root: the work directory is made in the root itself.
    EXPECT_EQ(bootstrap::WorkDirOf("/~non1A2B.TMP"), "/~I~N~S~T.TMP");
}

// TMPDIR belongs to the whole process, so a value left behind by one test would change where later
// tests make their folders. The fixture puts it back even when an assertion ends the test early.
class TempDirEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        // The value is copied because the pointer from getenv may go stale at the next setenv. An
        // empty optional means the variable was not set, which is not the same as set to nothing.
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TMPDIR", saved_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    std::optional<std::string> saved_;
};

TEST_F(TempDirEnv, TemporaryFileNamesAreUniqueAndCreated)
{
    fx::TempFolder d;
    setenv("TMPDIR", (d.path() + "///").c_str(), 1);
    std::optional<std::string> a = win::GetTempFileName("none");
    // The first file still exists at this point, so the second call has to settle on another name.
    std::optional<std::string> b = win::GetTempFileName("none");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // The prefix is cut to three letters, "none" to "non", and four upper-case hexadecimal digits
    // follow. The single slash in the pattern also shows that the three slashes at the end of
    // TMPDIR were dropped.
    EXPECT_TRUE(std::regex_match(*a, std::regex(d.path() + "/~non[0-9A-F]{4}\\.TMP"))) << *a;
    EXPECT_TRUE(fx::Exists(*a));
    EXPECT_EQ(fx::ModeOf(*a), 0600u);

    // Through a symbolic link: the real path of the file, as later steps rely on.
    fx::TempFolder links;
    ASSERT_EQ(symlink(d.path().c_str(), (links.path() + "/tmp").c_str()), 0);
    setenv("TMPDIR", (links.path() + "/tmp").c_str(), 1);
    std::optional<std::string> c = win::GetTempFileName("none");
    ASSERT_TRUE(c);
    // The pattern names the target folder and not the link, so this holds only while the path of
    // the test folder has no symbolic link in it.
    EXPECT_TRUE(std::regex_match(*c, std::regex(d.path() + "/~non[0-9A-F]{4}\\.TMP"))) << *c;

    setenv("TMPDIR", (d.path() + "/missing").c_str(), 1);
    EXPECT_EQ(win::GetTempFileName("none"), std::nullopt);
}

TEST_F(TempDirEnv, RelativeTempDirectoryIsMadeAbsolute)
{
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    setenv("TMPDIR", "rel/tmp//", 1);
    // Nothing here creates rel/tmp: the path is worked out from the current directory and the text
    // of TMPDIR alone, with the closing slashes removed.
    EXPECT_EQ(win::TempDirectory(), std::string(cwd) + "/rel/tmp");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(win::TempDirectory(), "/tmp");
}

// The descriptor of a folder of the test, closed at the end of the scope.
struct DirFd {
    explicit DirFd(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    // Takes over a descriptor that a call under test returned. A failed call's -1 may be passed
    // too, as the destructor skips it.
    explicit DirFd(int f) : fd(f) {}
    ~DirFd()
    {
        if (fd >= 0) close(fd);
    }
    // Two copies would both close the same number, and the second close could hit a descriptor
    // opened in the meantime.
    DirFd(const DirFd&) = delete;
    DirFd& operator=(const DirFd&) = delete;
    int fd;
};

// Device and inode together identify a file whatever its name. A descriptor of -1 makes fstat
// fail, so a failed open counts as "not the same" and the test reports it.
bool SameFile(int fd, const std::string& path)
{
    struct stat a, b;
    return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

TEST(Directories, AreCreatedWithTheirMissingParents)
{
    fx::TempFolder d;
    const std::string path = d.path() + "/a/b/~I~N~S~T.TMP";
    {
        DirFd parent(bootstrap::CreateDirPath(path, 0700));
        // What comes back is the folder that contains the work directory, not the work directory
        // itself, so that the entry can then be opened or removed by name relative to it.
        EXPECT_TRUE(SameFile(parent.fd, d.path() + "/a/b")); // the descriptor holds the last level
    }
    EXPECT_EQ(fx::ModeOf(path), 0700u);
    // The mode goes to the parents made on the way as well, not just to the last level.
    EXPECT_EQ(fx::ModeOf(d.path() + "/a"), 0700u);
    {
        DirFd again(bootstrap::CreateDirPath(path, 0700)); // existing levels are no error
        EXPECT_GE(again.fd, 0);
    }
    fx::WriteFile(d.path() + "/file", "x");
    EXPECT_EQ(bootstrap::CreateDirPath(d.path() + "/file/sub", 0700), -1);
    EXPECT_FALSE(fx::Exists(d.path() + "/file/sub"));
}

TEST(Directories, OnlyAPrivateDirectoryOfOursIsTakenAsTheWorkDirectory)
{
    fx::TempFolder d;
    DirFd parent(d.path());
    mkdir((d.path() + "/ours").c_str(), 0700);
    mkdir((d.path() + "/open").c_str(), 0700);
    // A usual umask would take the group's write bit out of a mode given to mkdir, so the mode is
    // set separately.
    chmod((d.path() + "/open").c_str(), 0770);
    fx::WriteFile(d.path() + "/file", "x");
    ASSERT_EQ(symlink((d.path() + "/ours").c_str(), (d.path() + "/link").c_str()), 0);
    DirFd ours(win::OpenPrivateDir(parent.fd, "ours"));
    EXPECT_TRUE(SameFile(ours.fd, d.path() + "/ours"));
    // The link leads to "ours", which has just been accepted, so it is refused for being a link.
    // "ours/" names the accepted directory too, but only a bare entry name will do.
    for (const char* refused : {"open", "file", "link", "missing", "ours/", ""})
        EXPECT_EQ(win::OpenPrivateDir(parent.fd, refused), -1) << refused;
}

TEST(Directories, OursIsRemovedWhereverItWasMovedAndNoOtherIs)
{
    fx::TempFolder d;
    DirFd parent(d.path());
    mkdir((d.path() + "/ours").c_str(), 0700);
    // The descriptor is opened before the rename and stays with the directory under its new name;
    // that is how it can still be recognised afterwards.
    DirFd ours(win::OpenPrivateDir(parent.fd, "ours"));
    ASSERT_GE(ours.fd, 0);
    ASSERT_EQ(rename((d.path() + "/ours").c_str(), (d.path() + "/moved").c_str()), 0);
    mkdir((d.path() + "/ours").c_str(), 0700); // another in its place
    // Both directories are empty, so removing by name would succeed on the wrong one. Comparing
    // with the descriptor is what spares the new "ours" and finds the old one as "moved".
    win::RemoveDirEntry(parent.fd, "ours", ours.fd);
    EXPECT_EQ(fx::ListDir(d.path()), std::vector<std::string>{"ours"});
}

// --- a path only we and root can change -------------------------------------------------

struct SecureCase {
    const char* label;
    // Makes folders below root and returns the path to check.
    std::function<std::string(const std::string& root)> make;
    bool secure;
};
void PrintTo(const SecureCase& c, std::ostream* os) { *os << c.label; }

// Returns the path so that calls can be nested: the inner call makes the parent before the outer
// one makes the folder below it.
std::string Folder(const std::string& path, mode_t mode)
{
    mkdir(path.c_str(), 0700);
    chmod(path.c_str(), mode); // past the umask
    return path;
}

std::vector<SecureCase> SecureCases()
{
    // Write permission on a folder lets its holder rename the entries, so a 0700 folder below a
    // 0777 one still fails. The sticky bit limits renaming to the owner of the entry, the owner of
    // the folder and root, which is why 01777 passes where 0777 does not.
    std::vector<SecureCase> cases = {
        {"private_folder", [](const std::string& r) { return Folder(r + "/a", 0700); }, true},
        {"readable_by_all", [](const std::string& r) { return Folder(r + "/a", 0755); }, true},
        {"trailing_slashes", [](const std::string& r) { return Folder(r + "/a", 0700) + "//"; }, true},
        {"open_to_all_with_sticky_bit", [](const std::string& r) { return Folder(r + "/a", 01777); }, true},
        {"below_a_sticky_folder", [](const std::string& r) { return Folder(Folder(r + "/a", 01777) + "/b", 0700); },
         true},
        {"open_to_all", [](const std::string& r) { return Folder(r + "/a", 0777); }, false},
        {"open_to_its_group", [](const std::string& r) { return Folder(r + "/a", 0770); }, false},
        {"below_an_open_folder", [](const std::string& r) { return Folder(Folder(r + "/a", 0777) + "/b", 0700); },
         false},
        {"through_a_symbolic_link",
         [](const std::string& r) {
             // The target is private and would pass by itself, so the link is the only ground for
             // refusal.
             Folder(r + "/a", 0700);
             EXPECT_EQ(symlink((r + "/a").c_str(), (r + "/link").c_str()), 0);
             return r + "/link";
         },
         false},
        {"a_file",
         [](const std::string& r) {
             fx::WriteFile(r + "/a", "x");
             return r + "/a";
         },
         false},
        {"missing", [](const std::string& r) { return r + "/missing"; }, false},
        {"relative", [](const std::string&) { return std::string("a"); }, false},
    };
    // Only root can give a folder to another user.
    if (geteuid() == 0)
        cases.push_back({"sticky_folder_of_another_user",
                         [](const std::string& r) {
                             std::string a = Folder(r + "/a", 01777);
                             // EXPECT and not ASSERT, because ASSERT returns without a value and
                             // this function has to return a string. The sticky bit does not bind
                             // the folder's owner, here another user, so the path is refused.
                             EXPECT_EQ(chown(a.c_str(), 65534, 65534), 0);
                             return a;
                         },
                         false});
    return cases;
}

class SecurePath : public ::testing::TestWithParam<SecureCase> {};

TEST_P(SecurePath, IsOneOnlyWeAndRootCanChange)
{
    fx::TempFolder d;
    // The folder is made inside the test, so each case gets an empty root and all can reuse the
    // name "a". Levels above count as well: the cases expecting true also depend on where the test
    // folder lies.
    EXPECT_EQ(win::IsSecurePath(GetParam().make(d.path())), GetParam().secure);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SecurePath, ::testing::ValuesIn(SecureCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Attributes, ReadOnlyIsMode0444AndLinksAreRefused)
{
    fx::TempFolder d;
    DirFd dir(d.path());
    const std::string file = d.path() + "/INSTASFX.PIF", link = d.path() + "/LINK.PIF";
    fx::WriteFile(file, "pif", 0644);
    // The archive attribute leaves no trace in the mode: read-only alone turns 0644 into 0444, and
    // clearing both gives the write bit back to the owner only.
    EXPECT_TRUE(win::SetFileAttr(dir.fd, "INSTASFX.PIF", win::FileAttrReadOnly | win::FileAttrArchive));
    EXPECT_EQ(fx::ModeOf(file), 0444u);
    EXPECT_TRUE(win::SetFileAttr(dir.fd, "INSTASFX.PIF", 0));
    EXPECT_EQ(fx::ModeOf(file), 0644u);
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    EXPECT_FALSE(win::SetFileAttr(dir.fd, "LINK.PIF", win::FileAttrReadOnly));
    // Had the link been followed, its target would now be 0444.
    EXPECT_EQ(fx::ModeOf(file), 0644u);
}

// VerInstallFile between two folders of the test.
class Install : public ::testing::Test {
protected:
    // Forces the installation unless a test passes other flags. The source folder is given as text
    // with its closing slash, the target as a descriptor that is open just for this call.
    uint32_t install(const std::string& src, const std::string& dst, unsigned flags = win::ViffForceInstall)
    {
        DirFd dir(to.path());
        return win::VerInstallFile(flags, src, dst, from.path() + "/", dir.fd, "", tmp);
    }
    fx::TempFolder from, to;
    // Passed by reference to each call and not reset between calls, so a retry starts with
    // whatever the call before left in it.
    std::string tmp;
};

TEST_F(Install, CopiesThroughATemporaryNameKeepingTheMode)
{
    fx::WriteFile(from.path() + "/INSTALDR.EXE", "#!/bin/sh\n", 0755);
    fx::WriteFile(to.path() + "/INSTALDR.EXE", "old", 0644);
    EXPECT_EQ(install("INSTALDR.EXE", "INSTALDR.EXE"), 0u);
    EXPECT_EQ(fx::ReadFile(to.path() + "/INSTALDR.EXE"), "#!/bin/sh\n");
    // The mode comes from the source and not from the 0644 file that was replaced.
    EXPECT_EQ(fx::ModeOf(to.path() + "/INSTALDR.EXE"), 0755u);
    EXPECT_EQ(fx::ListDir(to.path()), std::vector<std::string>{"INSTALDR.EXE"});
    EXPECT_EQ(tmp, "");
}

TEST_F(Install, FindsTheSourceWithoutRegardToCase)
{
    fx::WriteFile(from.path() + "/instaldr.exe", "prog");
    EXPECT_EQ(install("INSTALDR.EXE", "INSTALDR.EXE"), 0u);
    // The copy gets the spelling that was asked for, not the one found on the disk.
    EXPECT_EQ(fx::ReadFile(to.path() + "/INSTALDR.EXE"), "prog");
}

TEST_F(Install, MissingSourceInstallsNothing)
{
    EXPECT_EQ(install("CTL3D.DLL", "CTL3D.DLL"), win::VifCannotReadSrc);
    EXPECT_EQ(fx::ListDir(to.path()), std::vector<std::string>{});
}

TEST_F(Install, FailedRenameGivesExactlyCannotRenameAndLeavesNoCopy)
{
    fx::WriteFile(from.path() + "/CTL3D.DLL", "dll");
    // A file cannot be renamed over a directory, not even by root, so the failure is certain
    // whoever runs the tests; taking away permissions would not stop root.
    mkdir((to.path() + "/CTL3D.DLL").c_str(), 0755);
    EXPECT_EQ(install("CTL3D.DLL", "CTL3D.DLL"), win::VifCannotRename);
    EXPECT_EQ(fx::ListDir(to.path()), std::vector<std::string>{"CTL3D.DLL"});
    EXPECT_EQ(tmp, "");
    // The retry of the bootstrap is the same call once more.
    rmdir((to.path() + "/CTL3D.DLL").c_str());
    EXPECT_EQ(install("CTL3D.DLL", "CTL3D.DLL"), 0u);
}

TEST_F(Install, TakesOnlyARegularFileAsTheSource)
{
    ASSERT_EQ(mkfifo((from.path() + "/CTL3D.DLL").c_str(), 0644), 0); // opening it would wait for a writer
    EXPECT_EQ(install("CTL3D.DLL", "CTL3D.DLL"), win::VifCannotReadSrc);
    EXPECT_EQ(fx::ListDir(to.path()), std::vector<std::string>{});
}

TEST_F(Install, WithoutForceAnExistingFileStays)
{
    fx::WriteFile(from.path() + "/CTL3D.DLL", "new");
    fx::WriteFile(to.path() + "/CTL3D.DLL", "old");
    // Zero replaces the helper's default of ViffForceInstall, under which an existing file is
    // overwritten.
    EXPECT_EQ(install("CTL3D.DLL", "CTL3D.DLL", 0), win::VifMismatch);
    EXPECT_EQ(fx::ReadFile(to.path() + "/CTL3D.DLL"), "old");
}

} // namespace
