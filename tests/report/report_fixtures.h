// Window snapshots of each type of pay, as the window would hand them to the composer, and
// small helpers for building expected report lines.
#pragma once

#include "report/snapshot.h"

#include <string>
#include <vector>

namespace quendril::report::test {

// E-7, 10 years, 1 exemption, Single, $100,000 SGLI, single-rate DDP, not in quarters.
FormSnapshot ActiveDutySnapshot();
// The same member on the IDT page with the given drill periods per month.
FormSnapshot IdtSnapshot(int drillPeriods);
// The same member on the ADT page with the given annual training days.
FormSnapshot AdtSnapshot(int trainingDays);
// Page 3 (Regular) or 4 (Early): E-7, 20 years, retired pay $1500.00 on the Month panel.
FormSnapshot RetirementSnapshot(int page, bool sbpEnrolled);
// Page 5: 12 creditable years, 8 years until retirement, 50 points a year, 1460 points.
FormSnapshot ReserveRetirementSnapshot();

// n blanks.
inline std::string Sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The lines from the first line equal to `from` (inclusive) on; empty when there is none.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& from);

} // namespace quendril::report::test
