// The program's icon "APPICON": an installation disk with an arrow into the hard disk,
// drawn in code at 16, 32 and 48 pixels.
#pragma once

#include <QIcon>

namespace bootstrap {

// Needs a QGuiApplication.
QIcon AppIcon();

} // namespace bootstrap
