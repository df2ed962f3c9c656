// The focus and key rules of the 1996 toolkit on the window's controls, as an event filter
// installed on each bound control of one Tfrm_Main:
// - the focus leaving a control runs its exit event before whatever took the focus acts; a
//   refused value keeps the focus and drops the press that would have moved it;
// - the focus entering a control runs its enter event;
// - a key's release counts only on the control it went down on (not the Return that closed
//   a message box);
// - Alt with a button's access letter presses that button before the menu bar sees it; an
//   access letter no button or menu has does nothing;
// - Enter presses the focused button, else the visible OK button; Esc the visible Cancel one;
// - the arrow keys go round the radio buttons of a box and check the one they reach, Tab stop
//   or not (NextRadioButton, the rule the page follows too; Shift+Tab's FollowsExitFocusRequest
//   is shared alike).
// Nothing runs while a message box is up or while the window shows its state.
#pragma once

#include "app/form_design.h"

#include <QObject>

class QKeyEvent;
class QPushButton;

namespace quendril {

class Tfrm_Main;

class FocusKeys : public QObject {
public:
    explicit FocusKeys(Tfrm_Main& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressDefaultButton(form::ButtonKind kind);
    // An arrow key on a radio button moves to the next one of its box and checks it; true when
    // the key was one.
    bool moveAmongRadioButtons(ControlId from, const QKeyEvent* key);
    // The shown, enabled button whose access letter is the key held with Alt (AccessLetterButton,
    // the rule the page follows too); nullptr if none.
    QPushButton* MnemonicButton(const QKeyEvent* key) const;

    Tfrm_Main& window_;
    const QObject* keyPressedOn_ = nullptr; // the control the last key went down on
    int keyPressed_ = 0;
    int boxesAtKeyPress_ = 0;
    bool dropPress_ = false; // a refused field took the focus back from this mouse press
};

} // namespace quendril
