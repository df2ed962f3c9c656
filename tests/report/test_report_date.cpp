// The report's date without the toolkit: reading --date's ISO text, the locale the environment
// names for dates, and the short date formats of a few locales users run (the whole table is
// checked against the toolkit in the print tests).
#include "report/report_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace quendril::report {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

constexpr Date kMarch5{year{1996}, month{3}, day{5}};

TEST(IsoDate, ReadsTheDaysTheWindowReads)
{
    struct Case {
        const char* text;
        std::optional<Date> day;
    };
    const Case cases[] = {
        {"1996-03-05", kMarch5},
        {"1996/03/05", kMarch5},                      // any punctuation between the parts
        {"1996-03-05T10:00", kMarch5},                // a time after it
        {"1996-02-29", Date{year{1996}, month{2}, day{29}}},
        {"0001-01-01", Date{year{1}, month{1}, day{1}}},
        {"9999-12-31", Date{year{9999}, month{12}, day{31}}},
        {"1995-02-29", std::nullopt}, // no such day
        {"1996-13-01", std::nullopt},
        {"1996-00-10", std::nullopt},
        {"1996-03-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"1996-3-5", std::nullopt},
        {"1996-03-051", std::nullopt},
        {"1996+03+05", std::nullopt}, // "+" is no punctuation
        {"19960305", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
        {" 1996-03-05", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIsoDate(c.text), c.day) << c.text;
}

TEST(DateLocale, TheFirstVariableSetNamesIt)
{
    struct Case {
        const char *all, *time, *lang, *name;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR", "de_DE.UTF-8"},
        {"", "en_GB.UTF-8", "fr_FR", "en_GB.UTF-8"},
        {nullptr, nullptr, "fr_FR", "fr_FR"},
        {"", "", "", "C"},
        {nullptr, nullptr, nullptr, "C"},
    };
    for (const Case& c : cases) {
        const std::pair<const char*, const char*> vars[] = {{"LC_ALL", c.all}, {"LC_TIME", c.time}, {"LANG", c.lang}};
        for (const auto& [name, value] : vars) value ? setenv(name, value, 1) : unsetenv(name);
        EXPECT_EQ(DateLocaleName(), c.name);
        EXPECT_EQ(ShortDateText(kMarch5), ShortDateText(kMarch5, c.name));
    }
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
}

TEST(ShortDate, WrittenAsTheLocaleWritesIt)
{
    struct Case {
        const char *locale, *text;
    };
    const Case cases[] = {
        {"C", "5 Mar 1996"},
        {"POSIX", "5 Mar 1996"},
        {"", "5 Mar 1996"},
        {"en_US.UTF-8", "3/5/96"},
        {"en_US", "3/5/96"},
        {"de_DE.UTF-8", "05.03.96"},
        {"de_DE@euro", "05.03.96"},
        {"en_GB.UTF-8", "05/03/1996"},
        {"ja_JP.UTF-8", "1996/03/05"},
        {"xx_YY", "5 Mar 1996"}, // a language without a locale: the C locale's
    };
    for (const Case& c : cases) EXPECT_EQ(ShortDateText(kMarch5, c.locale), c.text) << c.locale;
    // Four digits of a year, two of a two-digit one.
    EXPECT_EQ(ShortDateText(Date{year{5}, month{1}, day{2}}, "C"), "2 Jan 0005");
    EXPECT_EQ(ShortDateText(Date{year{2005}, month{11}, day{12}}, "en_US"), "11/12/05");
}

} // namespace
} // namespace quendril::report
