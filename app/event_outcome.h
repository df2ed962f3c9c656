// What an event of the view did to the window's state, for the view to act on: the state
// decides, the view carries it out. What only a front end can do (close its window, print,
// open the help, show the about box) comes back as data in the outcome: the front end first
// shows the outcome, then carries the command out; nothing calls into a front end while a
// handler runs.
#pragma once

#include "engine/chart_kind.h"
#include "names/form_names.h"

#include <optional>

namespace quendril {

// What a print operation prints: one of the pay charts, or (none) the pay report of the page.
using PrintChoice = std::optional<ChartKind>;

// What the front end is to do itself after an event.
struct FrontEndCommand {
    enum class Kind {
        None,
        Close,        // btn_Exit, mnu_Exit: close the window; its close asks MainForm::FormClose
        Print,        // btn_OKPrint: print `print` (the state is ready for it), then MainForm::EndPrinting
        PrintSetup,   // mnu_PrintSetup: the printer set-up dialog; later prints use what it confirms
        Help,         // a Help button: open topic `helpContext` of the help (never 0)
        HelpContents, // mnu_Contents: topic 1, the contents
        SearchHelp,   // mnu_SearchforHelp: the help's keyword search, no keyword given
        HelpOnHelp,   // mnu_HowtouseHelp: the help viewer's own help on using help
        About,        // mnu_About: the about box, modal, centred over the window
    };
    Kind kind = Kind::None;
    // Help: the control the request came from (a Help button, or the focused control for F1)
    // and the help context found from it outward (the control, its containers, the notebook
    // page, the window last).
    ControlId control;
    int helpContext = 0;
    // Print: what the print panel chose, and whether "Reduce font size" is checked.
    PrintChoice print;
    bool reduceFont = false;

    bool operator==(const FrontEndCommand&) const = default;
};

struct EventOutcome {
    // The event refused what the user did: a box told why (a refusal or a conversion error).
    // The view then drops the click that moved the focus, as the 1996 toolkit dropped it.
    bool refused = false;
    // The control that wants the focus, asked for by this event or by an earlier one the view
    // has not acted on yet; ctl::none for none. Once the view has acted on it, it tells the state
    // (MainForm::FocusRequestCarriedOut).
    ControlId focus;
    // What the front end carries out after it has shown this outcome; Kind::None for nothing.
    FrontEndCommand command;
};

} // namespace quendril
