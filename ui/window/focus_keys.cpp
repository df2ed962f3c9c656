#include "ui/window/focus_keys.h"

#include "ui/form_builder.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace quendril {

namespace {

// Alt held with a letter or digit: what a caption's access letter answers to.
bool AccessLetterKey(const QKeyEvent* key)
{
    const int k = key->key();
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
           ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9));
}

} // namespace

FocusKeys::FocusKeys(Tfrm_Main& window) : window_(window) {}

bool FocusKeys::eventFilter(QObject* watched, QEvent* event)
{
    auto it = window_.names_.find(watched);
    if (it != window_.names_.end() && window_.boxDepth_ == 0 && window_.syncDepth_ == 0) {
        const ControlId name = it->second;
        switch (event->type()) {
        case QEvent::FocusOut: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            // The 1996 toolkit ran the exit event before whatever took the focus acted; a
            // click that follows runs it first (flushExit), otherwise it runs from the queue.
            window_.flushExit();
            window_.pendingExit_ = name;
            window_.pendingExitMove_ = reason == Qt::BacktabFocusReason ? FocusMove::Backtab
                                       : reason == Qt::MouseFocusReason ? FocusMove::Click
                                                                        : FocusMove::Tab;
            QTimer::singleShot(0, this, [this] {
                if (window_.pendingExit_ != ctl::none) window_.sync(window_.flushExit());
            });
            break;
        }
        case QEvent::FocusIn: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            if (EventOutcome left = window_.flushExit(); left.refused) {
                // The refused field has the focus back: the control the user moved to must
                // not act on a focus it no longer has (an edit would show its caret or
                // selection beside the real one), nor on the press that moved the focus (a
                // list would drop down, a button go down).
                if (reason == Qt::MouseFocusReason) {
                    dropPress_ = true;
                    QTimer::singleShot(0, this, [this] { dropPress_ = false; });
                }
                window_.sync(left);
                return true;
            }
            window_.run([this, name] { return window_.core_.Enter(name); });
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
            bool ours = keyPressedOn_ == watched && keyPressed_ == k->key() &&
                        window_.counted_.boxes == boxesAtKeyPress_;
            if (!k->isAutoRepeat()) keyPressedOn_ = nullptr;
            if (!ours) break;
            int key = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? ReturnKey : k->key();
            window_.run([this, name, key] { return window_.core_.KeyUp(name, key); });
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
            boxesAtKeyPress_ = window_.counted_.boxes;
            if (QPushButton* b = MnemonicButton(k)) {
                b->click();
                return true;
            }
            // An access letter that no button or menu has types nothing and picks no item.
            if (AccessLetterKey(k)) return true;
            if (moveAmongRadioButtons(name, k)) return true;
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Enter presses the button that has the focus; from any other control, the
                // visible OK button. A key a button leaves reaches its panel too, so the
                // focus decides, not the control the key is passing.
                if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                    focused && window_.names_.count(focused)) {
                    if (focused->isEnabled()) focused->click();
                } else {
                    pressDefaultButton(form::ButtonKind::OK);
                }
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                pressDefaultButton(form::ButtonKind::Cancel);
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

QPushButton* FocusKeys::MnemonicButton(const QKeyEvent* key) const
{
    if (!AccessLetterKey(key)) return nullptr;
    const int k = key->key();
    const char letter = k >= Qt::Key_A && k <= Qt::Key_Z ? static_cast<char>('a' + (k - Qt::Key_A))
                                                         : static_cast<char>('0' + (k - Qt::Key_0));
    const ControlId button = AccessLetterButton(window_.core_.controls, letter);
    return button == ctl::none ? nullptr : qobject_cast<QPushButton*>(window_.widgets_[button]);
}

bool FocusKeys::moveAmongRadioButtons(ControlId from, const QKeyEvent* key)
{
    const int k = key->key();
    if (window_.core_.controls[from].kind != form::Kind::RadioButton ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right))
        return false;
    const ControlId next =
        NextRadioButton(window_.core_.controls, from, k == Qt::Key_Down || k == Qt::Key_Right ? 1 : -1);
    auto* button = qobject_cast<QAbstractButton*>(window_.widgets_[next]);
    if (next == from || !button) return true;
    // Leaving the button runs its exit event as Tab does; a refusal there keeps the focus.
    button->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() == button) button->click();
    return true;
}

void FocusKeys::pressDefaultButton(form::ButtonKind kind)
{
    if (QPushButton* b = ui::VisibleButtonOfKind(window_.built_.client, kind)) b->click();
}

} // namespace quendril
