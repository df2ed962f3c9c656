/*
 * Turns the user's actions on the widgets into calls on core_ and copies the state those calls
 * leave back into the widgets. The handlers bound in bindControl and bindMenu go through run(),
 * which performs the event, shows its result with sync() and then carries out the command it
 * returned. While syncDepth_ is above zero the window is writing its own widgets, and the control
 * handlers and the focus filter ignore what that sets off. A focus change leaves its exit event in
 * pendingExit_, and a button click flushes it first and is dropped when the exit is refused.
 */
#include "ui/window/main_window.h"
#include "report/page_file.h"
#include "ui/window/explain_box.h"
#include "ui/window/focus_keys.h"
#include "ui/window/later_parts.h"
#include "ui/window/printing.h"
#include "ui/window/session_end.h"

#include "help/contexthelp.h"
#include "help/frm_about.h"
#include "help/helpviewer.h"
#include "ui/accessibility.h"
#include "ui/app_icon.h"
#include "ui/form_builder.h"
#include "ui/led_glyphs.h"
#include "ui/notebook.h"
#include "ui/qt_text.h"
#include "ui/widgets/radio_group.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>

#include <utility>

namespace quendril {

using ui::Q;

Tfrm_Main::Tfrm_Main(UserDataSession session, MessageSink* messages, QWidget* parent)
    : QMainWindow(parent), qtMessages_(this), counted_(messages ? *messages : qtMessages_),
      session_(std::move(session)), core_(counted_)
{
    setObjectName("frm_Main");
    setWindowIcon(ui::AppIcon());
    // Made before any bindControl call, which installs it as the event filter of each control.
    focusKeys_ = std::make_unique<FocusKeys>(*this);
    const LaterParts& later = PartsBuiltLater();
    built_ = ui::BuildMainWindow(this, later.rows, /*listsWhenFirstOpened=*/true);
    // The state's controls and the design table share their row numbers, so one index serves both
    // here and in bindControl.
    for (size_t i = 0; i < core_.controls.all().size(); ++i)
        if (!later.rows[i]) bindControl(i);
    for (const auto& part : later.parts) {
        // Each name in the part maps to the index the part is about to get in later_ (0 for the
        // first), so control() can build the whole part from any one of them.
        for (size_t i = part.first; i < part.last; ++i) laterPartOf_.emplace(core_.controls.all()[i].id, later_.size());
        later_.push_back({part.first, part.last, part.page});
    }
    bindMenu();
    // A count and not a flag, so that a box opened over another keeps the focus filter quiet until
    // both are closed.
    qtMessages_.onBox = [this](bool showing) { boxDepth_ += showing ? 1 : -1; };
    printing_ = std::make_unique<WindowPrinting>(*this);
    explain_ = new ExplainAmounts(*this);
    help_ = std::make_unique<help::HelpSystem>(this);
    help_->setMessageSink([this](const QString& text) { counted_.information(text.toStdString()); });
    // F1 from the focused control (or a highlighted menu item) walks outward to the first
    // nonzero help context; Shift+F1 opens nothing.
    helpKeys_ = std::make_unique<help::ContextHelpKeys>(this, [this](int context) { requestHelp(context); });

    tmr_Reserve_ = built_.get<QTimer>(ctl::tmr_Reserve); // the design's interval, 10 ms
    // Single shot, so the timer is inactive again when its event runs; the sync() after that event
    // restarts it if the state still has it enabled.
    tmr_Reserve_->setSingleShot(true);
    connect(tmr_Reserve_, &QTimer::timeout, this, [this] { run([this] { return core_.TimerReserve(); }); });

    // FormCreate: the user data read at start-up (messages about the file come first).
    for (const auto& m : session_.messages) {
        if (m.kind == UserDataMessage::Information) {
            counted_.beep(BeepKind::Question);
            counted_.information(m.text);
        } else {
            counted_.error(m.text);
        }
    }
    // Only a session to be written at close hands its file and place to core_; publishState passes
    // the same two on.
    if (session_.writeAtClose) {
        core_.UserDataFile = session_.file;
        core_.userDataPlace = session_.place;
    }
    core_.saveLock = &SessionEnd::SaveLock();
    // Comes last because sync() needs the menu actions, the later parts and tmr_Reserve_ in place.
    sync(core_.FormCreate(session_.data));
}

// Defined here, where the types held by unique_ptr are complete, as deleting them requires.
Tfrm_Main::~Tfrm_Main() = default;

help::Tfrm_About& Tfrm_Main::aboutBox()
{
    if (!frm_About_) frm_About_ = new help::Tfrm_About(this);
    return *frm_About_;
}

// Unlike control(), never builds a later part: a name whose widget does not exist yet gives
// nullptr.
QWidget* Tfrm_Main::builtControl(ControlId name) const { return widgets_.valueOr(name, nullptr); }

// Goes through control(), so asking for a text can build the part the control lies in. A name
// without a widget, or a widget of another type, gives an empty string.
QString Tfrm_Main::shownText(ControlId name)
{
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

QAction* Tfrm_Main::menuAction(MenuId name) const { return actions_.valueOr(name, nullptr); }

void Tfrm_Main::bindControl(size_t row)
{
    const ControlState& c = core_.controls.all()[row];
    QWidget* w = built_.get<QWidget>(c.id);
    if (!w) return;
    widgets_[c.id] = w;
    if (c.kind == form::Kind::ComboBox) shownItems_[c.id] = form::MainFormControls()[row].items; // as built
    // The way back from widget to name, which the focus filter and publishState look up.
    names_[w] = c.id;
    w->installEventFilter(focusKeys_.get());
    const ControlId name = c.id;
    switch (c.kind) {
    case form::Kind::ComboBox:
        // activated comes from the user's choice alone, so the setCurrentIndex in syncControl does
        // not return here.
        if (auto* box = qobject_cast<QComboBox*>(w))
            connect(box, qOverload<int>(&QComboBox::activated), this, [this, name](int index) {
                if (syncDepth_) return;
                run([this, name, index] { return core_.SelectItem(name, index); });
            });
        break;
    case form::Kind::CheckBox:
    case form::Kind::RadioButton:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The state decides which radio button of a group is checked.
            if (auto* r = qobject_cast<QRadioButton*>(w)) r->setAutoExclusive(false);
            connect(b, &QAbstractButton::clicked, this, [this, name](bool checked) {
                if (syncDepth_) return;
                // Qt has already toggled the button when clicked arrives; after a refused exit,
                // sync() sets it back to what the state holds.
                if (EventOutcome left = flushExit(); left.refused) {
                    sync(left);
                    return;
                }
                run([this, name, checked] {
                    // With exclusivity off, a click on a checked radio button unchecks it and
                    // arrives as false. It still counts as choosing that button, so true is
                    // passed; a check box passes its value as it is.
                    return core_.SetChecked(name, checked || core_.controls[name].kind == form::Kind::RadioButton);
                });
            });
        }
        break;
    case form::Kind::RadioGroup:
        if (auto* g = qobject_cast<ui::RadioGroup*>(w)) {
            // The focus can sit on one of the group's inner buttons, so each of them leads to the
            // group's name.
            for (int i = 0; i < g->count(); ++i) names_[g->item(i)] = name;
            connect(g, &ui::RadioGroup::itemClicked, this, [this, name](int i) {
                if (syncDepth_) return;
                run([this, name, i] { return core_.SelectItem(name, i); });
            });
        }
        break;
    case form::Kind::GlyphButton:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            connect(b, &QAbstractButton::clicked, this, [this, name] {
                if (syncDepth_) return;
                if (EventOutcome left = flushExit(); left.refused) {
                    sync(left);
                    return;
                }
                run([this, name] { return core_.Click(name); });
            });
        }
        break;
    case form::Kind::Edit:
    case form::Kind::MaskedEdit:
        // textEdited is not emitted by setText, so only typing arrives here, and the state follows
        // it at every keystroke, before the exit event runs.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (syncDepth_) return;
                run([this, name, text] { return core_.SetText(name, text.toStdString()); });
            });
        break;
    case form::Kind::Notebook:
        notebook_ = qobject_cast<ui::Notebook*>(w);
        if (notebook_)
            connect(notebook_, &ui::Notebook::pageChanging, this, [this](int index) {
                if (syncDepth_) return;
                flushExit();
                run([this, index] { return core_.SetPage(TypeOfPayOfPage(index)); });
            });
        break;
    default: break;
    }
}

void Tfrm_Main::bindMenu()
{
    for (const auto& m : form::MainMenuItems()) {
        QAction* a = built_.menuItems[m.id];
        if (!a) continue;
        actions_[m.id] = a;
        const MenuId name = m.id;
        connect(a, &QAction::triggered, this, [this, name] { run([this, name] { return core_.MenuClick(name); }); });
    }
}

// The window shows the new state before the command is carried out, so whatever the command opens
// or reads finds the widgets up to date.
void Tfrm_Main::run(const std::function<EventOutcome()>& event)
{
    const EventOutcome outcome = event();
    sync(outcome);
    carryOut(outcome.command);
}

// Runs the exit event left by the last focus change, if there is one; with none pending the
// outcome is empty and not refused, so callers need not check first.
EventOutcome Tfrm_Main::flushExit()
{
    if (pendingExit_ == ctl::none) return {};
    ControlId name = pendingExit_;
    // Cleared before Exit runs, so that a call arriving meanwhile, as from the event loop of a
    // message box, does not run the same exit twice.
    pendingExit_ = ctl::none;
    EventOutcome outcome = core_.Exit(name);
    // The exchange comes first in the condition, so the move is reset to Tab on every flush. When
    // the user's move overrides the request, the focus is taken out of the outcome and core_ is
    // told it is settled; a refused exit keeps its request, which brings the focus back.
    if (!FollowsExitFocusRequest(std::exchange(pendingExitMove_, FocusMove::Tab)) && !outcome.refused &&
        outcome.focus != ctl::none) {
        outcome.focus = ctl::none;
        core_.FocusRequestCarriedOut();
    }
    return outcome;
}

void Tfrm_Main::requestHelp(int context)
{
    if (context != 0) help_->showContext(context);
}

// Writes one row of the state into its widget, touching only what differs. mayShow false leaves
// the visibility alone, for a part that must stay hidden while it is filled.
void Tfrm_Main::syncControl(size_t row, bool mayShow)
{
    const ControlState& c = core_.controls.all()[row];
    QWidget* w = widgets_[c.id];
    // The rows of a part not built yet have no widget.
    if (!w) return;
    QSignalBlocker block(w);
    if (c.kind == form::Kind::Panel && c.parent == ctl::none && (w->x() != c.left || w->y() != c.top))
        w->move(c.left, c.top);
    // isEnabled() is also false when a parent is disabled. In a disabled panel, a control the
    // state has enabled differs in the first test but not in the second, which ignores the parent,
    // so nothing is set.
    if (w->isEnabled() != c.enabled && w->isEnabledTo(w->parentWidget()) != c.enabled) w->setEnabled(c.enabled);
    QString hint = Q(c.hint);
    if (w->toolTip() != hint && !(c.hint.empty() && w->toolTip().isEmpty())) {
        if (form::MainFormControls()[row].showHint) w->setToolTip(hint);
    }
    QString text = Q(c.text);
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        // Only the program writes a list's items: compared with what it wrote last, not
        // item by item with the widget (the longest lists have 180 items).
        std::vector<std::string>& shown = shownItems_[c.id];
        if (shown != c.items) {
            QStringList items;
            items.reserve(static_cast<qsizetype>(c.items.size()));
            for (const auto& item : c.items) items << Q(item);
            box->clear();
            box->addItems(items);
            shown = c.items;
        }
        // Set after the items, because a refill resets the index; -1 leaves no item chosen.
        if (box->currentIndex() != c.itemIndex) box->setCurrentIndex(c.itemIndex);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->inputMask().isEmpty()) {
            // setText moves the caret to the end, so an equal text is left alone while the user
            // types in the middle of it.
            if (e->text() != text) e->setText(text);
        } else {
            // A masked field has one place per mask position and drops what does not
            // fit: the spaces that right-align a value ("      5") become blanks in
            // front of its digits ("   5"), whose text() is the digits alone.
            // While the user types, the state holds the field's own text.
            QString digits = text;
            digits.remove(u' ');
            const QString shown = digits.rightJustified(e->displayText().size(), u' ');
            // Both tests are needed: after a right-aligned write text() is "5" while the state
            // still holds "      5", and only displayText(), "   5", tells that nothing changed.
            if (e->text() != text && e->displayText() != shown) e->setText(shown);
        }
    } else if (auto* g = qobject_cast<ui::RadioGroup*>(w)) {
        if (g->itemIndex() != c.itemIndex) g->setItemIndex(c.itemIndex);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text() != text) b->setText(text);
        if (b->isCheckable() && b->isChecked() != c.checked) b->setChecked(c.checked);
        if (c.glyph == form::Glyph::LedOn || c.glyph == form::Glyph::LedOff) {
            // The button remembers the glyph it shows in a property, which is invalid until the
            // first picture is set.
            QVariant shown = b->property("quendrilGlyph");
            if (!shown.isValid() || shown.toInt() != static_cast<int>(c.glyph)) {
                ui::SetButtonGlyph(b, ui::LedPicture(c.glyph == form::Glyph::LedOn));
                ui::ShowOptionState(b, c.glyph == form::Glyph::LedOn);
                b->setProperty("quendrilGlyph", static_cast<int>(c.glyph));
            }
        }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title() != text) g->setTitle(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.kind != form::Kind::Picture && l->text() != text) ui::SetCaption(l, text);
    }
    if (c.fontColor != 0xFFFFFFFF) {
        // The top byte makes the colour opaque: 0x0000FF becomes 0xFF0000FF, a solid blue.
        QColor want(QRgb(0xFF000000u | c.fontColor));
        QPalette pal = w->palette();
        if (pal.color(QPalette::WindowText) != want) {
            pal.setColor(QPalette::WindowText, want);
            pal.setColor(QPalette::ButtonText, want);
            w->setPalette(pal);
        }
    }
    if (mayShow && c.kind != form::Kind::Timer && c.kind != form::Kind::Notebook) {
        bool hiddenByDesign = !c.visible;
        // isVisibleTo() gives the widget's own setting even while the window or its panel is
        // hidden, where isVisible() would be false. Equal to hiddenByDesign means it differs from
        // the state: shown but not wanted, or wanted but not shown.
        if (w->isVisibleTo(w->parentWidget()) == hiddenByDesign) w->setVisible(c.visible);
    }
}

void Tfrm_Main::sync(const EventOutcome& outcome)
{
    ++syncDepth_;
    const FormState& f = core_.controls;
    // Built before the loop below, so that a panel just made visible, or the page just chosen, has
    // its widgets when the rows are written.
    for (LaterPart& p : later_)
        if (!p.built && (p.page < 0 ? f.all()[p.first].visible : p.page == PageIndexOf(core_.Page()))) buildPart(p);
    for (size_t i = 0; i < f.all().size(); ++i) syncControl(i, true);
    if (notebook_ && notebook_->currentIndex() != PageIndexOf(core_.Page())) {
        QSignalBlocker b(notebook_);
        // With the signals blocked, pageChanging does not run SetPage again for a page the state
        // already has.
        notebook_->QTabWidget::setCurrentIndex(PageIndexOf(core_.Page()));
    }
    for (const auto& m : f.menuItems()) {
        QAction* a = menuAction(m.id);
        if (!a) continue;
        if (a->isCheckable() && a->isChecked() != m.checked) a->setChecked(m.checked);
        if (a->isEnabled() != m.enabled) a->setEnabled(m.enabled);
    }
    help::SetHelpContext(this, f.helpContext);
    // Started only when idle: restarting a running timer at each sync would keep pushing its
    // timeout back.
    if (f.timerReserveEnabled && !tmr_Reserve_->isActive()) tmr_Reserve_->start();
    if (!f.timerReserveEnabled && tmr_Reserve_->isActive()) tmr_Reserve_->stop();
    // Done after the controls are shown and enabled, since a hidden or disabled one is passed
    // over. syncDepth_ is still raised, so this move runs no exit or enter event through the
    // filter.
    if (outcome.focus != ctl::none) {
        if (QWidget* w = builtControl(outcome.focus)) {
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                // An edit given the focus by the program has its text selected, so typing
                // replaces it (the base amount field is full at five characters).
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
            }
        }
        // Reported even when the widget could not take the focus, so the request is not left
        // standing.
        core_.FocusRequestCarriedOut();
    }
    // After the focus has settled, since the published text depends on the focused control.
    publishState();
    --syncDepth_;
}

void Tfrm_Main::publishState()
{
    // Shown after an event: the state is consistent, and a signal the event loop cannot
    // answer saves it as a close would now, typed points included.
    if (!SessionEnd::Watching()) return;
    auto it = names_.find(QApplication::focusWidget());
    const ControlId focused = it == names_.end() ? ControlId{} : it->second;
    SessionEnd::Publish(core_.UserDataFile, core_.userDataPlace, core_.UserDataTextAtClose(pendingExit_, focused));
}

void Tfrm_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_) return;
    // Set before FormShow runs, so that another show event, then or later, does not run it again.
    shown_ = true;
    run([this] { return core_.FormShow(); });
    ui::PlaceOnScreen(this); // the frame's top at 2, again once a window manager has framed it
}

} // namespace quendril
