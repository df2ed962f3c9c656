// The text of User.dat: one value a line, the position of a line naming its field.
#include "userdata.h"

#include "engine/numeric.h"
#include "files/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quendril {

namespace {

// One line of the file and the field it holds: its kind, and for the command line's entries
// and its list of fields, its name, the values it takes and what it means.
struct LineRef {
    enum Kind { Int, Text, Real } kind;
    size_t maxLength = 0; // texts: characters kept
    int* i = nullptr;
    std::string* s = nullptr;
    float* r = nullptr;
    const char* name = nullptr;  // nullptr: a reserved line
    int item = -1, subItem = -1; // list items: name[item], name[item][subItem] as written
    const FieldAccepts* accepts = nullptr;
    const char* meaning = "";
    // Integers: the values the line can hold; one outside is a range error when read.
    int low = -32768, high = 32767;
};

// An item index whose item's text is converted to a number (by the recalculation, the report
// or the chart): no item, or one beyond the list, has no number, so the line holds the list's
// indexes only.
void ConvertedItem(LineRef& l, int items)
{
    l.low = 0;
    l.high = items - 1;
}

// The values each field takes beyond what its kind can hold.
FieldAccepts Rule(FieldAccepts::Rule rule, int low = 0, int high = 0, std::vector<int> values = {})
{
    FieldAccepts a;
    a.rule = rule;
    a.low = low;
    a.high = high;
    a.values = std::move(values);
    return a;
}
const FieldAccepts kAny = Rule(FieldAccepts::Any);
const FieldAccepts kFlag = Rule(FieldAccepts::Flag);
const FieldAccepts kBasDays = Rule(FieldAccepts::Values, 0, 0, {0, 28, 29, 30, 31});
const FieldAccepts kMarital = Rule(FieldAccepts::Range, 1, 3);
const FieldAccepts kDdpCoverage = Rule(FieldAccepts::Range, 1, 3);
const FieldAccepts kSgliCoverage = Rule(FieldAccepts::Range, 1, 5);
const FieldAccepts kTypeOfPay = Rule(FieldAccepts::Range, 0, 5);
const FieldAccepts kCurrentPoints = Rule(FieldAccepts::Range, 0, 9999);
const FieldAccepts kSbpBase = Rule(FieldAccepts::Range, 0, 32767);
// Amounts and costs as their entry fields in the window take them (the VHA fields take 7 characters).
const FieldAccepts kAmount = Rule(FieldAccepts::Amount, 0, 15), kCost = Rule(FieldAccepts::Amount, 0, 5);
const FieldAccepts kVhaRate = Rule(FieldAccepts::Amount, 0, 7);
// An item index of a drop-down list of the window (on one page, or the same on every page).
FieldAccepts ListOf(ControlId control, int page = -1)
{
    FieldAccepts a = Rule(FieldAccepts::ItemIndex);
    a.list = control;
    a.listPage = page;
    return a;
}
const FieldAccepts kAtDaysIdt = ListOf(ctl::cbx_ATDays, 1), kAtDaysAdt = ListOf(ctl::cbx_ATDays, 2);
const FieldAccepts kDrillIdt = ListOf(ctl::cbx_DrillDays, 1), kDrillAdt = ListOf(ctl::cbx_DrillDays, 2);
const FieldAccepts kExemptions = ListOf(ctl::cbx_Exemptions), kInflationPercent = ListOf(ctl::cbx_InflationPercent);
const FieldAccepts kMonths = ListOf(ctl::cbx_Months, 0), kPayGrade = ListOf(ctl::cbx_PayGrade);
const FieldAccepts kPointsPerYear = ListOf(ctl::cbx_PointsperYear);
const FieldAccepts kRaiseBaq = ListOf(ctl::cbx_PRBAQ), kRaiseBas = ListOf(ctl::cbx_PRBAS),
                   kRaiseBasic = ListOf(ctl::cbx_PRBasicPay);
const FieldAccepts kReduction = ListOf(ctl::cbx_ReductionFactor);
const FieldAccepts kYearsActive = ListOf(ctl::cbx_Years, 0), kYearsReserve = ListOf(ctl::cbx_Years, 1);
const FieldAccepts kYearsRegular = ListOf(ctl::cbx_Years, 3), kYearsEarly = ListOf(ctl::cbx_Years, 4);
const FieldAccepts kYearsCreditable = ListOf(ctl::cbx_Years, 5), kYearsUntilRetired = ListOf(ctl::cbx_Months, 5);
const FieldAccepts kInflationYears = ListOf(ctl::cbx_InflationYears), kBreakYears = ListOf(ctl::cbx_BreakYears);

std::vector<LineRef> Lines(UserData& d)
{
    std::vector<LineRef> v;
    v.reserve(kUserDataLines);
    auto integer = [&](int& x, const char* name, const FieldAccepts& a, const char* meaning) {
        v.push_back({LineRef::Int, 0, &x, nullptr, nullptr, name, -1, -1, &a, meaning});
    };
    auto text = [&](std::string& x, size_t n, const char* name, const char* meaning, int item = -1,
                    const FieldAccepts& a = kAny) {
        v.push_back({LineRef::Text, n, nullptr, &x, nullptr, name, item, -1, &a, meaning});
    };
    auto real = [&](float& x, const char* name, const char* meaning, int item = -1, int subItem = -1,
                    const FieldAccepts& a = kAny) {
        v.push_back({LineRef::Real, 0, nullptr, nullptr, &x, name, item, subItem, &a, meaning});
    };
    auto reservedInt = [&](int& x) {
        v.push_back({LineRef::Int, 0, &x, nullptr, nullptr, nullptr, -1, -1, &kAny, ""});
    };

    // Items 1-3 are the names of the panel's rows, items 4-6 their amounts.
    for (size_t i = 0; i < 6; ++i) {
        const int item = static_cast<int>(i) + 1;
        const FieldAccepts& a = i < 3 ? kAny : kAmount;
        text(d.AllowanceItems[i], 15, "AllowanceItems", "allowances row", item, a);
        text(d.AllotmentItems[i], 15, "AllotmentItems", "allotments row", item, a);
        text(d.AddlPayItems[i], 15, "AddlPayItems", "additional pays row", item, a);
    }
    integer(d.ADTActiveDutyDaysIndex, "ADTActiveDutyDaysIndex", kAtDaysAdt, "active duty days on the ADT page");
    integer(d.IDTActiveDutyDaysIndex, "IDTActiveDutyDaysIndex", kAtDaysIdt, "active duty days on the IDT page");
    integer(d.BASDays, "BASDays", kBasDays, "days of BAS in the month; 0 not drawn");
    integer(d.TaxAdjustmentFlag, "TaxAdjustmentFlag", kFlag, "the tax adjustment is applied");
    integer(d.BASNoRationsFlag, "BASNoRationsFlag", kFlag, "BAS: rations not available");
    integer(d.BreakYearsFlag, "BreakYearsFlag", kFlag, "retirement option: service break");
    integer(d.GrossFlag, "GrossFlag", kFlag, "Gross was clicked last (the window always opens with Gross)");
    integer(d.Jul86Flag, "Jul86Flag", kFlag, "retirement option: entered service after 31 Jul 1986");
    reservedInt(d.Reserved27);
    integer(d.PartialBAQFlag, "PartialBAQFlag", kFlag, "Partial BAQ checked");
    integer(d.QuartersFlag, "QuartersFlag", kFlag, "living in government quarters");
    integer(d.ReduceFontFlag, "ReduceFontFlag", kFlag, "printing: reduce the font");
    integer(d.SBPEnrolledFlag, "SBPEnrolledFlag", kFlag, "enrolled in the Survivor Benefit Plan");
    integer(d.Sep80Flag, "Sep80Flag", kFlag, "retirement option: entered service after 7 Sep 1980");
    integer(d.CurrentPoints, "CurrentPoints", kCurrentPoints, "reserve retirement points earned so far");
    text(d.DDPSingleCost, 5, "DDPSingleCost", "monthly dental plan cost, single rate", -1, kCost);
    text(d.DDPFamilyCost, 5, "DDPFamilyCost", "monthly dental plan cost, family rate", -1, kCost);
    integer(d.DDPCoverage, "DDPCoverage", kDdpCoverage, "dental plan: 1 single rate, 2 family rate, 3 none");
    integer(d.ADTDrillIndex, "ADTDrillIndex", kDrillAdt, "drill periods per year on the ADT page");
    integer(d.IDTDrillIndex, "IDTDrillIndex", kDrillIdt, "drill periods per month on the IDT page");
    integer(d.ExemptionsIndex, "ExemptionsIndex", kExemptions, "withholding exemptions");
    integer(d.InflationPercentIndex, "InflationPercentIndex", kInflationPercent,
            "retirement option: inflation percent");
    integer(d.MaritalStatus, "MaritalStatus", kMarital, "1 single, 2 married (single tax rate), 3 married");
    integer(d.MonthsIndex, "MonthsIndex", kMonths, "months of service (every page but Reserve Retirement)");
    integer(d.PayGradeIndex, "PayGradeIndex", kPayGrade, "pay grade");
    integer(d.PointsPerYearIndex, "PointsPerYearIndex", kPointsPerYear, "reserve retirement points per year");
    integer(d.PayRaiseBAQIndex, "PayRaiseBAQIndex", kRaiseBaq, "pay raise percent of BAQ");
    integer(d.PayRaiseBASIndex, "PayRaiseBASIndex", kRaiseBas, "pay raise percent of BAS");
    integer(d.PayRaiseBasicPayIndex, "PayRaiseBasicPayIndex", kRaiseBasic, "pay raise percent of basic pay");
    ConvertedItem(v.back(), 99); // "0.1" to "9.9", the pay chart's raise
    integer(d.ReductionFactorIndex, "ReductionFactorIndex", kReduction, "retirement: reduction factor percent");
    ConvertedItem(v.back(), 99); // "0.1" to "9.9", the reduction factor
    v.push_back({LineRef::Text, 255, nullptr, &d.Reserved49, nullptr, nullptr, -1, -1, &kAny, ""});
    integer(d.SBPBaseAmount, "SBPBaseAmount", kSbpBase, "Survivor Benefit Plan base amount, whole dollars");
    real(d.SBPPremiumAmount, "SBPPremiumAmount", "monthly Survivor Benefit Plan premium last accepted");
    integer(d.CurrentTypeOfPay, "CurrentTypeOfPay", kTypeOfPay,
            "type of pay: 0 Active Duty, 1 IDT, 2 ADT, 3 Regular, 4 Early, 5 Reserve Retirement");
    integer(d.SGLICoverage, "SGLICoverage", kSgliCoverage,
            "SGLI: 1 $50,000, 2 $100,000, 3 $150,000, 4 $200,000, 5 none");
    text(d.SGLICost50, 5, "SGLICost50", "monthly SGLI premium for $50,000", -1, kCost);
    text(d.SGLICost100, 5, "SGLICost100", "monthly SGLI premium for $100,000", -1, kCost);
    text(d.SGLICost150, 5, "SGLICost150", "monthly SGLI premium for $150,000", -1, kCost);
    text(d.SGLICost200, 5, "SGLICost200", "monthly SGLI premium for $200,000", -1, kCost);
    for (size_t g = 0; g < d.VHARates.size(); ++g) {
        real(d.VHARates[g][0], "VHARates", "monthly VHA without dependents", static_cast<int>(g), 1, kVhaRate);
        real(d.VHARates[g][1], "VHARates", "monthly VHA with dependents", static_cast<int>(g), 2, kVhaRate);
    }
    integer(d.ActiveDutyYearsIndex, "ActiveDutyYearsIndex", kYearsActive, "years of service on Active Duty");
    reservedInt(d.Reserved115);
    integer(d.EarlyRetirementYearsIndex, "EarlyRetirementYearsIndex", kYearsEarly,
            "years of service on Early Retirement");
    integer(d.ReserveYearsIndex, "ReserveYearsIndex", kYearsReserve, "years of service on IDT and ADT");
    integer(d.InflationYearsIndex, "InflationYearsIndex", kInflationYears, "retirement option: years of inflation");
    integer(d.CreditableYearsIndex, "CreditableYearsIndex", kYearsCreditable, "creditable years on Reserve Retirement");
    ConvertedItem(v.back(), 44); // "0" to "43", the report's years
    integer(d.BreakYearsIndex, "BreakYearsIndex", kBreakYears, "retirement option: years used for a service break");
    integer(d.RegularRetirementYearsIndex, "RegularRetirementYearsIndex", kYearsRegular,
            "years of service on Regular Retirement");
    integer(d.YearsUntilRetiredIndex, "YearsUntilRetiredIndex", kYearsUntilRetired,
            "years until retired on Reserve Retirement");
    ConvertedItem(v.back(), 44); // "0" to "43", the report's years
    return v;
}

// Marks the end of the text: the reader drops everything from the first one on, so the writer must
// not let one into a line.
constexpr char kCtrlZ = '\x1a';

// Takes an unsigned char because a signed one would make bytes from 0x80 up negative, and accented
// letters would then count as control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Walks the file's bytes as the run-time library's text reads did.
class Cursor {
public:
    explicit Cursor(std::string_view s, int firstLine = 1) : s_(s), line_(firstLine), tokenLine_(firstLine) {}

    // The characters up to the line end, at most max of them; then the next line.
    std::string_view text(size_t max)
    {
        // The scan runs to the line end even past max, and the surplus is dropped. With max 15, a
        // line of 20 characters gives its first 15 and the next read starts on the following line.
        // An empty line is an empty text and uses up its line.
        size_t start = p_;
        while (p_ < s_.size() && s_[p_] != '\r' && s_[p_] != '\n') ++p_;
        std::string_view t = s_.substr(start, std::min(p_ - start, max));
        skipLine();
        return t;
    }

    // A number token: empty when the file ends first. line() is then the token's line.
    std::string_view number()
    {
        // Unlike text(), this passes over blank lines, so a number may sit further down than its
        // place in the list suggests.
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n')) {
            // CR LF must count as one line: the CR is skipped uncounted when an LF follows, and
            // the LF then counts. A lone CR counts by itself.
            if (s_[p_] == '\n' || (s_[p_] == '\r' && (p_ + 1 >= s_.size() || s_[p_ + 1] != '\n'))) ++line_;
            ++p_;
        }
        // Has to be noted before skipLine() moves line_ on, or error messages would name the line
        // after the bad number.
        tokenLine_ = line_;
        size_t start = p_;
        while (p_ < s_.size() && s_[p_] != ' ' && !IsControl(static_cast<unsigned char>(s_[p_]))) ++p_;
        // The token stops at the first space or control character and the rest of its line is
        // thrown away, so "12 abc" yields "12". It is also empty when the line starts with a
        // control character that is not a tab or line end.
        std::string_view t = s_.substr(start, p_ - start);
        skipLine();
        return t;
    }

    // Already true once the last line's ending has been consumed, with no further read needed.
    bool atEnd() const { return p_ >= s_.size(); }
    int tokenLine() const { return tokenLine_; }
    int line() const { return line_; }

private:
    // A line ends at CR LF, a lone LF or a lone CR.
    void skipLine()
    {
        // Consumes a single line ending, so a blank line that follows is left for the next read.
        // At the end of the bytes nothing moves but line_ still goes up.
        while (p_ < s_.size()) {
            char c = s_[p_++];
            if (c == '\n') break;
            if (c == '\r') {
                if (p_ < s_.size() && s_[p_] == '\n') ++p_;
                break;
            }
        }
        ++line_;
    }

    std::string_view s_;
    size_t p_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
};

// A text as it goes into its line: Windows-1252, cut to its length, and without the
// characters that would end the line or the file early.
std::string FileText(const std::string& s, size_t max)
{
    // Converting comes before cutting so that max counts characters as stored: an accented letter
    // is two bytes in UTF-8 but one here, and cutting first could split it.
    std::string t = Utf8ToCp1252(s);
    if (t.size() > max) t.resize(max);
    // A line end inside a text would push each later field down a line. Replacing one character by
    // one keeps the length within max.
    for (char& c : t)
        if (c == '\r' || c == '\n' || c == kCtrlZ) c = '?';
    return t;
}

// A real line. Besides the forms every number line takes, a real written by an earlier build
// under a decimal-comma locale (" 1,23449996948242E+0002") reads as the value it meant: one
// comma between two digits, and no point, stands for the decimal point.
bool TryFileReal(std::string_view token, Extended& x)
{
    // The usual forms go first; the comma is considered only for a token they refuse.
    if (TryTextToFloat(token, x)) return true;
    const size_t comma = token.find(',');
    // Refusing a comma at either end also keeps the two neighbour lookups below inside the token.
    if (comma == std::string_view::npos || comma == 0 || comma + 1 >= token.size()) return false;
    // "1,234.5" and "1,2,3" are refused here, since their commas could be separating thousands or
    // items.
    if (token.find(',', comma + 1) != std::string_view::npos || token.find('.') != std::string_view::npos) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(token[comma - 1]) || !digit(token[comma + 1])) return false;
    // The token is a read-only view of the file's bytes, so the point goes into a copy:
    // "1,23449996948242E+0002" becomes "1.23449996948242E+0002", that is 123.449996948242.
    std::string pointed(token);
    pointed[comma] = '.';
    return TryTextToFloat(pointed, x);
}

// An amount, cost or rate is held as a single real and added, multiplied and summed into the
// totals: one with more digits before the point than its field in the window takes (an amount
// of 10^15 or more, either way) is none the window could hold, and could take a total beyond
// the range of a single real.
bool WithinItsField(const FieldAccepts& a, const Extended& x)
{
    Extended limit = 1;
    for (int k = 0; k < a.high; ++k) limit *= 10;
    return x < limit && x > -limit;
}

std::string FieldRangeText(const FieldAccepts& a)
{
    return "what its field in the window holds, less than 1" + std::string(static_cast<size_t>(a.high), '0') +
           " either way";
}

// Puts the field of one line of a record into the same line of another.
void CopyLine(const LineRef& from, const LineRef& to)
{
    if (from.i) *to.i = *from.i;
    if (from.s) *to.s = *from.s;
    if (from.r) *to.r = *from.r;
}

// The starting state for reading, distinct from a default UserData: numbers that a short file
// never reaches must come out as 0 and not as their defaults. Going through Lines() covers new
// fields without a change here.
UserData ZeroUserData()
{
    UserData z;
    for (const LineRef& l : Lines(z)) {
        if (l.i) *l.i = 0;
        if (l.s) l.s->clear();
        if (l.r) *l.r = 0;
    }
    return z;
}

} // namespace

const std::vector<UserDataField>& UserDataFields()
{
    static const std::vector<UserDataField> fields = [] {
        UserData defaults;
        std::vector<UserDataField> out;
        int line = 0;
        for (const LineRef& l : Lines(defaults)) {
            UserDataField f;
            f.line = ++line;
            f.kind = l.kind == LineRef::Int    ? UserDataField::Integer
                     : l.kind == LineRef::Text ? UserDataField::Text
                                               : UserDataField::Real;
            f.maxLength = l.maxLength;
            f.low = l.low;
            f.high = l.high;
            f.accepts = l.accepts ? l.accepts : &kAny;
            f.defaultText = UserDataLineText(defaults, line);
            if (l.name) {
                f.name = l.name;
                f.meaning = l.meaning;
                if (l.item >= 0) f.name += "[" + std::to_string(l.item) + "]";
                if (l.subItem >= 0) {
                    f.name += "[" + std::to_string(l.subItem) + "]";
                    f.meaning += ", pay grade item " + std::to_string(l.item);
                } else if (l.item >= 0) {
                    // Items 1-3 are the names of the panel's rows, items 4-6 their amounts.
                    f.meaning += " " + std::to_string(l.item > 3 ? l.item - 3 : l.item) +
                                 (l.item > 3 ? ": amount, as typed" : ": name");
                }
            }
            out.push_back(std::move(f));
        }
        return out;
    }();
    return fields;
}

const UserDataField* FindUserDataField(std::string_view name)
{
    // Reserved lines have an empty name in the table, so without this check an empty search would
    // return the first of them.
    if (name.empty()) return nullptr;
    for (const UserDataField& f : UserDataFields())
        if (f.name == name) return &f;
    return nullptr;
}

std::string UserDataLineText(const UserData& data, int line)
{
    // Lines() only points at the fields; nothing here writes through them.
    std::vector<LineRef> lines = Lines(const_cast<UserData&>(data));
    // Line numbers count from 1; one outside the list gives an empty string, the same as an empty
    // text field.
    if (line < 1 || line > static_cast<int>(lines.size())) return {};
    const LineRef& l = lines[static_cast<size_t>(line - 1)];
    switch (l.kind) {
    // The file's integers are 16-bit, and ReadUserData reports anything wider as a range error, so
    // 40000 is written as 32767.
    case LineRef::Int: return std::to_string(std::clamp(*l.i, -32768, 32767));
    // The trip to Windows-1252 and back shows the text as it would be after saving, with the cut
    // and the replaced characters, which may differ from the field in memory.
    case LineRef::Text: return Cp1252ToUtf8(FileText(*l.s, l.maxLength));
    case LineRef::Real: return FileRealText(*l.r);
    }
    return {};
}

void CopyUserDataLine(const UserData& from, UserData& to, int line)
{
    // A line number out of range leaves the target untouched.
    if (line < 1 || line > kUserDataLines) return;
    const LineRef s = Lines(const_cast<UserData&>(from))[static_cast<size_t>(line - 1)];
    const LineRef t = Lines(to)[static_cast<size_t>(line - 1)];
    // Both references come from the same line, so the same pointer is set in each and one of the
    // three copies runs. The value is copied as it is, without the clamping or cutting that
    // writing applies.
    if (s.i) *t.i = *s.i;
    if (s.s) *t.s = *s.s;
    if (s.r) *t.r = *s.r;
}

UserDataLineValue LineValueOf(const UserData& data, int line)
{
    if (line < 1 || line > kUserDataLines) return 0;
    const LineRef l = Lines(const_cast<UserData&>(data))[static_cast<size_t>(line - 1)];
    if (l.s) return *l.s;
    if (l.r) return *l.r;
    return l.i ? *l.i : 0;
}

void SetUserDataLine(UserData& data, int line, const UserDataLineValue& value)
{
    if (line < 1 || line > kUserDataLines) return;
    const LineRef l = Lines(data)[static_cast<size_t>(line - 1)];
    if (l.i && std::holds_alternative<int>(value)) *l.i = std::get<int>(value);
    if (l.s && std::holds_alternative<std::string>(value)) *l.s = std::get<std::string>(value);
    if (l.r && std::holds_alternative<float>(value)) *l.r = std::get<float>(value);
}

std::string FileRealText(float value)
{
    if (value == 0 || !std::isfinite(value)) return " 0.00000000000000E+0000";
    // The float's exact value rounded to 15 significant digits ("1.23449996948242E+0002"),
    // with a decimal point in every locale.
    const SignificantDigits s = FifteenDigits(Extended(value));
    const std::string digits = std::to_string(s.digits);
    char out[64];
    std::snprintf(out, sizeof out, "%c%c.%sE%c%04d", s.negative ? '-' : ' ', digits[0], digits.c_str() + 1,
                  s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
    return out;
}

std::string UserDataText(const UserData& data)
{
    // Lines() needs a UserData it may point into for writing, so it gets a copy and the caller's
    // data stays const.
    UserData d = data;
    std::string out;
    out.reserve(4096);
    for (const LineRef& l : Lines(d)) {
        switch (l.kind) {
        case LineRef::Int: out += std::to_string(std::clamp(*l.i, -32768, 32767)); break;
        case LineRef::Text: out += FileText(*l.s, l.maxLength); break;
        case LineRef::Real: out += FileRealText(*l.r); break;
        }
        // The last line is ended too, so the file holds as many line ends as there are fields.
        out += "\r\n";
    }
    return out;
}

namespace {

const std::string kSingleRange = "the range of a single real";

// Reads line k of the table (lines: the record read into, defaultLines: a new file's) from in,
// as the whole file's reader does at that line. False: the file is unreadable there (result
// says why); a value the line cannot hold is a range error and the line takes its default.
bool ReadLine(Cursor& in, size_t k, const std::vector<LineRef>& lines, const std::vector<LineRef>& defaultLines,
              ReadResult& result)
{
    auto fail = [&](std::string reason) {
        result = ReadResult{};
        result.outcome = ReadOutcome::Unreadable;
        result.failedLine = in.tokenLine();
        result.reason = "line " + std::to_string(in.tokenLine()) + ": " + std::move(reason);
        return false;
    };
    auto outOfRange = [&](int line, const std::string& token, const std::string& range) {
        result.rangeErrors.push_back({line, token.substr(0, 40), range});
        CopyLine(defaultLines[k], lines[k]); // token may be the field's text
    };
    const LineRef& l = lines[k];
    if (l.kind == LineRef::Text) {
        if (in.atEnd()) result.complete = false;
        const int line = in.line();
        *l.s = in.atEnd() ? std::string() : Cp1252ToUtf8(in.text(l.maxLength));
        // A text that is no number at all counts nothing, as typed.
        Extended x = 0;
        if (l.accepts->rule == FieldAccepts::Amount && TryTextToFloat(*l.s, x) && !WithinItsField(*l.accepts, x))
            outOfRange(line, *l.s, FieldRangeText(*l.accepts));
        return true;
    }
    std::string_view token = in.number();
    if (token.empty()) {
        if (in.atEnd()) { // the file ended: the number reads as 0
            result.complete = false;
            return true;
        }
        return fail("a number is missing");
    }
    std::string shown = Cp1252ToUtf8(token.substr(0, 40));
    if (l.kind == LineRef::Int) {
        int32_t v = 0;
        if (!TryStrToInt(token, v)) return fail("'" + shown + "' is not a valid integer value");
        if (v < -32768 || v > 32767) {
            outOfRange(in.tokenLine(), shown, "-32768 to 32767");
        } else if (v < l.low || v > l.high) {
            outOfRange(in.tokenLine(), shown, std::to_string(l.low) + " to " + std::to_string(l.high));
        } else {
            *l.i = v;
        }
    } else {
        Extended x = 0;
        if (!TryFileReal(token, x)) return fail("'" + shown + "' is not a valid floating point value");
        const float f = toSingle(x);
        if (l.accepts->rule == FieldAccepts::Amount && !WithinItsField(*l.accepts, x))
            outOfRange(in.tokenLine(), shown, FieldRangeText(*l.accepts));
        else if (!std::isfinite(f))
            outOfRange(in.tokenLine(), shown, kSingleRange);
        else
            *l.r = f;
    }
    return true;
}

} // namespace

ReadResult ReadUserData(std::string_view bytes)
{
    ReadResult result;
    result.data = ZeroUserData();
    if (size_t z = bytes.find(kCtrlZ); z != std::string_view::npos) bytes = bytes.substr(0, z);

    UserData defaults;
    std::vector<LineRef> lines = Lines(result.data);
    std::vector<LineRef> defaultLines = Lines(defaults);
    Cursor in(bytes);
    for (size_t k = 0; k < lines.size(); ++k)
        if (!ReadLine(in, k, lines, defaultLines, result)) return result;
    if (!result.rangeErrors.empty()) result.outcome = ReadOutcome::RangeError;
    return result;
}

ReadResult ReadUserDataLine(const UserData& base, int line, std::string_view bytes)
{
    ReadResult result;
    result.data = base;
    // A line's defaults are only read from, here and in every thread at once.
    static UserData defaults;
    static const std::vector<LineRef> defaultLines = Lines(defaults);
    std::vector<LineRef> lines = Lines(result.data);
    const size_t k = static_cast<size_t>(line - 1);
    // A number's line of blanks alone: the whole file would read the next line's number there.
    const bool blank = k < lines.size() && lines[k].kind != LineRef::Text &&
                       bytes.find_first_not_of(" \t") == std::string_view::npos;
    if (k >= lines.size() || bytes.find_first_of("\r\n\x1a") != std::string_view::npos || blank) {
        result = ReadResult{};
        result.outcome = ReadOutcome::Unreadable;
        result.failedLine = line;
        result.reason =
            "line " + std::to_string(line) + (blank ? ": a number is missing" : ": not one line of the file");
        return result;
    }
    Cursor in(bytes, line);
    if (!ReadLine(in, k, lines, defaultLines, result)) return result;
    result.complete = true; // an empty text is the whole line here, not the file's end
    if (!result.rangeErrors.empty()) result.outcome = ReadOutcome::RangeError;
    return result;
}

} // namespace quendril
