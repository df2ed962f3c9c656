/*
 * Lets a screen reader read, select and edit a text field, and holds the unit-by-unit reading that
 * other controls' interfaces share. UnitTextInterface works from what its subclass shows,
 * shownText(), and from cursorPosition(); UnitText turns the unit found there into a string and a
 * pair of offsets. LineEditAccessible keeps no copy of the text or the selection, so its answers
 * come from the QLineEdit at the time of the call. The Spread functions place characters for
 * controls that only have an area and a character count. Offsets count UTF-16 units, and points
 * and rectangles are in screen coordinates.
 */
#include "ui/accessible_text.h"

#include "ui/accessibility.h"
#include "ui/text_units.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string_view>

namespace quendril::ui {

namespace {

TextUnit UnitOf(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary: return TextUnit::Character;
    case QAccessible::WordBoundary: return TextUnit::Word;
    case QAccessible::SentenceBoundary: return TextUnit::Sentence;
    case QAccessible::ParagraphBoundary: return TextUnit::Paragraph;
    case QAccessible::LineBoundary: return TextUnit::Line;
    case QAccessible::NoBoundary: return TextUnit::Whole;
    }
    // Reached only by a value outside the listed boundaries, which then reads as the whole text.
    return TextUnit::Whole;
}

// The unit of a text a screen reader asks for (Qt's own search for it never ends at the end of
// a text). `find` is TextUnitAt, TextUnitBefore or TextUnitAfter.
template <class Find>
QString UnitText(const QString& text, int offset, int caret, QAccessible::TextBoundaryType type, int* startOffset,
                 int* endOffset, Find find)
{
    // An offset of -2 stands for the caret; other values go to `find` as they are.
    if (offset == -2) offset = caret;
    // The view borrows the characters of `text`, which must therefore outlive the call; the
    // temporary from shownText() does, as it lives until UnitText has returned.
    const TextSpan span =
        find(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())), offset,
             UnitOf(type));
    *startOffset = span.start;
    *endOffset = span.end;
    // A negative start means no such unit: the string is null and the caller still gets the span's
    // offsets. A span of 4 to 8 in "Pay rate" gives mid(4, 4), "rate".
    return span.start < 0 ? QString() : text.mid(span.start, span.end - span.start);
}

// A text field. Its text is what it shows (a masked field's blanks included, so the caret's
// offsets count in it too), read by units of our own: Qt's own search for a word or a line
// never ends when asked at the end of a field's text. Editing from the screen reader goes
// through the field as typing does (its mask, its limit, the window's edit handler).
class LineEditAccessible : public QAccessibleWidget, public UnitTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The caller turns the void* straight back into the interface type, so it must hold the
        // address of that base. With several bases, a plain `this` could point at the wrong one.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget, by NameAfter for one, wins over a label's; Qt's own rule comes
        // last.
        if (t == QAccessible::Name) {
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            // A label whose access letter leads to the field names it.
            if (const QWidget* parent = widget()->parentWidget())
                for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly))
                    if (label->buddy() == widget()) return AccessibleNameOf(label->text());
            return QAccessibleWidget::text(t);
        }
        if (t == QAccessible::Value) return edit()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.multiLine = false;
        return s;
    }

    using UnitTextInterface::text;

    // The caret can lie beyond the shown text: with the NoEcho mode nothing is shown, so a caret
    // at 3 is reported as 0.
    int cursorPosition() const override { return qBound(0, edit()->cursorPosition(), characterCount()); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const bool any = selectionIndex == 0 && edit()->hasSelectedText();
        *startOffset = any ? edit()->selectionStart() : -1;
        *endOffset = any ? edit()->selectionStart() + edit()->selectionLength() : -1;
    }
    // A line edit has a single selection, index 0, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // Qt's field takes a length where the interface gives an end: 3 to 7 becomes start 3,
        // length 4.
        if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // A line edit scrolls to keep its caret in view, so the caret itself has to move. It is
        // left at startIndex, and any selection is dropped.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // On the screen: the box of the character at `offset`, an empty one where the caret
    // stands at the end.
    QRect characterRect(int offset) const override
    {
        const QString shown = shownText();
        // An offset equal to the length is valid: it is the caret's place after the last
        // character.
        if (offset < 0 || offset > shown.size()) return {};
        QLineEdit* e = edit();
        // QLineEdit's own initStyleOption is protected, so the frame option is filled in by hand
        // for the style to work out the contents area.
        QStyleOptionFrame frame;
        frame.initFrom(e);
        frame.rect = e->contentsRect();
        frame.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, e) : 0;
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        QRect room =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &frame, e).marginsRemoved(e->textMargins());
        room.adjust(2, 1, -2, -1); // the blank a line edit keeps round its text
        const QFontMetrics metrics(e->font());
        const int width = metrics.horizontalAdvance(shown);
        int x = room.left();
        // Swaps left and right in a right-to-left layout, so the tests below see the side really
        // used.
        const Qt::Alignment align = QStyle::visualAlignment(e->layoutDirection(), e->alignment());
        if (width < room.width()) {
            // QRect::right() is the last pixel inside, hence the + 1. In a room from 10 to 109,
            // text 40 wide starts at 110 - 40 = 70 when right-aligned and at 10 + 60 / 2 = 40 when
            // centred.
            if (align & Qt::AlignRight)
                x = room.right() + 1 - width;
            else if (align & Qt::AlignHCenter)
                x = room.left() + (room.width() - width) / 2;
        }
        x += metrics.horizontalAdvance(shown.left(offset));
        // A character without an advance of its own, such as a combining mark, still gets one
        // pixel; only the end position has width 0.
        const int w = offset < shown.size() ? qMax(1, metrics.horizontalAdvance(shown.mid(offset, 1))) : 0;
        const int y = room.top() + (room.height() - metrics.height()) / 2;
        return {e->mapToGlobal(QPoint(x, y)), QSize(w, metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        if (!edit()->rect().contains(edit()->mapFromGlobal(point))) return -1;
        const int count = characterCount();
        // The first character whose right edge reaches the point wins, so a point before the text
        // gives 0 and one past it gives the count.
        for (int i = 0; i < count; ++i)
            if (point.x() <= characterRect(i).right()) return i;
        return count;
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // Read-only stops the user's typing but not del() or insert(), so each editing method
        // checks it first.
        if (edit()->isReadOnly()) return;
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        if (edit()->isReadOnly()) return;
        // Moving the caret also drops the selection, which insert() would otherwise replace.
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (edit()->isReadOnly()) return;
        // insert() replaces the selection. With equal offsets nothing is selected and the text
        // goes in at startOffset.
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

protected:
    QString shownText() const override { return edit()->displayText(); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

QString UnitTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                            int* endOffset) const
{
    return UnitText(shownText(), offset, cursorPosition(), type, startOffset, endOffset, TextUnitBefore);
}

QString UnitTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                           int* endOffset) const
{
    return UnitText(shownText(), offset, cursorPosition(), type, startOffset, endOffset, TextUnitAfter);
}

QString UnitTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                        int* endOffset) const
{
    return UnitText(shownText(), offset, cursorPosition(), type, startOffset, endOffset, TextUnitAt);
}

QString UnitTextInterface::text(int startOffset, int endOffset) const
{
    const QString all = shownText();
    // The start is bounded first because it is the lower bound for the end. A negative end means
    // the end of the text: for "$214.50", (1, -1) gives "214.50", while (5, 2) raises the end to 5
    // and gives an empty string.
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

// Reports the whole text as one run without attributes, whatever the offset.
QString UnitTextInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QRect SpreadCharacterRect(const QRect& area, int offset, int count)
{
    // Offset `count` is allowed, as the caret's place at the end; a count of 0 must leave here,
    // before the divisions.
    if (offset < 0 || offset > count || count == 0) return {};
    // Multiplying before dividing spreads the remainder and makes neighbours share an edge: width
    // 100 with 3 characters has edges at 0, 33, 66 and 100, so no gap is left at the right.
    const int left = area.left() + area.width() * offset / count;
    const int right = offset < count ? area.left() + area.width() * (offset + 1) / count : left;
    return {left, area.top(), right - left, area.height()};
}

int SpreadOffsetAtPoint(const QRect& area, const QPoint& point, int count)
{
    if (!area.contains(point) || area.width() == 0) return -1;
    // With width 100 and 3 characters, a point 50 pixels in gives 150 / 100 = 1, and the last
    // pixel gives 297 / 100 = 2. An empty text gives 0.
    return qBound(0, (point.x() - area.left()) * count / area.width(), count);
}

QRect ScreenRect(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// `edit` must be a QLineEdit, since the class casts it unchecked; Factory calls this only for that
// class name. The new interface passes to the caller, and through Factory to Qt.
QAccessibleInterface* NewLineEditAccessible(QWidget* edit) { return new LineEditAccessible(edit); }

} // namespace quendril::ui
