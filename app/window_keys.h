// How a person works the window from the keyboard, beside MainForm and without widgets: the
// focus, the Tab order and Shift+Tab, Enter and Esc, the access letters, F1, the arrow keys
// among radio buttons and in the radio group, the pairing of a key's release with its press,
// and the layers over the window (an entry panel, a message box, the print view, the
// About box, the menu) that take the keys while they are up. A front end turns its toolkit's
// key presses into KeyDown and the coming and going of its boxes and views into ShowLayer,
// and shows the answer: where the focus is, which layer is on top, and the outcome of the
// window's events the key ran (MainForm's EventOutcome).
#pragma once

#include "app/event_outcome.h"
#include "names/form_names.h"

#include <string_view>
#include <vector>

namespace quendril {

class FormState;
class MainForm;

// What takes the keys, from the bottom: the main window, an entry panel open over it (the rest
// of the window is locked), then what a front end shows over both.
enum class Layer { Window, EntryPanel, MessageBox, PrintView, AboutBox, Menu };

// The keys the rules here know; every other key is Other. F1 asks for the help of the focused
// control (MainForm::ContextHelp), as a Help command in the answer's outcome.
enum class Key { Other, Tab, Return, Escape, Space, Up, Down, Left, Right, F1 };

enum KeyModifier : unsigned {
    NoModifier = 0,
    ShiftModifier = 1u << 0,
    ControlModifier = 1u << 1,
    AltModifier = 1u << 2
};

struct KeyPress {
    Key key = Key::Other;
    unsigned modifiers = NoModifier;
    bool autoRepeat = false; // the key held down repeats
    char letter = 0;         // an Other key that types a letter or digit: that one, in lower case
};

// Who takes a key.
enum class KeyTaker {
    Model,   // the rules here took it: show the answer, and let the toolkit do nothing more
    Control, // the focused control of the window takes it as its toolkit does (typing, a list)
    Layer,   // the layer on top takes it with its own buttons (a box's, the print view's)
    Nobody,  // nothing: a layer is up and nothing behind it takes a key
};

// How the focus moved off a control.
enum class FocusMove { Tab, Backtab, Arrow, Click };

// Whether the focus goes where the exit event of the control it left asks (the current points
// pass it on to the SBP button): not on Shift+Tab, which goes back to the control before, or
// the two would hand the focus to each other for ever.
constexpr bool FollowsExitFocusRequest(FocusMove how) { return how != FocusMove::Backtab; }

// Whether the control can be used now: it and every container around it enabled and shown,
// and on the notebook page shown when it lies on one.
bool Usable(const FormState& controls, ControlId control);
// Whether a control of this row takes the keyboard focus at all (edits, lists, buttons, check
// boxes, radio buttons, the radio group, the notebook's tabs).
bool TakesFocus(const FormState& controls, ControlId control);
// The controls Tab stops on now, in the window's order (the design table's).
std::vector<ControlId> TabStops(const FormState& controls);
// The Tab stop after `from` (before it, backwards), round the window; ctl::none for none.
ControlId NextTabStop(const FormState& controls, ControlId from, bool backwards);
// The radio button an arrow key moves to from `from`: the next (step 1) or the one before
// (step -1) of its container in the window's order, round the container, Tab stop or not (the
// "$200,000" choice is none); `from` itself when it has no usable neighbour.
ControlId NextRadioButton(const FormState& controls, ControlId from, int step);

// The access letter of a caption: the letter after its '&' ("&&" is an ampersand), in lower
// case; 0 for none.
char AccessLetter(std::string_view caption);
// The button shown and enabled, first in the window's order, whose caption has this access
// letter; ctl::none for none.
ControlId AccessLetterButton(const FormState& controls, char letter);

// What the front end shows after a key or a layer closing.
struct KeyAnswer {
    KeyTaker taker = KeyTaker::Control;
    ControlId focus;             // the window's control with the focus; ctl::none for none
    Layer layer = Layer::Window; // the layer on top
    bool closedLayer = false;    // the key closed the layer that was on top (Esc in the print view)
    MenuId openMenu;             // the menu of the menu bar the key opens (Alt and its letter)
    EventOutcome outcome;        // what the window's events the key ran came to
};

class WindowKeys {
public:
    explicit WindowKeys(MainForm& form) : form_(form) {}

    KeyAnswer KeyDown(KeyPress key);
    // A key's release counts only on the control it went down on, with no box shown since (the
    // Enter that closed a message box comes up on the field the box gave the focus back to,
    // and must not count as the user's Enter there). An edit's release runs its key-up event
    // (KeyTaker::Model); a release on another control is the front end's (Control: Space
    // pressing a button); one that does not count is Nobody's.
    KeyAnswer KeyUp(KeyPress key);
    // A front end's layer came up (shown) or went (not shown); showing one that is up, or
    // closing one that is not, changes nothing.
    KeyAnswer ShowLayer(Layer layer, bool shown);
    // A click on a control: the focus moves to it (leaving the control that had it runs its exit
    // event, and a refusal there drops the click), then a button, check box or radio button
    // is pressed. A control that cannot be used, or one behind a layer, takes no click.
    KeyAnswer Press(ControlId control);
    // The front end gave the focus itself (a click, the focus an event asked for): no event
    // runs, and a focus the state asked for is given.
    void FocusShown(ControlId control);

    ControlId focus() const { return focus_; }
    Layer layer() const;

private:
    // The user moves the focus to `to`: the exit event of the control left runs first, and a
    // refusal there keeps the focus; then the enter event of the control that has it.
    EventOutcome MoveFocus(ControlId to, FocusMove how);
    // Gives the focus an outcome asks for (to a control that can take it) and tells the state.
    void TakeFocusRequest(EventOutcome& outcome);
    // The answer to show; first a focus on a control that can no longer be used passes on.
    KeyAnswer Answer(KeyTaker taker, const EventOutcome& outcome = {});
    KeyAnswer WindowKey(KeyPress key);

    MainForm& form_;
    ControlId focus_;
    std::vector<Layer> shown_; // the front end's layers, the top one last
    int boxes_ = 0;            // the message boxes and About boxes shown so far
    // The key that went down last, the control it went down on, and the boxes shown by then.
    Key keyDown_ = Key::Other;
    ControlId keyDownOn_;
    int boxesAtKeyDown_ = 0;
};

} // namespace quendril
