// The software extended real against the x87's own arithmetic: every sum, difference, product,
// quotient and store to a 32-bit real gives the same bits, ties and far-apart operands included.
#include "engine/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>

using quendril::SoftExtended;

static_assert(LDBL_MANT_DIG == 64, "these tests compare with the x87 real");

namespace {

// The ten bytes of an x87 value (the rest of a long double is padding).
bool SameBits(long double a, long double b)
{
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Hex(long double x)
{
    std::ostringstream s;
    s << std::hexfloat << x;
    return s.str();
}

// Significands of every kind: random, a power of two, all ones, a last bit alone.
long double RandomValue(std::mt19937_64& random, int exponent)
{
    uint64_t mant = random() | (uint64_t{1} << 63);
    switch (random() % 6) {
    case 0: mant = uint64_t{1} << 63; break;
    case 1: mant = ~uint64_t{0}; break;
    case 2: mant = (uint64_t{1} << 63) | 1; break;
    case 3: mant = (uint64_t{1} << 63) | (random() & 0xff); break;
    default: break;
    }
    const long double v = std::ldexp(static_cast<long double>(mant), exponent - 63);
    return random() % 2 ? -v : v;
}

enum class Op { Add, Subtract, Multiply, Divide };

long double Hardware(Op op, long double a, long double b)
{
    switch (op) {
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Multiply: return a * b;
    case Op::Divide: return a / b;
    }
    return 0;
}

long double Software(Op op, long double a, long double b)
{
    const SoftExtended x = a, y = b;
    SoftExtended r;
    switch (op) {
    case Op::Add: r = x + y; break;
    case Op::Subtract: r = x - y; break;
    case Op::Multiply: r = x * y; break;
    case Op::Divide: r = x / y; break;
    }
    return static_cast<long double>(r);
}

class SoftArithmetic : public ::testing::TestWithParam<Op> {};

// Operands from equal exponents to 70 apart: the round-off of an alignment, a cancellation, a
// carry into a new power of two, the tie just beyond the significand.
TEST_P(SoftArithmetic, GivesTheBitsOfTheX87)
{
    std::mt19937_64 random(1996 + static_cast<int>(GetParam()));
    for (int i = 0; i < 200000; ++i) {
        const int e = static_cast<int>(random() % 40) - 20;
        const long double a = RandomValue(random, e), b = RandomValue(random, e - static_cast<int>(random() % 71));
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            const long double hard = Hardware(GetParam(), x, y), soft = Software(GetParam(), x, y);
            ASSERT_TRUE(SameBits(hard, soft))
                << Hex(x) << " and " << Hex(y) << ": x87 " << Hex(hard) << ", software " << Hex(soft);
        }
    }
}

std::string OpName(const ::testing::TestParamInfo<Op>& info)
{
    static const char* const names[] = {"Add", "Subtract", "Multiply", "Divide"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftArithmetic, ::testing::Values(Op::Add, Op::Subtract, Op::Multiply, Op::Divide),
                         OpName);

// A store to a 32-bit real rounds the extended value once, ties to even, as the x87's does.
TEST(SoftStore, ToSingleRoundsOnceAsTheX87)
{
    std::mt19937_64 random(22);
    for (int i = 0; i < 200000; ++i) {
        long double v = RandomValue(random, static_cast<int>(random() % 60) - 30);
        if (i % 3 == 0) { // exactly half-way between two floats, or a bit either side
            const float f = static_cast<float>(v);
            v = (static_cast<long double>(f) + std::nextafter(f, 2 * f)) / 2;
            v = std::nextafter(v, i % 2 ? 0.0L : 2 * v);
        }
        const float hard = static_cast<float>(v), soft = static_cast<float>(SoftExtended(v));
        ASSERT_EQ(std::memcmp(&hard, &soft, sizeof hard), 0) << Hex(v) << ": " << hard << " against " << soft;
    }
}

// Whole numbers and the integer conversions the cycle uses are exact both ways.
TEST(SoftStore, WholeNumbersAreExact)
{
    for (long long n : {0LL, 1LL, -1LL, 12LL, 32767LL, -32768LL, 1LL << 62, -(1LL << 62)}) {
        EXPECT_EQ(static_cast<long long>(SoftExtended(n)), n);
        EXPECT_TRUE(SameBits(static_cast<long double>(SoftExtended(n)), static_cast<long double>(n))) << n;
    }
}

} // namespace
