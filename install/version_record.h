// The program's version record, as the data of a Windows version resource: one string table
// for US English with the Windows ANSI code page (language 0409, code page 04E4).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bootstrap {

struct VersionString {
    const char* key;
    const char* value;
};

inline constexpr uint16_t kVersionLanguage = 0x0409;
inline constexpr uint16_t kVersionCodePage = 0x04E4;
// The fixed part: file version 1.5.1.0, product version 1.5.0.0.
inline constexpr std::array<uint16_t, 4> kFileVersion = {1, 5, 1, 0};
inline constexpr std::array<uint16_t, 4> kProductVersion = {1, 5, 0, 0};

// The string table "040904E4", in the order of the resource.
extern const std::array<VersionString, 8> kVersionStrings;

// The record as `install --version` prints it: one line per entry.
std::string VersionText();

} // namespace bootstrap
