// Context help on Qt widgets: where a control keeps its help context, the walk from a control
// out to its window, the F1 key and the Help-kind buttons.
//
// Wiring for the main window (Tfrm_Main):
// - Give each control or menu action with a context of its own its number once
//   (SetHelpContext(page, 4), SetHelpContext(mnu_SBP, 14), ...); every other object has 0.
// - Keep the window's own context up to date: SetHelpContext(this, ...) where the type of pay
//   changes and where a panel opens or closes (PageHelpContext for RestorePageHelpContext).
// - Help buttons (btn_Help, btn_HelpBAS, btn_HelpAdjustTax, btn_HelpPayRaise, btn_HelpSBP) run
//   no handler of their own: ConnectHelpButton(button, show).
// - One ContextHelpKeys object for the window: F1 with no Shift, Ctrl or Alt on a control of
//   the window opens HelpContextFor(that control); Shift+F1 (and Ctrl/Alt+F1) opens nothing;
//   F1 while one of the window's menus is open opens the highlighted item's context, if it
//   has one, and nothing otherwise.
// where show is [&help](int c) { help.showContext(c); } on the window's HelpSystem.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace quendril::help {

// The dynamic property that carries a help context on any QObject (widget or action).
inline constexpr char kHelpContextProperty[] = "helpContext";

// Sets an object's own help context (0 = none of its own).
void SetHelpContext(QObject* object, int context);
// An object's own help context; 0 when it has none (or for nullptr).
int OwnHelpContext(const QObject* object);

// The own contexts from a control outward: the control, each parent widget, up to and including
// its window. Empty for nullptr.
std::vector<int> HelpContextChain(const QWidget* control);
// The context a Help button or F1 on this control opens: the first nonzero link of its chain;
// 0 when none (then nothing opens).
int HelpContextFor(const QWidget* control);

// True for the context-help key: F1 with none of Shift, Ctrl and Alt held.
bool IsContextHelpKey(int key, Qt::KeyboardModifiers modifiers);

using ShowContext = std::function<void(int context)>;

// A click on the button opens HelpContextFor(button), when it is nonzero.
void ConnectHelpButton(QAbstractButton* button, ShowContext show);

// The F1 key of one window, as an application-wide event filter (it sees the key before the
// focused control does). Removes itself when destroyed.
class ContextHelpKeys : public QObject {
public:
    ContextHelpKeys(QWidget* window, ShowContext show, QObject* parent = nullptr);
    ~ContextHelpKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The context F1 opens for a key press sent to `target`; -1 when the key press is not
    // this window's to handle (another window's control).
    int contextForKeyTarget(QObject* target) const;

    QPointer<QWidget> window_;
    ShowContext show_;
};

} // namespace quendril::help
