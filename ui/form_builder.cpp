#include "ui/form_builder.h"

#include "ui/accessibility.h"
#include "ui/app_icon.h"
#include "ui/led_glyphs.h"
#include "help/helpcontext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace quendril::ui {

using form::Bevel;
using form::ControlSpec;
using form::FontFace;
using form::Kind;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kShadow(128, 128, 128);

QString Q(const std::string& s) { return QString::fromStdString(s); }

QStringList Items(const std::vector<std::string>& items)
{
    QStringList list;
    list.reserve(qsizetype(items.size()));
    for (const std::string& item : items)
        list << Q(item);
    return list;
}

// The caption without its access-letter marks ("E&xit" -> "Exit", "&&" -> "&").
QString PlainCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

QColor TextColour(unsigned style)
{
    if (style & form::StyleGreen)
        return QColor(0, 128, 0);
    if (style & form::StyleBlue)
        return QColor(0, 0, 255);
    if (style & form::StyleRed)
        return QColor(255, 0, 0);
    if (style & form::StyleWhite)
        return QColor(255, 255, 255);
    return QColor(0, 0, 0);
}

// Sets every text role, so that nothing inherits the blue title colour of a group box.
void SetTextColour(QPalette& pal, const QColor& colour)
{
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, colour);
        pal.setColor(g, QPalette::Text, colour);
        pal.setColor(g, QPalette::ButtonText, colour);
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, r, kShadow);
}

void SetTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    SetTextColour(pal, colour);
    w->setPalette(pal);
}

Qt::Alignment HorizontalAlignment(unsigned style, Qt::Alignment fallback)
{
    if (style & form::StyleRightAligned)
        return Qt::AlignRight;
    if (style & form::StyleLeftAligned)
        return Qt::AlignLeft;
    if (style & form::StyleCentered)
        return Qt::AlignHCenter;
    return fallback;
}

// A line along a row or a column from `a` to `b`, both ends included: the pixels a one-pixel
// pen draws, filled as a rectangle (stroking the pen costs many times more).
void Line(QPainter& p, QPoint a, QPoint b, const QColor& colour)
{
    p.fillRect(QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y()))),
               colour);
}

// Draws `width` rings of a 3-D frame and shrinks `r` inside them.
void Frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        Line(p, r.topLeft(), r.topRight(), topLeft);
        Line(p, r.topLeft(), r.bottomLeft(), topLeft);
        Line(p, r.topRight(), r.bottomRight(), bottomRight);
        Line(p, r.bottomLeft(), r.bottomRight(), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

void Ring(QPainter& p, QRect& r, Bevel bevel, int width, const QPalette& pal)
{
    if (bevel == Bevel::Raised)
        Frame3D(p, r, pal.color(QPalette::Light), pal.color(QPalette::Dark), width);
    else if (bevel == Bevel::Lowered)
        Frame3D(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light), width);
}

// A caption in the largest font up to `font` in which it fits `r` across, on the baseline
// that `font` would have.
void DrawWholeText(QPainter& p, const QRect& r, Qt::Alignment align, const QFont& font,
                   const QString& text, const QPalette& pal, bool enabled, QPalette::ColorRole role)
{
    const QFontMetrics design(font);
    int top = r.top();
    if (align & Qt::AlignVCenter)
        top += (r.height() - design.height()) / 2;
    else if (align & Qt::AlignBottom)
        top = r.bottom() + 1 - design.height();
    const QFont small = WholeTextFont(font, text, r.width());
    const int width = QFontMetrics(small).horizontalAdvance(text);
    int x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    p.setFont(small);
    p.setPen(pal.color(enabled ? QPalette::Normal : QPalette::Disabled, role));
    p.drawText(QPoint(x, top + design.ascent()), text);
}

// Drop-down items of a fixed height.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

private:
    int height_;
};

// A drop-down list of the design. Qt makes the list part of a box (a pop-up window with its
// own view) when something first needs it, and a font change needs it at once. With
// `whenFirstOpened` the box takes its font without making it, and the list part gets its
// settings when the list first drops down: a window whose lists are never opened does not
// pay for them. The opened list is the same either way.
class DesignComboBox : public QComboBox {
public:
    DesignComboBox(QWidget* parent, int itemHeight, bool whenFirstOpened)
        : QComboBox(parent), itemHeight_(itemHeight), listReady_(!whenFirstOpened)
    {
    }

    // The design font, set before anything asks for the list part.
    void setDesignFont(const QFont& font)
    {
        quietFont_ = !listReady_;
        setFont(font);
        quietFont_ = false;
        if (listReady_)
            setUpList();
    }

    void showPopup() override
    {
        if (!listReady_) {
            listReady_ = true;
            setUpList();
        }
        QComboBox::showPopup();
    }

    // The field in the colour of an edit's (white) instead of the button face; the arrow
    // button keeps its face.
    void setWhiteField(bool on) { whiteField_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!whiteField_) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter p(this);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        QStyleOptionComboBox field = opt;
        field.palette.setColor(QPalette::Button, palette().color(QPalette::Base));
        field.subControls &= ~QStyle::SC_ComboBoxArrow;
        p.drawComplexControl(QStyle::CC_ComboBox, field);
        QStyleOptionComboBox arrow = opt;
        arrow.subControls = QStyle::SC_ComboBoxArrow;
        p.drawComplexControl(QStyle::CC_ComboBox, arrow);
        p.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }

    void changeEvent(QEvent* event) override
    {
        // QComboBox would make the list part only to hand it the font; made later, the list
        // part takes the box's font from it.
        if (quietFont_ && event->type() == QEvent::FontChange) {
            QWidget::changeEvent(event);
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    void setUpList()
    {
        // The drop-down is as wide as the box: its items are clipped as in the original,
        // not elided ("E-1<4" and "E-1>4" would both read "E…4").
        view()->setTextElideMode(Qt::ElideNone);
        if (itemHeight_ > 0)
            setItemDelegate(new FixedRowDelegate(itemHeight_, this));
        // A disabled box passes that on to its list part; one made later starts enabled.
        // Disabled as the box passes it on (not for good), it follows the box again.
        if (!isEnabled()) {
            QWidget* list = view()->window();
            list->setEnabled(false);
            list->setAttribute(Qt::WA_ForceDisabled, false);
        }
    }

    int itemHeight_;
    bool listReady_;
    bool quietFont_ = false;
    bool whiteField_ = false;
};

// The original mask notation ("9999;0; ": optional digits, literals not kept, blank shown
// as a space) in Qt's: 9 -> 0 (optional digit), 0 -> 9 (required digit), and so on.
QString QtInputMask(const std::string& mask)
{
    const QStringList parts = Q(mask).split(u';');
    QString out;
    for (QChar ch : parts.value(0)) {
        switch (ch.unicode()) {
        case '9': out += u'0'; break;
        case '0': out += u'9'; break;
        case 'L': out += u'A'; break;
        case 'l': out += u'a'; break;
        case 'A': out += u'N'; break;
        case 'a': out += u'n'; break;
        case 'C': out += u'X'; break;
        case 'c': out += u'x'; break;
        default:
            if (QStringLiteral("AaNnXx9DdHhBb#>!<{}[]\\").contains(ch))
                out += u'\\';
            out += ch;
        }
    }
    const QString blank = parts.size() > 2 ? parts[2] : QStringLiteral("_");
    return out + u';' + (blank.isEmpty() ? QStringLiteral(" ") : blank.left(1));
}

QString ButtonKindName(form::ButtonKind kind)
{
    switch (kind) {
    case form::ButtonKind::OK: return QStringLiteral("OK");
    case form::ButtonKind::Cancel: return QStringLiteral("Cancel");
    case form::ButtonKind::Help: return QStringLiteral("Help");
    case form::ButtonKind::Normal: break;
    }
    return QStringLiteral("Normal");
}

// A label whose width follows its caption (the original's auto-size): at least `minimum`
// wide, anchored at its right edge when right-aligned, else at its left edge.
void FitLabelToCaption(QWidget* w, int minimum)
{
    auto* label = qobject_cast<QLabel*>(w);
    if (!label || label->wordWrap() || qobject_cast<DesignPanel*>(w))
        return;
    const QFontMetrics fm(label->font());
    const QString text = label->text();
    const int width = qMax(minimum, fm.horizontalAdvance(text));
    QRect g = label->geometry();
    if (label->alignment() & Qt::AlignRight) {
        g.setLeft(g.right() + 1 - width);
        // An amount grows no further than the caption that names it (a smaller font shows
        // the rest whole).
        if (qobject_cast<AmountLabel*>(label)) {
            int limit = 0;
            const QWidget* by = NamingControlOf(label);
            if (by && by->parentWidget() == label->parentWidget() && by->geometry().right() < g.right())
                limit = by->geometry().right() + 3;
            g.setLeft(qMin(qMax(g.left(), limit), g.right() + 1 - minimum));
        }
    } else {
        g.setWidth(width);
    }
    label->setGeometry(g);
}

// Labels and other windowless controls of the original lie beneath the windowed ones of
// their container (lbl_Mar90 is covered by chk_MAR90's caption); keep that order here.
bool Windowless(Kind kind)
{
    return kind == Kind::Label || kind == Kind::AmountLabel || kind == Kind::Bevel ||
           kind == Kind::Picture;
}

class Builder {
public:
    explicit Builder(BuiltForm& form) : form_(form) {}

    // Builds the rows [first, last) of `design` that `later` does not hold back.
    void run(const std::vector<ControlSpec>& design, size_t first, size_t last,
             const std::vector<bool>* later = nullptr)
    {
        bool pageRows = false;
        for (size_t i = first; i < last; ++i) {
            if (later && i < later->size() && (*later)[i])
                continue;
            build(design[i]);
            pageRows = pageRows || design[i].parent == "tab_TypeofPay" || design[i].kind == Kind::Notebook;
        }
        for (auto it = windowless_.rbegin(); it != windowless_.rend(); ++it)
            (*it)->lower();
        restackAmongOlderSiblings(design);
        if (form_.notebook && pageRows)
            form_.notebook->placePages();
    }

private:
    // A container that held built controls before this run: what is added to it now must
    // take the place that building everything at once would have given it.
    bool heldControlsBefore(QWidget* parent)
    {
        auto it = olderSiblings_.find(parent);
        if (it != olderSiblings_.end())
            return it->second;
        bool held = false;
        for (QObject* child : parent->children())
            if (auto* w = qobject_cast<QWidget*>(child))
                held = held || (!made_.count(w) && form_.controls.value(w->objectName()) == w);
        olderSiblings_.emplace(parent, held);
        return held;
    }

    // The stacking of the whole table within each container: windowless controls beneath, in
    // table order, then the windowed ones in table order.
    void restackAmongOlderSiblings(const std::vector<ControlSpec>& design)
    {
        if (late_.empty())
            return;
        std::unordered_map<QWidget*, std::vector<QWidget*>> order; // container -> its controls, bottom first
        for (int pass = 0; pass < 2; ++pass)
            for (const ControlSpec& c : design) {
                auto* w = qobject_cast<QWidget*>(form_.controls.value(Q(c.name)));
                if (w && Windowless(c.kind) == (pass == 0) && olderSiblings_.count(w->parentWidget()))
                    order[w->parentWidget()].push_back(w);
            }
        for (auto it = late_.rbegin(); it != late_.rend(); ++it) {
            const std::vector<QWidget*>& stack = order[(*it)->parentWidget()];
            auto at = std::find(stack.begin(), stack.end(), *it);
            if (at != stack.end() && at + 1 != stack.end())
                (*it)->stackUnder(*(at + 1));
            else
                (*it)->raise();
        }
    }

private:
    QWidget* container(const ControlSpec& c) const
    {
        if (c.parent.empty())
            return form_.client;
        if (c.parent == "tab_TypeofPay" && form_.notebook)
            return form_.notebook->widget(c.page);
        return qobject_cast<QWidget*>(form_.controls.value(Q(c.parent)));
    }

    QWidget* create(const ControlSpec& c, QWidget* parent)
    {
        const QString text = Q(c.text);
        switch (c.kind) {
        case Kind::Label:
        case Kind::AmountLabel: {
            auto* l = c.kind == Kind::AmountLabel ? new AmountLabel(text, parent) : new QLabel(text, parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(HorizontalAlignment(c.style, Qt::AlignLeft) | Qt::AlignTop);
            l->setWordWrap(c.style & form::StyleWordWrap);
            return l;
        }
        case Kind::Edit:
        case Kind::ReadOnlyEdit:
        case Kind::MaskedEdit: {
            auto* e = new QLineEdit(parent);
            // The limit is on typing: a read-only field shows longer texts ("   $0.00" in
            // a 7-character field), as the original did.
            if (c.kind == Kind::MaskedEdit)
                e->setInputMask(QtInputMask(c.inputMask));
            else if (c.maxLength > 0 && c.kind == Kind::Edit)
                e->setMaxLength(c.maxLength);
            e->setText(text);
            e->setReadOnly(c.kind == Kind::ReadOnlyEdit);
            return e;
        }
        case Kind::ComboBox: {
            auto* b = new DesignComboBox(parent, c.itemHeight, form_.listsWhenFirstOpened);
            b->setEditable(false);
            b->setWhiteField(c.style & form::StyleWhiteBackground);
            // The font before the items: QComboBox lays out every item of its drop-down list
            // again at each font change (setFont in add() is then a no-op).
            b->setDesignFont(DesignFont(c.font, c.fontPixels, (c.style & form::StyleBold) || c.font == FontFace::System));
            b->addItems(Items(c.items));
            b->setCurrentIndex(c.itemIndex);
            b->setMaxVisibleItems(c.dropDownCount);
            return b;
        }
        case Kind::CheckBox: {
            auto* b = new QCheckBox(text, parent);
            b->setChecked(c.checked);
            return b;
        }
        case Kind::RadioButton: {
            auto* b = new QRadioButton(text, parent);
            b->setChecked(c.checked);
            return b;
        }
        case Kind::RadioGroup: {
            auto* g = new RadioGroup(parent);
            g->setObjectName(Q(c.name));
            g->setTitle(text);
            g->setItems(Items(c.items), c.columns);
            g->setItemIndex(c.itemIndex);
            return g;
        }
        case Kind::GlyphButton: {
            auto* b = new GlyphButton(parent);
            b->setText(text);
            b->setAutoDefault(false);
            b->setGlyphMargin(c.glyphMargin);
            b->setIcon(GlyphIcon(GlyphPicture(c.glyph)));
            b->setProperty("buttonKind", ButtonKindName(c.buttonKind));
            return b;
        }
        case Kind::GroupBox: {
            auto* g = new QGroupBox(text, parent);
            return g;
        }
        case Kind::Panel:
        case Kind::PanelHeader: {
            auto* p = new DesignPanel(parent);
            p->setText(text);
            p->setAlignment(HorizontalAlignment(c.style, Qt::AlignHCenter) | Qt::AlignVCenter);
            p->setBevels(c.bevelInner, c.bevelOuter, c.bevelWidth, c.borderWidth);
            p->setSingleBorder(c.singleBorder);
            p->setWholeText(c.style & form::StyleWholeText);
            return p;
        }
        case Kind::Bevel:
            return new BevelLine(parent);
        case Kind::Picture: {
            auto* l = new QLabel(parent);
            l->setPixmap(GlyphPicture(c.glyph));
            return l;
        }
        case Kind::Notebook: {
            auto* n = new Notebook(parent);
            n->tabBar()->setFont(DesignFont(FontFace::MSSansSerif, 11));
            for (size_t i = 0; i < c.items.size(); ++i) {
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("tab_TypeofPay_page%1").arg(i));
                page->setProperty("helpContext", help::pageHelpContext(static_cast<int>(i)));
                n->addTab(page, Q(c.items[i]));
            }
            n->setPageIndex(c.itemIndex);
            form_.notebook = n;
            return n;
        }
        case Kind::Memo: {
            auto* m = new QPlainTextEdit(parent);
            m->setLineWrapMode(QPlainTextEdit::NoWrap);
            m->setProperty("wantReturns", c.wantReturns);
            return m;
        }
        case Kind::Timer:
        case Kind::PrintSetupDialog:
            break;
        }
        return nullptr;
    }

    void build(const ControlSpec& c)
    {
        const QString name = Q(c.name);
        if (c.kind == Kind::PrintSetupDialog)
            return;
        if (c.kind == Kind::Timer) {
            auto* t = new QTimer(form_.client);
            t->setObjectName(name);
            t->setInterval(c.interval);
            if (c.enabled)
                t->start();
            form_.controls.insert(name, t);
            return;
        }
        QWidget* parent = container(c);
        if (!parent)
            return;
        QWidget* w = create(c, parent);
        if (!w)
            return;
        w->setObjectName(name);
        w->setFont(DesignFont(c.font, c.fontPixels,
                              (c.style & form::StyleBold) || c.font == FontFace::System));
        // A group box's colour is its title's; its contents set their own. One palette
        // change per control: each one is resolved and announced to the control again.
        QPalette pal = w->palette();
        SetTextColour(pal, TextColour(c.style));
        if (c.kind == Kind::ComboBox) { // the drop-down arrow stays black
            pal.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
            pal.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
        }
        if (c.style & form::StyleWhiteBackground)
            pal.setColor(QPalette::Base, Qt::white);
        w->setPalette(pal);

        QPoint origin;
        if (auto* panel = qobject_cast<DesignPanel*>(parent))
            origin = panel->clientOrigin();
        const QRect design(c.left, c.top, c.width, c.height);
        w->setGeometry(design.translated(origin));
        if (c.autoSize)
            FitLabelToCaption(w, design.width());
        if (auto* group = qobject_cast<RadioGroup*>(w))
            group->arrange();
        // Each dynamic property is looked up among the class's own and announced by an
        // event: only those that differ from what an absent one reads as (0, "", false).
        w->setProperty("designRect", design);
        if (c.tag != 0)
            w->setProperty("tag", c.tag);
        if (c.helpContext != 0)
            w->setProperty("helpContext", c.helpContext);
        if (!c.hint.empty())
            w->setProperty("hint", Q(c.hint));
        if (c.autoSize)
            w->setProperty("autoSize", true);
        if (c.showHint && !c.hint.empty())
            w->setToolTip(Q(c.hint));
        if (!c.tabStop && w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::ClickFocus);
        // Windowed controls cover what lies beneath them (lbl_Mar90 under chk_MAR90).
        if (!Windowless(c.kind))
            w->setAutoFillBackground(true);
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        made_.insert(w);
        if (!made_.count(parent) && heldControlsBefore(parent))
            late_.push_back(w);
        else if (Windowless(c.kind))
            windowless_.push_back(w);
        form_.controls.insert(name, w);
        linkNames(c, w);
    }

    // The screen reader's name of the control, and of the controls built before that this
    // one's caption names.
    void linkNames(const ControlSpec& c, QWidget* w)
    {
        const QString pattern = Q(c.accessibleName);
        if (!c.label.empty()) {
            NameAfter(w, qobject_cast<QWidget*>(form_.controls.value(Q(c.label))), pattern);
        } else if (!pattern.isEmpty()) {
            w->setAccessibleName(pattern);
            if (auto* notebook = qobject_cast<Notebook*>(w))
                notebook->tabBar()->setAccessibleName(pattern);
        }
        static const auto namedBy = [] {
            std::unordered_map<std::string, std::vector<std::string>> by; // label -> controls it names
            for (const ControlSpec& row : form::MainFormControls())
                if (!row.label.empty())
                    by[row.label].push_back(row.name);
            return by;
        }();
        auto it = namedBy.find(c.name);
        if (it == namedBy.end())
            return;
        for (const std::string& named : it->second) {
            const form::ControlSpec* row = form::FindControl(named);
            NameAfter(qobject_cast<QWidget*>(form_.controls.value(Q(named))), w, Q(row->accessibleName));
        }
    }

    BuiltForm& form_;
    std::vector<QWidget*> windowless_;
    std::unordered_set<QWidget*> made_;               // built by this run
    std::vector<QWidget*> late_;                      // built into a container that held controls
    std::unordered_map<QWidget*, bool> olderSiblings_; // container -> held built controls before
};

// Moves `block` (the widgets at the end of their window's focus chain) to just before `anchor`.
// setTabOrder judges the order by the widgets that take the focus only, so every widget of
// the window takes it during the moves and gets its own policy back afterwards.
void MoveBeforeInFocusChain(const std::vector<QWidget*>& block, QWidget* anchor)
{
    QWidget* window = anchor->window();
    std::vector<QWidget*> lifted;
    QWidget* w = window;
    do {
        if (w->focusPolicy() == Qt::NoFocus && !w->focusProxy()) {
            w->setFocusPolicy(Qt::TabFocus);
            lifted.push_back(w);
        }
        w = w->nextInFocusChain();
    } while (w != window);
    QWidget* previous = anchor->previousInFocusChain();
    for (QWidget* b : block) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    for (QWidget* l : lifted)
        l->setFocusPolicy(Qt::NoFocus);
}

// The classic widget style with the caption offsets of the original check boxes and radio
// buttons, so that captions fit their boxes and the lists set into the blanks of the
// option captions ("Assume inflation of             % for ...") fill those blanks; and
// tabs narrow enough for the six notebook captions to share one row.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_CheckBoxLabelSpacing)
            return 8;
        if (metric == PM_RadioButtonLabelSpacing)
            return 4;
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QFont DesignFont(FontFace face, int pixels, bool bold)
{
    QFont f;
    switch (face) {
    case FontFace::Arial:
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        break;
    case FontFace::CourierNew:
        f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        f.setStyleHint(QFont::TypeWriter);
        break;
    case FontFace::MSSansSerif:
    case FontFace::System:
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        break;
    }
    if (face != FontFace::CourierNew)
        f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QPalette ClassicPalette()
{
    QPalette pal(Qt::black, kSilver, Qt::white, kShadow, QColor(160, 160, 160), Qt::black,
                 Qt::white, Qt::white, kSilver);
    pal.setColor(QPalette::Midlight, QColor(223, 223, 223));
    pal.setColor(QPalette::Shadow, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, r, kShadow);
    return pal;
}

void UseClassicLook()
{
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(ClassicPalette());
    QApplication::setFont(DesignFont(FontFace::Arial, 13));
}

DesignPanel::DesignPanel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void DesignPanel::setBevels(Bevel inner, Bevel outer, int bevelWidth, int borderWidth)
{
    inner_ = inner;
    outer_ = outer;
    bevelWidth_ = bevelWidth;
    borderWidth_ = borderWidth;
    update();
}

void DesignPanel::setSingleBorder(bool on)
{
    singleBorder_ = on;
    update();
}

QPoint DesignPanel::clientOrigin() const
{
    return singleBorder_ ? QPoint(1, 1) : QPoint(0, 0);
}

void DesignPanel::setWholeText(bool on)
{
    wholeText_ = on;
    update();
}

QRect DesignPanel::captionRect() const
{
    QRect r = rect();
    if (singleBorder_)
        r.adjust(1, 1, -1, -1);
    const int rings = (outer_ != Bevel::None ? bevelWidth_ : 0) + borderWidth_ + (inner_ != Bevel::None ? bevelWidth_ : 0);
    return r.adjusted(rings, rings, -rings, -rings);
}

bool DesignPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && wholeText_) {
        const QString tip = WholeTextTip(this);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}

void DesignPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (singleBorder_) {
        const QRect frame = r.adjusted(0, 0, -1, -1);
        Line(p, frame.topLeft(), frame.topRight() + QPoint(1, 0), Qt::black);
        Line(p, frame.topLeft(), frame.bottomLeft() + QPoint(0, 1), Qt::black);
        Line(p, frame.topRight() + QPoint(1, 0), frame.bottomRight() + QPoint(1, 1), Qt::black);
        Line(p, frame.bottomLeft() + QPoint(0, 1), frame.bottomRight() + QPoint(1, 1), Qt::black);
        r.adjust(1, 1, -1, -1);
    }
    Ring(p, r, outer_, bevelWidth_, palette());
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    Ring(p, r, inner_, bevelWidth_, palette());
    if (text().isEmpty())
        return;
    if (wholeText_) {
        DrawWholeText(p, r, alignment(), font(), text(), palette(), isEnabled(), QPalette::WindowText);
    } else {
        // A caption taller than the room inside the bevels ("g" in a 17-pixel header) is
        // drawn whole, over the bevels if need be.
        p.setFont(font());
        style()->drawItemText(&p, r, int(alignment()) | Qt::TextDontClip, palette(), isEnabled(),
                              text(), QPalette::WindowText);
    }
}

AmountLabel::AmountLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool AmountLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString tip = WholeTextTip(this);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}

void AmountLabel::paintEvent(QPaintEvent* event)
{
    if (WholeTextTip(this).isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    DrawWholeText(p, contentsRect(), alignment(), font(), text(), palette(), isEnabled(), foregroundRole());
}

QFont WholeTextFont(const QFont& font, const QString& text, int room)
{
    QFont f = font;
    int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    while (pixels > 6 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(--pixels);
    return f;
}

QString WholeTextTip(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label)
        return {};
    int room = label->contentsRect().width();
    if (auto* panel = qobject_cast<const DesignPanel*>(control))
        room = panel->captionRect().width();
    else if (!qobject_cast<const AmountLabel*>(control))
        return {};
    const QString text = label->text();
    return QFontMetrics(label->font()).horizontalAdvance(text) > room ? text : QString();
}

GlyphButton::GlyphButton(QWidget* parent) : QPushButton(parent)
{
    setIconSize(QSize(kGlyphCell, kGlyphCell));
}

void GlyphButton::setGlyphMargin(int margin)
{
    margin_ = margin;
    update();
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    QPoint shift;
    if (isDown() || isChecked())
        shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    const bool hasGlyph = !icon().isNull();
    const int glyph = hasGlyph ? kGlyphCell : 0;
    const int textWidth = fontMetrics().horizontalAdvance(PlainCaption(text()));
    const int spacing = hasGlyph && !text().isEmpty() ? 4 : 0;
    const int x = margin_ < 0 ? (width() - glyph - spacing - textWidth) / 2 : margin_;
    if (hasGlyph) {
        const QPixmap pm = icon().pixmap(QSize(kGlyphCell, kGlyphCell),
                                         isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(QPoint(x, (height() - kGlyphCell) / 2) + shift, pm);
    }
    const QRect textRect =
        QRect(x + glyph + spacing, 0, textWidth + 1, height()).translated(shift);
    p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                   isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect.adjusted(-2, 2, 2, -2);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemClicked(id);
    });
}

void RadioGroup::setItems(const QStringList& items, int columns)
{
    for (QAbstractButton* b : group_->buttons())
        delete b;
    columns_ = qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        SetTextColour(b, Qt::black);
        b->setObjectName(QStringLiteral("%1_item%2").arg(objectName()).arg(i));
        group_->addButton(b, i);
    }
    arrange();
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

int RadioGroup::count() const { return int(group_->buttons().size()); }

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

// The original's arrangement: items fill the columns top to bottom below the caption line.
void RadioGroup::arrange()
{
    const int n = count();
    if (n == 0)
        return;
    const int perColumn = (n + columns_ - 1) / columns_;
    const int itemWidth = (width() - 10) / columns_;
    const int textHeight = fontMetrics().height();
    const int room = height() - textHeight - 5;
    const int itemHeight = room / perColumn;
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < n; ++i)
        group_->button(i)->setGeometry((i / perColumn) * itemWidth + 8,
                                       (i % perColumn) * itemHeight + topMargin, itemWidth,
                                       itemHeight);
}

BevelLine::BevelLine(QWidget* parent) : QWidget(parent) {}

void BevelLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Line(p, QPoint(0, height() - 2), QPoint(width() - 1, height() - 2), palette().color(QPalette::Dark));
    Line(p, QPoint(0, height() - 1), QPoint(width() - 1, height() - 1), palette().color(QPalette::Light));
}

namespace {

BuiltForm BuildClient(QWidget* client, const std::vector<ControlSpec>& controls,
                      const std::vector<bool>* later, bool listsWhenFirstOpened = false)
{
    const form::WindowSpec& window = form::MainWindowDesign();
    client->setFixedSize(window.clientWidth, window.clientHeight);
    client->setFont(DesignFont(window.font, window.fontPixels));
    InstallAccessibleInterfaces();
    BuiltForm form;
    form.client = client;
    form.listsWhenFirstOpened = listsWhenFirstOpened;
    Builder(form).run(controls, 0, controls.size(), later);
    return form;
}

} // namespace

BuiltForm BuildForm(QWidget* client, const std::vector<ControlSpec>& controls)
{
    return BuildClient(client, controls, nullptr);
}

void BuildRows(BuiltForm& form, const std::vector<ControlSpec>& design, size_t first, size_t last)
{
    QWidget* window = form.client->window();
    QWidget* end = window->previousInFocusChain();
    Builder(form).run(design, first, last);

    // The new widgets were put at the end of the focus chain; they belong before the next
    // row that is built (or the menu bar, which follows the whole table).
    std::vector<QWidget*> block;
    for (QWidget* w = end->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        block.push_back(w);
    QWidget* anchor = nullptr;
    for (size_t i = last; i < design.size() && !anchor; ++i)
        anchor = qobject_cast<QWidget*>(form.controls.value(Q(design[i].name)));
    if (!anchor && form.menuBar && form.menuBar->window() == window)
        anchor = form.menuBar;
    if (anchor && !block.empty() && anchor->previousInFocusChain() != block.back())
        MoveBeforeInFocusChain(block, anchor);
}

QMenuBar* BuildMenuBar(QWidget* parent, const std::vector<form::MenuSpec>& menu)
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("mnu_MainMenu"));
    QHash<QString, QMenu*> menus;
    auto hasItems = [&](const std::string& name) {
        for (const form::MenuSpec& m : menu)
            if (m.parent == name)
                return true;
        return false;
    };
    for (const form::MenuSpec& m : menu) {
        const QString name = Q(m.name);
        QMenu* owner = menus.value(Q(m.parent));
        QAction* action = nullptr;
        if (m.parent.empty() || hasItems(m.name)) {
            QMenu* sub = m.parent.empty() ? bar->addMenu(Q(m.caption)) : owner->addMenu(Q(m.caption));
            sub->setObjectName(name);
            menus.insert(name, sub);
            action = sub->menuAction();
        } else if (!owner) {
            continue;
        } else if (m.caption == "-") {
            action = owner->addSeparator();
        } else {
            action = owner->addAction(Q(m.caption));
        }
        action->setObjectName(name);
        action->setCheckable(m.checkable || m.checked);
        action->setChecked(m.checked);
        action->setEnabled(m.enabled);
        action->setProperty("helpContext", m.helpContext);
        if (!m.shortcut.empty())
            action->setShortcut(QKeySequence(Q(m.shortcut)));
    }
    return bar;
}

BuiltForm BuildMainWindow(QMainWindow* window, const std::vector<bool>& later, bool listsWhenFirstOpened)
{
    const form::WindowSpec& design = form::MainWindowDesign();
    window->setWindowTitle(Q(design.caption));
    window->setWindowIcon(AppIcon());
    window->setPalette(ClassicPalette());
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (design.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);

    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("frm_Main"));
    BuiltForm built = BuildClient(client, form::MainFormControls(), &later, listsWhenFirstOpened);
    built.menuBar = BuildMenuBar(window);
    window->setMenuBar(built.menuBar);
    window->setCentralWidget(client);
    if (!design.resizable)
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (QWidget* first = built.get<QWidget>(Q(design.firstFocus)))
        first->setFocus();
    return built;
}

QPoint FirstShownPlace(int screenWidth, int windowWidth)
{
    return QPoint((screenWidth - windowWidth) / 2, form::MainWindowDesign().shownTop);
}

void PlaceOnScreen(QWidget* window)
{
    auto place = [window] {
        QScreen* screen = window->screen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        window->move(area.topLeft() + FirstShownPlace(area.width(), window->frameGeometry().width()));
    };
    place();
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->frameMargins().isNull())
        return;
    // The frame comes with the window manager's answer to the first showing; without a
    // window manager it never comes, and the window stays where it is.
    auto* wait = new QTimer(window);
    wait->setInterval(20);
    auto tries = std::make_shared<int>(0);
    QObject::connect(wait, &QTimer::timeout, window, [window, wait, tries, place] {
        QWindow* h = window->windowHandle();
        const bool framed = h && !h->frameMargins().isNull();
        if (framed)
            place();
        if (framed || ++*tries >= 150) {
            wait->stop();
            wait->deleteLater();
        }
    });
    wait->start();
}

void SetCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        if (label->property("autoSize").toBool())
            FitLabelToCaption(label, 0);
        RenameNamedControls(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        RenameNamedControls(button);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    }
}

void SetButtonGlyph(QAbstractButton* button, const QPixmap& strip)
{
    button->setIcon(GlyphIcon(strip));
}

QPushButton* VisibleButtonOfKind(QWidget* root, const QString& kind)
{
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->property("buttonKind").toString() == kind && b->isVisibleTo(root) && b->isEnabled())
            return b;
    return nullptr;
}

} // namespace quendril::ui
