// The window icon: a green banknote with a gold star, drawn by the program.
#pragma once

#include <QIcon>

namespace quendril::ui {

// The icon at 16, 32, 48, 64, 128 and 256 pixels.
QIcon AppIcon();

} // namespace quendril::ui
