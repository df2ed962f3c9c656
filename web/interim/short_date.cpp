// The date overloads of the report composer take a QDate, which the page never has: it passes
// the browser's short date text instead. This definition only satisfies the linker.
#include "report/report_date.h"

namespace quendril::report {

std::string ShortDateText(const QDate&) { return {}; }

} // namespace quendril::report
