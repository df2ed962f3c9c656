#include "ui/form_builder.h"

#include "help/helpcontext.h"
#include "ui/accessibility.h"
#include "ui/app_icon.h"
#include "ui/classic_look.h"
#include "ui/input_mask.h"
#include "ui/led_glyphs.h"
#include "ui/menu_builder.h"
#include "ui/qt_text.h"
#include "ui/widgets/amount_label.h"
#include "ui/widgets/bevel_line.h"
#include "ui/widgets/design_combo_box.h"
#include "ui/widgets/design_panel.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/memo_edit.h"
#include "ui/widgets/radio_group.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace quendril::ui {

using form::ControlSpec;
using form::FontFace;
using form::Kind;

namespace {

QStringList Items(const std::vector<std::string>& items)
{
    QStringList list;
    list.reserve(qsizetype(items.size()));
    for (const std::string& item : items) list << Q(item);
    return list;
}

QColor TextColour(unsigned style)
{
    if (style & form::StyleGreen) return QColor(0, 128, 0);
    if (style & form::StyleBlue) return QColor(0, 0, 255);
    if (style & form::StyleRed) return QColor(255, 0, 0);
    if (style & form::StyleWhite) return QColor(255, 255, 255);
    return QColor(0, 0, 0);
}

Qt::Alignment HorizontalAlignment(unsigned style, Qt::Alignment fallback)
{
    if (style & form::StyleRightAligned) return Qt::AlignRight;
    if (style & form::StyleLeftAligned) return Qt::AlignLeft;
    if (style & form::StyleCentered) return Qt::AlignHCenter;
    return fallback;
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
    if (!label || label->wordWrap() || qobject_cast<DesignPanel*>(w)) return;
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
    return kind == Kind::Label || kind == Kind::AmountLabel || kind == Kind::Bevel || kind == Kind::Picture;
}

// Whether `w` is one of the form's controls (not an inner part of one).
bool IsBuiltControl(const BuiltForm& form, const QObject* w)
{
    return std::find(form.controls.begin(), form.controls.end(), w) != form.controls.end();
}

class Builder {
public:
    explicit Builder(BuiltForm& form) : form_(form) {}

    // Builds the rows [first, last) of `design` that `later` does not hold back.
    void run(std::span<const ControlSpec> design, size_t first, size_t last, const std::vector<bool>* later = nullptr)
    {
        bool pageRows = false;
        for (size_t i = first; i < last; ++i) {
            if (later && i < later->size() && (*later)[i]) continue;
            build(design[i]);
            pageRows = pageRows || design[i].parent == ctl::tab_TypeofPay || design[i].kind == Kind::Notebook;
        }
        for (auto it = windowless_.rbegin(); it != windowless_.rend(); ++it) (*it)->lower();
        restackAmongOlderSiblings(design);
        if (form_.notebook && pageRows) form_.notebook->placePages();
    }

private:
    // A container that held built controls before this run: what is added to it now must
    // take the place that building everything at once would have given it.
    bool heldControlsBefore(QWidget* parent)
    {
        auto it = olderSiblings_.find(parent);
        if (it != olderSiblings_.end()) return it->second;
        bool held = false;
        for (QObject* child : parent->children())
            if (auto* w = qobject_cast<QWidget*>(child)) held = held || (!made_.count(w) && IsBuiltControl(form_, w));
        olderSiblings_.emplace(parent, held);
        return held;
    }

    // The stacking of the whole table within each container: windowless controls beneath, in
    // table order, then the windowed ones in table order.
    void restackAmongOlderSiblings(std::span<const ControlSpec> design)
    {
        if (late_.empty()) return;
        std::unordered_map<QWidget*, std::vector<QWidget*>> order; // container -> its controls, bottom first
        for (int pass = 0; pass < 2; ++pass)
            for (const ControlSpec& c : design) {
                auto* w = form_.get<QWidget>(c.id);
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
        if (c.parent == ctl::none) return form_.client;
        if (c.parent == ctl::tab_TypeofPay && form_.notebook) return form_.notebook->widget(c.page);
        return form_.get<QWidget>(c.parent);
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
            b->setDesignFont(
                DesignFont(c.font, c.fontPixels, (c.style & form::StyleBold) || c.font == FontFace::System));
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
            g->setObjectName(Q(c.id));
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
            b->setKind(c.buttonKind);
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
        case Kind::Bevel: return new BevelLine(parent);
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
                page->setProperty("helpContext", help::PageHelpContext(TypeOfPayOfPage(static_cast<int>(i))));
                n->addTab(page, Q(c.items[i]));
            }
            n->setPageIndex(c.itemIndex);
            form_.notebook = n;
            return n;
        }
        case Kind::Memo: {
            auto* m = new MemoEdit(parent);
            m->setLineWrapMode(QPlainTextEdit::NoWrap);
            m->setProperty("wantReturns", c.wantReturns);
            return m;
        }
        case Kind::Timer:
        case Kind::PrintSetupDialog: break;
        }
        return nullptr;
    }

    void build(const ControlSpec& c)
    {
        const QString name = Q(c.id);
        if (c.kind == Kind::PrintSetupDialog) return;
        if (c.kind == Kind::Timer) {
            auto* t = new QTimer(form_.client);
            t->setObjectName(name);
            t->setInterval(c.interval);
            if (c.enabled) t->start();
            form_.controls[c.id] = t;
            return;
        }
        QWidget* parent = container(c);
        if (!parent) return;
        QWidget* w = create(c, parent);
        if (!w) return;
        w->setObjectName(name);
        w->setFont(DesignFont(c.font, c.fontPixels, (c.style & form::StyleBold) || c.font == FontFace::System));
        // A group box's colour is its title's; its contents set their own. One palette
        // change per control: each one is resolved and announced to the control again.
        QPalette pal = w->palette();
        SetTextColour(pal, TextColour(c.style));
        if (c.kind == Kind::ComboBox) { // the drop-down arrow stays black
            pal.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
            pal.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
        }
        if (c.style & form::StyleWhiteBackground) pal.setColor(QPalette::Base, Qt::white);
        w->setPalette(pal);

        QPoint origin;
        if (auto* panel = qobject_cast<DesignPanel*>(parent)) origin = panel->clientOrigin();
        const QRect design(c.left, c.top, c.width, c.height);
        w->setGeometry(design.translated(origin));
        if (c.autoSize) FitLabelToCaption(w, design.width());
        if (auto* group = qobject_cast<RadioGroup*>(w)) group->arrange();
        // Each dynamic property is looked up among the class's own and announced by an
        // event: only those that differ from what an absent one reads as (0, "", false).
        w->setProperty("designRect", design);
        if (c.tag != 0) w->setProperty("tag", c.tag);
        if (c.helpContext != 0) w->setProperty("helpContext", c.helpContext);
        if (!c.hint.empty()) w->setProperty("hint", Q(c.hint));
        if (c.autoSize) w->setProperty("autoSize", true);
        if (c.showHint && !c.hint.empty()) w->setToolTip(Q(c.hint));
        if (!c.tabStop && w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
        // Windowed controls cover what lies beneath them (lbl_Mar90 under chk_MAR90).
        if (!Windowless(c.kind)) w->setAutoFillBackground(true);
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        made_.insert(w);
        if (!made_.count(parent) && heldControlsBefore(parent))
            late_.push_back(w);
        else if (Windowless(c.kind))
            windowless_.push_back(w);
        form_.controls[c.id] = w;
        linkNames(c, w);
    }

    // The screen reader's name of the control, and of the controls built before that this
    // one's caption names.
    void linkNames(const ControlSpec& c, QWidget* w)
    {
        const QString pattern = Q(c.accessibleName);
        if (c.label != ctl::none) {
            NameAfter(w, form_.get<QWidget>(c.label), pattern);
        } else if (!pattern.isEmpty()) {
            w->setAccessibleName(pattern);
            if (auto* notebook = qobject_cast<Notebook*>(w)) notebook->tabBar()->setAccessibleName(pattern);
        }
        static const auto namedBy = [] {
            std::unordered_map<ControlId, std::vector<ControlId>> by; // label -> controls it names
            for (const ControlSpec& row : form::MainFormControls())
                if (row.label != ctl::none) by[row.label].push_back(row.id);
            return by;
        }();
        auto it = namedBy.find(c.id);
        if (it == namedBy.end()) return;
        for (ControlId named : it->second) {
            const form::ControlSpec* row = form::FindControl(named);
            NameAfter(form_.get<QWidget>(named), w, Q(row->accessibleName));
        }
    }

    BuiltForm& form_;
    std::vector<QWidget*> windowless_;
    std::unordered_set<QWidget*> made_;                // built by this run
    std::vector<QWidget*> late_;                       // built into a container that held controls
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
    for (QWidget* l : lifted) l->setFocusPolicy(Qt::NoFocus);
}

} // namespace

namespace {

BuiltForm BuildClient(QWidget* client, std::span<const ControlSpec> controls, const std::vector<bool>* later,
                      bool listsWhenFirstOpened = false)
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

void BuildRows(BuiltForm& form, std::span<const ControlSpec> design, size_t first, size_t last)
{
    QWidget* window = form.client->window();
    QWidget* end = window->previousInFocusChain();
    Builder(form).run(design, first, last);

    // The new widgets were put at the end of the focus chain; they belong before the next
    // row that is built (or the menu bar, which follows the whole table).
    std::vector<QWidget*> block;
    for (QWidget* w = end->nextInFocusChain(); w != window; w = w->nextInFocusChain()) block.push_back(w);
    QWidget* anchor = nullptr;
    for (size_t i = last; i < design.size() && !anchor; ++i) anchor = form.get<QWidget>(design[i].id);
    if (!anchor && form.menuBar && form.menuBar->window() == window) anchor = form.menuBar;
    if (anchor && !block.empty() && anchor->previousInFocusChain() != block.back())
        MoveBeforeInFocusChain(block, anchor);
}

BuiltForm BuildMainWindow(QMainWindow* window, const std::vector<bool>& later, bool listsWhenFirstOpened)
{
    const form::WindowSpec& design = form::MainWindowDesign();
    window->setWindowTitle(Q(design.caption));
    window->setWindowIcon(AppIcon());
    window->setPalette(ClassicPalette());
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (design.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (design.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);

    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("frm_Main"));
    BuiltForm built = BuildClient(client, form::MainFormControls(), &later, listsWhenFirstOpened);
    built.menuBar = BuildMenuBar(window, form::MainMenuItems(), &built.menuItems);
    window->setMenuBar(built.menuBar);
    window->setCentralWidget(client);
    if (!design.resizable) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (QWidget* first = built.get<QWidget>(design.firstFocus)) first->setFocus();
    return built;
}

void SetCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        if (label->property("autoSize").toBool()) FitLabelToCaption(label, 0);
        CaptionChanged(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        CaptionChanged(button);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    }
}

void SetButtonGlyph(QAbstractButton* button, const QPixmap& strip) { button->setIcon(GlyphIcon(strip)); }

QPushButton* VisibleButtonOfKind(QWidget* root, form::ButtonKind kind)
{
    for (GlyphButton* b : root->findChildren<GlyphButton*>())
        if (b->kind() == kind && b->isVisibleTo(root) && b->isEnabled()) return b;
    return nullptr;
}

} // namespace quendril::ui
