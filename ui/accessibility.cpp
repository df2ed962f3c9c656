#include "ui/accessibility.h"

#include "ui/accessible_text.h"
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
#include <QPointer>
#include <QTextDocument>

#include <memory>

namespace quendril::ui {

namespace {

QString CaptionOf(const QWidget* w)
{
    // The first matching kind wins; a widget of any other kind gives an empty caption, and so an
    // empty name.
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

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
    // The cast is unchecked: it relies on Factory making this class for QRadioButton objects
    // alone.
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
            // Item text is used as it stands: AccessibleNameOf would take its ampersand for a
            // mnemonic and turn "R&D" into "RD".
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
    // Searches the children rather than calling QComboBox::view(), which would build the list just
    // because a screen reader asked. The result is null until a list exists, so callers must check
    // it.
    QAbstractItemView* view() const { return box()->findChild<QAbstractItemView*>(); }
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
        // The naming helpers are children of the widget too, so only child widgets count;
        // otherwise naming an amount would turn it into a pane.
        for (const QObject* child : widget()->children())
            if (child->isWidgetType()) return QAccessible::Pane;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString name = widget()->accessibleName();
        if (t == QAccessible::Name) return name.isEmpty() ? AccessibleNameOf(CaptionOf(widget())) : name;
        // Without a set name the caption already serves as the name, so the value stays empty and
        // is not read twice. An amount showing "12.50" and named "Total" gives name "Total" and
        // value "12.50"; unnamed, it gives name "12.50" and no value.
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
    if (className == QLatin1String("QLineEdit")) return NewLineEditAccessible(w);
    if (className == QLatin1String("QComboBox")) {
        AnnounceChoices(static_cast<QComboBox*>(w));
        return new ComboAccessible(w);
    }
    // A plain caption of the window, which may come to be named after the button beside it
    // ("BAS 30 days/mo.") as an amount is (its interface is made before it is named).
    if (className == QLatin1String("QLabel")) {
        const auto* label = static_cast<QLabel*>(w);
        if (label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()) && !label->buddy() &&
            label->pixmap().isNull())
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
    // Weak pointers, because a control may be destroyed before its label.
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
    // A plain pointer is enough here: the control is the parent and deletes this object. The label
    // has its own lifetime, hence the weak pointer below.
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

// Only watches: returning false lets the label go on to paint as usual.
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
    // The static initializer runs once, so repeated calls install nothing more.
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
        // Skips a mnemonic mark and takes the next character as it is: "&Save" gives "Save" and
        // "R&&D" gives "R&D". An ampersand at the very end has nothing to mark and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    // Line breaks and runs of spaces become single spaces, so a caption wrapped over two lines
    // reads as one.
    return out.simplified();
}

void NameAfter(QWidget* control, QWidget* label, const QString& pattern)
{
    // The first link stays: a later call for the same control is ignored, even with another label
    // or pattern. This keeps one follower per control and no duplicates in the label's list.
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

// The control must not be null. The result is null if no label was linked or the label has since
// been destroyed.
QWidget* NamingControlOf(const QWidget* control)
{
    const NameFollower* follower = FollowerOf(control);
    return follower ? follower->label() : nullptr;
}

} // namespace quendril::ui
