// What an event of the view did to the window's state, for the view to act on: the state
// decides, the view carries it out.
#pragma once

#include "app/form_names.h"

namespace quendril {

struct EventOutcome {
    // The event refused what the user did: a box told why (a refusal or a conversion error),
    // or the control the focus left wants it back. The view then drops the click that moved
    // the focus, as the 1996 toolkit dropped it.
    bool refused = false;
    // The control that wants the focus, asked for by this event or by an earlier one the view
    // has not acted on yet; ctl::none for none. Once the view has acted on it, it tells the state
    // (MainForm::FocusRequestCarriedOut).
    ControlId focus;
};

} // namespace quendril
