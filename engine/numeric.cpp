/*
 * Converts amounts to text and back, with results that do not depend on the locale. FormatCents,
 * FormatGeneral and TryTextToFloat are quick paths for ordinary amounts, and hand whatever lies
 * outside their range to the slower forms in detail. Both paths must give the same result for the
 * same input, so a change to rounding or layout has to be made in both. The Try functions report
 * bad text by returning false and leave their output untouched; StrToFloat and StrToInt turn that
 * into a ConversionError.
 */
#include "numeric.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace quendril {

Extended Round(Extended x)
{
    // rint rounds in the current rounding mode, which is to nearest with ties to even here.
    return std::rint(x);
}

Extended Trunc(Extended x) { return std::trunc(x); }

namespace {

// Exact decimal expansion of the binary value: every long double has a finite expansion,
// and 90 fraction digits are more than any amount-sized value needs. to_chars writes the
// digits printf's "%.*Lf" writes in the C locale, whatever locale the process runs in.
std::string ExactFixed(Extended x, int digits)
{
    // A first guess at the size; to_chars reports an error when the text does not fit, and the
    // loop then doubles the buffer and tries again.
    std::vector<char> buf(128 + digits);
    for (;;) {
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, digits);
        if (res.ec == std::errc()) return std::string(buf.data(), res.ptr);
        buf.resize(buf.size() * 2);
    }
}

} // namespace

// Rounds the exact decimal text by hand, halves away from zero: 0.125 gives "0.13", where printf
// would round the exact half to the even "0.12".
std::string detail::FormatCentsByPrintf(Extended x)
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
    // Leaving out the point lets a carry run from the cents into the whole part.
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
        // The carry ran past the first digit: 9.996 has the digits 999, which turn to 000 and then
        // 1000, giving "10.00".
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    std::string result = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    // A negative value that rounds to nothing loses its sign, so -0.004 gives "0.00".
    bool zero = result.find_first_not_of("0.") == std::string::npos;
    if (negative && !zero) result.insert(result.begin(), '-');
    return result;
}

// Pads on the left to four characters. A number already has at least four ("0.00"), so the padding
// reaches just "NAN" and "INF".
std::string FormatFixed42(Extended x)
{
    std::string s = FormatCents(x);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

// Writes up to 15 significant digits without trailing zeros, choosing plain or exponent form by
// the decimal exponent. The scientific text is taken apart into digits and exponent and laid out
// again.
std::string detail::FormatGeneralByPrintf(Extended x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";
    char buf[64];
    // 15 significant digits, rounded as printf's "%.14Le" in the C locale ("1.23450000000000e+02").
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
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
    // Tested on the exponent after rounding: 0.00001 has -5 and stays plain, 0.000001 has -6 and
    // becomes "1E-6".
    if (exp >= 15 || exp < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        // The exponent carries a sign only when negative: "1E20", "1E-7".
        out += "E" + std::to_string(exp);
    } else if (exp < 0) {
        // 0.05 has exponent -2 and digits "5", so one zero goes between the point and the digit.
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else {
        // 1200 has digits "12" and exponent 3, so two zeros are added; 123.45 has exponent 2, so
        // the point goes after the third digit.
        if (digits.size() <= static_cast<size_t>(exp) + 1) {
            out = digits + std::string(static_cast<size_t>(exp) + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, static_cast<size_t>(exp) + 1) + "." + digits.substr(static_cast<size_t>(exp) + 1);
        }
    }
    return negative ? "-" + out : out;
}

// Pads by the position of the point, counted from the end: "5." and "5" become "5.00", "5.1"
// becomes "5.10".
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

// Just the space counts as blank; a tab or line end stays in the text and makes the conversion
// fail.
bool IsBlank(char c) { return c == ' '; }

// The result points into the caller's text and is valid as long as that text is.
std::string_view TrimBlanks(std::string_view t)
{
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

} // namespace

// Checks the grammar itself and copies the accepted characters to clean, so that from_chars sees
// no form beyond those allowed here, such as "inf" or "nan".
bool detail::TextToFloatByFromChars(std::string_view text, Extended& x)
{
    std::string_view t = TrimBlanks(text);
    if (t.empty()) return false;
    size_t i = 0;
    std::string clean;
    if (t[i] == '+' || t[i] == '-') {
        // A plus is dropped because from_chars does not accept one in front of a number.
        if (t[i] == '-') clean.push_back('-');
        ++i;
    }
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        clean.push_back(t[i++]);
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        clean.push_back(t[i++]);
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            clean.push_back(t[i++]);
            ++digits;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "." fails.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) clean.push_back(t[i++]);
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            clean.push_back(t[i++]);
            ++expDigits;
        }
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    Extended v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    // A value out of range is an error here too, so a huge exponent is refused and does not become
    // infinity.
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) return false;
    x = v;
    return true;
}

Extended StrToFloat(std::string_view text)
{
    Extended x = 0;
    // Quotes the text as given, blanks included. StoppedRecalculation compares these messages to
    // find the line, so they must depend on the text alone.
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
        // Stops before the 64-bit sum can overflow on a long run of digits. 2147483648 itself is
        // let through because it is valid with a minus; the range test below refuses it without
        // one.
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

// Stricter than StrToFloat: signs, blanks and exponents are refused. "5." and ".5" pass, "." and
// an empty text do not.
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

// Drops the first character unseen, so the caption must begin with its "$". An empty caption is
// passed on as it is, because substr(1) would throw out_of_range where callers expect a
// ConversionError.
Extended AmountValueExtended(std::string_view caption)
{
    return StrToFloat(caption.empty() ? caption : caption.substr(1));
}

Single AmountValue(std::string_view caption) { return toSingle(AmountValueExtended(caption)); }

namespace {

// The value as mant x 2^-shift with a 64-bit integer significand (exact for every long double).
void Decompose(Extended a, uint64_t& mant, int& shift)
{
    int e;
    Extended m = std::frexp(a, &e); // a = m x 2^e, 0.5 <= m < 1
    // Scaling by 2^64 fills all 64 bits. For a = 1, m is 0.5 and e is 1, so mant is 2^63 and shift
    // is 63.
    mant = static_cast<uint64_t>(std::ldexp(m, 64));
    shift = 64 - e;
}

// Indexed by the power, 0 to 17; FormatGeneral checks k against these bounds before it looks up a
// value.
const uint64_t kPow10[] = {1ull,
                           10ull,
                           100ull,
                           1000ull,
                           10000ull,
                           100000ull,
                           1000000ull,
                           10000000ull,
                           100000000ull,
                           1000000000ull,
                           10000000000ull,
                           100000000000ull,
                           1000000000000ull,
                           10000000000000ull,
                           100000000000000ull,
                           1000000000000000ull,
                           10000000000000000ull,
                           100000000000000000ull};

} // namespace

// "0.00" of the exact binary value in 128-bit integers: cents = mant x 100 / 2^shift, the
// remainder deciding the half (away from zero). Values of 2^56 and more take the reference form.
std::string FormatCents(Extended x)
{
    // Below 2^56 the cents stay under 2^63, so they fit the 64-bit c further down.
    if (std::isnan(x) || std::isinf(x) || std::fabs(x) >= 0x1p56L) return detail::FormatCentsByPrintf(x);
    const bool negative = std::signbit(x);
    unsigned __int128 q = 0;
    if (x != 0) {
        uint64_t mant;
        int shift;
        Decompose(std::fabs(x), mant, shift); // shift >= 8 here
        // A shift of 72 or more means a value below 2^-8, about 0.0039, which rounds to zero. The
        // test also keeps the shifts below within the 128 bits.
        if (shift < 72) {                     // else below half a cent
            unsigned __int128 p = static_cast<unsigned __int128>(mant) * 100u;
            q = p >> shift;
            unsigned __int128 r = p - (q << shift);
            // 0.125 has mant 2^63 and shift 66: q is 12 and the remainder is exactly half, so q
            // becomes 13.
            if (r >= (static_cast<unsigned __int128>(1) << (shift - 1))) ++q;
        }
    }
    const uint64_t c = static_cast<uint64_t>(q);
    std::string out = negative && c != 0 ? "-" : "";
    out += std::to_string(c / 100);
    out += '.';
    // For c = 1305 the two digits are 0 and 5, giving "13.05"; taking them one by one keeps the
    // leading zero.
    out += static_cast<char>('0' + c % 100 / 10);
    out += static_cast<char>('0' + c % 10);
    return out;
}

// 15 significant digits of the exact binary value, exact halves to even as printf rounds them,
// in 128-bit integers for 1e-3 <= |x| < 2^56; other values take the reference form.
std::string FormatGeneral(Extended x)
{
    const Extended a = std::fabs(x);
    // Written as a negated test so that a NaN, which fails both comparisons, also takes the
    // reference form.
    if (!(a >= 1e-3L && a < 0x1p56L)) return detail::FormatGeneralByPrintf(x);
    uint64_t mant;
    int shift;
    Decompose(a, mant, shift);
    // An estimate: log10 can land on the wrong side of a power of ten, and the loop below corrects
    // it by looking at q.
    int exp10 = static_cast<int>(std::floor(std::log10(a)));
    uint64_t digitsValue = 0;
    for (int attempt = 0;; ++attempt) {
        // For 123.45 exp10 is 2 and k is 12, which gives the 15 digits 123450000000000.
        const int k = 14 - exp10; // digits = a x 10^k, rounded
        if (k > 17 || k < -17 || attempt > 2) return detail::FormatGeneralByPrintf(x);
        unsigned __int128 q, r, d;
        if (k >= 0) {
            // mant is below 2^64 and 10^17 below 2^57, so the product fits in 128 bits.
            unsigned __int128 num = static_cast<unsigned __int128>(mant) * kPow10[k];
            q = num >> shift;
            r = num - (q << shift);
            d = static_cast<unsigned __int128>(1) << shift;
        } else {
            // From 10^15 up the scale is a division, and the power of ten moves into the divisor.
            d = static_cast<unsigned __int128>(kPow10[-k]) << shift;
            q = mant / d;
            r = mant % d;
        }
        // Compares twice the remainder with the divisor; on an exact half, q goes up just when it
        // is odd.
        if (2 * r > d || (2 * r == d && (q & 1))) ++q;
        // Fewer than 15 digits: the exponent was guessed too high.
        if (q < kPow10[14]) {
            --exp10;
            continue;
        }
        // More than 15 digits: the exponent was too low. Exactly 10^15 on the first attempt may be
        // a low guess or a carry from rounding, so it is computed again one exponent higher.
        if (q > kPow10[15] || (q == kPow10[15] && attempt == 0)) {
            ++exp10;
            continue;
        }
        // On a later attempt 10^15 is a carry from rounding, and the same value is written as
        // 10^14 with the next exponent.
        if (q == kPow10[15]) {
            q = kPow10[14];
            ++exp10;
        }
        digitsValue = static_cast<uint64_t>(q);
        break;
    }
    std::string digits = std::to_string(digitsValue);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // No test for small exponents is needed, as values below 1e-3 have already left for the
    // reference form.
    if (exp10 >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exp10); // as the slow path writes it: "1.5E16"
    } else if (exp10 < 0) {
        out = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    } else if (digits.size() <= static_cast<size_t>(exp10) + 1) {
        out = digits + std::string(static_cast<size_t>(exp10) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(exp10) + 1) + "." + digits.substr(static_cast<size_t>(exp10) + 1);
    }
    return std::signbit(x) ? "-" + out : out;
}

// Plain decimals of up to 19 digits and 27 decimals: N and 10^k are both exact in the 64-bit
// significand, so N / 10^k is the correctly rounded value from_chars gives. Anything else
// (exponents, more digits, malformed text) goes through from_chars.
bool TryTextToFloat(std::string_view t, Extended& x)
{
    size_t i = 0, end = t.size();
    while (i < end && t[i] == ' ') ++i;
    while (end > i && t[end - 1] == ' ') --end;
    bool negative = false;
    if (i < end && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    uint64_t n = 0;
    int significant = 0, decimals = 0, digits = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            // Nineteen digits fit in 64 bits, twenty may not. The fallback gets the whole text and
            // trims it again itself.
            if (significant >= 19) return detail::TextToFloatByFromChars(t, x);
            n = n * 10 + static_cast<uint64_t>(c - '0');
            // Leading zeros leave n at 0 and don't count, so "0.0005" has one significant digit
            // but four decimals.
            if (n) ++significant;
            if (point) ++decimals;
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return detail::TextToFloatByFromChars(t, x);
        }
    }
    // 10^27 is 5^27 x 2^27, and 5^27 is below 2^63, so it is exact in the significand; 5^28 would
    // need more than 64 bits.
    if (digits == 0 || decimals > 27) return detail::TextToFloatByFromChars(t, x);
    Extended p = 1;
    for (int k = 0; k < decimals; ++k) p *= 10;
    // With both operands exact, this division is the single rounding step.
    const Extended v = static_cast<Extended>(n) / p;
    x = negative ? -v : v;
    return true;
}

} // namespace quendril
