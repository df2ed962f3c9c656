// The text a screen reader reads of a control: by characters, words, sentences, lines and
// paragraphs (ui/text_units.h) at every offset, the end of the text and an empty text included,
// with the characters' places on the screen.
#pragma once

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace quendril::ui {

// A text interface that reads its text by units (ui/text_units.h): what `shownText()`
// shows, with the caret at `cursorPosition()`. Offset -2 asks at the caret.
class UnitTextInterface : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(shownText().size()); }
    // One run without attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString shownText() const = 0;
};

// The box of character `offset` of `count` laid side by side across `area` (screen
// coordinates), on its line; at the end, an empty one where a caret would stand; none outside.
QRect SpreadCharacterRect(const QRect& area, int offset, int count);
// The character of `count` so laid under `point`; -1 outside `area`.
int SpreadOffsetAtPoint(const QRect& area, const QPoint& point, int count);
// Where `w` is on the screen.
QRect ScreenRect(const QWidget* w);

// The screen reader's interface of a text field (a QLineEdit).
QAccessibleInterface* NewLineEditAccessible(QWidget* edit);

} // namespace quendril::ui
