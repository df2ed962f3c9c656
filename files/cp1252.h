// Windows-1252, the single-byte code page of User.dat and the page file; in memory every text
// is UTF-8. Plain C++: read by the code page's table, written over iconv.
#pragma once

#include <string>
#include <string_view>

namespace quendril {

// What becomes of what the other side cannot hold.
enum class Cp1252Fallback {
    // User.dat: the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
    // are U+0081 ... U+009D, as Windows maps them, so every byte survives a round trip. A
    // character the code page lacks, and each byte of invalid UTF-8, becomes "?". Written
    // without a converter, each byte is mapped by itself.
    RoundTrip,
    // The page file: an undefined byte, a character the code page lacks, and a malformed
    // UTF-8 sequence (with the continuation bytes after it) each become one "?". Written
    // without a converter, the conversion throws std::runtime_error.
    Question,
};

std::string Cp1252ToUtf8(std::string_view bytes, Cp1252Fallback fallback = Cp1252Fallback::RoundTrip);
std::string Utf8ToCp1252(std::string_view text, Cp1252Fallback fallback = Cp1252Fallback::RoundTrip);

} // namespace quendril
