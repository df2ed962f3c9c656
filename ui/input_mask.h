#pragma once

#include <QString>

#include <string_view>

namespace quendril::ui {

// The original mask notation ("9999;0; ": optional digits, literals not kept, blank shown
// as a space) in Qt's: 9 -> 0 (optional digit), 0 -> 9 (required digit), and so on.
QString QtInputMask(std::string_view mask);

} // namespace quendril::ui
