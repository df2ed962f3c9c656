/*
 * Turns a file's modification time into caption text by way of the packed DOS form. setDisplay
 * takes the time from ProgramFileTime to TimeStampCaption, which packs it and then prints the
 * number or unpacks it again for TimeStampText. An invalid QDateTime or a packed 0 carries "no
 * time" from step to step.
 */
#include "help/timestamp.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quendril::help {

std::int32_t PackDosDateTime(const QDateTime& local)
{
    if (!local.isValid()) return 0;
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980 || d.year() > 2107) return 0;
    // Shifted as unsigned, since 2044 - 1980 = 64 already reaches bit 31. 1996-07-04 13:45:31
    // packs to 551841199, its seconds stored as 15.
    const std::uint32_t packed = (std::uint32_t(d.year() - 1980) << 25) | (std::uint32_t(d.month()) << 21) |
                                 (std::uint32_t(d.day()) << 16) | (std::uint32_t(t.hour()) << 11) |
                                 (std::uint32_t(t.minute()) << 5) | std::uint32_t(t.second() / 2);
    return static_cast<std::int32_t>(packed);
}

QDateTime UnpackDosDateTime(std::int32_t packed)
{
    // Unsigned again, so that the year offset comes out as 0 to 127 and never negative.
    const auto u = static_cast<std::uint32_t>(packed);
    const QDate date(int(u >> 25) + 1980, int((u >> 21) & 0x0F), int((u >> 16) & 0x1F));
    const QTime time(int((u >> 11) & 0x1F), int((u >> 5) & 0x3F), int(u & 0x1F) * 2);
    // The fields can hold month 15 or second 62, which Qt reports as invalid.
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

namespace {

// A time format without its zone name ("t" outside quoted text in Qt's formats, with the blank
// before it): the label shows the time as the desktop clock does.
QString WithoutZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        // In a run such as "tttt" each letter is dropped; "HH:mm:ss t" becomes "HH:mm:ss".
        if (!quoted && c == QLatin1Char('t')) {
            while (out.endsWith(QLatin1Char(' '))) out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString TimeStampText(const QDateTime& local, const QLocale& locale)
{
    if (!local.isValid()) return {};
    const QString date = locale.toString(local.date(), QLocale::ShortFormat);
    if (local.time() == QTime(0, 0)) return date;
    const QString format = WithoutZone(locale.timeFormat(QLocale::LongFormat));
    return date + QLatin1Char(' ') + locale.toString(local.time(), format);
}

QString TimeStampCaption(TTimeStampDisplayType display, const QDateTime& fileTime, const QLocale& locale)
{
    if (!fileTime.isValid()) return display == dtNumber ? QStringLiteral("-1") : QString();
    // A valid time outside the packable years gives 0 here: shown as "0", or as an empty string.
    const std::int32_t packed = PackDosDateTime(fileTime);
    if (display == dtNumber) return QString::number(packed);
    // 00:00:01 has become midnight by now, so it shows as a date alone.
    return TimeStampText(UnpackDosDateTime(packed), locale);
}

QDateTime ProgramFileTime()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

TTimeStamp::TTimeStamp(QWidget* owner) : QLabel(owner) { setDisplay(dtString); }

void TTimeStamp::setDisplay(TTimeStampDisplayType display)
{
    display_ = display;
    setText(TimeStampCaption(display_, ProgramFileTime(), QLocale::system()));
}

} // namespace quendril::help
