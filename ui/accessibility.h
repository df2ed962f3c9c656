// What the desktop's screen reader (through the accessibility bus) hears of the window: every
// control has a name, its value apart from it, and the role of its kind.
//
// Qt names a drop-down list by its value on Linux and calls a radio button that is not
// auto-exclusive (the window drives its groups itself) a check box; amounts are labels whose
// name is their text. The interfaces installed here give lists their name and value, radio
// buttons their role, and amounts (AmountLabel, the result panels) the name of the caption
// beside them with the amount as value.
#pragma once

#include <QString>

class QWidget;

namespace quendril::ui {

// Installs the interfaces (once per run; later calls do nothing).
void InstallAccessibleInterfaces();

// The name a caption gives: without access-letter marks, blanks run together.
QString AccessibleNameOf(const QString& caption);

// `control` is named by the caption of `label` (the label or button beside it); `pattern`,
// when not empty, holds %1 for that caption. The name follows the caption: SetCaption on the
// label renames it, and so does the control's gaining the focus or being shown.
void NameAfter(QWidget* control, QWidget* label, const QString& pattern);

// Renames the controls that `label` names after its caption (see NameAfter).
void RenameNamedControls(QWidget* label);

// The label or button whose caption names `control` (NameAfter); nullptr when none does.
QWidget* NamingControlOf(const QWidget* control);

} // namespace quendril::ui
