// The tests of this folder run under a decimal-comma locale (de_DE.UTF-8, compiled into the
// build folder and found through LOCPATH). A test that silently ran in the C locale would prove
// nothing, so each one first makes sure the locale really is in force.
#pragma once

#include <clocale>
#include <cstring>
#include <string>

namespace quendril::localetest {

// The decimal point of the C library's current locale ("," under de_DE).
inline std::string CurrentDecimalPoint() { return std::localeconv()->decimal_point; }

// Takes the locale of the environment as a program does at start; false unless it has a
// decimal comma.
inline bool EnterDecimalCommaLocale() { return std::setlocale(LC_ALL, "") != nullptr && CurrentDecimalPoint() == ","; }

} // namespace quendril::localetest
