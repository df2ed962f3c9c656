#include "engine/numeric.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

using namespace quendril;

struct CentsCase {
    const char* name;
    Extended value;
    const char* text;
};
void PrintTo(const CentsCase& c, std::ostream* os) { *os << c.name; }

class FormatCentsTest : public ::testing::TestWithParam<CentsCase> {};

// The rule looks at the stored value, not at the decimal written in the source. A tie exists only
// when the binary value is exactly half a cent, as 0.125 is.
TEST_P(FormatCentsTest, RoundsExactBinaryValueHalfAwayFromZero)
{
    EXPECT_EQ(FormatCents(GetParam().value), GetParam().text);
}

// A value that rounds to zero loses its sign: -0.001 gives 0.00, not -0.00.
INSTANTIATE_TEST_SUITE_P(
    Cents, FormatCentsTest,
    ::testing::Values(CentsCase{"exact_eighth_goes_up", 0.125L, "0.13"}, // printf's %.2f gives 0.12
                      CentsCase{"negative_half_goes_away", -0.125L, "-0.13"},
                      CentsCase{"single_tax_above_half", Extended(toSingle(229.27501L)), "229.28"},
                      CentsCase{"single_below_half", Extended(toSingle(229.275L)),
                                "229.27"}, // the single lies below .275
                      CentsCase{"carry_into_units", 9.999L, "10.00"},
                      CentsCase{"long_double_below_half", 9.995L, "9.99"}, // 9.995 is stored a little below
                      CentsCase{"zero", 0.0L, "0.00"}, CentsCase{"negative_zero_is_plain", -0.001L, "0.00"},
                      CentsCase{"whole", 1959.6L, "1959.60"}, CentsCase{"negative", -12.34L, "-12.34"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatGeneral, FifteenSignificantDigitsTrailingZerosDropped)
{
    EXPECT_EQ(FormatGeneral(1959.6L), "1959.6");
    // The single nearest 451.57 is 451.57000732421875. Fifteen significant digits leave twelve
    // decimals after the 451.
    EXPECT_EQ(FormatGeneral(Extended(toSingle(451.57L))), "451.570007324219");
    EXPECT_EQ(FormatGeneral(2000.0L), "2000");
    EXPECT_EQ(FormatGeneral(-0.5L), "-0.5");
    EXPECT_EQ(FormatGeneral(0.0L), "0");
    // Exponent form below 0.00001 and from 16 digits on; a positive exponent has no sign.
    EXPECT_EQ(FormatGeneral(0.00001L), "0.00001");
    EXPECT_EQ(FormatGeneral(1E-7L), "1E-7");
    EXPECT_EQ(FormatGeneral(999999999999999.0L), "999999999999999");
    EXPECT_EQ(FormatGeneral(1.5E20L), "1.5E20");
}

// Works on the text alone: a missing point is added, an existing one is kept, and zeros fill up to
// two decimals.
TEST(EnsureTwoDecimals, PadsToTwoDecimals)
{
    EXPECT_EQ(EnsureTwoDecimals("7"), "7.00");
    EXPECT_EQ(EnsureTwoDecimals("7."), "7.00");
    EXPECT_EQ(EnsureTwoDecimals("7.5"), "7.50");
    EXPECT_EQ(EnsureTwoDecimals("7.25"), "7.25");
    EXPECT_EQ(EnsureTwoDecimals("1234"), "1234.00");
}

TEST(GeneralAmount, LongGeneralFormIsFormattedToTheCent)
{
    // General formatting of this single has twelve decimals; padding it would not be an amount.
    EXPECT_EQ(GeneralAmount(Extended(toSingle(451.57L))), "451.57");
    EXPECT_EQ(GeneralAmount(1959.6L), "1959.60");
    EXPECT_EQ(GeneralAmount(-7.0L), "-7.00");
}

// This rule differs from FormatCents, which takes ties away from zero, so the two are not
// interchangeable: 12.5 rounds to 12 here, while 0.125 is written as 0.13.
TEST(Rounding, RoundIsHalfToEvenTruncDropsFraction)
{
    EXPECT_EQ(Round(2.5L), 2.0L);
    EXPECT_EQ(Round(3.5L), 4.0L);
    EXPECT_EQ(Round(-2.5L), -2.0L);
    EXPECT_EQ(Round(2.51L), 3.0L);
    EXPECT_EQ(Trunc(1960.59L), 1960.0L);
    // Truncation goes toward zero, so the result is -1 and not -2.
    EXPECT_EQ(Trunc(-1.9L), -1.0L);
}

// mant x 2^exp, built by exact doublings and halvings.
Extended FromBits(uint64_t mant, int exp)
{
    Extended x = Extended(mant);
    for (; exp > 0; --exp) x = x * 2;
    for (; exp < 0; ++exp) x = x / 2;
    return x;
}

struct DecimalCase {
    const char* text;
    uint64_t mant;
    int exp;
};

// A row is named by its text, never by the bytes of its pointer.
void PrintTo(const DecimalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecimalTest : public ::testing::TestWithParam<DecimalCase> {};

// A decimal text becomes the nearest x87 real of its exact value, ties to the even significand;
// a first rounding through double or binary128 would lose what decides the last three cases.
TEST_P(DecimalTest, RoundsTheExactValueOnce)
{
    const DecimalCase& c = GetParam();
    EXPECT_EQ(Decimal(c.text), FromBits(c.mant, c.exp));
    Extended x = 0;
    ASSERT_TRUE(TryTextToFloat(c.text, x));
    EXPECT_EQ(x, FromBits(c.mant, c.exp));
    ASSERT_TRUE(detail::TextToFloatExact(c.text, x));
    EXPECT_EQ(x, FromBits(c.mant, c.exp));
}

INSTANTIATE_TEST_SUITE_P(
    Constants, DecimalTest,
    ::testing::Values(DecimalCase{"0.1", 0xCCCCCCCCCCCCCCCDu, -67}, DecimalCase{"0.025", 0xCCCCCCCCCCCCCCCDu, -69},
                      DecimalCase{"10.525", 0xA866666666666666u, -60}, DecimalCase{"0.035", 0x8F5C28F5C28F5C29u, -68},
                      DecimalCase{"0.99", 0xFD70A3D70A3D70A4u, -64}, DecimalCase{"1996.01", 0xF98051EB851EB852u, -53},
                      DecimalCase{"0.000123456789012345678901", 0x81742DF0C05BA23Eu, -76},
                      DecimalCase{"18446744073709551617", 0x8000000000000000u, 1},
                      DecimalCase{"18446744073709551619", 0x8000000000000002u, 1},
                      DecimalCase{"18446744073709551617.0000000000000000001", 0x8000000000000001u, 1}));

// Sums and differences round once to the 64-bit significand, as the x87 does; the operands
// 65 binary places apart are where a software real is easiest to get wrong.
TEST(Arithmetic, RoundsAsTheX87)
{
    const Extended odd = FromBits(0x8000000000000001u, 0), two63 = FromBits(0x8000000000000000u, 0);
    const Extended third = Decimal("0.3"), quarter = Decimal("0.25");
    EXPECT_EQ(odd - third, odd); // within half a place: stays
    EXPECT_EQ(odd + (-third), odd);
    EXPECT_EQ(-odd + third, -odd);
    EXPECT_EQ(two63 - third, FromBits(~uint64_t{0}, -1)); // below a power of two the places halve
    EXPECT_EQ(two63 - quarter, two63);                    // an exact tie goes to the even one
    EXPECT_EQ(odd + Extended(1), FromBits(0x8000000000000002u, 0));
    EXPECT_EQ(odd + Decimal("0.5"), FromBits(0x8000000000000002u, 0)); // a tie: up to even
    EXPECT_EQ(two63 + Decimal("0.5"), two63);                          // a tie: down to even
    // Stored to a 32-bit real once: just above the tie between 1 and 1 + 2^-23 goes up (through
    // double it would become the tie and go down to even).
    EXPECT_EQ(toSingle(FromBits(0x8000008000000008u, -63)), 1.0f + 0x1p-23f);
    EXPECT_EQ(toSingle(FromBits(0x8000008000000000u, -63)), 1.0f);
}

TEST(TextToFloat, AcceptsTheRuntimeLibraryForm)
{
    // Starts at a value that none of the texts stands for, so the first comparison proves that the
    // result was written.
    Extended x = -1;
    EXPECT_TRUE(TryTextToFloat(" 12.5 ", x));
    EXPECT_EQ(x, 12.5L);
    EXPECT_TRUE(TryTextToFloat("-3", x));
    EXPECT_EQ(x, -3.0L);
    EXPECT_TRUE(TryTextToFloat(".5", x));
    EXPECT_TRUE(TryTextToFloat("5.", x));
    EXPECT_TRUE(TryTextToFloat("1E2", x));
    EXPECT_EQ(x, 100.0L);
    // The whole text must be a number: a valid start such as 12 in "12a" is not enough, and an
    // exponent needs digits.
    for (const char* bad : {"", " ", "abc", "1.2.3", "12a", "1e", "-", "."}) {
        EXPECT_FALSE(TryTextToFloat(bad, x)) << bad;
    }
    EXPECT_THROW(StrToFloat("abc"), ConversionError);
    // The result is a 32-bit value, so the expected number must pass through toSingle; 1959.6L
    // itself would not be equal.
    EXPECT_EQ(AmountValue("$1959.60"), toSingle(1959.6L));
    // The minus sign comes after the dollar sign.
    EXPECT_EQ(AmountValue("$-12.34"), toSingle(-12.34L));
}

TEST(StrToInt, ReadsIntegersAndRefusesOthers)
{
    EXPECT_EQ(StrToInt(" 42"), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_THROW(StrToInt("4.2"), ConversionError);
    // A number too large for the result is refused rather than wrapped.
    EXPECT_THROW(StrToInt("99999999999"), ConversionError);
}

struct EntryCase {
    const char* text;
    bool valid;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << "'" << c.text << (c.valid ? "' taken" : "' refused"); }
class AmountEntryTest : public ::testing::TestWithParam<EntryCase> {};

// Stricter than TryTextToFloat, which takes surrounding spaces and a minus sign; both are refused
// here. Leading zeros and a point at either end are allowed.
TEST_P(AmountEntryTest, AcceptsDigitsWithOnePoint)
{
    EXPECT_EQ(IsValidAmountEntry(GetParam().text), GetParam().valid) << "'" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(Entries, AmountEntryTest,
                         ::testing::Values(EntryCase{"12", true}, EntryCase{"12.5", true}, EntryCase{".5", true},
                                           EntryCase{"12.", true}, EntryCase{"000.00", true}, EntryCase{"", false},
                                           EntryCase{".", false}, EntryCase{"12a", false}, EntryCase{"1.2.3", false},
                                           EntryCase{"-5", false}, EntryCase{" 12", false}, EntryCase{"12 ", false},
                                           EntryCase{"1e3", false}, EntryCase{"abc", false}));

// The fast forms of the rules against the exact ones, over values of every kind the program
// meets: 32-bit amounts, products and quotients in extended precision, exact halves.
TEST(NumericForms, FastFormsAgreeWithTheExactForms)
{
    std::mt19937_64 random(1996);
    std::uniform_real_distribution<double> amount(-20000.0, 20000.0);
    std::uniform_int_distribution<int> cents(-2000000, 2000000);
    std::vector<Extended> values = {0.0L,       -0.0L,   0.005L, 0.015L,     0.125L, -0.125L,
                                    229.27501L, 1e-3L,   9.995L, 0.0049999L, 1e15L,  123456789012345.6L,
                                    0x1p55L,    -0x1p55L};
    for (int i = 0; i < 50000; ++i) {
        values.push_back(Extended(toSingle(amount(random))));                // amounts read back
        values.push_back(Extended(amount(random)) * 0.15L / 30);             // products, quotients
        values.push_back(Extended(cents(random)) / 100 + 0.005L);            // near halves of a cent
        values.push_back(Extended(toSingle(Extended(cents(random)) / 100))); // typed amounts
    }
    for (const Extended& v : values) {
        ASSERT_EQ(FormatCents(v), detail::FormatCentsExact(v)) << static_cast<double>(v);
        if (v != 0) {
            const SignificantDigits fast = FifteenDigits(v), exact = detail::FifteenDigitsExact(v);
            ASSERT_EQ(fast.digits, exact.digits) << static_cast<double>(v);
            ASSERT_EQ(fast.exponent, exact.exponent) << static_cast<double>(v);
        }
        for (const std::string& text : {FormatCents(v), FormatGeneral(v)}) {
            Extended fast = 0, exact = 0;
            ASSERT_EQ(TryTextToFloat(text, fast), detail::TextToFloatExact(text, exact));
            ASSERT_EQ(fast, exact) << text;
        }
    }
}
