#include "numeric.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace quendril {

namespace {

using boost::multiprecision::cpp_int;
using U128 = unsigned __int128;

// ---- The binary value -------------------------------------------------------------------

enum class Kind { Zero, Finite, Infinite, NaN };

// A finite non-zero value: |x| = mant x 2^exp, the top bit of mant set.
struct Binary {
    Kind kind = Kind::Zero;
    bool negative = false;
    uint64_t mant = 0;
    int exp = 0;
};

#ifdef QUENDRIL_EXTENDED_IS_SOFTWARE
using Backend = boost::multiprecision::backends::X87ExtendedBackend;

Binary Split(const Extended& x)
{
    const Backend& b = x.backend();
    Binary v;
    v.negative = b.sign();
    switch (b.exponent()) {
    case Backend::exponent_zero: v.kind = Kind::Zero; return v;
    case Backend::exponent_infinity: v.kind = Kind::Infinite; return v;
    case Backend::exponent_nan: v.kind = Kind::NaN; return v;
    default: break;
    }
    v.kind = Kind::Finite;
    constexpr unsigned limbBits = sizeof(*b.bits().limbs()) * 8;
    for (unsigned i = 0; i < b.bits().size(); ++i)
        v.mant |= static_cast<uint64_t>(b.bits().limbs()[i]) << (i * limbBits);
    v.exp = b.exponent() - 63; // the backend's exponent is that of the top bit
    return v;
}

// mant x 2^exp, which the caller has rounded to a value Extended holds.
Extended Join(bool negative, uint64_t mant, int exp)
{
    Extended r = boost::multiprecision::ldexp(Extended(mant), exp);
    return negative ? Extended(-r) : r;
}
#elif defined(__x86_64__) || defined(__i386__)
// The x87 real in memory: the 64-bit significand (its top bit explicit), then the sign and the
// 15-bit exponent, biased by 16383.
Binary Split(const Extended& x)
{
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof x);
    Binary v;
    uint64_t mant;
    uint16_t signExponent;
    std::memcpy(&mant, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    v.negative = (signExponent & 0x8000) != 0;
    const int biased = signExponent & 0x7fff;
    if (biased == 0x7fff) {
        v.kind = (mant << 1) == 0 ? Kind::Infinite : Kind::NaN;
    } else if (mant != 0) {
        const int lead = __builtin_clzll(mant); // not 0 for a denormal only
        v.kind = Kind::Finite;
        v.mant = mant << lead;
        v.exp = (biased == 0 ? 1 : biased) - 16383 - 63 - lead;
    }
    return v;
}

Extended Join(bool negative, uint64_t mant, int exp)
{
    const int lead = mant ? __builtin_clzll(mant) : 0;
    const int biased = exp - lead + 63 + 16383;
    if (mant == 0 || biased <= 0 || biased >= 0x7fff) {
        const Extended r = std::ldexp(static_cast<Extended>(mant), exp);
        return negative ? -r : r;
    }
    unsigned char bytes[sizeof(Extended)] = {};
    const uint64_t significand = mant << lead;
    const uint16_t signExponent = static_cast<uint16_t>(biased | (negative ? 0x8000 : 0));
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    Extended r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}
#else
Binary Split(const Extended& x)
{
    Binary v;
    v.negative = std::signbit(x);
    if (std::isnan(x)) {
        v.kind = Kind::NaN;
    } else if (std::isinf(x)) {
        v.kind = Kind::Infinite;
    } else if (x != 0) {
        int e;
        const Extended m = std::frexp(std::fabs(x), &e); // |x| = m x 2^e, 0.5 <= m < 1
        v.kind = Kind::Finite;
        v.mant = static_cast<uint64_t>(std::ldexp(m, 64));
        v.exp = e - 64;
    }
    return v;
}

Extended Join(bool negative, uint64_t mant, int exp)
{
    const Extended r = std::ldexp(static_cast<Extended>(mant), exp);
    return negative ? -r : r;
}
#endif

Extended SignedZero(bool negative)
{
    Extended z = 0;
    return negative ? Extended(-z) : z;
}

// ---- Integers --------------------------------------------------------------------------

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
                           100000000000000000ull,
                           1000000000000000000ull,
                           10000000000000000000ull};
constexpr int kMaxPow10 = 19;

int BitLength(const cpp_int& v) { return v == 0 ? 0 : static_cast<int>(boost::multiprecision::msb(v)) + 1; }

cpp_int Pow10(int k) { return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(k)); }

std::string ToDecimal(U128 v)
{
    if (v <= UINT64_MAX) return std::to_string(static_cast<uint64_t>(v));
    char buf[40];
    char* p = buf + sizeof buf;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v);
    return std::string(p, buf + sizeof buf);
}
std::string ToDecimal(const cpp_int& v) { return v.str(); }

// ---- Rounding an exact value to 64 bits -------------------------------------------------

// q (at least 64 bits) x 2^exp, plus a remainder below q's last bit when sticky: rounded to
// nearest, ties to even, into mant x 2^exp2 with a 64-bit mant.
void RoundTo64(const cpp_int& q, bool sticky, int exp, uint64_t& mant, int& exp2)
{
    const int extra = BitLength(q) - 64;
    if (extra <= 0) {
        mant = static_cast<uint64_t>(q);
        exp2 = exp;
        return;
    }
    cpp_int top = q >> extra;
    const cpp_int low = q - (top << extra);
    const cpp_int half = cpp_int(1) << (extra - 1);
    if (low > half || (low == half && (sticky || (top & 1) != 0))) ++top;
    int e = exp + extra;
    if (BitLength(top) > 64) { // rounded up to 2^64
        top >>= 1;
        ++e;
    }
    mant = static_cast<uint64_t>(top);
    exp2 = e;
}

// The normal range of the x87 real: the top bit from 2^-16382 to 2^16383.
bool InExtendedRange(uint64_t mant, int exp2)
{
    const int top = exp2 + 63 - __builtin_clzll(mant);
    return top >= -16382 && top <= 16383;
}

// ---- Reading a decimal text -------------------------------------------------------------

// A decimal number text: the digits before and after its point, and its exponent.
struct DecimalText {
    bool negative = false;
    std::string_view whole, fraction;
    int64_t exponent = 0;
    // The value is (whole and fraction as one integer) x 10^exp10().
    int64_t exp10() const { return exponent - static_cast<int64_t>(fraction.size()); }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks around, an optional sign, digits with an optional point (at least one digit), an
// optional exponent with an optional sign and at least one digit.
bool ParseDecimal(std::string_view t, DecimalText& d)
{
    size_t i = 0, end = t.size();
    while (i < end && t[i] == ' ') ++i;
    while (end > i && t[end - 1] == ' ') --end;
    if (i < end && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
    size_t start = i;
    while (i < end && IsDigit(t[i])) ++i;
    d.whole = t.substr(start, i - start);
    if (i < end && t[i] == '.') {
        start = ++i;
        while (i < end && IsDigit(t[i])) ++i;
        d.fraction = t.substr(start, i - start);
    }
    if (d.whole.empty() && d.fraction.empty()) return false;
    if (i < end && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        if (i == end || !IsDigit(t[i])) return false;
        for (; i < end && IsDigit(t[i]); ++i)
            if (d.exponent < 1000000000) d.exponent = d.exponent * 10 + (t[i] - '0'); // beyond any range anyway
        if (negativeExponent) d.exponent = -d.exponent;
    }
    return i == end;
}

// The exact value of the digits, rounded once; false when out of range.
bool DecimalToExtendedExact(const DecimalText& d, Extended& x)
{
    std::string all = std::string(d.whole) + std::string(d.fraction);
    const size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        x = SignedZero(d.negative);
        return true;
    }
    const size_t last = all.find_last_not_of('0'); // trailing zeros go into the exponent
    const int64_t exp10 = d.exp10() + static_cast<int64_t>(all.size() - 1 - last);
    all = all.substr(first, last + 1 - first);
    // A value of more than about 5000 decimal orders either way is out of range for certain.
    const int64_t magnitude = exp10 + static_cast<int64_t>(all.size());
    if (magnitude > 5000 || magnitude < -5000) return false;
    const cpp_int n{all};
    uint64_t mant;
    int exp2;
    if (exp10 >= 0) {
        RoundTo64(cpp_int(n * Pow10(static_cast<int>(exp10))), false, 0, mant, exp2);
    } else {
        // q = n x 2^k / 10^-exp10 with 66 to 67 bits, the remainder deciding a tie.
        const cpp_int den = Pow10(static_cast<int>(-exp10));
        const int k = 66 - (BitLength(n) - BitLength(den));
        cpp_int q, r;
        if (k >= 0)
            boost::multiprecision::divide_qr(cpp_int(n << k), den, q, r);
        else
            boost::multiprecision::divide_qr(n, cpp_int(den << -k), q, r);
        RoundTo64(q, r != 0, -k, mant, exp2);
    }
    if (!InExtendedRange(mant, exp2)) return false;
    x = Join(d.negative, mant, exp2);
    return true;
}

// The powers of ten that Extended holds exactly (5^27 < 2^64).
constexpr int kExactPow10 = 27;
const Extended& ExactPow10(int k)
{
    static const auto table = [] {
        std::array<Extended, kExactPow10 + 1> t;
        t[0] = 1;
        for (int i = 1; i <= kExactPow10; ++i) t[static_cast<size_t>(i)] = t[static_cast<size_t>(i - 1)] * 10;
        return t;
    }();
    return table[static_cast<size_t>(k)];
}

// Up to 19 significant digits (exact in the 64-bit significand) and a power of ten that is
// exact too: the value is one correctly rounded product or quotient. False when the text
// needs the exact form.
bool DecimalToExtendedFast(const DecimalText& d, Extended& x)
{
    uint64_t n = 0;
    int significant = 0;
    for (std::string_view part : {d.whole, d.fraction})
        for (char c : part) {
            if (n == 0 && c == '0') continue;
            if (++significant > 19) return false;
            n = n * 10 + static_cast<uint64_t>(c - '0');
        }
    const int64_t exp10 = d.exp10();
    if (n == 0) {
        x = SignedZero(d.negative);
        return true;
    }
    if (exp10 > kExactPow10 || exp10 < -kExactPow10) return false;
    const Extended v = exp10 >= 0 ? Extended(n) * ExactPow10(static_cast<int>(exp10))
                                  : Extended(n) / ExactPow10(static_cast<int>(-exp10));
    x = d.negative ? Extended(-v) : v;
    return true;
}

// ---- Writing the exact binary value -----------------------------------------------------

std::string CentsText(bool negative, std::string digits)
{
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    return negative && !zero ? "-" + digits : digits;
}

// General formatting of fifteen significant digits.
std::string GeneralText(const SignificantDigits& s)
{
    std::string digits = std::to_string(s.digits);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exp10 = s.exponent;
    std::string out;
    if (exp10 >= 15 || exp10 < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        // The exponent carries a sign only when negative: "1E20", "1E-7".
        out += "E" + std::to_string(exp10);
    } else if (exp10 < 0) {
        out = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    } else if (digits.size() <= static_cast<size_t>(exp10) + 1) {
        out = digits + std::string(static_cast<size_t>(exp10) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(exp10) + 1) + "." + digits.substr(static_cast<size_t>(exp10) + 1);
    }
    return s.negative ? "-" + out : out;
}

// A first guess of the decimal exponent of mant x 2^exp: floor(log10 of its top bit), the
// value's own exponent or one below.
int GuessExponent10(const Binary& b)
{
    const int top = b.exp + 63;
    return static_cast<int>(std::floor(top * 0.30102999566398119521));
}

std::string SpecialText(const Binary& b)
{
    if (b.kind == Kind::NaN) return "NAN";
    return b.negative ? "-INF" : "INF";
}

} // namespace

// ---- Rounding ---------------------------------------------------------------------------

#ifdef QUENDRIL_EXTENDED_IS_SOFTWARE
namespace {
// x with the fraction of its binary value dropped (toward zero) or rounded half to even.
Extended WholePart(const Extended& x, bool roundHalfEven)
{
    const Binary b = Split(x);
    if (b.kind != Kind::Finite || b.exp >= 0) return x;
    if (b.exp < -64) return SignedZero(b.negative); // below one half
    const int shift = -b.exp;                       // 1 to 64
    uint64_t whole = shift == 64 ? 0 : b.mant >> shift;
    if (roundHalfEven) {
        const uint64_t fraction = shift == 64 ? b.mant : b.mant & ((uint64_t{1} << shift) - 1);
        const uint64_t half = uint64_t{1} << (shift - 1);
        if (fraction > half || (fraction == half && (whole & 1))) ++whole;
    }
    return whole == 0 ? SignedZero(b.negative) : Join(b.negative, whole, 0);
}
} // namespace

Extended Round(const Extended& x) { return WholePart(x, true); }
Extended Trunc(const Extended& x) { return WholePart(x, false); }
#else
// rint rounds in the current rounding mode, which is to nearest with ties to even here.
Extended Round(const Extended& x) { return std::rint(x); }
Extended Trunc(const Extended& x) { return std::trunc(x); }
#endif

// ---- "0.00" -----------------------------------------------------------------------------

std::string detail::FormatCentsExact(const Extended& x)
{
    const Binary b = Split(x);
    if (b.kind == Kind::NaN || b.kind == Kind::Infinite) return SpecialText(b);
    if (b.kind == Kind::Zero) return "0.00";
    const cpp_int p = cpp_int(b.mant) * 100;
    cpp_int q;
    if (b.exp >= 0) {
        q = p << b.exp;
    } else {
        q = p >> -b.exp;
        const cpp_int r = p - (q << -b.exp);
        if (r >= (cpp_int(1) << (-b.exp - 1))) ++q; // a half goes away from zero
    }
    return CentsText(b.negative, ToDecimal(q));
}

// cents = mant x 100 / 2^-exp in 128-bit integers, the remainder deciding the half (away from
// zero). Values of 2^56 and more take the exact form.
std::string FormatCents(const Extended& x)
{
    const Binary b = Split(x);
    if (b.kind == Kind::Zero) return "0.00";
    if (b.kind != Kind::Finite || b.exp > -9) return detail::FormatCentsExact(x);
    const int shift = -b.exp; // 9 and more: |x| < 2^55
    U128 q = 0;
    if (shift < 72) { // else below half a cent
        const U128 p = static_cast<U128>(b.mant) * 100u;
        q = p >> shift;
        if (p - (q << shift) >= (static_cast<U128>(1) << (shift - 1))) ++q;
    }
    return CentsText(b.negative, ToDecimal(q));
}

std::string FormatFixed42(const Extended& x)
{
    std::string s = FormatCents(x);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

// ---- Fifteen significant digits ---------------------------------------------------------

SignificantDigits detail::FifteenDigitsExact(const Extended& x)
{
    const Binary b = Split(x);
    if (b.kind != Kind::Finite) throw std::invalid_argument("FifteenDigits needs a finite, non-zero value");
    const cpp_int low = Pow10(14), high = Pow10(15);
    int exp10 = GuessExponent10(b);
    for (;;) {
        const int k = 14 - exp10; // digits = |x| x 10^k, rounded
        cpp_int num = b.mant, den = 1;
        if (k >= 0)
            num *= Pow10(k);
        else
            den = Pow10(-k);
        if (b.exp >= 0)
            num <<= b.exp;
        else
            den <<= -b.exp;
        cpp_int q, r;
        boost::multiprecision::divide_qr(num, den, q, r);
        if (q >= high) {
            ++exp10;
            continue;
        }
        if (q < low) {
            --exp10;
            continue;
        }
        const cpp_int twice = r * 2;
        if (twice > den || (twice == den && (q & 1) != 0)) ++q;
        if (q == high) { // rounded up to the next power of ten
            q = low;
            ++exp10;
        }
        return {b.negative, q.convert_to<uint64_t>(), exp10};
    }
}

// The same in 128-bit integers for 2^-10 <= |x| < 2^56; other values take the exact form.
SignificantDigits FifteenDigits(const Extended& x)
{
    const Binary b = Split(x);
    const int top = b.exp + 63;
    if (b.kind != Kind::Finite || top < -10 || top > 55) return detail::FifteenDigitsExact(x);
    const int shift = -b.exp; // 8 to 73
    int exp10 = GuessExponent10(b);
    for (;;) {
        const int k = 14 - exp10;
        if (k > kMaxPow10 || k < -kMaxPow10) return detail::FifteenDigitsExact(x);
        U128 q, r, d;
        if (k >= 0) {
            const U128 num = static_cast<U128>(b.mant) * kPow10[k];
            q = num >> shift;
            r = num - (q << shift);
            d = static_cast<U128>(1) << shift;
        } else { // |x| of 10^15 and more: shift is at most 14
            d = static_cast<U128>(kPow10[-k]) << shift;
            q = b.mant / d;
            r = b.mant % d;
        }
        if (q >= kPow10[15]) {
            ++exp10;
            continue;
        }
        if (q < kPow10[14]) {
            --exp10;
            continue;
        }
        if (2 * r > d || (2 * r == d && (q & 1))) ++q;
        if (q == kPow10[15]) {
            q = kPow10[14];
            ++exp10;
        }
        return {b.negative, static_cast<uint64_t>(q), exp10};
    }
}

std::string detail::FormatGeneralExact(const Extended& x)
{
    const Binary b = Split(x);
    if (b.kind == Kind::Zero) return "0";
    if (b.kind != Kind::Finite) return SpecialText(b);
    return GeneralText(FifteenDigitsExact(x));
}

std::string FormatGeneral(const Extended& x)
{
    const Binary b = Split(x);
    if (b.kind == Kind::Zero) return "0";
    if (b.kind != Kind::Finite) return SpecialText(b);
    return GeneralText(FifteenDigits(x));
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

std::string GeneralAmount(const Extended& x)
{
    std::string g = FormatGeneral(x);
    size_t point = g.find('.');
    bool exponent = g.find('E') != std::string::npos;
    if (exponent || (point != std::string::npos && g.size() - point - 1 > 2)) return FormatCents(x);
    return EnsureTwoDecimals(g);
}

// ---- Reading numbers --------------------------------------------------------------------

bool detail::TextToFloatExact(std::string_view text, Extended& x)
{
    DecimalText d;
    Extended v;
    if (!ParseDecimal(text, d) || !DecimalToExtendedExact(d, v)) return false;
    x = v;
    return true;
}

bool TryTextToFloat(std::string_view text, Extended& x)
{
    DecimalText d;
    if (!ParseDecimal(text, d)) return false;
    Extended v;
    if (!DecimalToExtendedFast(d, v) && !DecimalToExtendedExact(d, v)) return false;
    x = v;
    return true;
}

Extended Decimal(std::string_view text)
{
    Extended x;
    if (!TryTextToFloat(text, x)) throw std::invalid_argument("not a decimal number: " + std::string(text));
    return x;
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

namespace {

std::string_view TrimBlanks(std::string_view t)
{
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

} // namespace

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

std::string DecimalCommaAdvice(std::string_view text)
{
    std::string pointed(text);
    for (char& c : pointed)
        if (c == ',') c = '.';
    return "'" + std::string(text) + "' has a comma: write a decimal point, as in " + pointed;
}

// Drops the first character unseen, so the caption must begin with its "$". An empty caption is
// passed on as it is, because substr(1) would throw out_of_range where callers expect a
// ConversionError.
Extended AmountValueExtended(std::string_view caption)
{
    return StrToFloat(caption.empty() ? caption : caption.substr(1));
}

Single AmountValue(std::string_view caption) { return toSingle(AmountValueExtended(caption)); }

} // namespace quendril
