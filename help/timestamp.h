// TTimeStamp: a label that shows when the running program's file was last modified, as a date
// and time or as the file system's packed DOS date-time number. The packing and the caption
// texts are plain functions, usable without a display.
#pragma once

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QObject>

#include <cstdint>

namespace quendril::help {

Q_NAMESPACE

// The display kind of a TTimeStamp.
enum TTimeStampDisplayType { dtString = 0, dtNumber = 1 };
Q_ENUM_NS(TTimeStampDisplayType)

// The packed DOS date-time of a local date and time: bits 25-31 year - 1980, 21-24 month,
// 16-20 day, 11-15 hour, 5-10 minute, 0-4 seconds / 2 (odd seconds and milliseconds drop).
// Years outside 1980-2107 (and invalid values) pack to 0. From 2044 on the value is negative.
std::int32_t PackDosDateTime(const QDateTime& local);
// The date and time of a packed value (seconds always even); invalid when the fields do not
// form a date and time (0, for instance, has month 0 and day 0).
QDateTime UnpackDosDateTime(std::int32_t packed);

// A file time as the string display shows it: the locale's short date, a blank, the locale's
// long time without a time-zone name; the date alone when the time is exactly midnight.
// Empty for an invalid value.
QString TimeStampText(const QDateTime& local, const QLocale& locale);

// The caption of a TTimeStamp for a file's last-modified time. The time goes through the packed
// form first, as the file system keeps it (so the seconds are even): dtString gives
// TimeStampText of it, dtNumber the packed value as a signed decimal integer. An invalid file
// time gives "" (dtString) and "-1" (dtNumber, the "no file" value).
QString TimeStampCaption(TTimeStampDisplayType display, const QDateTime& fileTime, const QLocale& locale);

// The last-modified time of the running program's own file (invalid when it cannot be read).
QDateTime ProgramFileTime();

class TTimeStamp : public QLabel {
    Q_OBJECT
    Q_PROPERTY(quendril::help::TTimeStampDisplayType Display READ Display WRITE setDisplay)

public:
    // Creates the label and sets Display to dtString (which sets the caption).
    explicit TTimeStamp(QWidget* owner = nullptr);

    TTimeStampDisplayType Display() const { return display_; }
    // Stores the display kind and sets the caption at once, from the program file's time and
    // the system locale.
    void setDisplay(TTimeStampDisplayType display);

private:
    TTimeStampDisplayType display_ = dtString;
};

} // namespace quendril::help
