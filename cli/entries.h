// Entries without a file: `--set FIELD=VALUE` and the friendly forms (--page, --grade, --years,
// --months, --exemptions, --marital) of quendril-cli. Each entry puts one value on one line of
// the user data file; the state is what the window shows for a file that holds it there.
// Plain C++ (no Qt): the fuzz target of the argument parsing builds it on its own.
#pragma once

#include "userdata/userdata.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendril::cli {

// One entry as given: option "--set" with value "FIELD=VALUE", or a friendly form ("--grade", "O-3").
struct Entry {
    std::string option;
    std::string value;
    bool operator==(const Entry&) const = default;
};

// The friendly forms, in the order the help lists them.
const std::vector<std::string>& FriendlyOptions();
bool IsEntryOption(std::string_view option);

// Takes the entry option at a[i] and its value (i then stands on the value). Returns 1 when
// taken, 0 when a[i] is no entry option, -1 with a problem when its value is missing.
int TakeEntry(const std::vector<std::string>& a, size_t& i, std::vector<Entry>& out, std::string& problem);

// One value for one line of the file, as the line would hold it (UTF-8).
struct LineValue {
    const UserDataField* field = nullptr;
    std::string value;
};

// The type of pay the window opens with for this data (a saved one outside 0-5 opens Active Duty).
int PageInForce(const UserData& data);

// The line an entry sets and the value it puts there; page is the type of pay in force, which
// picks the years and months fields and lists of --years and --months. Refusals: an unknown
// field (the nearest name suggested), a reserved line, a friendly text that is no item.
bool ResolveEntry(const Entry& entry, int page, LineValue& out, std::string& problem);

// The lines of a user data file holding base.
struct BaseFile {
    explicit BaseFile(const UserData& base);
    std::vector<std::string> lines; // Windows-1252, without CR LF
};

// Reads the line as the file reader would, in a file that holds base on every other line, and
// checks what the field takes. On success `read` is base with that line's field read.
bool ReadLineValue(const UserData& base, const LineValue& value, UserData& read, std::string& problem);

// Applies the entries in order (a later one of the same field wins) to data. The lines set go
// to `lines` when given. Refusals give one line naming the entry, the field and what it takes.
bool ApplyEntries(UserData& data, const std::vector<Entry>& entries, std::string& problem,
                  std::vector<int>* lines = nullptr);

// The name of names nearest to word (without regard to case) when it is a mistyping of it (an
// edit or two, at most a third of the word); "" when none is that near.
std::string NearestName(const std::string& word, const std::vector<std::string>& names);

// A message as one line: line ends and other control characters of a value shown as \n, \r, \xHH.
std::string OneLine(const std::string& message);

// What a field takes, in words ("0 or 1", "0 to 27: the items \"E-1<4\" ... of cbx_PayGrade").
std::string AcceptedText(const UserDataField& field);
// A kind and length in words: "integer", "text 15", "real".
std::string KindText(const UserDataField& field);
// The items of a list in words: "\"0\" to \"43\"", or each item quoted.
std::string ItemsText(const std::vector<std::string>& items);

// The pages' names as --page takes them and show --json names them, page 0 (Active Duty) first.
inline const std::vector<std::string>& PageNames()
{
    static const std::vector<std::string> names = {"active", "idt", "adt", "regular", "early", "reserve"};
    return names;
}

// The item texts of a field that holds an item index of a drop-down list, in the order of their
// indexes; nullptr for every other field.
const std::vector<std::string>* FieldItems(const UserDataField& field);

// The items a friendly form chooses from with this type of pay in force (--page: the page
// names; --marital: the statuses).
const std::vector<std::string>& FriendlyItems(std::string_view option, int page);

} // namespace quendril::cli
