// The design table's texts and the controls' 1996 names as Qt strings.
#pragma once

#include "names/form_names.h"

#include <QString>

#include <string_view>

namespace quendril::ui {

// A text of the design table (UTF-8).
inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// A control's or menu item's 1996 name, as its Qt object name.
inline QString Q(ControlId id) { return QString::fromLatin1(ctl::CString(id)); }
inline QString Q(MenuId id) { return QString::fromLatin1(ctl::CString(id)); }

} // namespace quendril::ui
