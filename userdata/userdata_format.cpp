// The text of User.dat: one value a line, the position of a line naming its field.
#include "userdata.h"

#include "cp1252.h"
#include "engine/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quendril {

namespace {

// One line of the file and the field it holds.
struct LineRef {
    enum Kind { Int, Text, Real } kind;
    size_t maxLength = 0;  // texts: characters kept
    int* i = nullptr;
    std::string* s = nullptr;
    float* r = nullptr;
};

std::vector<LineRef> Lines(UserData& d)
{
    std::vector<LineRef> v;
    v.reserve(kUserDataLines);
    auto integer = [&](int& x) { v.push_back({LineRef::Int, 0, &x, nullptr, nullptr}); };
    auto text = [&](std::string& x, size_t n) { v.push_back({LineRef::Text, n, nullptr, &x, nullptr}); };
    auto real = [&](float& x) { v.push_back({LineRef::Real, 0, nullptr, nullptr, &x}); };

    for (size_t i = 0; i < 6; ++i) {
        text(d.AllowanceItems[i], 15);
        text(d.AllotmentItems[i], 15);
        text(d.AddlPayItems[i], 15);
    }
    for (int* x : {&d.ADTActiveDutyDaysIndex, &d.IDTActiveDutyDaysIndex, &d.BASDays,
                   &d.TaxAdjustmentFlag, &d.BASNoRationsFlag, &d.BreakYearsFlag, &d.GrossFlag,
                   &d.Jul86Flag, &d.Reserved27, &d.PartialBAQFlag, &d.QuartersFlag,
                   &d.ReduceFontFlag, &d.SBPEnrolledFlag, &d.Sep80Flag, &d.CurrentPoints})
        integer(*x);
    text(d.DDPSingleCost, 5);
    text(d.DDPFamilyCost, 5);
    for (int* x : {&d.DDPCoverage, &d.ADTDrillIndex, &d.IDTDrillIndex, &d.ExemptionsIndex,
                   &d.InflationPercentIndex, &d.MaritalStatus, &d.MonthsIndex, &d.PayGradeIndex,
                   &d.PointsPerYearIndex, &d.PayRaiseBAQIndex, &d.PayRaiseBASIndex,
                   &d.PayRaiseBasicPayIndex, &d.ReductionFactorIndex})
        integer(*x);
    text(d.Reserved49, 255);
    integer(d.SBPBaseAmount);
    real(d.SBPPremiumAmount);
    integer(d.CurrentTypeOfPay);
    integer(d.SGLICoverage);
    text(d.SGLICost50, 5);
    text(d.SGLICost100, 5);
    text(d.SGLICost150, 5);
    text(d.SGLICost200, 5);
    for (auto& grade : d.VHARates) {
        real(grade[0]);
        real(grade[1]);
    }
    for (int* x : {&d.ActiveDutyYearsIndex, &d.Reserved115, &d.EarlyRetirementYearsIndex,
                   &d.ReserveYearsIndex, &d.InflationYearsIndex, &d.CreditableYearsIndex,
                   &d.BreakYearsIndex, &d.RegularRetirementYearsIndex, &d.YearsUntilRetiredIndex})
        integer(*x);
    return v;
}

constexpr char kCtrlZ = '\x1a';

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Walks the file's bytes as the run-time library's text reads did.
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}

    // The characters up to the line end, at most max of them; then the next line.
    std::string_view text(size_t max)
    {
        size_t start = p_;
        while (p_ < s_.size() && s_[p_] != '\r' && s_[p_] != '\n') ++p_;
        std::string_view t = s_.substr(start, std::min(p_ - start, max));
        skipLine();
        return t;
    }

    // A number token: empty when the file ends first. line() is then the token's line.
    std::string_view number()
    {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n')) {
            if (s_[p_] == '\n' || (s_[p_] == '\r' && (p_ + 1 >= s_.size() || s_[p_ + 1] != '\n'))) ++line_;
            ++p_;
        }
        tokenLine_ = line_;
        size_t start = p_;
        while (p_ < s_.size() && s_[p_] != ' ' && !IsControl(static_cast<unsigned char>(s_[p_]))) ++p_;
        std::string_view t = s_.substr(start, p_ - start);
        skipLine();
        return t;
    }

    bool atEnd() const { return p_ >= s_.size(); }
    int tokenLine() const { return tokenLine_; }
    int line() const { return line_; }

private:
    // A line ends at CR LF, a lone LF or a lone CR.
    void skipLine()
    {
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
    std::string t = Utf8ToCp1252(s);
    if (t.size() > max) t.resize(max);
    for (char& c : t)
        if (c == '\r' || c == '\n' || c == kCtrlZ) c = '?';
    return t;
}

// A real line. Besides the forms every number line takes, a real written by an earlier build
// under a decimal-comma locale (" 1,23449996948242E+0002") reads as the value it meant: one
// comma between two digits, and no point, stands for the decimal point.
bool TryFileReal(std::string_view token, Extended& x)
{
    if (TryTextToFloat(token, x)) return true;
    const size_t comma = token.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 >= token.size()) return false;
    if (token.find(',', comma + 1) != std::string_view::npos || token.find('.') != std::string_view::npos)
        return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(token[comma - 1]) || !digit(token[comma + 1])) return false;
    std::string pointed(token);
    pointed[comma] = '.';
    return TryTextToFloat(pointed, x);
}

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

std::string FileRealText(float value)
{
    if (value == 0 || !std::isfinite(value)) return " 0.00000000000000E+0000";
    char buf[64];
    // A float converts to double exactly; to_chars rounds that exact value to 15 digits
    // ("1.23449996948242e+02"), with a decimal point in every locale.
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                             std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    size_t e = s.find('e');
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    char out[64];
    std::snprintf(out, sizeof out, "%c%sE%c%04d", value < 0 ? '-' : ' ', s.substr(0, e).c_str(),
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

std::string UserDataText(const UserData& data)
{
    UserData d = data;
    std::string out;
    out.reserve(4096);
    for (const LineRef& l : Lines(d)) {
        switch (l.kind) {
        case LineRef::Int: out += std::to_string(std::clamp(*l.i, -32768, 32767)); break;
        case LineRef::Text: out += FileText(*l.s, l.maxLength); break;
        case LineRef::Real: out += FileRealText(*l.r); break;
        }
        out += "\r\n";
    }
    return out;
}

ReadResult ReadUserData(std::string_view bytes)
{
    ReadResult result;
    result.data = ZeroUserData();
    if (size_t z = bytes.find(kCtrlZ); z != std::string_view::npos) bytes = bytes.substr(0, z);

    UserData defaults;
    std::vector<LineRef> lines = Lines(result.data);
    std::vector<LineRef> defaultLines = Lines(defaults);
    Cursor in(bytes);

    auto fail = [&](std::string reason) {
        result = ReadResult{};
        result.outcome = ReadOutcome::Unreadable;
        result.failedLine = in.tokenLine();
        result.reason = "line " + std::to_string(in.tokenLine()) + ": " + std::move(reason);
        return result;
    };

    for (size_t k = 0; k < lines.size(); ++k) {
        const LineRef& l = lines[k];
        if (l.kind == LineRef::Text) {
            *l.s = in.atEnd() ? std::string() : Cp1252ToUtf8(in.text(l.maxLength));
            continue;
        }
        std::string_view token = in.number();
        if (token.empty()) {
            if (in.atEnd()) continue;  // the file ended: the number reads as 0
            return fail("a number is missing");
        }
        std::string shown = Cp1252ToUtf8(token.substr(0, 40));
        if (l.kind == LineRef::Int) {
            int32_t v = 0;
            if (!TryStrToInt(token, v)) return fail("'" + shown + "' is not a valid integer value");
            if (v < -32768 || v > 32767) {
                *l.i = *defaultLines[k].i;
                result.rangeErrors.push_back({in.tokenLine(), shown});
            } else {
                *l.i = v;
            }
        } else {
            Extended x = 0;
            if (!TryFileReal(token, x)) return fail("'" + shown + "' is not a valid floating point value");
            float f = toSingle(x);
            if (!std::isfinite(f)) return fail("'" + shown + "' is out of the range of a single real");
            *l.r = f;
        }
    }
    if (!result.rangeErrors.empty()) result.outcome = ReadOutcome::RangeError;
    return result;
}

} // namespace quendril
