#include "report_date.h"

#include "files/utf8.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <tuple>

namespace quendril::report {

namespace {

class MachineClock : public Clock {
public:
    Date Today() const override
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return Date{std::chrono::year{local.tm_year + 1900},
                    std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    }
};

// ---- The locales' short date formats ---------------------------------------------------------

// A short date format: the toolkit's pattern (d, dd, M, MM, yy, yyyy, 'quoted text'; MMM, the
// English month abbreviations, in the C locale's alone) and the zero of the locale's digits.
struct ShortDateFormat {
    const char* pattern;
    char32_t zero;
};
struct LanguageDates {
    char code[4];      // as a name may write it, lower case
    char canonical[4]; // the language it stands for
    unsigned char format;
};
struct PlaceDates {
    char language[4];
    char script[5];    // "" for any
    char territory[4]; // "" for any
    unsigned char format;
};

#include "short_date_table.inc"

auto PlaceKey(const PlaceDates& p)
{
    return std::make_tuple(std::string_view(p.language), std::string_view(p.script), std::string_view(p.territory));
}

const PlaceDates* FindPlace(std::string_view language, std::string_view script, std::string_view territory)
{
    const auto key = std::make_tuple(language, script, territory);
    const auto* end = std::end(kPlaceDates);
    const auto* at = std::lower_bound(std::begin(kPlaceDates), end, key,
                                      [](const PlaceDates& p, const auto& k) { return PlaceKey(p) < k; });
    return at != end && PlaceKey(*at) == key ? at : nullptr;
}

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A locale name as the toolkit takes it apart: "language[_script][_territory][.codeset][@modifier]",
// each part a run of ASCII letters and digits, ended by one of "_-.@". The second part is the
// script when it is a script code as written in the list (where the list first has it), else
// the territory. False when the name does not begin with a language of two or three characters.
struct NameParts {
    std::string_view language, script, territory;
};

bool SplitLocaleName(std::string_view name, NameParts& parts)
{
    enum { Language, Script, Territory, Done } state = Language;
    while (!name.empty() && state != Done) {
        const size_t end = std::min(name.find_first_of("_-.@"), name.size());
        const std::string_view tag = name.substr(0, end);
        if (tag.empty() || !std::all_of(tag.begin(), tag.end(), IsAsciiAlnum)) break;
        name.remove_prefix(end);
        const bool separated = !name.empty();
        if (separated) name.remove_prefix(1);
        if (state == Language) {
            if (tag.size() != 2 && tag.size() != 3) return false;
            parts.language = tag;
            state = separated ? Script : Done;
            continue;
        }
        const size_t at = kScriptCodes.find(tag);
        if (state == Script && tag.size() == 4 && at != std::string_view::npos && at % 4 == 0) {
            parts.script = tag;
            state = separated ? Territory : Done;
            continue;
        }
        parts.territory = tag;
        state = Done;
    }
    return state != Language;
}

std::string Case(std::string_view s, bool upper)
{
    std::string out(s);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The format the toolkit uses for a locale name: the language's own, or that of its territory,
// or, for a script its locales are written in, that of its locale in the script and territory
// or else of the language in the script.
const ShortDateFormat& FormatFor(std::string_view name)
{
    const ShortDateFormat& c = kShortDateFormats[0];
    NameParts parts;
    if (name == "C" || !SplitLocaleName(name, parts)) return c;
    const std::string code = Case(parts.language, false);
    const auto* language = std::find_if(std::begin(kLanguageDates), std::end(kLanguageDates),
                                        [&](const LanguageDates& l) { return code == l.code; });
    if (language == std::end(kLanguageDates)) return c;
    const std::string territory =
        parts.territory.size() == 2 || parts.territory.size() == 3 ? Case(parts.territory, true) : std::string();
    if (!parts.script.empty()) {
        if (const PlaceDates* inScript = FindPlace(language->canonical, parts.script, "")) {
            const PlaceDates* place = territory.empty() ? nullptr
                                                        : FindPlace(language->canonical, parts.script, territory);
            return kShortDateFormats[(place ? place : inScript)->format];
        }
    }
    if (!territory.empty())
        if (const PlaceDates* place = FindPlace(language->canonical, "", territory))
            return kShortDateFormats[place->format];
    return kShortDateFormats[language->format];
}

// A number in the locale's digits, at least `width` of them (leading zeros).
void AppendNumber(std::string& out, unsigned value, size_t width, char32_t zero)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    for (char d : digits) AppendUtf8(out, zero + static_cast<char32_t>(d - '0'));
}

std::string Write(const ShortDateFormat& format, const Date& date)
{
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto year = static_cast<unsigned>(static_cast<int>(date.year()));
    const auto month = static_cast<unsigned>(date.month());
    const auto day = static_cast<unsigned>(date.day());
    const std::string_view p = format.pattern;
    std::string out;
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        if (c == '\'') {
            // Quoted text; '' is a quote, inside quotes or out.
            ++i;
            if (i < p.size() && p[i] == '\'') {
                out += '\'';
                ++i;
                continue;
            }
            while (i < p.size()) {
                if (p[i] == '\'') {
                    if (i + 1 < p.size() && p[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += p[i++];
            }
            continue;
        }
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        if (c == 'd') {
            AppendNumber(out, day, n, format.zero);
        } else if (c == 'M' && n == 3) {
            out += kMonths[month - 1];
        } else if (c == 'M') {
            AppendNumber(out, month, n, format.zero);
        } else if (c == 'y') {
            AppendNumber(out, n == 2 ? year % 100 : year, n, format.zero);
        } else {
            out.append(p.substr(i, n));
        }
        i += n;
    }
    return out;
}

// ---- ISO dates ---------------------------------------------------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The ASCII characters of Unicode's punctuation classes ("$", "+", "<" ... are symbols).
bool IsPunctuation(char c) { return std::string_view("!\"#%&'()*,-./:;?@[\\]_{}").find(c) != std::string_view::npos; }

} // namespace

const Clock& SystemClock()
{
    // Built on first use and then shared, so callers may keep the reference.
    static const MachineClock clock;
    return clock;
}

std::optional<Date> ParseIsoDate(std::string_view text)
{
    if (text.size() < 10 || !IsPunctuation(text[4]) || !IsPunctuation(text[7]) ||
        (text.size() > 10 && IsDigit(text[10])))
        return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(text[i])) return std::nullopt;
    auto number = [&](size_t at, size_t length) {
        unsigned v = 0;
        for (size_t i = at; i < at + length; ++i) v = v * 10 + static_cast<unsigned>(text[i] - '0');
        return v;
    };
    const unsigned year = number(0, 4);
    const Date date{std::chrono::year{static_cast<int>(year)}, std::chrono::month{number(5, 2)},
                    std::chrono::day{number(8, 2)}};
    if (year < 1 || !date.ok()) return std::nullopt;
    return date;
}

std::string DateLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "C";
}

std::string ShortDateText(const Date& date, std::string_view localeName) { return Write(FormatFor(localeName), date); }

std::string ShortDateText(const Date& date) { return ShortDateText(date, DateLocaleName()); }

} // namespace quendril::report
