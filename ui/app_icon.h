// The window icon: a green banknote with a gold star, drawn by the program.
#pragma once

#include <QIcon>

namespace quendril::ui {

// The icon, drawn at each size the first time that size is asked for; it offers the window
// system 16, 32 and 48 pixels.
QIcon AppIcon();

} // namespace quendril::ui
