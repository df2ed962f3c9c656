/*
 * Checks how a file's date and time are packed into the signed 32-bit DOS form, unpacked again and
 * shown as text. Packing drops odd seconds and milliseconds, and the captions show that loss in
 * the number as well as in the text. The cases cover the limits of the form, midnight and an
 * absent time, all with a fixed locale so that the machine's settings do not matter.
 */
#include "help/timestamp.h"

#include <gtest/gtest.h>

using namespace quendril::help;

namespace {

QDateTime At(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

} // namespace

TEST(PackedTime, TheSampleValueIsTheLastDayOf1999)
{
    // 19 years after 1980 shifted by 25, month 12 by 21, day 31 by 16, hour 12 by 11, minute 59 by
    // 5, plus 58 / 2 = 29, add up to 664758141.
    EXPECT_EQ(UnpackDosDateTime(664758141), At(1999, 12, 31, 12, 59, 58));
    EXPECT_EQ(PackDosDateTime(At(1999, 12, 31, 12, 59, 58)), 664758141);
}

TEST(PackedTime, KeepsTwoSecondStepsAndRoundTrips)
{
    // 2-second resolution: an odd second and milliseconds drop.
    EXPECT_EQ(PackDosDateTime(QDateTime(QDate(1999, 12, 31), QTime(12, 59, 59, 900))), 664758141);
    for (const QDateTime& t : {At(1980, 1, 1, 0, 0, 0), At(1996, 1, 1, 8, 30, 14), At(2043, 12, 31, 23, 59, 58),
                               At(2044, 1, 1, 0, 0, 0), At(2107, 12, 31, 23, 59, 58)})
        EXPECT_EQ(UnpackDosDateTime(PackDosDateTime(t)), t) << t.toString(Qt::ISODate).toStdString();
}

TEST(PackedTime, IsSignedFrom2044AndZeroOutsideItsYears)
{
    // 2044 is year 64 of the form, which sets the top bit and makes the number negative; 2107 is
    // year 127, the last that fits in seven bits.
    EXPECT_LT(PackDosDateTime(At(2044, 1, 1, 0, 0, 0)), 0);
    EXPECT_GT(PackDosDateTime(At(2043, 12, 31, 23, 59, 58)), 0);
    EXPECT_EQ(PackDosDateTime(At(1979, 12, 31, 23, 59, 58)), 0);
    EXPECT_EQ(PackDosDateTime(At(2108, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(PackDosDateTime(QDateTime()), 0);
    EXPECT_FALSE(UnpackDosDateTime(0).isValid()); // month 0, day 0
}

TEST(TimeStampText, ShortDateThenLongTimeWithoutZone)
{
    EXPECT_EQ(TimeStampText(At(1999, 12, 31, 12, 59, 58), kUs).toStdString(), "12/31/99 12:59:58 PM");
    EXPECT_EQ(TimeStampText(At(1996, 7, 4, 9, 5, 0), kUs).toStdString(), "7/4/96 9:05:00 AM");
}

TEST(TimeStampText, MidnightShowsTheDateAlone)
{
    EXPECT_EQ(TimeStampText(At(2000, 1, 1, 0, 0, 0), kUs).toStdString(), "1/1/00");
    EXPECT_EQ(TimeStampText(At(2000, 1, 1, 0, 0, 2), kUs).toStdString(), "1/1/00 12:00:02 AM");
    // A file written one second after midnight is stored at midnight.
    EXPECT_EQ(TimeStampCaption(dtString, At(2000, 1, 1, 0, 0, 1), kUs).toStdString(), "1/1/00");
}

TEST(TimeStampCaption, NumberDisplayShowsThePackedValue)
{
    EXPECT_EQ(TimeStampCaption(dtNumber, At(1999, 12, 31, 12, 59, 59), kUs).toStdString(), "664758141");
    EXPECT_EQ(TimeStampCaption(dtString, At(1999, 12, 31, 12, 59, 59), kUs).toStdString(), "12/31/99 12:59:58 PM");
    EXPECT_EQ(TimeStampCaption(dtNumber, At(2050, 6, 1, 10, 0, 0), kUs).toStdString(),
              std::to_string(PackDosDateTime(At(2050, 6, 1, 10, 0, 0))));
}

TEST(TimeStampCaption, NoFileTime)
{
    // An absent time shows -1 as a number, which differs from the 0 that packing it gives, and
    // nothing as text.
    EXPECT_EQ(TimeStampCaption(dtNumber, QDateTime(), kUs).toStdString(), "-1");
    EXPECT_TRUE(TimeStampCaption(dtString, QDateTime(), kUs).isEmpty());
}
