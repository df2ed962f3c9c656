// The number conventions of the calculator. Every amount the program shows or reads back
// goes through these functions; nothing else formats or rounds an amount.
//
// Two precisions, visibly different types:
//   Single   - a 32-bit real: table values, amounts read back from captions, stored
//              intermediate results (toSingle() marks each place a value is stored);
//   Extended - the x87 extended real (64-bit significand, every operation rounded to the
//              nearest, ties to even) in which every expression is evaluated.
//
// Extended is the processor's long double where that is the x87 format (x86, x86-64). Where
// long double is another format (binary128 on arm64 and WebAssembly, binary64 elsewhere), or
// when the build asks for it (QUENDRIL_SOFT_EXTENDED), it is a software real of exactly that
// format, so every processor computes the same cents. Write constants with Decimal("0.025"),
// never as a long double literal: a literal of another format would round twice.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#if defined(QUENDRIL_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
#define QUENDRIL_EXTENDED_IS_SOFTWARE 1
#include "engine/soft_extended.h"
#endif

namespace quendril {

using Single = float;
#ifdef QUENDRIL_EXTENDED_IS_SOFTWARE
using Extended = SoftExtended;
inline constexpr bool kSoftwareExtended = true;
#else
using Extended = long double;
inline constexpr bool kSoftwareExtended = false;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must have the x87 64-bit significand");

// Stores an extended value into a 32-bit real: rounded once, to nearest, ties to even.
inline Single toSingle(const Extended& x) { return static_cast<Single>(x); }

// A decimal constant ("0.025", "10.525"): the exact decimal value rounded once to Extended.
// Throws std::invalid_argument when the text is not a plain decimal number.
Extended Decimal(std::string_view text);

// Round: to the nearest whole number, an exact half going to the even neighbour.
Extended Round(const Extended& x);
// Trunc: drops the fraction (towards zero).
Extended Trunc(const Extended& x);

// The "0.00" format: the exact binary value rounded to the cent, an exact half going away
// from zero ("0.125" as stored gives "0.13"; the single 229.27501 gives "229.28").
// Never printf's %.2f, which sends exact halves to the even cent.
std::string FormatCents(const Extended& x);
// The "%4.2f" format of the additional-pay totals: the same digits as FormatCents, padded
// on the left with blanks to at least four characters.
std::string FormatFixed42(const Extended& x);
// General formatting: at most 15 significant digits, trailing zeros dropped, exponent form
// below 0.00001 and from 16 digits before the point ("1959.6", "1E-7", "1.5E20").
std::string FormatGeneral(const Extended& x);
// Pads a number text to two decimals: "7" -> "7.00", "7." -> "7.00", "7.5" -> "7.50",
// "7.25" unchanged. A text with more than two decimals is returned unchanged.
std::string EnsureTwoDecimals(std::string_view s);
// General formatting followed by EnsureTwoDecimals, except that a value whose general form
// has more than two decimals is formatted "0.00" (so the result is always an amount that
// reads back, never a text like "451.569999694824.00").
std::string GeneralAmount(const Extended& x);

// The fifteen significant digits of a finite, non-zero value: |x| rounded to 15 digits (an
// exact half to the even digit) is digits x 10^(exponent - 14), 10^14 <= digits < 10^15.
struct SignificantDigits {
    bool negative = false;
    uint64_t digits = 0;
    int exponent = 0;
};
SignificantDigits FifteenDigits(const Extended& x);

// AmountText: "$" followed by a two-decimal number text ("$1959.60", "$-12.34").
inline std::string AmountText(std::string_view numberText)
{
    std::string s;
    s.reserve(numberText.size() + 1);
    s += '$';
    s += numberText;
    return s;
}
inline std::string AmountTextCents(const Extended& x) { return AmountText(FormatCents(x)); }

// Raised when a text does not convert to a number; what() is the message the program shows.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts a decimal number text as the 1996 run-time library did: blanks around it allowed,
// an optional sign, digits with an optional decimal point, an optional exponent. The value is
// the exact decimal rounded once to Extended. Returns false (and leaves x alone) when the
// text is not such a number, or its value is beyond the range of Extended (or so small that
// it would lose precision there).
bool TryTextToFloat(std::string_view text, Extended& x);
// As TryTextToFloat, but throws ConversionError ("'abc' is not a valid floating point value").
Extended StrToFloat(std::string_view text);
// Reads an integer text (blanks around allowed, optional sign); throws ConversionError
// ("'abc' is not a valid integer value") when it is not one or is out of 32-bit range.
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& v);
std::string IntToStr(int64_t v);

// The form an amount typed into an entry field must have: digits with at most one decimal
// point and at least one digit ("12", "12.5", ".5", "12."). No sign, no blanks, no exponent:
// the fields hold costs and pays, and what is accepted is stored as typed.
bool IsValidAmountEntry(std::string_view text);
// What to tell someone who typed a decimal comma, as German settings have it ("12,50"):
// "'12,50' has a comma: write a decimal point, as in 12.50". The command line and the
// amount fields' refusal both say it.
std::string DecimalCommaAdvice(std::string_view text);

// AmountText read-back: drops the first character of the caption and converts the rest,
// held as a 32-bit real. Throws ConversionError when the rest is not a number.
Single AmountValue(std::string_view caption);
// The same read-back kept in extended precision (the report multiplies before it rounds).
Extended AmountValueExtended(std::string_view caption);

// The reference forms of the rules above, in arbitrary-precision integers on the exact binary
// or decimal value, for every finite value of any size: the functions above give the same
// results faster (64- and 128-bit integers) and fall back to these for values outside their
// range. Kept apart so tests can compare the two.
namespace detail {
std::string FormatCentsExact(const Extended& x);
SignificantDigits FifteenDigitsExact(const Extended& x);
std::string FormatGeneralExact(const Extended& x);
bool TextToFloatExact(std::string_view text, Extended& x);
} // namespace detail

} // namespace quendril
