// User.dat is Windows-1252 single-byte text; in memory every text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quendril {

// Windows-1252 bytes to UTF-8. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become U+0081 ... U+009D, as Windows maps them, so every byte survives
// a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252. A character Windows-1252 cannot hold, and each byte of invalid
// UTF-8, becomes "?". U+0081, U+008D, U+008F, U+0090, U+009D go back to their bytes.
std::string Utf8ToCp1252(std::string_view text);

} // namespace quendril
