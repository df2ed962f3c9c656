// The items of the window's drop-down lists as the window fills them: the design's fixed lists,
// and the years, months and drill lists that change with the type of pay.
#pragma once

#include "engine/type_of_pay.h"
#include "names/form_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendril {

// The drill periods of cbx_DrillDays on a page: "0" to "5" on IDT, "0" to "48" on ADT.
const std::vector<std::string>& DrillItemsFor(TypeOfPay typeOfPay);
// The items of a drop-down list on a page (0 to 5); page is ignored for a list that is the
// same on every page. Empty for a name that is no drop-down list.
const std::vector<std::string>& DropDownItems(ControlId control, int page);

} // namespace quendril
