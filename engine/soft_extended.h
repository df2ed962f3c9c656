// The x87 extended real in software: a 64-bit significand (its top bit explicit), the x87
// exponent range, every operation rounded once to the nearest, ties to even. It is Extended
// where long double is another format; on x86 the tests compare it with the processor's.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace boost::multiprecision::backends {
using X87ExtendedBackend = cpp_bin_float<64, digit_base_2, void, boost::int16_t, -16382, 16383>;
// Boost 1.74 rounds a difference of magnitudes whose exponents are exactly 65 apart the wrong
// way when the larger's significand is odd (it drops what decides the tie). These take that
// case and leave every other sum to the library; they are preferred over its templates for
// this type.
void eval_add(X87ExtendedBackend& res, const X87ExtendedBackend& a, const X87ExtendedBackend& b);
void eval_subtract(X87ExtendedBackend& res, const X87ExtendedBackend& a, const X87ExtendedBackend& b);
} // namespace boost::multiprecision::backends

namespace quendril {
using SoftExtended =
    boost::multiprecision::number<boost::multiprecision::backends::X87ExtendedBackend, boost::multiprecision::et_off>;
} // namespace quendril
