// The pay raise panel's state and how it reaches the entitlement lookup: separate
// percentages for basic pay, BAQ and BAS, applied each time an amount is looked up (the
// compiled tables never change). Basic pay is raised on every page, so retired and drill pay
// follow it; VHA is never raised. The raise rules themselves are RaisedAmount and BasAmount.
#pragma once

#include "engine/entitlements.h"
#include "engine/numeric.h"

namespace quendril {

struct PayRaise {
    bool applied = false;   // chk_Payraise checked ("Apply pay raise"); not kept between runs
    int basicPayIndex = 19; // item index of cbx_PRBasicPay, items "0.1" .. "9.9" (19: "2.0")
    int basIndex = 19;      // item index of cbx_PRBAS
    int baqIndex = 19;      // item index of cbx_PRBAQ
};

// The percentage of a raise list item, as its text converts (Extended). Throws
// ConversionError for an index with no item.
Extended PayRaisePercent(int itemIndex);

// Sets the raise switch of the entitlement lookup from the panel and, when the raise is
// applied, its three percentages (without the raise the lists are not read).
void ApplyPayRaise(const PayRaise& raise, EntitlementInputs& in);

} // namespace quendril
