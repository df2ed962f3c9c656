/*
 * Turns command-line options such as --grade or --set FIELD=VALUE into changes of a UserData
 * record. TakeEntry gathers pairs of option and value; ApplyEntries then has ResolveEntry turn
 * each pair into a field and the text for its line, and ReadLineValue pass that text through the
 * user data file's own line reader and the field's rule. The page is settled before the other
 * entries, because the years and months lists depend on it. Accepted lines are collected in a copy
 * that replaces the caller's record only when every entry has passed. A refused entry is explained
 * in problem, with the fields' limits worded by AcceptedText and ItemsText.
 */
#include "cli/entries.h"

#include "app/drop_down_lists.h"
#include "engine/numeric.h"
#include "files/cp1252.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>

namespace quendril::cli {

namespace {

// Pages run from 0 to this one. The number bounds the index into kPageCaptions and into the table
// of YearsField, so all three have to change together.
constexpr int kLastPage = 5; // Reserve Retirement
// The order matters: ResolveEntry stores the position plus 1, so single is 1, single-rate 2 and
// married 3.
const std::vector<std::string> kMaritalNames = {"single", "single-rate", "married"};
// Indexed by page, for messages only; what --page accepts comes from PageNames().
const char* const kPageCaptions[] = {"Active Duty",       "IDT", "ADT", "Regular Retirement", "Early Retirement",
                                     "Reserve Retirement"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// True only when the whole text is one decimal integer that fits an int. "12x" returns false
// although v is then already 12, so v counts only after a true result.
bool ParseInt(std::string_view s, int& v)
{
    if (s.empty()) return false;
    // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// Changes the ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters stay
// as they are.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The Levenshtein distance, kept in a single row: after round i, row[j] is the number of edits
// between the first i letters of a and the first j of b. "grad" and "grade" are 1 apart.
size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's row[j - 1], which the inner loop has already overwritten by
        // the time row[j] needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Near: a few edits away (at most a third of the word, two for a short one), or the word whole
// within the name ("Grade" in PayGradeIndex).
bool IsNear(const std::string& wanted, const std::string& candidate, size_t distance)
{
    // A word of 9 letters may be 3 edits away, one of 4 letters 2. Containment needs at least 3
    // letters, since one or two letters occur in too many names to point at a field.
    return distance <= std::max<size_t>(2, wanted.size() / 3) ||
           (wanted.size() >= 3 && candidate.find(wanted) != std::string::npos);
}

// The field name nearest to name (without regard to case): the fewest edits, less the letters
// the two share at the start; a name that holds the given one whole counts as near. "" when
// none is near.
std::string NearestField(const std::string& name)
{
    const std::string wanted = Lower(name.substr(0, 40)); // no field name is near a longer text
    std::string best;
    // Signed, because a long shared start makes a score negative.
    long bestScore = LONG_MAX;
    for (const UserDataField& f : UserDataFields()) {
        // A field without a name cannot be suggested.
        if (f.name.empty()) continue;
        const std::string candidate = Lower(f.name);
        const size_t distance = EditDistance(wanted, candidate);
        if (!IsNear(wanted, candidate, distance)) continue;
        size_t prefix = 0;
        while (prefix < wanted.size() && prefix < candidate.size() && wanted[prefix] == candidate[prefix]) ++prefix;
        // Lower is better. "paygrade" against "paygradeindex" is 5 edits less 8 shared letters, so
        // -3.
        long score = static_cast<long>(distance) - static_cast<long>(prefix);
        // Keeps a contained word from losing by the length of the name around it: "grade" in
        // "paygradeindex" is 8 edits away with no shared start, but scores (13 - 5) / 3 = 2.
        if (!wanted.empty() && candidate.find(wanted) != std::string::npos)
            score = std::min(score, static_cast<long>(candidate.size() - wanted.size()) / 3);
        // Strictly less, so the earlier field wins a tie.
        if (score < bestScore) {
            bestScore = score;
            best = f.name;
        }
    }
    return best;
}

} // namespace

// Stricter than NearestField: containment does not count, and a word of up to 5 letters may be
// only 1 edit away, one of 6 letters 2. Returns "" when no name is that close.
std::string NearestName(const std::string& word, const std::vector<std::string>& names)
{
    const std::string wanted = Lower(word.substr(0, 40));
    std::string best;
    size_t bestDistance = SIZE_MAX;
    for (const std::string& name : names) {
        const std::string candidate = Lower(name);
        const size_t distance = EditDistance(wanted, candidate);
        if (distance < bestDistance && distance <= std::max<size_t>(1, wanted.size() / 3)) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}

namespace {

// "AllowanceItems[7]": the name has a known list part but its indexes lie outside the list.
std::string ListIndexProblem(const std::string& name)
{
    // Without a bracket find gives npos and substr keeps the whole name, so a bare "VHARates" gets
    // the advice on indexes too.
    size_t bracket = name.find('[');
    std::string base = name.substr(0, bracket);
    if (base == "AllowanceItems" || base == "AllotmentItems" || base == "AddlPayItems")
        return base + " has the items " + base + "[1] to " + base + "[6]";
    if (base == "VHARates")
        return "VHARates has the items VHARates[g][k], g = 0 to 27 in pay grade order, k = 1 without and 2 with "
               "dependents";
    return {};
}

// Always returns false, so ResolveEntry can return the call itself. A known list name is explained
// by its index range; any other name gets the nearest field name, if there is one.
bool UnknownField(const std::string& entry, const std::string& name, std::string& problem)
{
    std::string list = ListIndexProblem(name);
    if (!list.empty()) {
        problem = entry + ": " + list;
        return false;
    }
    const std::string near = NearestField(name);
    problem = entry + ": no field " + name + " in the user data file" +
              (near.empty() ? std::string(" ") : "; did you mean " + near + "? ") + "(quendril-cli fields lists them)";
    return false;
}

// One of the program's own field names: a name the file has no field of is a fault of the
// program, told as an error rather than read through a null.
const UserDataField& FieldNamed(const char* name)
{
    const UserDataField* field = FindUserDataField(name);
    if (!field) throw std::logic_error(std::string("no field ") + name + " in the user data file");
    return *field;
}

// The years or months field of a page and its list.
const UserDataField& YearsField(int page)
{
    // Indexed by page, which must lie in 0 to kLastPage. IDT and ADT share one field.
    static const char* const names[] = {"ActiveDutyYearsIndex",      "ReserveYearsIndex",
                                        "ReserveYearsIndex",         "RegularRetirementYearsIndex",
                                        "EarlyRetirementYearsIndex", "CreditableYearsIndex"};
    return FieldNamed(names[page]);
}

const UserDataField& MonthsField(int page)
{
    // The last page has a months field of its own; the other pages share MonthsIndex.
    return FieldNamed(page == kLastPage ? "YearsUntilRetiredIndex" : "MonthsIndex");
}

std::string EntryText(const Entry& e) { return e.option + " " + e.value; }

const std::vector<std::string>& ListItems(const FieldAccepts& a) { return DropDownItems(a.list, a.listPage); }

} // namespace

const std::vector<std::string>& FriendlyOptions()
{
    // --set is left out because it has no list of items; IsEntryOption adds it.
    static const std::vector<std::string> options = {"--page",   "--grade",      "--years",
                                                     "--months", "--exemptions", "--marital"};
    return options;
}

bool IsEntryOption(std::string_view option)
{
    if (option == "--set") return true;
    const auto& f = FriendlyOptions();
    return std::find(f.begin(), f.end(), option) != f.end();
}

// Returns 0 when a[i] is no entry option, 1 when a pair was taken and -1 when the value is
// missing. The next argument is taken as the value whatever it looks like, even if it starts with
// dashes.
int TakeEntry(const std::vector<std::string>& a, size_t& i, std::vector<Entry>& out, std::string& problem)
{
    if (i >= a.size() || !IsEntryOption(a[i])) return 0;
    if (i + 1 >= a.size()) {
        problem = a[i] + (a[i] == "--set" ? " needs FIELD=VALUE" : " needs a value");
        return -1;
    }
    out.push_back({a[i], a[i + 1]});
    // Leaves i on the value, so the step of the caller's own loop moves on to the next option.
    ++i;
    return 1;
}

int PageInForce(const UserData& data)
{
    // A stored type outside 0 to 5 counts as page 0, so the result can index the page tables.
    int t = data.CurrentTypeOfPay;
    return t >= 0 && t <= kLastPage ? t : 0;
}

// Null unless the field holds a position in a drop-down list.
const std::vector<std::string>* FieldItems(const UserDataField& f)
{
    if (f.kind != UserDataField::Integer || f.accepts->rule != FieldAccepts::ItemIndex) return nullptr;
    return &ListItems(*f.accepts);
}

// The page matters only for --years and --months. An option without a list gets the empty static
// list, so the returned reference stays valid.
const std::vector<std::string>& FriendlyItems(std::string_view option, int page)
{
    static const std::vector<std::string> none;
    if (page < 0 || page > kLastPage) page = 0;
    if (option == "--page") return PageNames();
    if (option == "--marital") return kMaritalNames;
    if (option == "--grade") return ListItems(*FieldNamed("PayGradeIndex").accepts);
    if (option == "--years") return ListItems(*YearsField(page).accepts);
    if (option == "--months") return ListItems(*MonthsField(page).accepts);
    if (option == "--exemptions") return ListItems(*FieldNamed("ExemptionsIndex").accepts);
    return none;
}

// Finds the field and the text for its line; whether the field accepts that text is left to
// ReadLineValue. out is set only on success.
bool ResolveEntry(const Entry& e, int page, LineValue& out, std::string& problem)
{
    if (page < 0 || page > kLastPage) page = 0;
    if (e.option == "--set") {
        // Splits at the first equals sign, so the value may contain more of them: "A=b=c" gives
        // the name A and the value "b=c". An empty name is refused here, an empty value is not.
        size_t eq = e.value.find('=');
        if (eq == std::string::npos || eq == 0) {
            problem = EntryText(e) + ": --set needs FIELD=VALUE";
            return false;
        }
        std::string name = e.value.substr(0, eq);
        const UserDataField* f = FindUserDataField(name);
        if (!f) return UnknownField("--set " + e.value, name, problem);
        out = {f, e.value.substr(eq + 1)};
        return true;
    }
    const std::vector<std::string>& items = FriendlyItems(e.option, page);
    // The value has to match an item exactly, including case; the record then gets the item's
    // position, not its text.
    auto it = std::find(items.begin(), items.end(), e.value);
    if (it == items.end()) {
        std::string list;
        if (e.option == "--grade") list = " of the pay grade list";
        if (e.option == "--exemptions") list = " of the exemptions list";
        if (e.option == "--years" || e.option == "--months")
            list = std::string(" of the ") + (e.option == "--years" ? "years" : "months") + " list on " +
                   kPageCaptions[page];
        problem =
            EntryText(e) + ": " + Quoted(e.value) + " is not an item" + list + "; the items are " + ItemsText(items);
        return false;
    }
    const int index = static_cast<int>(it - items.begin());
    const UserDataField* f = nullptr;
    int value = index;
    // The last branch can only be --exemptions: an option not known to FriendlyItems has an empty
    // list and was refused above.
    if (e.option == "--page")
        f = &FieldNamed("CurrentTypeOfPay");
    else if (e.option == "--marital")
        f = &FieldNamed("MaritalStatus"), value = index + 1;
    else if (e.option == "--grade")
        f = &FieldNamed("PayGradeIndex");
    else if (e.option == "--years")
        f = &YearsField(page);
    else if (e.option == "--months")
        f = &MonthsField(page);
    else
        f = &FieldNamed("ExemptionsIndex");
    out = {f, std::to_string(value)};
    return true;
}

// Stores the lines without their CR LF. Empty lines are kept as empty strings, so positions stay
// in step with the file; text after the last line end would not be stored.
BaseFile::BaseFile(const UserData& base)
{
    const std::string text = UserDataText(base);
    lines.reserve(kUserDataLines);
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
}

// Tries one value on a record equal to base except for that line. read is assigned only on
// success; on refusal problem says why and what the field takes.
bool ReadLineValue(const UserData& base, const LineValue& v, UserData& read, std::string& problem)
{
    const UserDataField& f = *v.field;
    // Always returns false, so a check can return it directly. With an empty reason the text
    // starts at the field name, and the caller appends ", not 99" or the like.
    auto refuse = [&](const std::string& why) {
        problem = (why.empty() ? "" : why + "; ") + f.name + " (line " + std::to_string(f.line) + ") takes " +
                  AcceptedText(f);
        return false;
    };
    // The value has to stay within its one line, or the lines after it would no longer be at their
    // places.
    if (v.value.find_first_of("\r\n\x1a") != std::string::npos)
        return refuse("a line cannot hold a line end or Ctrl-Z");
    // The file reader takes a decimal comma from files of the earlier build; typed here, "1,500"
    // could as well mean fifteen hundred, so it is refused.
    if (f.kind == UserDataField::Real && v.value.find(',') != std::string::npos)
        return refuse(DecimalCommaAdvice(v.value));
    const std::string bytes = Utf8ToCp1252(v.value);
    // An amount, a cost or a rate takes what its entry field in the window takes.
    if (f.accepts->rule == FieldAccepts::Amount) {
        if (!IsValidAmountEntry(v.value)) return refuse("'" + v.value + "' is not an amount");
        // For the Amount rule, high is the greatest number of characters, not the greatest value.
        if (v.value.size() > static_cast<size_t>(f.accepts->high))
            return refuse("longer than " + std::to_string(f.accepts->high) + " characters");
    }
    if (f.kind == UserDataField::Text) {
        // Converting back shows whether a character was lost. The length is then taken from the
        // converted bytes, one per character, so an accented letter counts once although it has
        // two bytes in UTF-8.
        if (Cp1252ToUtf8(bytes) != v.value) return refuse("it holds a character that Windows-1252 cannot hold");
        if (bytes.size() > f.maxLength) return refuse("longer than " + std::to_string(f.maxLength) + " characters");
    } else if (bytes.find_first_not_of(" \t") == std::string::npos) {
        return refuse("a number is missing");
    }

    // The line as the file reader reads it in a file of base holding the value there.
    ReadResult r = ReadUserDataLine(base, f.line, bytes);
    if (r.outcome == ReadOutcome::Unreadable) {
        // The reader's reason may start with "line N: ". refuse names the line itself, so that
        // prefix is cut.
        std::string reason = r.reason;
        if (size_t colon = reason.find(": "); reason.rfind("line ", 0) == 0 && colon != std::string::npos)
            reason = reason.substr(colon + 2);
        return refuse(reason);
    }
    if (r.outcome == ReadOutcome::RangeError) {
        const RangeErrorLine& e = r.rangeErrors.front();
        // An integer of 16 bits that the line still cannot hold is one its rule refuses.
        if (f.kind != UserDataField::Integer || e.range == RangeErrorLine{}.range)
            return refuse(e.token + " is outside " + e.range);
        // AcceptedText already gives the limits here, so only the refused number is added.
        refuse("");
        problem += ", not " + e.token;
        return false;
    }

    // The reader accepts what the line can hold; the field's own rule is checked here. The number
    // is taken back from the record that was read, so the check sees what would be stored rather
    // than what was typed.
    if (f.kind == UserDataField::Integer) {
        int x = 0;
        ParseInt(UserDataLineText(r.data, f.line), x);
        const FieldAccepts& a = *f.accepts;
        bool ok = true;
        switch (a.rule) {
        case FieldAccepts::Any: break;
        case FieldAccepts::Flag: ok = x == 0 || x == 1; break;
        case FieldAccepts::Values: ok = std::find(a.values.begin(), a.values.end(), x) != a.values.end(); break;
        case FieldAccepts::Range: ok = x >= a.low && x <= a.high; break;
        // A list of 28 items takes 0 to 27.
        case FieldAccepts::ItemIndex: ok = x >= 0 && x < static_cast<int>(ListItems(a).size()); break;
        case FieldAccepts::Amount: break;
        }
        if (!ok) {
            refuse("");
            problem += ", not " + std::to_string(x);
            return false;
        }
    }
    read = std::move(r.data);
    return true;
}

// All or nothing for data: after a false return it is unchanged. lines, if given, gets the line of
// each accepted entry in order, repeats included, and may already hold some when a later entry
// fails.
bool ApplyEntries(UserData& data, const std::vector<Entry>& entries, std::string& problem, std::vector<int>* lines)
{
    if (entries.empty()) return true;
    // The type of pay in force first: --years and --months depend on it wherever they stand.
    int page = PageInForce(data);
    // A reference, not a copy: data is not written until the end, so each entry is read against
    // the original record.
    const UserData& base = data;
    std::vector<LineValue> values(entries.size());
    // Marks the page entries settled in the first pass, so that the second does not resolve them
    // again.
    std::vector<bool> resolved(entries.size(), false);
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        if (e.option != "--page" && !(e.option == "--set" && e.value.rfind("CurrentTypeOfPay=", 0) == 0)) continue;
        UserData read;
        if (!ResolveEntry(e, page, values[k], problem)) return false;
        if (!ReadLineValue(base, values[k], read, problem)) {
            problem = EntryText(e) + ": " + problem;
            return false;
        }
        // With several page entries the last one decides, and its lists then serve every --years
        // and --months, including those that stand before it.
        page = PageInForce(read);
        resolved[k] = true;
    }
    UserData result = data;
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        if (!resolved[k] && !ResolveEntry(e, page, values[k], problem)) return false;
        UserData read;
        if (!ReadLineValue(base, values[k], read, problem)) {
            problem = EntryText(e) + ": " + problem;
            return false;
        }
        // read holds base with just this one line changed, so only that line is copied; taking the
        // whole record would undo the entries before it. When two entries set the same line, the
        // later one wins.
        CopyUserDataLine(read, result, values[k].field->line);
        if (lines) lines->push_back(values[k].field->line);
    }
    data = std::move(result);
    return true;
}

// Keeps a message on one output line by escaping control characters: the byte 0x1B becomes \x1B.
// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string OneLine(const std::string& message)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string s;
    for (char c : message) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            s += "\\n";
        else if (c == '\r')
            s += "\\r";
        else if (u < 0x20 || u == 0x7f)
            s += std::string("\\x") + hex[u >> 4] + hex[u & 15];
        else
            s += c;
    }
    return s;
}

std::string ItemsText(const std::vector<std::string>& items)
{
    if (items.empty()) return "no items";
    // Finds out whether the items are consecutive integers counting up from the first.
    bool run = true;
    for (size_t k = 0; k < items.size() && run; ++k) {
        int v = 0;
        int first = 0;
        run = ParseInt(items[k], v) && ParseInt(items[0], first) && v == first + static_cast<int>(k);
    }
    // Items "0" to "27" are shortened to their two ends, while a run of just two is written out.
    // More than 30 items are shortened even when they are no run.
    if ((run && items.size() > 2) || items.size() > 30) return Quoted(items.front()) + " to " + Quoted(items.back());
    std::string s;
    for (size_t k = 0; k < items.size(); ++k) s += (k ? ", " : "") + Quoted(items[k]);
    return s;
}

std::string AcceptedText(const UserDataField& f)
{
    const FieldAccepts& a = *f.accepts;
    // Tested before the kind, since an amount's limit is its length in characters whatever the
    // kind of its field.
    if (a.rule == FieldAccepts::Amount)
        return "an amount as its field in the window takes it: digits with at most one decimal point, at most " +
               std::to_string(a.high) + " characters";
    switch (f.kind) {
    case UserDataField::Text: return "a text of at most " + std::to_string(f.maxLength) + " characters";
    case UserDataField::Real: return "a number (a single-precision real)";
    case UserDataField::Integer: break;
    }
    switch (a.rule) {
    case FieldAccepts::Any:
    case FieldAccepts::Amount: return "an integer -32768 to 32767";
    case FieldAccepts::Flag: return "0 or 1";
    case FieldAccepts::Values: {
        // Joins the values as in a sentence: 1, 2 and 3 become "1, 2 or 3".
        std::string s;
        for (size_t k = 0; k < a.values.size(); ++k)
            s += (k == 0 ? "" : k + 1 == a.values.size() ? " or " : ", ") + std::to_string(a.values[k]);
        return s;
    }
    case FieldAccepts::Range: return std::to_string(a.low) + " to " + std::to_string(a.high);
    case FieldAccepts::ItemIndex: {
        const std::vector<std::string>& items = ListItems(a);
        std::string where = ctl::CString(a.list);
        // A negative listPage stands for a list that is not tied to a page, so no caption is
        // added.
        if (a.listPage >= 0) where += " on " + std::string(kPageCaptions[a.listPage]);
        return "0 to " + std::to_string(static_cast<int>(items.size()) - 1) + ", the items " + ItemsText(items) +
               " of " + where;
    }
    }
    return {};
}

std::string KindText(const UserDataField& f)
{
    switch (f.kind) {
    case UserDataField::Integer: return "integer";
    case UserDataField::Text: return "text " + std::to_string(f.maxLength);
    case UserDataField::Real: return "real";
    }
    return {};
}

} // namespace quendril::cli
