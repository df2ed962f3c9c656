// What the desktop's screen reader (through the accessibility bus) hears of the window: every
// control has a name, its value apart from it, and the role of its kind.
//
// Qt names a drop-down list by its value on Linux and calls a radio button that is not
// auto-exclusive (the window drives its groups itself) a check box. The interfaces installed
// here give lists their name and the chosen item as value and as text (a screen reader reads
// a list's choice from its text), radio buttons their role, check boxes and radio buttons a
// toggle from the screen reader that clicks them (Qt's sets them past the window's click
// handler), text fields a text read by units of our own (ui/accessible_text.h), and amounts
// (AmountLabel, the result panels) the amount as value. On Linux the bridge passes on a label's
// name and not its value, so an amount is named with the caption beside it and the amount itself
// ("Basic Pay $1959.60", see NameAfter); its text is the amount alone, labelled by that caption,
// so a review of the screen reads each caption once.
#pragma once

#include <QString>

class QWidget;

namespace quendril::ui {

// Installs the interfaces (once per run; later calls do nothing).
void InstallAccessibleInterfaces();

// The name a caption gives: without access-letter marks, blanks run together.
QString AccessibleNameOf(const QString& caption);

// `control` is named by the caption of `label` (the label or button beside it); `pattern`,
// when not empty, holds %1 for that caption and may hold %2 for the control's own caption.
// The name follows both captions: CaptionChanged on either renames it, and so does the
// control's gaining the focus or being shown.
void NameAfter(QWidget* control, QWidget* label, const QString& pattern);

// The caption of `control` was written: renames the controls it names and, when its own
// caption is part of its name, the control itself (see NameAfter).
void CaptionChanged(QWidget* control);

// A button whose picture shows whether its option is on (the LED buttons) says so after its
// caption: "Pay raise, on", "Pay raise, off".
void ShowOptionState(QWidget* button, bool on);

// The label or button whose caption names `control` (NameAfter); nullptr when none does.
QWidget* NamingControlOf(const QWidget* control);

} // namespace quendril::ui
