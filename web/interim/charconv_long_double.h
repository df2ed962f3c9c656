// Until the core's number conversions no longer need them: to_chars and from_chars of long
// double, which emscripten's C++ library (LLVM 14) does not have, over the C library's
// snprintf and strtold. Included into the core's sources only when the library lacks them.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, long double x, chars_format fmt, int precision)
{
    const char* spec = fmt == chars_format::scientific ? "%.*Le" : "%.*Lf";
    const int n = std::snprintf(first, static_cast<size_t>(last - first), spec, precision, x);
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, long double& value,
                                    chars_format = chars_format::general)
{
    const std::string text(first, last);
    char* end = nullptr;
    const long double v = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    value = v;
    return {first + (end - text.c_str()), errc{}};
}

} // namespace std
