// The pay raise laid over the 1996 rates: separate percentages for basic pay, BAQ and BAS,
// applied each time an amount is looked up (the compiled tables never change). Basic pay is
// raised on every page, so retired and drill pay follow it; VHA is never raised.
#pragma once

#include "engine/numeric.h"

namespace quendril {

struct PayRaise {
    bool applied = false;   // chk_Payraise checked ("Apply pay raise")
    int basicPayIndex = 19; // item index of cbx_PRBasicPay, items "0.1" .. "9.9" (19: "2.0")
    int basIndex = 19;      // item index of cbx_PRBAS
    int baqIndex = 19;      // item index of cbx_PRBAQ
};

// Monthly basic pay from the table amount: raised (the daily rate rounded half to even to
// the cent, times 30) when the raise is applied, else the table amount. Extended.
Extended BasicPayWithRaise(Single tableBasicPay, const PayRaise& raise);

// Monthly BAQ of whichever column applies, raised by the same rule with the BAQ percentage.
Extended BAQWithRaise(Single tableBaq, const PayRaise& raise);

// Enlisted BAS: days x the daily rate; raised, the raised daily rate rounded half to even to
// the cent, times the days. Extended.
Extended EnlistedBASWithRaise(Single dailyRate, int basDays, const PayRaise& raise);

// Officer BAS: the monthly rate; raised, rounded half to even to the cent. Extended.
Extended OfficerBASWithRaise(Extended monthlyRate, const PayRaise& raise);

} // namespace quendril
