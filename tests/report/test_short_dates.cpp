// quendril-cli dates its report without the toolkit; the window dates it with the toolkit's
// system locale. For every locale the toolkit knows, and for names as users set them, both
// write the same text.
#include "report/print_jobs.h"
#include "report/report_date.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendril::report {
namespace {

std::string ToolkitText(const QString& name, const QDate& day)
{
    return QLocale(name).toString(day, QLocale::ShortFormat).toStdString();
}

Date DayOf(const QDate& d)
{
    return Date{std::chrono::year{d.year()}, std::chrono::month{static_cast<unsigned>(d.month())},
                std::chrono::day{static_cast<unsigned>(d.day())}};
}

// Days with one and two digits in each part, and years of fewer than four digits.
const QDate kDays[] = {QDate(1996, 3, 5), QDate(2027, 12, 31), QDate(5, 1, 2), QDate(1999, 10, 9)};

void ExpectSameText(const QString& name)
{
    for (const QDate& day : kDays)
        EXPECT_EQ(ShortDateText(DayOf(day), name.toStdString()), ToolkitText(name, day))
            << qPrintable(name) << " " << qPrintable(day.toString(Qt::ISODate));
}

TEST(ShortDates, EveryLocaleOfTheToolkit)
{
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(all.size(), 100);
    for (const QLocale& l : all) {
        const QString language = QLocale::languageToCode(l.language());
        const QString script = QLocale::scriptToCode(l.script());
        const QString territory = QLocale::territoryToCode(l.territory());
        for (const QString& name : {l.name(), l.bcp47Name(), language + "_" + script + "_" + territory,
                                    language + "_" + territory + ".UTF-8", language + "-" + script})
            ExpectSameText(name);
    }
}

TEST(ShortDates, NamesAsUsersSetThem)
{
    for (const char* name :
         {"C", "POSIX", "C.UTF-8", "", "de_DE.UTF-8", "de_DE.utf8", "de_DE@euro", "de_AT.ISO-8859-15@euro", "de-CH",
          "DE_de", "de", "deu", "ger_DEU", "en_US", "en_GB.UTF-8", "en_IN", "en_DK.UTF-8", "en_CA", "fr_CA.UTF-8",
          "es_US", "pt_BR", "nb_NO.UTF-8", "no_NO", "nn_NO", "iw_IL", "he_IL.UTF-8", "ar_SA.UTF-8", "ar_EG", "fa_IR",
          "ur_PK", "hi_IN", "bn_BD", "ne_NP", "mr_IN", "th_TH.TIS-620", "ja_JP.eucJP", "ko_KR.UTF-8", "zh_CN.GB18030",
          "zh_TW.UTF-8", "zh_HK", "zh_SG", "zh_Hant_HK", "zh_Hans_HK", "sr_RS@latin", "sr_RS", "sr_Latn_RS", "sr_ME",
          "uz_UZ@cyrillic", "uz_Cyrl_UZ", "uz_Arab", "pa_PK", "pa_Arab_PK", "ks_IN@devanagari", "bs_BA", "ku_TR",
          "az_Cyrl", "mn_MN", "ff_SN", "ff_Adlm_GN", "yue_HK", "sd_IN@devanagari", "tt_RU@iqtelif", "ca_ES@valencia",
          "xx_YY", "x", "toolong_XX", "en_ZZ", "en__US", "_US", "en_US_POSIX", "en_001", "es_419", "ar_001",
          "de_Latn_DE", "de_Cyrl_DE", "en_Zzzz_US"})
        ExpectSameText(QString::fromLatin1(name));
}

// The window's own writer, on the system locale of this process.
TEST(ShortDates, WindowWritesTheSystemLocalesDate)
{
    for (const QDate& day : kDays)
        EXPECT_EQ(SystemShortDateText(DayOf(day)), QLocale::system().toString(day, QLocale::ShortFormat).toStdString());
}

} // namespace
} // namespace quendril::report
