#include "engine/payraise.h"

#include "engine/retirement.h"

namespace quendril {

Extended PayRaisePercent(int itemIndex) { return TenthPercentValue(itemIndex); }

void ApplyPayRaise(const PayRaise& raise, EntitlementInputs& in)
{
    in.payRaise = raise.applied;
    if (!raise.applied) return; // the lists are read only for a raise
    in.raiseBasicPay = PayRaisePercent(raise.basicPayIndex);
    in.raiseBaq = PayRaisePercent(raise.baqIndex);
    in.raiseBas = PayRaisePercent(raise.basIndex);
}

} // namespace quendril
