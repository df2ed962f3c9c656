/*
 * Turns key presses, key releases and clicks into focus moves and MainForm events, and reports the
 * result as a KeyAnswer. KeyDown first asks which layer is on top: the window and an entry panel
 * share WindowKey's rules, while a box, the print view or the menu keeps keys away from them. A
 * focus move runs the exit event before the enter event, and a refusal stops it halfway. The free
 * functions work out usable controls, Tab order and access letters from the current FormState at
 * each call, so controls that events hide or disable drop out at once. KeyUp depends on what
 * KeyDown recorded about the press.
 */
#include "app/window_keys.h"

#include "app/form_design.h"
#include "app/main_form.h"

#include <algorithm>

namespace quendril {

namespace {

// Relies on the design table standing in identifier order, so that a control's index is its row.
// The row holds design-time values, not the current state.
const form::ControlSpec& Design(ControlId control) { return form::MainFormControls()[control.index()]; }

// The pop-up entry panels: the panels of the window itself that the design hides.
const std::vector<ControlId>& EntryPanels()
{
    // Built once, on the first call. It reads the design's visible flag, not the current one, so a
    // panel stays in the list while it is open; layer() checks which is shown now.
    static const std::vector<ControlId> panels = [] {
        std::vector<ControlId> p;
        for (const form::ControlSpec& c : form::MainFormControls())
            if (c.kind == form::Kind::Panel && c.parent == ctl::none && !c.visible) p.push_back(c.id);
        return p;
    }();
    return panels;
}

// One event's outcome after another's: a refusal stays, the later request and command count.
void Merge(EventOutcome& into, const EventOutcome& later)
{
    into.refused = into.refused || later.refused;
    if (later.focus != ctl::none) into.focus = later.focus;
    if (later.command.kind != FrontEndCommand::Kind::None) into.command = later.command;
}

bool Plain(KeyPress key) { return key.modifiers == NoModifier; }

} // namespace

bool Usable(const FormState& controls, ControlId control)
{
    if (control == ctl::none || !controls.usable(control)) return false;
    const int page = controls[ctl::tab_TypeofPay].itemIndex;
    // Climbs the parents because only the ancestor lying directly on the notebook has its page
    // compared: an edit in a group box of page 2 is refused while page 0 is shown. A control with
    // no such ancestor passes.
    for (ControlId c = control; c != ctl::none; c = controls[c].parent)
        if (controls[c].parent == ctl::tab_TypeofPay && controls[c].page != page) return false;
    return true;
}

bool TakesFocus(const FormState& controls, ControlId control)
{
    // Judges the kind alone, so a disabled edit still gives true; callers test Usable as well.
    switch (controls[control].kind) {
    case form::Kind::Edit:
    case form::Kind::ReadOnlyEdit:
    case form::Kind::MaskedEdit:
    case form::Kind::ComboBox:
    case form::Kind::CheckBox:
    case form::Kind::RadioButton:
    case form::Kind::RadioGroup:
    case form::Kind::GlyphButton:
    case form::Kind::Notebook: return true;
    default: return false;
    }
}

std::vector<ControlId> TabStops(const FormState& controls)
{
    std::vector<ControlId> stops;
    // The design's tabStop flag counts only here: a control without it can still get the focus by
    // a click or an arrow key.
    for (const ControlState& c : controls.all())
        if (TakesFocus(controls, c.id) && Design(c.id).tabStop && Usable(controls, c.id)) stops.push_back(c.id);
    return stops;
}

ControlId NextTabStop(const FormState& controls, ControlId from, bool backwards)
{
    const std::vector<ControlId> stops = TabStops(controls);
    if (stops.empty()) return ctl::none;
    // The design table's order is the identifiers' order; none lies past every control.
    if (backwards) {
        // Compares identifiers instead of looking `from` up, so `from` need not be a stop itself,
        // as when it has just been hidden. With stops 3, 7 and 9, going back from 7 or from 5
        // gives 3, and from 3 it wraps to 9.
        auto before = std::find_if(stops.rbegin(), stops.rend(), [from](ControlId c) { return c < from; });
        return before != stops.rend() ? *before : stops.back();
    }
    auto after = std::find_if(stops.begin(), stops.end(), [from](ControlId c) { return c > from; });
    return after != stops.end() && from != ctl::none ? *after : stops.front();
}

ControlId NextRadioButton(const FormState& controls, ControlId from, int step)
{
    std::vector<ControlId> group;
    for (const ControlState& c : controls.all())
        if (c.kind == form::Kind::RadioButton && c.parent == controls[from].parent && Usable(controls, c.id))
            group.push_back(c.id);
    auto at = std::find(group.begin(), group.end(), from);
    // A `from` that is unusable or no radio button is not in the group and is handed back; past
    // this line the group has at least one member, so n is not zero.
    if (at == group.end()) return from;
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    // The remainder of a negative number is negative in C++, hence the added n: from position 0 of
    // 3, step -1 gives -1, then 2, the last button.
    return group[static_cast<size_t>((((at - group.begin()) + step) % n + n) % n)];
}

char AccessLetter(std::string_view caption)
{
    // Stopping one short of the end keeps caption[i + 1] in range, so a trailing '&' marks
    // nothing. "R&&D &Pay" skips the pair and gives 'p'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = caption[i + 1];
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return 0;
}

ControlId AccessLetterButton(const FormState& controls, char letter)
{
    // Captions without an access letter also give 0, so without this test a 0 would match the
    // first such button.
    if (letter == 0) return ctl::none;
    for (const ControlState& c : controls.all())
        if (c.kind == form::Kind::GlyphButton && AccessLetter(c.text) == letter && Usable(controls, c.id)) return c.id;
    return ctl::none;
}

Layer WindowKeys::layer() const
{
    // A front end's layer outranks an open entry panel, which is not kept in shown_ but found by
    // its visibility.
    if (!shown_.empty()) return shown_.back();
    for (ControlId panel : EntryPanels())
        if (form_.controls[panel].visible) return Layer::EntryPanel;
    return Layer::Window;
}

void WindowKeys::FocusShown(ControlId control)
{
    focus_ = control;
    form_.FocusRequestCarriedOut();
}

KeyAnswer WindowKeys::Answer(KeyTaker taker, const EventOutcome& outcome)
{
    // The empty outcome asks for no focus, so this call only moves the focus off a control that
    // became unusable. It comes before focus_ and layer() are read; a request in `outcome` itself
    // is not acted on here.
    EventOutcome none;
    TakeFocusRequest(none);
    KeyAnswer a;
    a.taker = taker;
    a.focus = focus_;
    a.layer = layer();
    a.outcome = outcome;
    return a;
}

void WindowKeys::TakeFocusRequest(EventOutcome& outcome)
{
    if (outcome.focus != ctl::none) {
        // Sets focus_ directly, without exit or enter events. A target that cannot take the focus
        // is passed over, yet the state is told the request is done either way.
        if (Usable(form_.controls, outcome.focus) && TakesFocus(form_.controls, outcome.focus)) focus_ = outcome.focus;
        form_.FocusRequestCarriedOut();
    }
    // A control that had the focus and can no longer have it (hidden, disabled, on a page no
    // longer shown) passes it on to the next control Tab would reach.
    if (focus_ != ctl::none && !Usable(form_.controls, focus_)) focus_ = NextTabStop(form_.controls, focus_, false);
}

EventOutcome WindowKeys::MoveFocus(ControlId to, FocusMove how)
{
    EventOutcome out;
    if (focus_ != ctl::none && focus_ != to) {
        out = form_.Exit(focus_);
        if (out.refused) {
            // The refused field keeps the focus (or takes it back): nothing else moves.
            TakeFocusRequest(out);
            return out;
        }
        // The exit event's request replaces the destination or, on Shift+Tab, is dropped. It is
        // cleared in both cases so that the TakeFocusRequest below does not follow it after all.
        if (out.focus != ctl::none) {
            if (FollowsExitFocusRequest(how) && Usable(form_.controls, out.focus) &&
                TakesFocus(form_.controls, out.focus))
                to = out.focus;
            form_.FocusRequestCarriedOut();
            out.focus = ctl::none;
        }
    }
    if (to == focus_) return out;
    // Set before the enter event runs, so that a focus request from that event has the last word.
    focus_ = to;
    Merge(out, form_.Enter(to));
    TakeFocusRequest(out);
    return out;
}

KeyAnswer WindowKeys::WindowKey(KeyPress key)
{
    const FormState& controls = form_.controls;
    // Accepts Tab alone or with Shift; with Ctrl or Alt it falls through to the focused control.
    if (key.key == Key::Tab && (key.modifiers & ~ShiftModifier) == 0) {
        const bool back = (key.modifiers & ShiftModifier) != 0;
        const ControlId next = NextTabStop(controls, focus_, back);
        if (next == ctl::none) return Answer(KeyTaker::Model);
        return Answer(KeyTaker::Model, MoveFocus(next, back ? FocusMove::Backtab : FocusMove::Tab));
    }
    const bool arrow = key.key == Key::Up || key.key == Key::Down || key.key == Key::Left || key.key == Key::Right;
    if (arrow && Plain(key) && focus_ != ctl::none && controls[focus_].kind == form::Kind::RadioButton) {
        // The arrow keys go round the radio buttons of a box and check the one they reach.
        const int step = key.key == Key::Down || key.key == Key::Right ? 1 : -1;
        const ControlId next = NextRadioButton(controls, focus_, step);
        if (next == focus_) return Answer(KeyTaker::Model);
        EventOutcome out = MoveFocus(next, FocusMove::Arrow);
        // The enter event may have sent the focus elsewhere; the button is checked only if the
        // focus really arrived on it.
        if (!out.refused && focus_ == next) {
            EventOutcome checked = form_.SetChecked(next, true);
            TakeFocusRequest(checked);
            Merge(out, checked);
        }
        return Answer(KeyTaker::Model, out);
    }
    // Exactly Alt: Ctrl+Alt with a letter is left to the focused control.
    if (key.modifiers == AltModifier && key.letter != 0) {
        // Alt with a button's access letter presses that button, else opens the menu with that
        // letter; a letter nobody has does nothing (it types nothing and picks no item).
        if (const ControlId button = AccessLetterButton(controls, key.letter); button != ctl::none) {
            EventOutcome out = form_.Click(button);
            TakeFocusRequest(out);
            return Answer(KeyTaker::Model, out);
        }
        // The menu is only named in the answer; opening it is up to the front end.
        KeyAnswer a = Answer(KeyTaker::Model);
        for (const form::MenuSpec& m : form::MainMenuItems())
            if (m.parent == ctl::none && AccessLetter(m.caption) == key.letter && controls.menu(m.id).enabled) {
                a.openMenu = m.id;
                break;
            }
        return a;
    }
    if (key.key == Key::F1) {
        // The help of the focused control's part of the window; F1 with Shift, Ctrl or Alt is nothing.
        if (!Plain(key)) return Answer(KeyTaker::Nobody);
        return Answer(KeyTaker::Model, form_.ContextHelp(focus_));
    }
    if (arrow && Plain(key) && focus_ != ctl::none && controls[focus_].kind == form::Kind::RadioGroup &&
        !controls[focus_].items.empty()) {
        // In a box of radio items the arrow keys go round the items and choose the one they reach.
        const int n = static_cast<int>(controls[focus_].items.size());
        const int step = key.key == Key::Down || key.key == Key::Right ? 1 : -1;
        // Wraps both ways: of 5 items, Down from 4 gives 0 and Up from 0 gives 4. The max keeps
        // the -1 of "nothing chosen" out of the sum.
        const int index = ((std::max(0, controls[focus_].itemIndex) + step) % n + n) % n;
        EventOutcome out = form_.SelectItem(focus_, index);
        TakeFocusRequest(out);
        return Answer(KeyTaker::Model, out);
    }
    if ((key.key == Key::Return || key.key == Key::Escape) && Plain(key)) {
        // Enter presses the focused button, else the OK button shown; Esc the Cancel button shown.
        ControlId button = ctl::none;
        if (key.key == Key::Return && focus_ != ctl::none && controls[focus_].kind == form::Kind::GlyphButton) {
            button = focus_;
        } else {
            // The first usable button of that kind in design order wins; one in a hidden panel
            // fails Usable, so it cannot be pressed unseen.
            const form::ButtonKind kind = key.key == Key::Return ? form::ButtonKind::OK : form::ButtonKind::Cancel;
            for (const form::ControlSpec& c : form::MainFormControls())
                if (c.kind == form::Kind::GlyphButton && c.buttonKind == kind && Usable(controls, c.id)) {
                    button = c.id;
                    break;
                }
        }
        if (button == ctl::none || !Usable(controls, button)) return Answer(KeyTaker::Model);
        EventOutcome out = form_.Click(button);
        TakeFocusRequest(out);
        return Answer(KeyTaker::Model, out);
    }
    return Answer(KeyTaker::Control);
}

KeyAnswer WindowKeys::KeyDown(KeyPress key)
{
    // Recorded before the key acts, since acting may move the focus or open a box. Tab from one
    // edit to another records the first, so its release on the second does not count. Repeats
    // leave the original press in place.
    if (!key.autoRepeat) {
        keyDown_ = key.key;
        keyDownOn_ = focus_;
        boxesAtKeyDown_ = boxes_;
    }
    switch (layer()) {
    case Layer::Window:
    case Layer::EntryPanel: return WindowKey(key);
    case Layer::Menu: return Answer(KeyTaker::Layer);
    case Layer::MessageBox:
    case Layer::PrintView:
    case Layer::AboutBox: break;
    }
    // A box or the print view is up: its own buttons take the keys, and nothing behind it
    // does (no access letter, no help, no Tab into the window, no arrow into a list).
    if ((key.modifiers & AltModifier) != 0 || key.key == Key::F1) return Answer(KeyTaker::Nobody);
    // Only the print view is closed from here; Esc on a message box or the About box goes to the
    // box itself.
    if (layer() == Layer::PrintView && key.key == Key::Escape && Plain(key)) {
        KeyAnswer a = ShowLayer(Layer::PrintView, false);
        a.taker = KeyTaker::Model;
        return a;
    }
    return Answer(KeyTaker::Layer);
}

KeyAnswer WindowKeys::KeyUp(KeyPress key)
{
    const bool ours = keyDownOn_ != ctl::none && keyDownOn_ == focus_ && keyDown_ == key.key &&
                      boxesAtKeyDown_ == boxes_ && (layer() == Layer::Window || layer() == Layer::EntryPanel);
    // Cleared after the comparison above, so one press pairs with one release. A repeat's release
    // keeps the record, as the key is still held.
    if (!key.autoRepeat) keyDownOn_ = ctl::none;
    if (!ours) return Answer(KeyTaker::Nobody);
    const form::Kind kind = form_.controls[focus_].kind;
    if (kind != form::Kind::Edit && kind != form::Kind::MaskedEdit && kind != form::Kind::ReadOnlyEdit)
        return Answer(KeyTaker::Control);
    EventOutcome out = form_.KeyUp(focus_, key.key == Key::Return ? ReturnKey : 0);
    TakeFocusRequest(out);
    return Answer(KeyTaker::Model, out);
}

KeyAnswer WindowKeys::Press(ControlId control)
{
    const Layer top = layer();
    if ((top != Layer::Window && top != Layer::EntryPanel) || !Usable(form_.controls, control))
        return Answer(KeyTaker::Nobody);
    EventOutcome out;
    if (TakesFocus(form_.controls, control)) {
        out = MoveFocus(control, FocusMove::Click);
        if (out.refused) return Answer(KeyTaker::Model, out);
    }
    // Other kinds, such as edits, only receive the focus. The click goes to `control` even if the
    // exit event sent the focus elsewhere.
    const form::Kind kind = form_.controls[control].kind;
    if (kind == form::Kind::GlyphButton || kind == form::Kind::CheckBox || kind == form::Kind::RadioButton) {
        EventOutcome clicked = form_.Click(control);
        TakeFocusRequest(clicked);
        Merge(out, clicked);
    }
    return Answer(KeyTaker::Model, out);
}

KeyAnswer WindowKeys::ShowLayer(Layer layer, bool shown)
{
    // These two are never stored, because layer() derives them from the state.
    if (layer == Layer::Window || layer == Layer::EntryPanel) return Answer(KeyTaker::Model);
    auto at = std::find(shown_.begin(), shown_.end(), layer);
    bool closed = false;
    if (shown && at == shown_.end()) {
        shown_.push_back(layer);
        // Counted only when a box newly appears: a key pressed at count 2 no longer matches on
        // release once a box has made it 3. The print view and the menu do not count.
        if (layer == Layer::MessageBox || layer == Layer::AboutBox) ++boxes_;
    }
    if (!shown && at != shown_.end()) {
        closed = true;
        // Removes the layer wherever it stands, so one below the top can go first.
        shown_.erase(at);
    }
    KeyAnswer a = Answer(KeyTaker::Model);
    a.closedLayer = closed;
    return a;
}

} // namespace quendril
