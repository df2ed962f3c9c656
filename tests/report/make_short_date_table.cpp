// Writes report/short_date_table.inc: the short date format of every locale that a name in
// LC_ALL, LC_TIME or LANG can choose, read from the Qt library the window runs on, so that
// quendril-cli (which links no Qt) dates its report as the window does.
//
//   build/tests/report/make_short_date_table > report/short_date_table.inc
//
// Run it when Qt's locale data changes (report.ShortDates fails then). How a name chooses its
// locale is in report/report_date.cpp; this program only tabulates what Qt answers:
// - every language code of two or three letters that gives a locale of its own;
// - for each such language, the territories whose format differs from the language's own;
// - for each script the language's locales are written in: the language in that script, and
//   its locales in that script whose format differs from that.
#include <QDate>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Format {
    QString pattern;
    char32_t zero;
    bool operator<(const Format& o) const { return std::tie(pattern, zero) < std::tie(o.pattern, o.zero); }
};

Format FormatOf(const QLocale& l)
{
    return {l.dateFormat(QLocale::ShortFormat), l.zeroDigit().toUcs4().value(0)};
}

// A C++ string literal of UTF-8 text; a run of bytes beyond ASCII as escapes in a literal of
// its own, so no escape runs into the text after it.
std::string Literal(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string out = "\"";
    bool escaped = false;
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 0x80) != escaped) {
            out += "\" \"";
            escaped = u >= 0x80;
        }
        if (escaped) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", u);
            out += esc;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Fails the run on a format the plain formatter cannot write: only d, dd, M, MM, yy, yyyy,
// quoted text and other characters; MMM (the English month names) in the C locale alone.
bool Writable(const QString& pattern, bool isC)
{
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == '\'') {
            const qsizetype end = pattern.indexOf('\'', i + 1);
            if (end < 0) return false;
            i = end + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        if (c == 'd' && n > 2) return false;
        if (c == 'M' && (n > 3 || (n == 3 && !isC))) return false;
        if (c == 'y' && n != 2 && n != 4) return false;
        if (c.isLetter() && c != 'd' && c != 'M' && c != 'y' && c.unicode() < 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

int main()
{
    std::map<Format, int> formats;
    std::vector<Format> order;
    auto index = [&](const QLocale& l) {
        const Format f = FormatOf(l);
        auto [it, fresh] = formats.try_emplace(f, static_cast<int>(order.size()));
        if (fresh) order.push_back(f);
        return it->second;
    };
    index(QLocale::c()); // the C locale's is the first

    // Every code of two or three letters that gives a locale (legacy codes such as "no" too).
    struct Language {
        std::string code, canonical;
        int format;
    };
    std::vector<Language> languages;
    std::map<std::string, QLocale::Language> canonicalLanguages;
    QStringList codes;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            codes << QString::fromLatin1(std::string{a, b});
            for (char c = 'a'; c <= 'z'; ++c) codes << QString::fromLatin1(std::string{a, b, c});
        }
    codes.sort();
    for (const QString& code : codes) {
        const QLocale l(code);
        if (l.language() == QLocale::C) continue;
        const std::string canonical = QLocale::languageToCode(l.language()).toStdString();
        languages.push_back({code.toStdString(), canonical, index(l)});
        canonicalLanguages[canonical] = l.language();
    }

    // (language, script, territory) -> format, for the places that differ.
    std::map<std::tuple<std::string, std::string, std::string>, int> places;
    QStringList territories;
    for (int t = 1; t <= QLocale::LastTerritory; ++t) {
        const QString code = QLocale::territoryToCode(QLocale::Territory(t));
        if (!code.isEmpty()) territories << code;
    }
    for (const auto& [code, language] : canonicalLanguages) {
        const QString lc = QString::fromStdString(code);
        const int own = index(QLocale(lc));
        for (const QString& t : territories) {
            const int f = index(QLocale(lc + "_" + t));
            if (f != own) places[{code, "", t.toStdString()}] = f;
        }
        QSet<QLocale::Script> scripts;
        for (const QLocale& l : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory))
            scripts.insert(l.script());
        for (QLocale::Script s : scripts) {
            const QString sc = QLocale::scriptToCode(s);
            const int inScript = index(QLocale(lc + "_" + sc));
            places[{code, sc.toStdString(), ""}] = inScript;
            for (const QLocale& l : QLocale::matchingLocales(language, s, QLocale::AnyTerritory)) {
                const int f = index(l);
                if (f != inScript) places[{code, sc.toStdString(), QLocale::territoryToCode(l.territory()).toStdString()}] = f;
            }
        }
    }

    // In Qt's order, so that a name's script tag is found where Qt finds it; "Zzzz" (any
    // script) comes first there, though scriptToCode() does not give it.
    QString scriptCodes = QStringLiteral("Zzzz");
    for (int s = 1; s <= QLocale::LastScript; ++s) scriptCodes += QLocale::scriptToCode(QLocale::Script(s));

    bool ok = true;
    for (size_t i = 0; i < order.size(); ++i)
        if (!Writable(order[i].pattern, i == 0)) {
            std::fprintf(stderr, "make_short_date_table: cannot write the format %s\n", qPrintable(order[i].pattern));
            ok = false;
        }
    if (!ok) return 1;

    std::printf("// The short date formats of the locales a name in LC_ALL, LC_TIME or LANG chooses, as the\n"
                "// window writes them with Qt %s. Made by tests/report/make_short_date_table; do not edit.\n"
                "// clang-format off\n\n",
                qVersion());
    std::printf("// Qt's pattern and the zero of the locale's digits, C first.\n");
    std::printf("inline constexpr ShortDateFormat kShortDateFormats[] = {\n");
    for (const Format& f : order) std::printf("    {%s, 0x%X},\n", Literal(f.pattern).c_str(), unsigned(f.zero));
    std::printf("};\n\n");
    std::printf("// Language codes (lower case, sorted), the code they stand for, and its format.\n");
    std::printf("inline constexpr LanguageDates kLanguageDates[] = {\n");
    for (const Language& l : languages)
        std::printf("    {\"%s\", \"%s\", %d},\n", l.code.c_str(), l.canonical.c_str(), l.format);
    std::printf("};\n\n");
    std::printf("// Places whose format differs from their language's (sorted): a territory, or a script that\n"
                "// the language's locales are written in, alone (\"\") or with a territory.\n");
    std::printf("inline constexpr PlaceDates kPlaceDates[] = {\n");
    for (const auto& [key, f] : places)
        std::printf("    {\"%s\", \"%s\", \"%s\", %d},\n", std::get<0>(key).c_str(), std::get<1>(key).c_str(),
                    std::get<2>(key).c_str(), f);
    std::printf("};\n\n");
    std::printf("// Every script code a name can carry, four letters each, in Qt's order.\n");
    std::printf("inline constexpr std::string_view kScriptCodes =\n");
    for (qsizetype i = 0; i < scriptCodes.size(); i += 64)
        std::printf("    \"%s\"%s\n", qPrintable(scriptCodes.mid(i, 64)), i + 64 >= scriptCodes.size() ? ";" : "");
    return 0;
}
