// What the window shows, as texts by control name: the captions, selections and visibility
// that quendril-cli prints and that the window's own widgets must agree with.
#pragma once

#include "app/form_state.h"

#include <string>
#include <vector>

namespace quendril {

// The amount labels and panels (pays, allowances, deductions, totals), each showing an amount.
const std::vector<ControlId>& ShownAmountControls();
// Controls whose text is shown: the amounts, captions, selections, points.
const std::vector<ControlId>& ShownTextControls();
// Controls whose visibility is reported.
const std::vector<ControlId>& ShownVisibilityControls();
// The text of a control as the window shows it: a combo box's selected item ("" when none),
// a points field without its alignment blanks, otherwise the caption or edit text.
std::string ShownText(const FormState& controls, ControlId name);

} // namespace quendril
