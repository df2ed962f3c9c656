/*
 * Holds font changes back from the document until the first Show event, then hands it the widget's
 * current font once, however many changes came before.
 */
#include "ui/widgets/memo_edit.h"

#include <QEvent>

namespace quendril::ui {

bool MemoEdit::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        // Set before the base class handles the Show event.
        if (fontPending_) document()->setDefaultFont(font());
        fontPending_ = false;
    }
    return QPlainTextEdit::event(event);
}

void MemoEdit::changeEvent(QEvent* event)
{
    if (!shown_ && (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)) {
        QAbstractScrollArea::changeEvent(event); // without the text edit's relayout in the new font
        fontPending_ = true;
        return;
    }
    QPlainTextEdit::changeEvent(event);
}

} // namespace quendril::ui
