/*
 * Supplies the machine's date through one shared clock and turns dates into text by the system
 * locale.
 */
#include "report_date.h"

#include <QLocale>

namespace quendril::report {

namespace {

class MachineClock : public Clock {
public:
    QDate Today() const override { return QDate::currentDate(); }
};

} // namespace

const Clock& SystemClock()
{
    // Built on first use and then shared, so callers may keep the reference.
    static const MachineClock clock;
    return clock;
}

std::string ShortDateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

} // namespace quendril::report
