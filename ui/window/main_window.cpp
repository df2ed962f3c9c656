#include "ui/window/main_window.h"
#include "ui/window/printing.h"
#include "report/page_file.h"

#include "help/contexthelp.h"
#include "help/frm_about.h"
#include "help/helpviewer.h"
#include "ui/app_icon.h"
#include "ui/form_builder.h"
#include "ui/led_glyphs.h"
#include "ui/notebook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

namespace quendril {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }


// Alt held with a letter or digit: what a caption's access letter answers to.
bool AccessLetterKey(const QKeyEvent* key)
{
    const int k = key->key();
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
           ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9));
}

// The parts of the window built when first wanted, each a run of rows of the design table:
// a control hidden on the window itself with its contents (the pop-up panels hold about half
// the window's controls, and most runs open few of them), and the contents of each notebook
// page but the first.
struct LaterParts {
    std::vector<bool> rows; // by design row: in a part
    struct Part {
        size_t first, last; // rows [first, last)
        int page;           // the notebook page it fills; -1: shown with its first row
    };
    std::vector<Part> parts;
};

const LaterParts& PartsBuiltLater()
{
    static const LaterParts later = [] {
        const auto& design = form::MainFormControls();
        std::unordered_map<std::string, size_t> row;
        for (size_t i = 0; i < design.size(); ++i) row.emplace(design[i].name, i);
        // The window-level control or notebook page a row lies in: its top row's name, or
        // "page" and its number for the contents of a page.
        auto place = [&](size_t i) {
            const form::ControlSpec* c = &design[i];
            for (auto p = row.find(c->parent); p != row.end() && p->first != "tab_TypeofPay"; p = row.find(c->parent))
                c = &design[p->second];
            return c->parent == "tab_TypeofPay" ? "page" + std::to_string(c->page) : c->name;
        };
        LaterParts out;
        out.rows.assign(design.size(), false);
        for (size_t i = 0; i < design.size(); ++i) {
            const form::ControlSpec& c = design[i];
            const bool hidden = c.parent.empty() && !c.visible && c.kind != form::Kind::Timer &&
                                c.kind != form::Kind::PrintSetupDialog;
            const bool page = c.parent == "tab_TypeofPay" && c.page > 0;
            if (out.rows[i] || !(hidden || page)) continue;
            const std::string part = place(i);
            size_t last = i + 1;
            while (last < design.size() && place(last) == part) ++last;
            bool whole = true; // no row of the part lies elsewhere in the table
            for (size_t j = last; j < design.size(); ++j) whole = whole && place(j) != part;
            // A memo's or notebook's inner widgets hand their focus to it: built later, they
            // could not be given their places in the focus chain (see ui::BuildRows).
            for (size_t j = i; j < last; ++j)
                whole = whole && design[j].kind != form::Kind::Memo && design[j].kind != form::Kind::Notebook;
            if (!whole) continue;
            out.parts.push_back({i, last, page ? c.page : -1});
            for (size_t j = i; j < last; ++j) out.rows[j] = true;
        }
        return out;
    }();
    return later;
}

} // namespace

Tfrm_Main::Tfrm_Main(UserDataSession session, MessageSink* messages, QWidget* parent)
    : QMainWindow(parent),
      qtMessages_(this),
      counted_(messages ? *messages : qtMessages_),
      session_(std::move(session)),
      core_(counted_)
{
    setObjectName("frm_Main");
    setWindowIcon(ui::AppIcon());
    const LaterParts& later = PartsBuiltLater();
    built_ = ui::BuildMainWindow(this, later.rows, /*listsWhenFirstOpened=*/true);
    rowWidgets_.assign(core_.f.controls().size(), nullptr);
    shownItems_.resize(rowWidgets_.size());
    for (size_t i = 0; i < rowWidgets_.size(); ++i)
        if (!later.rows[i]) bindControl(i);
    for (const auto& part : later.parts) {
        for (size_t i = part.first; i < part.last; ++i) laterPartOf_.emplace(core_.f.controls()[i].name, later_.size());
        later_.push_back({part.first, part.last, part.page});
    }
    bindMenu();
    qtMessages_.onBox = [this](bool showing) { boxDepth_ += showing ? 1 : -1; };
    printing_ = std::make_unique<WindowPrinting>(*this);
    help_ = std::make_unique<help::HelpSystem>(this);
    help_->setMessageSink([this](const QString& text) { counted_.information(text.toStdString()); });
    // F1 from the focused control (or a highlighted menu item) walks outward to the first
    // nonzero help context; Shift+F1 opens nothing.
    helpKeys_ = std::make_unique<help::ContextHelpKeys>(this, [this](int context) { requestHelp(context); });

    tmr_Reserve.setSingleShot(true);
    tmr_Reserve.setInterval(form::FindControl("tmr_Reserve")->interval); // 10 ms
    connect(&tmr_Reserve, &QTimer::timeout, this, [this] { run([this] { core_.TimerReserve(); }); });

    // FormCreate: the user data read at start-up (messages about the file come first).
    for (const auto& m : session_.messages) {
        if (m.kind == UserDataMessage::Information) {
            counted_.beep(BeepKind::Question);
            counted_.information(m.text);
        } else {
            counted_.error(m.text);
        }
    }
    core_.WriteAtClose = session_.writeAtClose;
    core_.FormCreate(session_.data);
    sync();
}

Tfrm_Main::~Tfrm_Main() = default;

help::Tfrm_About& Tfrm_Main::aboutBox()
{
    if (!frm_About_) frm_About_ = new help::Tfrm_About(this);
    return *frm_About_;
}

QWidget* Tfrm_Main::control(const std::string& name)
{
    if (QWidget* w = builtControl(name)) return w;
    auto later = laterPartOf_.find(name);
    if (later == laterPartOf_.end() || later_[later->second].built) return nullptr;
    buildPart(later_[later->second]);
    return builtControl(name);
}

QWidget* Tfrm_Main::builtControl(const std::string& name) const
{
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

void Tfrm_Main::buildPart(LaterPart& part)
{
    part.built = true;
    ui::BuildRows(built_, form::MainFormControls(), part.first, part.last);
    for (size_t i = part.first; i < part.last; ++i) bindControl(i);
    // Placed and filled as the state has them while still hidden (a window-level control
    // keeps its design visibility until sync() shows it; a page is not the current one yet).
    ++syncDepth_;
    for (size_t i = part.first; i < part.last; ++i) syncControl(i, part.page >= 0 || i != part.first);
    --syncDepth_;
}

QString Tfrm_Main::shownText(const std::string& name)
{
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

QAction* Tfrm_Main::menuAction(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void Tfrm_Main::bindControl(size_t row)
{
    const ControlState& c = core_.f.controls()[row];
    QWidget* w = qobject_cast<QWidget*>(built_.controls.value(Q(c.name)));
    if (!w) return;
    widgets_[c.name] = w;
    rowWidgets_[row] = w;
    if (c.kind == form::Kind::ComboBox) shownItems_[row] = form::MainFormControls()[row].items; // as built
    names_[w] = c.name;
    w->installEventFilter(this);
    const std::string name = c.name;
    switch (c.kind) {
    case form::Kind::ComboBox:
        if (auto* box = qobject_cast<QComboBox*>(w))
            connect(box, qOverload<int>(&QComboBox::activated), this, [this, name](int index) {
                if (syncDepth_) return;
                run([this, name, index] { core_.SelectItem(name, index); });
            });
        break;
    case form::Kind::CheckBox:
    case form::Kind::RadioButton:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The state decides which radio button of a group is checked.
            if (auto* r = qobject_cast<QRadioButton*>(w)) r->setAutoExclusive(false);
            connect(b, &QAbstractButton::clicked, this, [this, name](bool checked) {
                if (syncDepth_) return;
                if (flushExit()) {
                    sync();
                    return;
                }
                run([this, name, checked] { core_.SetChecked(name, checked || core_.f[name].kind == form::Kind::RadioButton); });
            });
        }
        break;
    case form::Kind::RadioGroup:
        if (auto* g = qobject_cast<ui::RadioGroup*>(w)) {
            for (int i = 0; i < g->count(); ++i) names_[g->item(i)] = name;
            connect(g, &ui::RadioGroup::itemClicked, this, [this, name](int i) {
                if (syncDepth_) return;
                run([this, name, i] { core_.SelectItem(name, i); });
            });
        }
        break;
    case form::Kind::GlyphButton:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            bool help = form::MainFormControls()[row].buttonKind == form::ButtonKind::Help;
            connect(b, &QAbstractButton::clicked, this, [this, name, help] {
                if (syncDepth_) return;
                if (flushExit()) {
                    sync();
                    return;
                }
                if (help) {
                    requestHelp(help::HelpContextFor(control(name)));
                } else if (name == "btn_Exit") {
                    mnu_ExitClick();
                } else if (name == "btn_OKPrint") {
                    printing_->Print();
                    sync();
                } else {
                    run([this, name] { core_.Click(name); });
                }
            });
        }
        break;
    case form::Kind::Edit:
    case form::Kind::MaskedEdit:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (syncDepth_) return;
                run([this, name, text] { core_.SetText(name, text.toStdString()); });
            });
        break;
    case form::Kind::Notebook:
        notebook_ = qobject_cast<ui::Notebook*>(w);
        if (notebook_)
            connect(notebook_, &ui::Notebook::pageChanging, this, [this](int index) {
                if (syncDepth_) return;
                flushExit();
                run([this, index] { core_.SetPageIndex(index); });
            });
        break;
    default:
        break;
    }
}

void Tfrm_Main::bindMenu()
{
    // One walk over the window's objects (a search per item walks it once per item).
    QHash<QString, QAction*> byName;
    for (QAction* a : findChildren<QAction*>())
        if (!byName.contains(a->objectName())) byName.insert(a->objectName(), a);
    for (const auto& m : form::MainMenuItems()) {
        QAction* a = byName.value(Q(m.name));
        if (!a) continue;
        actions_[m.name] = a;
        const std::string name = m.name;
        connect(a, &QAction::triggered, this, [this, name] {
            if (name == "mnu_Exit") {
                mnu_ExitClick();
            } else if (name == "mnu_PrintSetup") {
                printing_->PrintSetup();
            } else if (name == "mnu_Contents") {
                help_->showContext(1);
            } else if (name == "mnu_SearchforHelp") {
                help_->showKeywordSearch();
            } else if (name == "mnu_HowtouseHelp") {
                help_->showHelpOnHelp();
            } else if (name == "mnu_About") {
                aboutBox().exec();
            } else {
                run([this, name] { core_.MenuClick(name); });
            }
        });
    }
}

void Tfrm_Main::run(const std::function<void()>& event)
{
    event();
    sync();
}

bool Tfrm_Main::flushExit()
{
    if (pendingExit_.empty()) return false;
    std::string name = std::move(pendingExit_);
    pendingExit_.clear();
    const int before = counted_.boxes;
    core_.Exit(name);
    return core_.f.focus == name || counted_.boxes > before;
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event)
{
    auto it = names_.find(watched);
    if (it != names_.end() && boxDepth_ == 0 && syncDepth_ == 0) {
        const std::string& name = it->second;
        switch (event->type()) {
        case QEvent::FocusOut: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            // The 1996 toolkit ran the exit event before whatever took the focus acted; a
            // click that follows runs it first (flushExit), otherwise it runs from the queue.
            flushExit();
            pendingExit_ = name;
            QTimer::singleShot(0, this, [this] {
                if (!pendingExit_.empty()) {
                    flushExit();
                    sync();
                }
            });
            break;
        }
        case QEvent::FocusIn: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            if (flushExit()) {
                // The refused field has the focus back: the control the user moved to must
                // not act on a focus it no longer has (an edit would show its caret or
                // selection beside the real one), nor on the press that moved the focus (a
                // list would drop down, a button go down).
                if (reason == Qt::MouseFocusReason) {
                    dropPress_ = true;
                    QTimer::singleShot(0, this, [this] { dropPress_ = false; });
                }
                sync();
                return true;
            }
            run([this, name] { core_.Enter(name); });
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (dropPress_) {
                dropPress_ = false;
                return true;
            }
            break;
        case QEvent::KeyRelease: {
            // Only the release of a key pressed on this control: the Return that closed a
            // message box comes up on the field the box gave the focus back to, and must not
            // count as the user's Enter there (it would refuse again, and again).
            auto* k = static_cast<QKeyEvent*>(event);
            // A box shown since the press took that key's release for itself.
            bool ours = keyPressedOn_ == watched && keyPressed_ == k->key() && counted_.boxes == boxesAtKeyPress_;
            if (!k->isAutoRepeat()) keyPressedOn_ = nullptr;
            if (!ours) break;
            int key = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13 : k->key();
            run([this, name, key] { core_.KeyUp(name, key); });
            break;
        }
        case QEvent::ShortcutOverride:
            // Alt + a button's access letter goes to the button before the menu bar (the
            // open panel's "&OK" and "&Help" share their letters with "&Options" and "&Help").
            if (MnemonicButton(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            keyPressedOn_ = watched;
            keyPressed_ = k->key();
            boxesAtKeyPress_ = counted_.boxes;
            if (QPushButton* b = MnemonicButton(k)) {
                b->click();
                return true;
            }
            // An access letter that no button or menu has types nothing and picks no item.
            if (AccessLetterKey(k)) return true;
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Enter presses the button that has the focus; from any other control, the
                // visible OK button. A key a button leaves reaches its panel too, so the
                // focus decides, not the control the key is passing.
                if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                    focused && names_.count(focused)) {
                    if (focused->isEnabled()) focused->click();
                } else {
                    pressDefaultButton("OK");
                }
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                pressDefaultButton("Cancel");
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QPushButton* Tfrm_Main::MnemonicButton(const QKeyEvent* key) const
{
    if (!AccessLetterKey(key)) return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QWidget* w : rowWidgets_) {
        auto* b = qobject_cast<QPushButton*>(w);
        if (b && b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == wanted) return b;
    }
    return nullptr;
}

void Tfrm_Main::pressDefaultButton(const char* kind)
{
    if (QPushButton* b = ui::VisibleButtonOfKind(built_.client, QString::fromLatin1(kind))) b->click();
}

void Tfrm_Main::requestHelp(int context)
{
    if (context != 0) help_->showContext(context);
}

void Tfrm_Main::syncControl(size_t row, bool mayShow)
{
    const ControlState& c = core_.f.controls()[row];
    QWidget* w = rowWidgets_[row];
    if (!w) return;
    QSignalBlocker block(w);
    if (c.kind == form::Kind::Panel && c.parent.empty() && (w->x() != c.left || w->y() != c.top))
        w->move(c.left, c.top);
    if (w->isEnabled() != c.enabled && w->isEnabledTo(w->parentWidget()) != c.enabled) w->setEnabled(c.enabled);
    QString hint = Q(c.hint);
    if (w->toolTip() != hint && !(c.hint.empty() && w->toolTip().isEmpty())) {
        if (form::MainFormControls()[row].showHint) w->setToolTip(hint);
    }
    QString text = Q(c.text);
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        // Only the program writes a list's items: compared with what it wrote last, not
        // item by item with the widget (the longest lists have 180 items).
        std::vector<std::string>& shown = shownItems_[row];
        if (shown != c.items) {
            QStringList items;
            items.reserve(static_cast<qsizetype>(c.items.size()));
            for (const auto& item : c.items) items << Q(item);
            box->clear();
            box->addItems(items);
            shown = c.items;
        }
        if (box->currentIndex() != c.itemIndex) box->setCurrentIndex(c.itemIndex);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->inputMask().isEmpty()) {
            if (e->text() != text) e->setText(text);
        } else {
            // A masked field has one place per mask position and drops what does not
            // fit: the spaces that right-align a value ("      5") become blanks in
            // front of its digits ("   5"), whose text() is the digits alone.
            // While the user types, the state holds the field's own text.
            QString digits = text;
            digits.remove(u' ');
            const QString shown = digits.rightJustified(e->displayText().size(), u' ');
            if (e->text() != text && e->displayText() != shown) e->setText(shown);
        }
    } else if (auto* g = qobject_cast<ui::RadioGroup*>(w)) {
        if (g->itemIndex() != c.itemIndex) g->setItemIndex(c.itemIndex);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text() != text) b->setText(text);
        if (b->isCheckable() && b->isChecked() != c.checked) b->setChecked(c.checked);
        if (c.glyph == form::Glyph::LedOn || c.glyph == form::Glyph::LedOff) {
            QVariant shown = b->property("quendrilGlyph");
            if (!shown.isValid() || shown.toInt() != static_cast<int>(c.glyph)) {
                ui::SetButtonGlyph(b, ui::LedPicture(c.glyph == form::Glyph::LedOn));
                b->setProperty("quendrilGlyph", static_cast<int>(c.glyph));
            }
        }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title() != text) g->setTitle(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.kind != form::Kind::Picture && l->text() != text) ui::SetCaption(l, text);
    }
    if (c.fontColor != 0xFFFFFFFF) {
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
        if (w->isVisibleTo(w->parentWidget()) == hiddenByDesign) w->setVisible(c.visible);
    }
}

void Tfrm_Main::sync()
{
    ++syncDepth_;
    const FormState& f = core_.f;
    for (LaterPart& p : later_)
        if (!p.built && (p.page < 0 ? f.controls()[p.first].visible : p.page == core_.Page())) buildPart(p);
    for (size_t i = 0; i < f.controls().size(); ++i) syncControl(i, true);
    if (notebook_ && notebook_->currentIndex() != core_.Page()) {
        QSignalBlocker b(notebook_);
        notebook_->QTabWidget::setCurrentIndex(core_.Page());
    }
    for (const auto& m : f.menuItems()) {
        QAction* a = menuAction(m.name);
        if (!a) continue;
        if (a->isCheckable() && a->isChecked() != m.checked) a->setChecked(m.checked);
        if (a->isEnabled() != m.enabled) a->setEnabled(m.enabled);
    }
    help::SetHelpContext(this, f.helpContext);
    if (f.timerReserveEnabled && !tmr_Reserve.isActive()) tmr_Reserve.start();
    if (!f.timerReserveEnabled && tmr_Reserve.isActive()) tmr_Reserve.stop();
    std::string focus = std::move(core_.f.focus);
    core_.f.focus.clear();
    if (!focus.empty()) {
        if (QWidget* w = builtControl(focus)) {
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                // An edit given the focus by the program has its text selected, so typing
                // replaces it (the base amount field is full at five characters).
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
            }
        }
    }
    --syncDepth_;
}

void Tfrm_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    run([this] { core_.FormShow(); });
    ui::PlaceOnScreen(this); // the frame's top at 2, again once a window manager has framed it
}

} // namespace quendril
