// The explanations of the amounts a page shows, as the recalculation cycle records them: what
// quendril-cli explain prints and what the window shows for "How is this amount computed?".
#pragma once

#include "app/main_form.h"
#include "engine/explain.h"

#include <string>
#include <vector>

namespace quendril {

// The name the page gives an amount: "FITW Taxes", the caption beside it ("Basic Pay",
// "Month"), "SBP premium".
std::string AmountCaptionName(const FormState& controls, ControlId amount);

// Runs the cycle once more with an explainer and returns the explanation of every amount the
// page shows (ShownAmountControls that are visible), in the page's order; each ends at the
// caption the cycle wrote, which is the caption shown when the cycle last ran on this state.
// The controls are left as they were. Throws ConversionError as the cycle does.
std::vector<Explanation> ExplainShownAmounts(MainForm& form);

// The blocks of ExplanationText, a blank line between two.
std::string ExplanationsText(const FormState& controls, const std::vector<Explanation>& list);

} // namespace quendril
