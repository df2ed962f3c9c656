// User.dat on disk: start-up, close, the damaged-file paths, failed writes and the
// read-only access of the command-line tool.
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quendril;
namespace fs = std::filesystem;

namespace {

// The wording is held here as a literal, so a change in UnreadableFileMessage is noticed even
// though other checks take their expected text from that function.
const char* const kSpecMessage = "The Quendril program cannot read the older 1995 data file format. "
                                 "The file will be renamed user95.dat and a new user.dat file will be created.";

// A file of the older format: eighteen texts, then a line that is no number where line 19
// wants one.
std::string OldFormatFile()
{
    std::string s;
    for (int n = 1; n <= 18; ++n) s += "Item " + std::to_string(n) + "\r\n";
    return s + "not a number\r\n";
}

// Gives each test an empty directory of its own and removes it with all its contents afterwards.
// The helpers take names relative to that directory, so tests can run side by side without meeting
// each other's User.dat.
class UserDataDir : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen letters over the six X in place, so it needs a writable
        // buffer. The path is copied to dir only after that.
        std::string tmpl = (fs::temp_directory_path() / "quendril-userdata-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, just as an empty file does. Whether a
    // name exists has to be asked of Names.
    std::string Get(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists the directory's own entries, including dot files, links and folders, without going
    // into subfolders. Comparing the whole set therefore also shows leftovers that a test did not
    // expect.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir;
};

// Sets integer, text and real fields, so a round trip passes through each of these kinds. Later
// tests search the written text for the 12 of PayGradeIndex; changing that value here means
// changing their search strings too.
UserData Edited()
{
    UserData d;
    d.PayGradeIndex = 12;
    d.CurrentTypeOfPay = 3;
    d.AddlPayItems[0] = "Jump pay";
    d.AddlPayItems[3] = "110.00";
    d.VHARates[7][1] = 123.45f;
    d.SBPPremiumAmount = 55.5f;
    return d;
}

TEST_F(UserDataDir, FirstStartCreatesTheFileWithDefaults)
{
    UserDataSession s = OpenUserData(dir);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_TRUE(s.writeAtClose);
    EXPECT_TRUE(s.data == DefaultUserData());
    EXPECT_EQ(s.file, dir / "User.dat");
    // The file is on disk as soon as the session is opened, not first when it is saved.
    EXPECT_EQ(Get("User.dat"), UserDataText(DefaultUserData()));
}

TEST_F(UserDataDir, EntriesSurviveARestart)
{
    UserDataSession s = OpenUserData(dir);
    s.data = Edited();
    // SaveUserData returns a message only on failure, so an empty optional means success.
    EXPECT_FALSE(SaveUserData(s).has_value());
    EXPECT_EQ(Names(), std::set<std::string>{"User.dat"}); // no temporary file left behind
    UserDataSession again = OpenUserData(dir);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_TRUE(again.data == Edited());
}

class UserDataName : public UserDataDir, public testing::WithParamInterface<const char*> {};

// The file keeps the spelling it was found under: the save goes back into it, and no second
// User.dat appears beside it. The read-only load is asked for User.dat and has to find the other
// spelling as well.
TEST_P(UserDataName, IsFoundWithoutRegardToCase)
{
    Put(GetParam(), UserDataText(Edited()));
    UserDataSession s = OpenUserData(dir);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_TRUE(s.data == Edited());
    s.data.PayGradeIndex = 20;
    EXPECT_FALSE(SaveUserData(s).has_value());
    EXPECT_EQ(Names(), std::set<std::string>{GetParam()});
    EXPECT_EQ(LoadUserDataReadOnly(dir / "User.dat").data.PayGradeIndex, 20);
}

INSTANTIATE_TEST_SUITE_P(Spellings, UserDataName, testing::Values("USER.DAT", "user.dat", "User.DAT"));

// ---- An unreadable file is set aside under a free name ----------------------------------

struct SetAsideCase {
    const char* name;
    std::vector<std::string> existing; // files already in the directory
    std::string expected;              // the name the unreadable file gets
    friend void PrintTo(const SetAsideCase& c, std::ostream* os) { *os << c.name; }
};

class Unreadable : public UserDataDir, public testing::WithParamInterface<SetAsideCase> {};

TEST_P(Unreadable, IsRenamedToAFreeNameAndReplacedByDefaults)
{
    const SetAsideCase& c = GetParam();
    const std::string old = OldFormatFile();
    Put("User.dat", old);
    // Each file already there holds its own name, so a file that was overwritten or swapped with
    // another is noticed below.
    for (const auto& n : c.existing) Put(n, "keep " + n);

    UserDataSession s = OpenUserData(dir);

    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].kind, UserDataMessage::Information);
    EXPECT_EQ(s.messages[0].text, UnreadableFileMessage(c.expected));
    // The literal text mentions user95.dat, so it can be compared only in the case where that
    // first name is free.
    if (c.expected == "user95.dat") {
        EXPECT_EQ(s.messages[0].text, kSpecMessage);
    }
    EXPECT_EQ(Get(c.expected), old);
    for (const auto& n : c.existing) EXPECT_EQ(Get(n), "keep " + n);
    EXPECT_TRUE(s.data == DefaultUserData());
    EXPECT_TRUE(s.writeAtClose);
    EXPECT_EQ(Get("User.dat"), UserDataText(DefaultUserData()));
}

// The search goes from user95.dat to user95-1.dat, user95-2.dat and so on. In the last case
// USER95.DAT takes the first name despite its capitals and user95-1.dat takes the second, which
// leaves user95-2.dat.
INSTANTIATE_TEST_SUITE_P(Names, Unreadable,
                         testing::Values(SetAsideCase{"NoneTaken", {}, "user95.dat"},
                                         SetAsideCase{"User95Taken", {"user95.dat"}, "user95-1.dat"},
                                         SetAsideCase{
                                             "TakenInOtherCase", {"USER95.DAT", "user95-1.dat"}, "user95-2.dat"}),
                         [](const testing::TestParamInfo<SetAsideCase>& i) { return std::string(i.param.name); });

// Unlike a readable file, which keeps its spelling, an unreadable USER.DAT is moved away. The new
// file then gets the standard spelling User.dat, and the session points to that.
TEST_F(UserDataDir, UnreadableInOtherCaseIsSetAsideAndUserDatCreated)
{
    Put("USER.DAT", OldFormatFile());
    UserDataSession s = OpenUserData(dir);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].text, kSpecMessage);
    EXPECT_EQ(Names(), (std::set<std::string>{"User.dat", "user95.dat"}));
    EXPECT_EQ(s.file, dir / "User.dat");
}

TEST_F(UserDataDir, WhenNoNameIsFreeTheFileStaysAndIsNotWrittenAtClose)
{
    Put("User.dat", OldFormatFile());
    Put("user95.dat", "");
    // Together with user95.dat this uses up all the names that are tried. With User.dat itself the
    // folder then holds 1 + 999 + 1 = 1001 files, the number checked at the end.
    for (int n = 1; n <= 999; ++n) Put("user95-" + std::to_string(n) + ".dat", "");

    UserDataSession s = OpenUserData(dir);

    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].kind, UserDataMessage::Information);
    EXPECT_EQ(s.messages[0].text,
              "The Quendril program cannot read the older 1995 data file format. The file could not be "
              "renamed user95.dat (every name from user95.dat to user95-999.dat is in use), so it is left as "
              "it is. The program runs with the default values and will not write User.dat when it closes.");
    EXPECT_FALSE(s.writeAtClose);
    EXPECT_TRUE(s.data == DefaultUserData());
    // With writeAtClose false, a save of changed entries reports no error and writes nothing, so
    // the unreadable file keeps its bytes.
    s.data.PayGradeIndex = 3;
    EXPECT_FALSE(SaveUserData(s).has_value());
    EXPECT_EQ(Get("User.dat"), OldFormatFile());
    EXPECT_EQ(Names().size(), 1001u);
}

TEST_F(UserDataDir, RangeErrorNamesTheLineAndKeepsTheRest)
{
    std::string text = UserDataText(Edited());
    // The line ends on both sides make the search match a whole line, so a 12 inside a longer
    // number is not taken. The match is 2 + 2 + 2 = 6 characters long, which is the length
    // replaced below.
    size_t at = text.find("\r\n12\r\n"); // line 43, PayGradeIndex
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 6, "\r\n40000\r\n");
    Put("User.dat", text);

    UserDataSession s = OpenUserData(dir);

    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].kind, UserDataMessage::Error);
    EXPECT_EQ(s.messages[0].text,
              "Range check error in User.dat: line 43 holds 40000, outside -32768 to 32767; the default value "
              "is used for that line.");
    // Only the line in error falls back to its default. The other edited entries have to come
    // through, and the save then writes a file without the bad value.
    UserData expected = Edited();
    expected.PayGradeIndex = DefaultUserData().PayGradeIndex;
    EXPECT_TRUE(s.data == expected);
    EXPECT_TRUE(s.writeAtClose);
    EXPECT_EQ(Names(), std::set<std::string>{"User.dat"});
    EXPECT_FALSE(SaveUserData(s).has_value());
    EXPECT_EQ(Get("User.dat"), UserDataText(expected));
}

// Lines that share one range are joined into one list, with commas and a final "and", and the
// range is named once at the end. The file's name appears in the spelling passed in.
TEST(UserDataMessages, RangeErrorOfSeveralLines)
{
    EXPECT_EQ(RangeErrorMessage("USER.DAT", {{19, "32768"}, {43, "40000"}, {122, "-99999"}}),
              "Range check error in USER.DAT: line 19 holds 32768, line 43 holds 40000 and line 122 holds -99999, "
              "outside -32768 to 32767; the default values are used for those lines.");
}

TEST(UserDataMessages, RangeErrorsOfLinesThatHoldDifferentRanges)
{
    const std::string amount = "what its field in the window holds, less than 1000000000000000 either way";
    EXPECT_EQ(RangeErrorMessage("User.dat", {{12, "3.5e38", amount},
                                             {15, "1e309", amount},
                                             {43, "40000"},
                                             {48, "-1", "0 to 98"},
                                             {51, "1e39", "the range of a single real"}}),
              "Range check error in User.dat: line 12 holds 3.5e38 and line 15 holds 1e309, outside what its field in "
              "the window holds, less than 1000000000000000 either way, line 43 holds 40000, outside -32768 to 32767, "
              "line 48 holds -1, outside 0 to 98, and line 51 holds 1e39, outside the range of a single real; the "
              "default values are used for those lines.");
}

// ---- Failed writes keep the previous file ------------------------------------------------

// Lets writes of this process grow a file to at most limit bytes: a write past it fails
// with EFBIG, as a full disk fails part-way through a file.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        // By default SIGXFSZ ends the process when a write passes the limit. Once it is ignored,
        // the write returns EFBIG instead and the code under test can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit l = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

TEST_F(UserDataDir, WriteFailingPartWayKeepsThePreviousFile)
{
    const std::string before = UserDataText(Edited());
    Put("User.dat", before);
    UserDataSession s = OpenUserData(dir);
    ASSERT_TRUE(s.messages.empty());
    s.data.PayGradeIndex = 25;
    std::optional<UserDataMessage> error;
    {
        // The limit lasts for this block alone, so the checks that follow and the second save run
        // without it. The text is longer than 100 bytes, so the write stops part-way.
        FileSizeLimit limit(100);
        error = SaveUserData(s);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, UserDataMessage::Error);
    EXPECT_EQ(error->text, "Cannot write User.dat: File too large.");
    // The old bytes are still there and no other name is left, so the failed attempt has also
    // cleared away what it had begun.
    EXPECT_EQ(Get("User.dat"), before);
    EXPECT_EQ(Names(), std::set<std::string>{"User.dat"});
    // Once there is room again, the close succeeds.
    EXPECT_FALSE(SaveUserData(s).has_value());
    EXPECT_EQ(LoadUserDataReadOnly(dir / "User.dat").data.PayGradeIndex, 25);
}

struct WriteFailureCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> target; // prepares dir, returns the file
    std::string reason;
    friend void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }
};

class WriteFailure : public UserDataDir, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailure, ReportsTheSystemsReason)
{
    fs::path file = GetParam().target(dir);
    // FileWrite is called without a session and gives the bare reason. The words "Cannot write
    // User.dat:" come in only through SaveUserData and OpenUserData.
    WriteResult w = FileWrite(file, Edited());
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.reason, GetParam().reason);
}

// Each case brings about a different system error. The 300 letters of NameTooLong pass the 255
// bytes that common Linux file systems allow for one name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailure,
    testing::Values(WriteFailureCase{"DirectoryIsAFile",
                                     [](const fs::path& d) {
                                         // A regular file stands where the path needs a folder, so
                                         // the system answers "Not a directory" and not that the
                                         // path is missing.
                                         std::ofstream(d / "notadir") << "x";
                                         return d / "notadir" / "User.dat";
                                     },
                                     "Not a directory"},
                    WriteFailureCase{"DirectoryMissing", [](const fs::path& d) { return d / "gone" / "User.dat"; },
                                     "No such file or directory"},
                    WriteFailureCase{"NameTooLong", [](const fs::path& d) { return d / std::string(300, 'u'); },
                                     "File name too long"},
                    WriteFailureCase{"UserDatIsADirectory",
                                     [](const fs::path& d) {
                                         fs::create_directories(d / "User.dat" / "inside");
                                         return d / "User.dat";
                                     },
                                     "Is a directory"}),
    [](const testing::TestParamInfo<WriteFailureCase>& i) { return std::string(i.param.name); });

// A start that cannot create the file still returns a usable session with the default entries, and
// the failure comes as a single message.
TEST(UserDataStartUp, CreateFailureIsReportedAndRunsWithDefaults)
{
    UserDataSession s = OpenUserData("/nonexistent-quendril-dir");
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0],
              (UserDataMessage{UserDataMessage::Error, "Cannot write User.dat: No such file or directory."}));
    EXPECT_TRUE(s.data == DefaultUserData());
}

TEST_F(UserDataDir, WritingKeepsTheFilesModeAndFollowsALink)
{
    Put("real.dat", UserDataText(DefaultUserData()));
    // A mode of 0640 is neither the 0600 that a temporary file from mkstemp has nor the 0644 usual
    // for new files, so it is found again only if the save carries it over.
    fs::permissions(dir / "real.dat", fs::perms(0640));
    // The link's target is relative and is resolved from the folder the link lies in, not from the
    // working directory.
    fs::create_symlink("real.dat", dir / "User.dat");
    UserDataSession s = OpenUserData(dir);
    s.data = Edited();
    EXPECT_FALSE(SaveUserData(s).has_value());
    EXPECT_TRUE(fs::is_symlink(dir / "User.dat"));
    EXPECT_EQ(Get("real.dat"), UserDataText(Edited()));
    EXPECT_EQ(fs::status(dir / "real.dat").permissions(), fs::perms(0640));
}

// ---- Links and names that others put there ---------------------------------------------

// Runs make in a process of the user nobody (uid 65534), as a neighbour would who can write the
// folder too: what it makes is that user's. True when make succeeded there.
bool AsNobody(const std::function<bool()>& make)
{
    // The change of user is made in a child process because it cannot be undone there; the test
    // itself goes on under its own user.
    const pid_t child = ::fork();
    if (child == 0) {
        // The groups go first, since after setuid the process no longer has the right to change
        // them. These calls need root's rights; without them the child ends with 97, AsNobody
        // returns false and the test stops at its ASSERT_TRUE. _exit leaves out the exit handlers
        // and buffered output that the child copied from the test process.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(97);
        ::_exit(make() ? 0 : 1);
    }
    int status = 0;
    // A child that was ended by a signal counts as a failure too, because WIFEXITED is false for
    // it.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder others can write (0777, as a shared folder without the sticky bit) with the user's
// User.dat, and a folder of the user's own (0700) that holds data.dat and notes.txt.
struct SharedFolder {
    fs::path shared, mine;
    fs::path name() const { return shared / "User.dat"; }
    fs::path data() const { return mine / "data.dat"; }
    fs::path notes() const { return mine / "notes.txt"; }
    // A link of nobody's put in the place of User.dat in one step, as `ln -sf` by a rename.
    bool nobodysLinkTo(const fs::path& to) const
    {
        // The link is made under another name and then renamed, since symlink fails when the name
        // exists while rename replaces it. A relative target is read from the shared folder, so
        // "../mine/notes.txt" leads to the user's own notes.
        return AsNobody([&] {
            const fs::path made = shared / "made-by-nobody";
            return ::symlink(to.c_str(), made.c_str()) == 0 && ::rename(made.c_str(), name().c_str()) == 0;
        });
    }
};

// One case runs in two steps: before sets the scene ahead of the start, and during changes it
// between the start and the save. Both return false when the scene could not be made, which stops
// the test.
struct LinkCase {
    const char* name;
    std::function<bool(const SharedFolder&)> before; // what User.dat is at the start
    std::function<bool(const SharedFolder&)> during; // what changes while the run goes on
    bool read;                                       // the entries come from data.dat
    bool refusedAtStart;                             // another user's link: the box, nothing read
    const char* failure;                             // the save's reason ("" for a save that is made)
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class LinksOfOthers : public UserDataDir, public testing::WithParamInterface<LinkCase> {};

const char* const kLeftAlone = "; that is left as it is. Move it away and close again to save your entries";

// Each case opens the session, changes the folder, saves twice and then looks at the files on both
// sides of the link. The user's notes have to keep their bytes in all cases.
TEST_P(LinksOfOthers, AreNeverFollowedAndTheSavesGoToTheFileOfTheStartOnly)
{
    const LinkCase& c = GetParam();
    const SharedFolder f{dir / "shared", dir / "mine"};
    fs::create_directory(f.shared);
    fs::create_directory(f.mine);
    // mkdtemp makes the directory 0700. The process of the user nobody needs the search bit on it
    // to reach the shared folder inside.
    fs::permissions(dir, fs::perms(0711));
    fs::permissions(f.shared, fs::perms(0777));
    fs::permissions(f.mine, fs::perms(0700));
    UserData mine = DefaultUserData();
    // The 20 marks data.dat as the source: if the session shows it after the start, the entries
    // were read from there.
    mine.PayGradeIndex = 20;
    const std::string notes = "my notes\r\n";
    Put("mine/data.dat", UserDataText(mine));
    Put("mine/notes.txt", notes);
    ASSERT_TRUE(c.before(f));
    struct stat link {};
    // lstat looks at the link itself, where stat would follow it. The inode noted here is compared
    // after the save.
    const bool linked = ::lstat(f.name().c_str(), &link) == 0 && S_ISLNK(link.st_mode);

    UserDataSession s = OpenUserData(f.shared);
    EXPECT_EQ(s.file, f.name());
    if (c.refusedAtStart) {
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_EQ(s.messages[0].kind, UserDataMessage::Information);
        EXPECT_TRUE(s.messages[0].text.starts_with(f.shared.string() + "/")) << s.messages[0].text;
        EXPECT_NE(s.messages[0].text.find(" is a link that another user (nobody) made; it leads to " + f.mine.string()),
                  std::string::npos)
            << s.messages[0].text;
        EXPECT_FALSE(s.writeAtClose);
        EXPECT_EQ(s.data, DefaultUserData());
        // FileWrite refuses the name by itself as well, even when no session stands in between.
        EXPECT_FALSE(FileWrite(f.name(), Edited()).ok);
    } else {
        EXPECT_TRUE(s.messages.empty());
        EXPECT_TRUE(s.writeAtClose);
        EXPECT_EQ(s.data.PayGradeIndex, c.read ? 20 : DefaultUserData().PayGradeIndex);
    }
    ASSERT_TRUE(c.during(f));
    // Read after the change, so for a replaced data.dat this is the new file's text. In the
    // OwnFile case data.dat has moved to User.dat, and the empty string skips the later
    // comparison.
    const std::string dataBefore = fs::exists(f.data()) ? Get("mine/data.dat") : "";
    s.data = Edited();
    const std::optional<UserDataMessage> failure = SaveUserData(s);
    // An empty reason stands for a save without a message. That covers the cases refused at the
    // start too, where writeAtClose is false and the save has nothing to do.
    if (*c.failure) {
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->text.starts_with("Cannot write User.dat: ")) << failure->text;
        EXPECT_TRUE(failure->text.ends_with(c.failure + std::string(kLeftAlone) + ".")) << failure->text;
    } else {
        EXPECT_FALSE(failure) << failure->text;
    }
    // The window's copy of the session (the file and its place) saves the same way.
    UserDataSession copy;
    copy.file = s.file;
    copy.place = s.place;
    copy.writeAtClose = s.writeAtClose;
    copy.data = Edited();
    EXPECT_EQ(SaveUserData(copy).has_value(), failure.has_value());

    // Nothing outside is written but through the user's own link, which stays the same link.
    EXPECT_EQ(Get("mine/notes.txt"), notes);
    // This holds for the user's own link when nothing was changed. The new entries must be in
    // data.dat, and the same inode shows that User.dat is still the old link and was not replaced
    // by a file.
    if (linked && c.read && !*c.failure) {
        EXPECT_EQ(Get("mine/data.dat"), UserDataText(Edited()));
        struct stat after {};
        ASSERT_EQ(::lstat(f.name().c_str(), &after), 0);
        EXPECT_TRUE(S_ISLNK(after.st_mode) && after.st_ino == link.st_ino);
    } else if (!dataBefore.empty()) {
        EXPECT_EQ(Get("mine/data.dat"), dataBefore);
    }
    // Where nothing was read or the save failed, the edited entries must not be found under the
    // shared name either. Get follows links, so this also covers a file that a link leads to.
    if (!c.read || *c.failure) EXPECT_NE(Get("shared/User.dat"), UserDataText(Edited()));
}

bool OwnLink(const SharedFolder& f) { return ::symlink("../mine/data.dat", f.name().c_str()) == 0; }
// Moves data.dat to User.dat with a hard link followed by an unlink. Unlike rename, link fails if
// the name is already taken.
bool OwnFile(const SharedFolder& f)
{
    return ::link(f.data().c_str(), f.name().c_str()) == 0 && ::unlink(f.data().c_str()) == 0;
}
bool Nothing(const SharedFolder&) { return true; }

INSTANTIATE_TEST_SUITE_P(
    Cases, LinksOfOthers,
    testing::Values(
        LinkCase{"OwnLinkIsReadAndSavedThrough", OwnLink, Nothing, true, false, ""},
        LinkCase{"OwnFileIsSaved", OwnFile, Nothing, true, false, ""},
        LinkCase{"LinkOfAnotherUserPlantedBeforeTheStart",
                 [](const SharedFolder& f) { return f.nobodysLinkTo("../mine/notes.txt"); }, Nothing, false, true, ""},
        LinkCase{"OwnLinkLeadingThroughAnotherUsersLink",
                 [](const SharedFolder& f) {
                     // User.dat is the user's own link here, but the next step, hop, belongs to
                     // nobody. Checking the owner of the first link alone would let this chain
                     // through.
                     return AsNobody([&] { return ::symlink("../mine/notes.txt", (f.shared / "hop").c_str()) == 0; }) &&
                            ::symlink("hop", f.name().c_str()) == 0;
                 },
                 Nothing, false, true, ""},
        LinkCase{"OwnLinkLeadingThroughAnotherUsersFolderLink",
                 [](const SharedFolder& f) {
                     // Here the other user's link is a folder in the middle of the path and not
                     // its last part, so each component of the path counts.
                     return AsNobody([&] { return ::symlink("../mine", (f.shared / "folder").c_str()) == 0; }) &&
                            ::symlink("folder/notes.txt", f.name().c_str()) == 0;
                 },
                 Nothing, false, true, ""},
        LinkCase{"FileSwappedForAnotherUsersLinkWhileRunning", OwnFile,
                 [](const SharedFolder& f) { return f.nobodysLinkTo("../mine/notes.txt"); }, true, false,
                 "it was replaced by a link while the calculator ran"},
        LinkCase{"OwnLinkSwappedForAnotherUsersLinkWhileRunning", OwnLink,
                 [](const SharedFolder& f) { return f.nobodysLinkTo("../mine/notes.txt"); }, true, false,
                 "it was replaced by a link while the calculator ran"},
        LinkCase{"FileTheLinkLeadsToReplacedWhileRunning", OwnLink,
                 [](const SharedFolder& f) {
                     // The link stays as it was and the user makes the change himself. What
                     // differs is the file behind the link: the rename puts a new one in the place
                     // of the one read at the start.
                     const fs::path other = f.mine / "other";
                     std::ofstream(other) << "another file\n";
                     return ::rename(other.c_str(), f.data().c_str()) == 0;
                 },
                 true, false, "the file it leads to: it was replaced by another file while the calculator ran"}),
    [](const testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

// The run's own saves move its place on to the file each one made; a file gone meanwhile is
// made anew, and one put there by anybody is left alone.
TEST_F(UserDataDir, TheRunsOwnSavesMoveItsPlaceOn)
{
    UserDataSession s = OpenUserData(dir);
    ASSERT_TRUE(s.messages.empty());
    s.data = Edited();
    // A save leaves a new file under the name. If the session still held the place of the first
    // file, the second round would be refused as a replaced file.
    for (int save = 0; save < 3; ++save) EXPECT_FALSE(SaveUserData(s)) << save;
    fs::remove(dir / "User.dat");
    EXPECT_FALSE(SaveUserData(s));
    EXPECT_EQ(Get("User.dat"), UserDataText(Edited()));

    // The text is written under another name and moved over, so User.dat becomes a different file.
    // Writing into the existing one would keep its inode.
    Put("User.new", "somebody's\r\n");
    fs::rename(dir / "User.new", dir / "User.dat");
    const std::optional<UserDataMessage> failure = SaveUserData(s);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "Cannot write User.dat: it was replaced by another file while the calculator ran; "
                             "that is left as it is. Move it away and close again to save your entries.");
    EXPECT_EQ(Get("User.dat"), "somebody's\r\n");
    fs::remove(dir / "User.dat");
    EXPECT_FALSE(SaveUserData(s)); // moved away: the next close saves
    EXPECT_EQ(Get("User.dat"), UserDataText(Edited()));
}

// ---- Read-only access --------------------------------------------------------------------

TEST_F(UserDataDir, ReadOnlyNeverCreatesRenamesOrWrites)
{
    // A missing file is not an error for read-only access: the result is ok with the default
    // entries, and no file is created.
    ReadOnlyResult missing = LoadUserDataReadOnly(dir / "User.dat");
    EXPECT_TRUE(missing.ok);
    EXPECT_TRUE(missing.data == DefaultUserData());
    EXPECT_TRUE(Names().empty());

    std::string bad;
    for (int n = 1; n <= 18; ++n) bad += "\r\n"; // the texts of lines 1 to 18
    bad += "12abc\r\n";
    Put("User.dat", bad);
    ReadOnlyResult unreadable = LoadUserDataReadOnly(dir / "User.dat");
    EXPECT_FALSE(unreadable.ok);
    EXPECT_EQ(unreadable.error,
              (dir / "User.dat").string() +
                  ": the user data file cannot be read (line 19: '12abc' is not a valid integer value)");
    EXPECT_EQ(Names(), std::set<std::string>{"User.dat"});
    EXPECT_EQ(Get("User.dat"), bad);

    std::string text = UserDataText(Edited());
    // Edited does not set SBPBaseAmount, so its line holds the default of 300. The match is 2 + 3
    // + 2 = 7 characters long.
    text.replace(text.find("\r\n300\r\n"), 7, "\r\n-70000\r\n"); // line 50
    Put("user.dat", text);
    // With the unreadable User.dat gone, the same request finds user.dat, and the message below
    // names the file in the spelling found.
    fs::remove(dir / "User.dat");
    ReadOnlyResult range = LoadUserDataReadOnly(dir / "User.dat");
    EXPECT_TRUE(range.ok);
    ASSERT_EQ(range.messages.size(), 1u);
    EXPECT_EQ(range.messages[0].text,
              "Range check error in user.dat: line 50 holds -70000, outside -32768 to 32767; the default value "
              "is used for that line.");
    EXPECT_EQ(range.data.PayGradeIndex, 12);
    // The line in error falls back to its default of 300, while the 12 of PayGradeIndex is still
    // read from the file.
    EXPECT_EQ(range.data.SBPBaseAmount, 300);
    EXPECT_EQ(Get("user.dat"), text);
}

TEST_F(UserDataDir, ReadingADirectoryOrFifoFailsWithoutBlocking)
{
    fs::create_directory(dir / "User.dat");
    ReadResult d = FileRead(dir / "User.dat");
    EXPECT_EQ(d.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(d.reason, "Is a directory");
    // A plain open of a FIFO for reading waits until somebody opens it for writing. Nobody does so
    // here, so a reader that opened it that way would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ReadResult f = FileRead(dir / "fifo");
    EXPECT_EQ(f.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(f.reason, "not a regular file");
}

} // namespace

// What a save killed half-way leaves: only this user's regular files of the temporary file's
// exact form go. A user's own files beside User.dat stay, whatever they hold: a backup copy, or
// a name of the form an earlier build gave its temporary files.
TEST_F(UserDataDir, StaleTemporaryFilesOfASaveAreRemovedAndNothingElse)
{
    for (const char* gone : {".User.dat.tmp-k3Q9zT", ".user.dat.tmp-AAAAAA", ".USER.DAT.TMP-123456"}) Put(gone, "half");
    // Each name misses the form by one thing: five or seven characters after the hyphen instead of
    // six, a character that is no letter or digit, no leading dot, no hyphen after tmp, or another
    // file's name. The Dir123 and Lnk123 names do have the form but are not regular files.
    const std::set<std::string> kept = {".User.dat.backup",     ".User.dat.old123",      ".USER.DAT.Copy01",
                                        ".User.dat.k3Q9zT",     ".User.dat.tmp-k3Q9z",   ".User.dat.tmp-k3Q9zTx",
                                        ".User.dat.tmp-k3-9zT", "User.dat.tmp-k3Q9zT",   ".User.dat.tmpXk3Q9zT",
                                        ".User.dat.lock",       ".Other.dat.tmp-k3Q9zT", "User.dat",
                                        ".User.dat.tmp-Dir123", ".User.dat.tmp-Lnk123",  "target"};
    const std::string copy = UserDataText(Edited());
    // The names close to the form hold a complete User.dat text, so readable contents are no
    // reason for removal or for keeping.
    for (const auto& name : kept) Put(name, name.starts_with(".User.dat.") ? copy : "keep");
    fs::remove(dir / ".User.dat.tmp-Dir123");
    fs::create_directory(dir / ".User.dat.tmp-Dir123");
    fs::remove(dir / ".User.dat.tmp-Lnk123");
    fs::create_symlink("target", dir / ".User.dat.tmp-Lnk123");

    // Files of another user are never touched, even of the exact form.
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir / "User.dat", ::geteuid() + 1), std::vector<std::string>{});
    // The names come back in byte order, where capitals sort before small letters: .USER, then
    // .User, then .user.
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir / "User.dat"),
              (std::vector<std::string>{".USER.DAT.TMP-123456", ".User.dat.tmp-k3Q9zT", ".user.dat.tmp-AAAAAA"}));
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(Get(".User.dat.backup"), copy);
    EXPECT_EQ(Get("target"), "keep");
}

// The temporary file a save makes is of the form the start-up removes, beside the file written
// (for a link, beside the file it leads to).
TEST_F(UserDataDir, TheSavesTemporaryFileIsOfTheFormLeftoversAreRemovedBy)
{
    fs::create_directory(dir / "shared");
    fs::create_directory(dir / "mine");
    Put("shared/data.dat", UserDataText(DefaultUserData()));
    fs::create_symlink("../shared/data.dat", dir / "mine" / "User.dat");
    EXPECT_EQ(WrittenFile(dir / "mine" / "User.dat"), fs::canonical(dir / "shared" / "data.dat"));

    // IN_NONBLOCK lets the read loop below end when the queue is empty instead of waiting for
    // further events.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Only creations are watched. A rename of the finished file onto data.dat is a different
    // event, so one save has to show exactly one new name.
    ASSERT_GE(inotify_add_watch(watch, (dir / "shared").c_str(), IN_CREATE), 0);
    ASSERT_TRUE(FileWrite(dir / "mine" / "User.dat", Edited()).ok);
    std::vector<std::string> created;
    // The buffer is read as inotify_event records, which need that type's alignment.
    alignas(inotify_event) char buf[4096];
    // One read can return several events of different lengths. Each is a fixed header followed by
    // len bytes of padded name, so the pointer moves on by both.
    for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
            created.emplace_back(reinterpret_cast<inotify_event*>(p)->name);
    ::close(watch);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created[0].starts_with(".data.dat.tmp-")) << created[0];
    EXPECT_EQ(Get("shared/data.dat"), UserDataText(Edited()));

    Put("shared/" + created[0], "half"); // as a save killed half-way leaves it
    // The name comes from a real save and not from a pattern written here, so the test fails if
    // the making and the clearing of temporary files come to disagree about the form.
    EXPECT_EQ(RemoveStaleTemporaryFiles(WrittenFile(dir / "mine" / "User.dat")), created);
    EXPECT_EQ(Names(), (std::set<std::string>{"mine", "shared"}));
}

TEST_F(UserDataDir, ReadOnlySessionReadsTheEntriesAndNeverWrites)
{
    UserData d = Edited();
    ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    UserDataSession s = OpenUserDataReadOnly(dir);
    EXPECT_EQ(s.data, d);
    EXPECT_FALSE(s.writeAtClose);
    EXPECT_TRUE(s.messages.empty());

    // A normal start would set this file aside and tell it as information. The read-only session
    // leaves it in place and reports an error.
    Put("User.dat", OldFormatFile());
    s = OpenUserDataReadOnly(dir);
    EXPECT_EQ(s.data, DefaultUserData());
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].kind, UserDataMessage::Error);
    EXPECT_FALSE(SaveUserData(s)); // nothing to write, nothing written
    EXPECT_EQ(Get("User.dat"), OldFormatFile());
    EXPECT_EQ(Names(), (std::set<std::string>{"User.dat"}));
}

// Entries kept in the home folder by an earlier launcher are brought into the data folder:
// copied byte for byte, only from a file that reads as a whole User.dat, only into a folder
// without one. The file they come from is never changed.
struct BringAlongCase {
    const char* name;
    std::function<void(const fs::path& from)> makeFrom;
    // May be null, which leaves the data folder empty.
    std::function<void(const fs::path& folder)> makeFolder; // what the data folder holds first
    bool copied;
    friend void PrintTo(const BringAlongCase& c, std::ostream* os) { *os << c.name; }
};

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string Lf(std::string text)
{
    // Erases one character at the place found, the carriage return, and keeps the line feed.
    // "a\r\nb" becomes "a\nb".
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

class BringAlong : public UserDataDir, public testing::WithParamInterface<BringAlongCase> {};

TEST_P(BringAlong, CopiesOnlyAWholeFileIntoAFolderWithoutOne)
{
    const BringAlongCase& c = GetParam();
    fs::create_directory(dir / "home");
    fs::create_directory(dir / "data");
    const fs::path from = dir / "home" / "User.dat";
    c.makeFrom(from);
    if (c.makeFolder) c.makeFolder(dir / "data");
    // Takes a picture of a folder as names with their contents. Entries that are no regular files
    // get an empty text and are not opened, since opening the FIFO of one case would block.
    auto state = [](const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::stringstream s;
            if (e.is_regular_file()) s << std::ifstream(e.path(), std::ios::binary).rdbuf();
            files[e.path().filename().string()] = s.str();
        }
        return files;
    };
    const auto homeBefore = state(dir / "home");
    const auto dataBefore = state(dir / "data");

    const std::optional<UserDataMessage> told = BringEntriesAlong(from, dir / "data");
    // Holds for copied and refused cases alike: the source folder keeps its names and bytes.
    EXPECT_EQ(state(dir / "home"), homeBefore);
    if (c.copied) {
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, (UserDataMessage{UserDataMessage::Information,
                                          EntriesBroughtMessage(from.string(), (dir / "data").string())}));
        // The folder must hold this one file and nothing else, with the source's bytes. A file
        // with bare line feeds is therefore not rewritten to the usual line ends on the way.
        EXPECT_EQ(state(dir / "data"), (std::map<std::string, std::string>{{"User.dat", homeBefore.at("User.dat")}}));
        // Once there, it stays the data folder's own: never brought again.
        EXPECT_FALSE(BringEntriesAlong(from, dir / "data"));
    } else {
        EXPECT_FALSE(told);
        EXPECT_EQ(state(dir / "data"), dataBefore);
    }
}

// Lies at namespace scope, so the lambdas below can use it without a capture.
const std::string kWhole = UserDataText(Edited());

// LastLineMissing searches back from before the final line end and keeps the text up to the
// previous one: "a\r\nb\r\n" has 6 characters, the search from 3 finds 1, and 1 + 2 = 3 leaves
// "a\r\n". In FolderHasALinkToNowhere the link has no file behind it, but the name is taken all
// the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, BringAlong,
    testing::Values(
        BringAlongCase{"Whole", [](const fs::path& f) { WriteBytes(f, kWhole); }, nullptr, true},
        BringAlongCase{"WholeWithLineFeedsAndCtrlZ", [](const fs::path& f) { WriteBytes(f, Lf(kWhole) + "\x1a"); },
                       nullptr, true},
        BringAlongCase{"EndsEarly", [](const fs::path& f) { WriteBytes(f, kWhole.substr(0, kWhole.size() / 2)); },
                       nullptr, false},
        BringAlongCase{
            "LastLineMissing",
            [](const fs::path& f) { WriteBytes(f, kWhole.substr(0, kWhole.rfind("\r\n", kWhole.size() - 3) + 2)); },
            nullptr, false},
        BringAlongCase{"RangeError",
                       [](const fs::path& f) {
                           // A start would accept this file and use the default for the one bad
                           // line. Bringing it along asks for more: a file with a range error
                           // stays where it is.
                           std::string text = kWhole;
                           text.replace(text.find("\r\n12\r\n"), 6, "\r\n40000\r\n"); // PayGradeIndex
                           WriteBytes(f, text);
                       },
                       nullptr, false},
        BringAlongCase{"OlderFormat", [](const fs::path& f) { WriteBytes(f, OldFormatFile()); }, nullptr, false},
        BringAlongCase{"Empty", [](const fs::path& f) { WriteBytes(f, ""); }, nullptr, false},
        BringAlongCase{"Missing", [](const fs::path&) {}, nullptr, false},
        BringAlongCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, nullptr, false},
        BringAlongCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, nullptr, false},
        BringAlongCase{"FolderHasOneInOtherCase", [](const fs::path& f) { WriteBytes(f, kWhole); },
                       [](const fs::path& d) { WriteBytes(d / "user.dat", UserDataText(DefaultUserData())); }, false},
        BringAlongCase{"FolderHasALinkToNowhere", [](const fs::path& f) { WriteBytes(f, kWhole); },
                       [](const fs::path& d) { fs::create_symlink("gone", d / "User.dat"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });
