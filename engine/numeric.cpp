#include "numeric.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quendril {

Extended Round(Extended x)
{
    // nearbyintl honours the current rounding mode, which is round-to-nearest-even here.
    return std::nearbyint(x);
}

Extended Trunc(Extended x) { return std::trunc(x); }

namespace {

// Exact decimal expansion of the binary value: every long double has a finite expansion,
// and 90 fraction digits are more than any amount-sized value needs.
std::string ExactFixed(Extended x, int digits)
{
    std::vector<char> buf(128 + digits);
    int n = std::snprintf(buf.data(), buf.size(), "%.*Lf", digits, x);
    if (n < 0 || static_cast<size_t>(n) >= buf.size()) {
        buf.resize(static_cast<size_t>(n) + 1);
        std::snprintf(buf.data(), buf.size(), "%.*Lf", digits, x);
    }
    return std::string(buf.data());
}

} // namespace

std::string FormatCents(Extended x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    bool negative = std::signbit(x);
    std::string s = ExactFixed(std::fabs(x), 90);
    size_t point = s.find('.');
    std::string intPart = s.substr(0, point);
    std::string frac = s.substr(point + 1);
    std::string cents = frac.substr(0, 2);
    bool roundUp = frac[2] >= '5'; // the expansion is exact, so a 5 here means "at least half"
    std::string digits = intPart + cents;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == '9') {
                digits[i] = '0';
                --i;
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    std::string result = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    bool zero = result.find_first_not_of("0.") == std::string::npos;
    if (negative && !zero) result.insert(result.begin(), '-');
    return result;
}

std::string FormatFixed42(Extended x)
{
    std::string s = FormatCents(x);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

std::string FormatGeneral(Extended x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", x); // 15 significant digits, rounded
    std::string s(buf);
    size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::stoi(s.substr(e + 1));
    bool negative = mant[0] == '-';
    if (negative) mant.erase(0, 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (exp >= 15 || exp < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        // The exponent carries a sign only when negative: "1E20", "1E-7".
        out += "E" + std::to_string(exp);
    } else if (exp < 0) {
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else {
        if (digits.size() <= static_cast<size_t>(exp) + 1) {
            out = digits + std::string(static_cast<size_t>(exp) + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, static_cast<size_t>(exp) + 1) + "." + digits.substr(static_cast<size_t>(exp) + 1);
        }
    }
    return negative ? "-" + out : out;
}

std::string EnsureTwoDecimals(std::string_view s)
{
    size_t n = s.size();
    std::string r(s);
    if (n >= 1 && s[n - 1] == '.') return r + "00";
    if (n >= 2 && s[n - 2] == '.') return r + "0";
    if (n >= 3 && s[n - 3] == '.') return r;
    if (r.find('.') != std::string::npos) return r; // more than two decimals: not ours to pad
    return r + ".00";
}

std::string GeneralAmount(Extended x)
{
    std::string g = FormatGeneral(x);
    size_t point = g.find('.');
    bool exponent = g.find('E') != std::string::npos;
    if (exponent || (point != std::string::npos && g.size() - point - 1 > 2)) return FormatCents(x);
    return EnsureTwoDecimals(g);
}

namespace {

bool IsBlank(char c) { return c == ' '; }

std::string_view TrimBlanks(std::string_view t)
{
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

} // namespace

bool TryTextToFloat(std::string_view text, Extended& x)
{
    std::string_view t = TrimBlanks(text);
    if (t.empty()) return false;
    size_t i = 0;
    std::string clean;
    if (t[i] == '+' || t[i] == '-') {
        if (t[i] == '-') clean.push_back('-');
        ++i;
    }
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { clean.push_back(t[i++]); ++digits; }
    if (i < t.size() && t[i] == '.') {
        clean.push_back(t[i++]);
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { clean.push_back(t[i++]); ++digits; }
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) clean.push_back(t[i++]);
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { clean.push_back(t[i++]); ++expDigits; }
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    Extended v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) return false;
    x = v;
    return true;
}

Extended StrToFloat(std::string_view text)
{
    Extended x = 0;
    if (!TryTextToFloat(text, x))
        throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return x;
}

bool TryStrToInt(std::string_view text, int32_t& v)
{
    std::string_view t = TrimBlanks(text);
    if (t.empty()) return false;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    int64_t acc = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        acc = acc * 10 + (c - '0');
        if (acc > 2147483648LL) return false;
    }
    if (negative) acc = -acc;
    if (acc < INT32_MIN || acc > INT32_MAX) return false;
    v = static_cast<int32_t>(acc);
    return true;
}

int32_t StrToInt(std::string_view text)
{
    int32_t v = 0;
    if (!TryStrToInt(text, v)) throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

bool IsValidAmountEntry(std::string_view text)
{
    int digits = 0, points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

Single AmountValue(std::string_view caption)
{
    std::string_view rest = caption.empty() ? caption : caption.substr(1);
    return toSingle(StrToFloat(rest));
}

} // namespace quendril
