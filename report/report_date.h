// "Today" for the pay report, from one replaceable source so that reports are testable and
// the command-line front end can fix the date.
#pragma once

#include <QDate>

#include <string>

namespace quendril::report {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate Today() const = 0;
};

// The machine's clock (local date).
const Clock& SystemClock();

// A clock that always answers the same date.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDate date) : date_(date) {}
    QDate Today() const override { return date_; }

private:
    QDate date_;
};

// The date in the system's short date format (QLocale::system(), ShortFormat), UTF-8.
std::string ShortDateText(const QDate& date);

} // namespace quendril::report
