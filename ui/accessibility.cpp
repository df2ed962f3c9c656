#include "ui/accessibility.h"

#include "ui/text_units.h"
#include "ui/widgets/amount_label.h"
#include "ui/widgets/design_panel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <memory>

namespace quendril::ui {

namespace {

QString CaptionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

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
    return TextUnit::Whole;
}

// The unit of a text a screen reader asks for (Qt's own search for it never ends at the end of
// a text). `find` is TextUnitAt, TextUnitBefore or TextUnitAfter; offset -2 is the caret.
template <class Find>
QString UnitText(const QString& text, int offset, int caret, QAccessible::TextBoundaryType type, int* startOffset,
                 int* endOffset, Find find)
{
    if (offset == -2) offset = caret;
    const TextSpan span =
        find(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())), offset,
             UnitOf(type));
    *startOffset = span.start;
    *endOffset = span.end;
    return span.start < 0 ? QString() : text.mid(span.start, span.end - span.start);
}

// The box of character `offset` of `count` laid side by side across `area` (on the screen),
// on its line; at the end, an empty one where a caret would stand.
QRect SpreadCharacterRect(const QRect& area, int offset, int count)
{
    if (offset < 0 || offset > count || count == 0) return {};
    const int left = area.left() + area.width() * offset / count;
    const int right = offset < count ? area.left() + area.width() * (offset + 1) / count : left;
    return {left, area.top(), right - left, area.height()};
}

int SpreadOffsetAtPoint(const QRect& area, const QPoint& point, int count)
{
    if (!area.contains(point) || area.width() == 0) return -1;
    return qBound(0, (point.x() - area.left()) * count / area.width(), count);
}

QRect ScreenRect(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// A text interface that reads its text by units: what `shownText()` shows, from `caret()`.
class UnitTextInterface : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return UnitText(shownText(), offset, cursorPosition(), type, startOffset, endOffset, TextUnitBefore);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return UnitText(shownText(), offset, cursorPosition(), type, startOffset, endOffset, TextUnitAfter);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return UnitText(shownText(), offset, cursorPosition(), type, startOffset, endOffset, TextUnitAt);
    }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shownText();
        startOffset = qBound(0, startOffset, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    // One run without attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString shownText() const = 0;
};

// A check box or radio button. A radio button of a group the window drives itself (not
// auto-exclusive) stays a radio button to the screen reader; pressing or toggling either from
// the screen reader clicks it as the user's click does, so the window's handler runs (Qt's
// own toggle sets the button without a click, and the window would never hear of it).
class ToggleAccessible : public QAccessibleWidget {
public:
    ToggleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? AccessibleNameOf(button()->text()) : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{role() == QAccessible::RadioButton ? pressAction() : toggleAction()} +
               QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() || action == toggleAction()) {
            if (button()->isEnabled()) button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A drop-down list: its name from the caption beside it, the selected item as its value and
// as its text. A screen reader reads a list's choice from its text, or from the selected item
// of its list part, which Qt makes only when the list first drops down.
class ComboAccessible : public QAccessibleWidget, public UnitTextInterface {
public:
    explicit ComboAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? box()->currentText() : name;
        }
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractItemView* list = view();
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = list && list->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    // The list part, once made (a list is made when it first drops down).
    int childCount() const override { return view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QAbstractItemView* list = view();
        return index == 0 && list ? QAccessible::queryAccessibleInterface(list) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAbstractItemView* list = view();
        return list && child && child->object() == list ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->isEnabled()) box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    // The text: the chosen item, read only, without a caret. The whole of it is the selection
    // (the item is chosen), so a screen reader reads a new choice as it replaces the old one.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const bool any = selectionIndex == 0 && selectionCount() > 0;
        *startOffset = any ? 0 : -1;
        *endOffset = any ? characterCount() : -1;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The item's characters side by side across the box, on its line.
    QRect characterRect(int offset) const override
    {
        return SpreadCharacterRect(ScreenRect(widget()), offset, characterCount());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return SpreadOffsetAtPoint(ScreenRect(widget()), point, characterCount());
    }
    void scrollToSubstring(int, int) override {}

protected:
    QString shownText() const override { return box()->currentText(); }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QAbstractItemView* view() const { return box()->findChild<QAbstractItemView*>(); }
};

// A text field. Its text is what it shows (a masked field's blanks included, so the caret's
// offsets count in it too), read by units of our own: Qt's own search for a word or a line
// never ends when asked at the end of a field's text. Editing from the screen reader goes
// through the field as typing does (its mask, its limit, the window's edit handler).
class LineEditAccessible : public QAccessibleWidget, public UnitTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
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

    int cursorPosition() const override { return qBound(0, edit()->cursorPosition(), characterCount()); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const bool any = selectionIndex == 0 && edit()->hasSelectedText();
        *startOffset = any ? edit()->selectionStart() : -1;
        *endOffset = any ? edit()->selectionStart() + edit()->selectionLength() : -1;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // On the screen: the box of the character at `offset`, an empty one where the caret
    // stands at the end.
    QRect characterRect(int offset) const override
    {
        const QString shown = shownText();
        if (offset < 0 || offset > shown.size()) return {};
        QLineEdit* e = edit();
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
        const Qt::Alignment align = QStyle::visualAlignment(e->layoutDirection(), e->alignment());
        if (width < room.width()) {
            if (align & Qt::AlignRight)
                x = room.right() + 1 - width;
            else if (align & Qt::AlignHCenter)
                x = room.left() + (room.width() - width) / 2;
        }
        x += metrics.horizontalAdvance(shown.left(offset));
        const int w = offset < shown.size() ? qMax(1, metrics.horizontalAdvance(shown.mid(offset, 1))) : 0;
        const int y = room.top() + (room.height() - metrics.height()) / 2;
        return {e->mapToGlobal(QPoint(x, y)), QSize(w, metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        if (!edit()->rect().contains(edit()->mapFromGlobal(point))) return -1;
        const int count = characterCount();
        for (int i = 0; i < count; ++i)
            if (point.x() <= characterRect(i).right()) return i;
        return count;
    }

    void deleteText(int startOffset, int endOffset) override
    {
        if (edit()->isReadOnly()) return;
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        if (edit()->isReadOnly()) return;
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (edit()->isReadOnly()) return;
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

protected:
    QString shownText() const override { return edit()->displayText(); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// Tells the screen reader that a list's text changed with its choice (Qt tells only of the
// value, which the Linux bridge passes on as a new name).
void AnnounceChoices(QComboBox* box)
{
    auto shown = std::make_shared<QString>(box->currentText());
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box, shown](const QString& text) {
        if (text == *shown) return;
        QAccessibleTextUpdateEvent event(box, 0, *shown, text);
        *shown = text;
        QAccessible::updateAccessibility(&event);
    });
}

// An amount (amount label, result panel) named by the caption beside it and the amount, the
// amount as its value; a panel with other captions (a header) or holding controls (a pop-up
// panel).
class CaptionAccessible : public QAccessibleWidget, public UnitTextInterface {
public:
    explicit CaptionAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        for (const QObject* child : widget()->children())
            if (child->isWidgetType()) return QAccessible::Pane;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString name = widget()->accessibleName();
        if (t == QAccessible::Name) return name.isEmpty() ? AccessibleNameOf(CaptionOf(widget())) : name;
        if (t == QAccessible::Value) return name.isEmpty() ? QString() : CaptionOf(widget());
        return QAccessibleWidget::text(t);
    }

    // A caption named after the control beside it ("BAS $214.50") shows only its own text
    // ("$214.50"), and is labelled by that control: a reader reviewing the screen reads each
    // caption once, and the name stays whole.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && namedByAnother()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto out = QAccessibleWidget::relations(match);
        if (QWidget* label = NamingControlOf(widget()); label && (match & QAccessible::Label))
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label))
                out.append({a, QAccessible::Label});
        return out;
    }

    using UnitTextInterface::text;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = -1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    // The caption's characters side by side across the control, on its line.
    QRect characterRect(int offset) const override
    {
        return SpreadCharacterRect(ScreenRect(widget()), offset, characterCount());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return SpreadOffsetAtPoint(ScreenRect(widget()), point, characterCount());
    }

protected:
    QString shownText() const override { return CaptionOf(widget()); }

private:
    bool namedByAnother() const { return role() == QAccessible::StaticText && NamingControlOf(widget()) != nullptr; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("QRadioButton")) return new ToggleAccessible(w, QAccessible::RadioButton);
    if (className == QLatin1String("QCheckBox")) return new ToggleAccessible(w, QAccessible::CheckBox);
    if (className == QLatin1String("QLineEdit")) return new LineEditAccessible(w);
    if (className == QLatin1String("QComboBox")) {
        AnnounceChoices(static_cast<QComboBox*>(w));
        return new ComboAccessible(w);
    }
    // A plain caption of the window, which may come to be named after the button beside it
    // ("BAS 30 days/mo.") as an amount is (its interface is made before it is named).
    if (className == QLatin1String("QLabel")) {
        const auto* label = static_cast<QLabel*>(w);
        if (label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()) && !label->buddy())
            return new CaptionAccessible(w);
        return nullptr;
    }
    if (className == QLatin1String(AmountLabel::staticMetaObject.className()) ||
        className == QLatin1String(DesignPanel::staticMetaObject.className()))
        return new CaptionAccessible(w);
    return nullptr;
}

// On a label: the controls it names.
class NameSource : public QObject {
public:
    explicit NameSource(QWidget* label) : QObject(label) { label->installEventFilter(this); }
    QList<QPointer<QWidget>> named;

protected:
    // A caption written past SetCaption (a button's) is renamed from when it is drawn.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// On a named control: the label that names it; renames it when it gains the focus or is shown
// (a button's caption changes without telling anyone).
class NameFollower : public QObject {
public:
    NameFollower(QWidget* control, QWidget* label, const QString& pattern)
        : QObject(control), control_(control), label_(label), pattern_(pattern)
    {
        control->installEventFilter(this);
    }

    void rename()
    {
        if (!label_) return;
        const QString caption = AccessibleNameOf(CaptionOf(label_));
        QString name = caption;
        if (!pattern_.isEmpty()) {
            name = pattern_;
            name.replace(QLatin1String("%1"), caption);
            name.replace(QLatin1String("%2"), AccessibleNameOf(CaptionOf(control_)));
            name = name.simplified();
        }
        if (control_->accessibleName() != name) control_->setAccessibleName(name);
    }

    QWidget* label() const { return label_; }
    bool namedByOwnCaption() const { return pattern_.contains(QLatin1String("%2")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::Show)) rename();
        return false;
    }

private:
    QWidget* control_;
    QPointer<QWidget> label_;
    QString pattern_;
};

// A helper object of that type among the direct children (the helpers are plain QObjects).
template <class T> T* HelperOf(const QObject* owner)
{
    for (QObject* child : owner->children())
        if (auto* helper = dynamic_cast<T*>(child)) return helper;
    return nullptr;
}

NameFollower* FollowerOf(const QWidget* control) { return HelperOf<NameFollower>(control); }

bool NameSource::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == parent())
        for (const QPointer<QWidget>& control : named)
            if (control)
                if (NameFollower* follower = FollowerOf(control)) follower->rename();
    return false;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QString AccessibleNameOf(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out.simplified();
}

void NameAfter(QWidget* control, QWidget* label, const QString& pattern)
{
    if (!control || !label || FollowerOf(control)) return;
    auto* follower = new NameFollower(control, label, pattern);
    auto* source = HelperOf<NameSource>(label);
    if (!source) source = new NameSource(label);
    source->named.append(control);
    follower->rename();
}

void CaptionChanged(QWidget* control)
{
    if (auto* source = HelperOf<NameSource>(control))
        for (const QPointer<QWidget>& named : source->named)
            if (named)
                if (NameFollower* follower = FollowerOf(named)) follower->rename();
    if (NameFollower* follower = FollowerOf(control); follower && follower->namedByOwnCaption()) follower->rename();
}

void ShowOptionState(QWidget* button, bool on)
{
    const QString name = AccessibleNameOf(CaptionOf(button)) + (on ? QStringLiteral(", on") : QStringLiteral(", off"));
    if (button->accessibleName() != name) button->setAccessibleName(name);
}

QWidget* NamingControlOf(const QWidget* control)
{
    const NameFollower* follower = FollowerOf(control);
    return follower ? follower->label() : nullptr;
}

} // namespace quendril::ui
