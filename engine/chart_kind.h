// The two pay charts of the 1996 basic pay table: monthly basic pay on active duty, or the
// pay of four drill periods in the reserve.
#pragma once

namespace quendril {

enum class ChartKind { ActiveDuty, ReserveDrill };

} // namespace quendril
