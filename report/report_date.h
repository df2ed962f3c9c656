// "Today" for the pay report, from one replaceable source so that reports are testable and
// the command-line front end can fix the date; and the date as the report prints it. Plain C++.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quendril::report {

// A day of the Gregorian calendar.
using Date = std::chrono::year_month_day;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Today() const = 0;
};

// The machine's clock (local date).
const Clock& SystemClock();

// A clock that always answers the same date.
class FixedClock : public Clock {
public:
    explicit FixedClock(Date date) : date_(date) {}
    Date Today() const override { return date_; }

private:
    Date date_;
};

// The day of an ISO date as the window's toolkit reads one (quendril-cli's --date): four digits
// of a year from 1 to 9999, two of the month and two of the day, each pair of them parted by
// one punctuation character ("1996-03-05", "1996/03/05"); after these ten characters anything
// that does not begin with a digit ("1996-03-05T10:00"). No day for any other text, or for a
// day the calendar does not have (1996-02-30).
std::optional<Date> ParseIsoDate(std::string_view text);

// The locale name the environment gives for dates: LC_ALL, else LC_TIME, else LANG (the first
// of them set and not empty), else "C".
std::string DateLocaleName();

// The date in the short date format of the locale named ("de_DE.UTF-8", "en_US", "C"), as the
// window's toolkit writes it for that name: "05.03.96", "3/5/96", "5 Mar 1996"; "C"'s format
// for a name it does not know. UTF-8, in the locale's digits.
std::string ShortDateText(const Date& date, std::string_view localeName);
// The same for the locale the environment gives for dates (DateLocaleName).
std::string ShortDateText(const Date& date);

} // namespace quendril::report
