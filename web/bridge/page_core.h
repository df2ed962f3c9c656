// The page's core: the window's state model (MainForm) behind the web page. The page sends
// each event of a control here and gets back, as JSON, what changed on the window since it
// last looked, the boxes to show, the commands to carry out and, when the entries changed,
// the new text of User.dat to keep. Every event goes through the same MainForm events and
// EventOutcome as the Qt window.
#pragma once

#include "app/form_design.h"
#include "app/form_state.h"
#include "userdata/userdata.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace quendril::web {

// The design table, the menu, the window and the help topics as one JSON document.
std::string DesignJson();
// The file name part of a glyph's picture ("led-on"); "" for none.
const char* GlyphName(form::Glyph glyph);

// What the page shows of the window's state, and the changes since then.
class ShownState {
public:
    ShownState(); // the window as designed: what the page draws before the first event
    // The controls and menu items whose state differs from what the page shows, as
    // {"controls": [[row, {field: value}], ...], "menu": [[row, {...}], ...]}; the page then
    // shows the new state.
    nlohmann::json Changes(const FormState& now);

private:
    std::vector<ControlState> controls_;
    std::vector<MenuItemState> menu_;
};

// The bytes of a file as a JSON string: each byte one character U+0000 to U+00FF.
std::string BytesAsCodePoints(std::string_view bytes);

} // namespace quendril::web
