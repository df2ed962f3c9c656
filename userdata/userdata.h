// The record of remembered entries, UserData, and its file User.dat: 122 lines of
// Windows-1252 text, CR LF after every line, the position of a line alone naming its field.
//
// Contract for the window and the command-line tool (nothing here shows a box or beeps;
// every message comes back as data for the caller to show):
//   start-up  OpenUserData(directory)  -> the data, the messages to show in order, and
//             whether User.dat may be written at close;
//   close     SaveUserData(session)    -> nothing, or the error box to show (the window then
//             stays open);
//   read-only LoadUserDataReadOnly(file) for tools that never create, rename or write it.
// The file steps are done when a message comes back: the window shows the messages after
// OpenUserData returns, each as its Kind says.
#pragma once

#include "names/form_names.h"

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <variant>
#include <vector>

namespace quendril {

// Field order is line order; the initial values are those of a new file. Integers are
// 16-bit values in the file; a value outside -32768..32767 is written clamped. Texts are UTF-8 here and cut to their
// length (in Windows-1252 characters) when written. Lists are 0-based: AllowanceItems[0] is item 1.
struct UserData {
    // Lines 1-18, interleaved per item: Allowance, Allotment, AddlPay. Items 1-3 (index
    // 0-2) are the names of the panel's rows, items 4-6 their amounts as typed; 15 each.
    std::array<std::string, 6> AllowanceItems{"", "", "", "000.00", "000.00", "000.00"};
    std::array<std::string, 6> AllotmentItems{"", "", "", "000.00", "000.00", "000.00"};
    std::array<std::string, 6> AddlPayItems{"", "", "", "000.00", "000.00", "000.00"};
    int ADTActiveDutyDaysIndex = 14;     // 19
    int IDTActiveDutyDaysIndex = 14;     // 20
    int BASDays = 30;                    // 21: 28..31, 0 = not drawn
    int TaxAdjustmentFlag = 0;           // 22
    int BASNoRationsFlag = 0;            // 23
    int BreakYearsFlag = 0;              // 24
    int GrossFlag = 0;                   // 25
    int Jul86Flag = 0;                   // 26
    int Reserved27 = 1;                  // 27: unused, kept as read
    int PartialBAQFlag = 0;              // 28
    int QuartersFlag = 0;                // 29
    int ReduceFontFlag = 0;              // 30
    int SBPEnrolledFlag = 0;             // 31
    int Sep80Flag = 0;                   // 32
    int CurrentPoints = 1460;            // 33
    std::string DDPSingleCost = "6.77";  // 34, 5 characters
    std::string DDPFamilyCost = "16.92"; // 35, 5
    int DDPCoverage = 1;                 // 36: 1 single, 2 family, 3 none
    int ADTDrillIndex = 48;              // 37
    int IDTDrillIndex = 4;               // 38
    int ExemptionsIndex = 1;             // 39
    int InflationPercentIndex = 4;       // 40
    int MaritalStatus = 1;               // 41: 1 single, 2 single with dependents, 3 married
    int MonthsIndex = 0;                 // 42
    int PayGradeIndex = 7;               // 43
    int PointsPerYearIndex = 72;         // 44
    int PayRaiseBAQIndex = 19;           // 45
    int PayRaiseBASIndex = 19;           // 46
    int PayRaiseBasicPayIndex = 19;      // 47
    int ReductionFactorIndex = 27;       // 48
    // 49: unused, 255 characters, kept as read; a new file holds a placeholder.
    std::string Reserved49 = "Quendril user data";
    int SBPBaseAmount = 300;           // 50: whole dollars
    float SBPPremiumAmount = 0;        // 51
    int CurrentTypeOfPay = 0;          // 52
    int SGLICoverage = 2;              // 53: 1..4 = $50,000..$200,000, 5 none
    std::string SGLICost50 = "4.50";   // 54, 5
    std::string SGLICost100 = "9.00";  // 55, 5
    std::string SGLICost150 = "13.50"; // 56, 5
    std::string SGLICost200 = "18.00"; // 57, 5
    // Lines 58-113: per pay grade g (0 "E-1<4" .. 27 "O-10"), [g][0] without dependents
    // (line 58 + 2g), [g][1] with dependents (line 59 + 2g); dollars per month.
    std::array<std::array<float, 2>, 28> VHARates{};
    int ActiveDutyYearsIndex = 6;        // 114
    int Reserved115 = 9;                 // 115: unused, kept as read
    int EarlyRetirementYearsIndex = 0;   // 116
    int ReserveYearsIndex = 6;           // 117
    int InflationYearsIndex = 9;         // 118
    int CreditableYearsIndex = 10;       // 119
    int BreakYearsIndex = 9;             // 120
    int RegularRetirementYearsIndex = 0; // 121
    int YearsUntilRetiredIndex = 10;     // 122

    bool operator==(const UserData&) const = default;
};

inline constexpr int kUserDataLines = 122;
inline constexpr const char* kUserDataFileName = "User.dat";

// The values of a new file (E-7, 10 years, Single, SGLI $100,000, ...): UserData{}.
inline UserData DefaultUserData() { return UserData{}; }

// ---- The file's text ------------------------------------------------------------------------

// The whole file: 122 lines, each ended by CR LF, in Windows-1252.
std::string UserDataText(const UserData& data);
// A real line: 23 characters, sign position (blank or "-"), d.dddddddddddddd, "E", exponent
// sign and four digits; the exact binary value rounded to 15 significant digits
// (123.45f -> " 1.23449996948242E+0002"). Zero and non-finite values give the zero form.
std::string FileRealText(float value);

// ---- The fields, line by line ----------------------------------------------------------------
// The one table of the file's lines that the reader and the writer walk, with what the command
// line needs to set a field by name and to list the fields.

// The values a field takes beyond what its kind can hold.
struct FieldAccepts {
    enum Rule {
        Any,       // every value of the kind (an integer -32768..32767, a text up to its length, a real)
        Flag,      // 0 or 1
        Values,    // one of values
        Range,     // low to high
        ItemIndex, // an item index of the window's drop-down list `list` (on page listPage; -1 every page)
        Amount,    // an amount as the window's entry field takes it: digits with at most one decimal
                   // point, at most `high` characters
    } rule = Any;
    int low = 0, high = 0;
    std::vector<int> values;
    ControlId list = ctl::none;
    int listPage = -1;
};

struct UserDataField {
    enum Kind { Integer, Text, Real } kind = Integer;
    int line = 0;         // 1-based
    std::string name;     // "PayGradeIndex", "AddlPayItems[4]", "VHARates[12][2]"; "" for a reserved line
    size_t maxLength = 0; // texts: characters the line holds
    // Integers: the values the line holds; another is a range error when read (16 bits, or the
    // indexes of a list whose item's text is converted to a number).
    int low = -32768, high = 32767;
    const FieldAccepts* accepts = nullptr;
    std::string defaultText; // the line in a new file (UTF-8)
    std::string meaning;
};

// The 122 lines in order (reserved lines included, with an empty name).
const std::vector<UserDataField>& UserDataFields();
// The field named name exactly; nullptr when none (a reserved line has no name).
const UserDataField* FindUserDataField(std::string_view name);
// The text of one line (1-based) as the file holds it, in UTF-8, without its CR LF.
std::string UserDataLineText(const UserData& data, int line);
// Copies the field of one line (1-based) from one record to another.
void CopyUserDataLine(const UserData& from, UserData& to, int line);
// The field of one line (1-based) on its own, of the field's kind (an integer, a UTF-8 text or
// a single real), to put on that line of other records without keeping a whole record.
using UserDataLineValue = std::variant<int, std::string, float>;
UserDataLineValue LineValueOf(const UserData& data, int line);
// Puts a value taken with LineValueOf on the same line; a value of another kind is ignored.
void SetUserDataLine(UserData& data, int line, const UserDataLineValue& value);

enum class ReadOutcome {
    Read,       // every line read (a file that ends early reads as empty texts and zeros)
    RangeError, // read, but lines holding a value they cannot hold took their defaults
    Unreadable, // a read failure: the data is of no use
};

struct RangeErrorLine {
    int line;                              // 1-based line of the file
    std::string token;                     // the number as written
    std::string range = "-32768 to 32767"; // what the line can hold
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Read;
    UserData data;                           // the values read (defaults when Unreadable)
    std::vector<RangeErrorLine> rangeErrors; // when RangeError, in line order
    int failedLine = 0;                      // when Unreadable: the line, 0 for the file
    std::string reason;                      // when Unreadable: what failed
    bool complete = true;                    // false when the file ends before its last line
};

// Reads the file's bytes. Numbers: blanks, tabs and line ends before them skipped, a
// number ends at a blank, a control character or the end; Ctrl-Z ends the file; a missing
// number at the end reads 0, a missing text empty. A token that is no number, an integer
// beyond 32 bits or a real beyond Extended makes the file Unreadable. A value the line cannot
// hold takes the field's default (RangeError) and reading goes on: a 32-bit integer outside
// -32768..32767, an item index outside its list where the item's text is converted to a number,
// a real beyond the range of a single real, and an amount, cost or VHA rate (a number in its
// text, a real) of more digits than its field in the window takes (Amount: 10^high or more,
// either way), which could take a total beyond that range. A real
// line may hold one decimal comma in place of the point, as an earlier build wrote them under
// a decimal-comma locale (" 1,23449996948242E+0002"); integer lines never take one. Line
// numbers are those of the file as it is (an empty number line shifts the rest). Never throws.
ReadResult ReadUserData(std::string_view bytes);
// The record base with line (1 to 122) read from bytes, as ReadUserData reads that line of a
// file holding bytes there and base's lines elsewhere; bytes holding a line end or Ctrl-Z, or
// no number on a number's line, are Unreadable. The same range errors and messages.
ReadResult ReadUserDataLine(const UserData& base, int line, std::string_view bytes);

// ---- The file -------------------------------------------------------------------------------

struct WriteResult {
    bool ok = true;
    std::string reason; // the system's text of the failure ("No space left on device")
};

// The user data file of a directory: an entry whose name equals "User.dat" without regard to
// case (the exact spelling preferred), else directory/"User.dat".
std::filesystem::path FindUserDataFile(const std::filesystem::path& directory);

// Where the saves of one run go, settled once, when the run finds its user data file. A link at
// the name is followed only when it belongs to this user or to root (every link of a chain), as
// the system's protected links are: another user's link is neither read nor written through.
// The file the name leads to then is kept (its path, device and inode), and every save of the
// run writes that file only: when the name has come to lead elsewhere, or that file has been
// replaced by another, whatever is there now is left as it is and the save fails with the
// reason. A save renames its new file over that one (a link at the name stays a link) and the
// place moves on to the new file. One place is shared by the copies of a session; its reads
// and saves may come from any thread.
class UserDataPlace {
public:
    // Settles the place of file (a name in a folder) as the file system has it now.
    explicit UserDataPlace(std::filesystem::path file);
    UserDataPlace(const UserDataPlace&) = delete;
    UserDataPlace& operator=(const UserDataPlace&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The file a save replaces: file, or the file its link led to when settled.
    const std::filesystem::path& written() const { return written_; }
    // Not empty: file is (or leads through) a link that another user made; the box that says
    // so. Nothing is then read or written.
    const std::string& refusal() const { return refusal_; }

    // Reads the written file, never through a link at its end; what was read is the file the
    // next save may replace.
    ReadResult read();
    // Writes the whole record (its text, UserDataText) as FileWrite does, to the settled file only.
    WriteResult write(const UserData& data);
    WriteResult writeText(std::string_view text);

private:
    struct Identity {
        bool present = false; // false: nothing had the name
        dev_t dev = 0;
        ino_t ino = 0;
    };
    bool stillLeadsHere(bool& replaces, std::string& reason) const;
    std::filesystem::path file_, written_;
    std::string refusal_;
    bool link_ = false;
    Identity linkId_, writtenId_;
    std::mutex mutex_;
};

// The file that a save of file writes: the file a link named file leads to (the link stays a
// link) when the link is this user's or root's, else file itself (UserDataPlace).
std::filesystem::path WrittenFile(const std::filesystem::path& file);

// Reads a file from disk; an error of the file system is Unreadable with the system's text.
ReadResult FileRead(const std::filesystem::path& file);
// Writes the whole record atomically: a temporary file in the same directory, flushed to
// disk, then renamed over the file (or the file a link leads to, UserDataPlace). On failure
// the previous file is left as it was.
WriteResult FileWrite(const std::filesystem::path& file, const UserData& data);
// The same for the file's text made beforehand (UserDataText).
WriteResult FileWriteText(const std::filesystem::path& file, const std::string& text);
// Sets data to the defaults and writes it with FileWrite.
WriteResult CreateUserFile(const std::filesystem::path& file, UserData& data);

struct UserDataMessage {
    enum Kind {
        Information, // the question beep, then an information box with only OK
        Error,       // the standard error box
    } kind;
    std::string text;
    bool operator==(const UserDataMessage&) const = default;
};

struct UserDataSession {
    std::filesystem::path file;            // the user data file in use; written at close
    UserData data;                         // the remembered entries; the window updates them
    std::vector<UserDataMessage> messages; // to show at start-up, in order
    bool writeAtClose = true;              // false: an unreadable file stayed in place, do not replace it
    std::shared_ptr<UserDataPlace> place;  // where saves go, settled at start-up; null: settled at each save
};

// Start-up: reads the user data file of directory, or creates it with the defaults.
// An unreadable file is renamed user95.dat (or the first free user95-1.dat, user95-2.dat,
// ... up to user95-999.dat; never over an existing file) and replaced by defaults; if it
// cannot be renamed it stays untouched, the run uses the defaults and writeAtClose is false.
// Lines holding a value they cannot hold take their defaults and are named in an error message.
// A User.dat that is another user's link is not read: the defaults, its box, writeAtClose false.
UserDataSession OpenUserData(const std::filesystem::path& directory);
// Close: writes session.data to session.file (through session.place when the session has one)
// unless writeAtClose is false. Returns the error
// box to show when the write failed (the previous file is intact), else nothing.
std::optional<UserDataMessage> SaveUserData(const UserDataSession& session);
// The same with the text of the entries made beforehand (UserDataText; session.data is not
// read), for a save that must not depend on the state it was made from.
std::optional<UserDataMessage> SaveUserDataText(const UserDataSession& session, const std::string& text);

struct ReadOnlyResult {
    bool ok = true;                        // false: the file exists but cannot be read
    bool found = false;                    // the file is there (its name in any case)
    UserData data;                         // the values read; the defaults when the file is missing
    std::vector<UserDataMessage> messages; // range errors (ok stays true)
    std::string error;                     // when !ok: one line naming the file and what failed
};

// For tools: reads file (its name matched without regard to case) and never creates,
// renames or writes anything. A missing file gives the defaults.
ReadOnlyResult LoadUserDataReadOnly(const std::filesystem::path& file);

// Start-up of a window that must not write (another window holds the folder): the user data
// as LoadUserDataReadOnly reads it (another user's link not at all: its box and the defaults),
// writeAtClose false; nothing on disk changes.
UserDataSession OpenUserDataReadOnly(const std::filesystem::path& directory);

// Brings the entries of an earlier place along (the launcher passes ~/User.dat, where the
// calculator kept them before it had a data folder): when directory holds no user data file
// and from reads as a complete User.dat without a range error, its bytes are copied into
// directory as User.dat (never over a file that appears meanwhile) and the box that tells the
// user is returned. Otherwise nothing happens and nothing is returned: from is never changed.
std::optional<UserDataMessage> BringEntriesAlong(const std::filesystem::path& from,
                                                 const std::filesystem::path& directory);
// The box of a copy from one file into a folder.
std::string EntriesBroughtMessage(const std::string& from, const std::string& directory);

// Removes what an interrupted save of file (the file written, WrittenFile) left beside it:
// regular files of owner, by default this user, named like the temporary file of FileWrite
// ("." + the file's name + ".tmp-" + six letters or digits, the name of any case), nothing
// else. Only for the one program that may write there; returns the names removed.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::filesystem::path& file);
std::vector<std::string> RemoveStaleTemporaryFiles(const std::filesystem::path& file, uid_t owner);

// Message texts.
// The read-failure box, naming the name the file was given ("user95.dat").
std::string UnreadableFileMessage(const std::string& renamedTo);
std::string RenameFailedMessage(const std::string& fileName, const std::string& triedName, const std::string& reason);
std::string RangeErrorMessage(const std::string& fileName, const std::vector<RangeErrorLine>& lines);
std::string WriteErrorMessage(const std::string& fileName, const std::string& reason);
// The box of a User.dat that is, or leads through, a link of another user: the link, its
// owner's name, where it leads.
std::string ForeignLinkMessage(const std::string& link, const std::string& owner, const std::string& leadsTo);

} // namespace quendril
