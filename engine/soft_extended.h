// The x87 extended real in software: a 64-bit significand (its top bit explicit), the x87
// exponent range, every operation rounded once to the nearest, ties to even. It is Extended
// where long double is another format; on x86 the tests compare it with the processor's.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace boost::multiprecision::backends {
using x87_extended_backend = cpp_bin_float<64, digit_base_2, void, boost::int16_t, -16382, 16383>;
// Boost 1.74 rounds a difference of magnitudes whose exponents are exactly 65 apart the wrong
// way when the larger's significand is odd (it drops what decides the tie). These take that
// case and leave every other sum to the library; they are preferred over its templates for
// this type.
void eval_add(x87_extended_backend& res, const x87_extended_backend& a, const x87_extended_backend& b);
void eval_subtract(x87_extended_backend& res, const x87_extended_backend& a, const x87_extended_backend& b);
} // namespace boost::multiprecision::backends

namespace quendril {
using SoftExtended =
    boost::multiprecision::number<boost::multiprecision::backends::x87_extended_backend, boost::multiprecision::et_off>;
} // namespace quendril
