#include "text_device.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

namespace quendril::report {

PrinterTextDevice::PrinterTextDevice(QPagedPaintDevice& device) : device_(device) {}

PrinterTextDevice::~PrinterTextDevice()
{
    if (painter_.isActive()) painter_.end();
}

bool PrinterTextDevice::Open(QString* error)
{
    if (!painter_.begin(&device_)) {
        if (error) *error = QStringLiteral("The printer could not start the print job.");
        return false;
    }
    painter_.setPen(Qt::black);
    painter_.setFont(font_);
    x_ = y_ = lineHeight_ = 0;
    pagePending_ = false;
    pages_ = 1;
    return true;
}

bool PrinterTextDevice::Close(QString* error)
{
    // A page break due after the last line is dropped: it would only eject a blank sheet.
    pagePending_ = false;
    if (painter_.isActive() && !painter_.end()) {
        if (error) *error = QStringLiteral("The printer could not finish the print job.");
        return false;
    }
    return true;
}

void PrinterTextDevice::SetFont(const QFont& font)
{
    font_ = font;
    if (painter_.isActive()) painter_.setFont(font_);
}

void PrinterTextDevice::SetPointSize(int points)
{
    QFont f = font_;
    f.setPointSize(points);
    SetFont(f);
}

void PrinterTextDevice::SetBold(bool bold)
{
    QFont f = font_;
    f.setBold(bold);
    SetFont(f);
}

void PrinterTextDevice::StartPendingPage()
{
    if (!pagePending_) return;
    device_.newPage();
    ++pages_;
    pagePending_ = false;
}

void PrinterTextDevice::Write(const QString& text)
{
    const QFontMetrics fm = painter_.fontMetrics();
    const int pageWidth = device_.width();
    QString rest = text;
    while (!rest.isEmpty()) {
        // The longest start of the rest that fits on the line (the advance grows with it).
        qsizetype lo = 0, hi = rest.size();
        while (lo < hi) {
            qsizetype mid = (lo + hi + 1) / 2;
            if (x_ + fm.horizontalAdvance(rest.left(mid)) <= pageWidth)
                lo = mid;
            else
                hi = mid - 1;
        }
        qsizetype n = lo;
        if (n == 0 && x_ > 0) { // nothing more fits here: go on at the start of the next line
            EndLine();
            continue;
        }
        if (n == 0) n = 1; // a character wider than the page still prints, alone on its line
        StartPendingPage();
        const QString piece = rest.left(n);
        painter_.drawText(x_, y_ + fm.ascent(), piece);
        if (fm.height() + 2 > lineHeight_) lineHeight_ = fm.height() + 2;
        rest.remove(0, n);
        if (rest.isEmpty())
            x_ += fm.horizontalAdvance(piece);
        else
            EndLine();
    }
}

void PrinterTextDevice::EndLine()
{
    x_ = 0;
    y_ += lineHeight_ == 0 ? painter_.fontMetrics().height() : lineHeight_;
    if (y_ > device_.height() - 2 * lineHeight_) {
        if (pagePending_) StartPendingPage(); // a page with nothing on it, as the text asked
        pagePending_ = true;
        y_ = 0;
    }
    lineHeight_ = 0;
}

void PrinterTextDevice::WriteLine(const QString& text)
{
    Write(text);
    EndLine();
}

} // namespace quendril::report
