// The printer text device: plain text written line by line on any paged paint device (a
// QPrinter or a QPdfWriter), breaking pages by itself. Positions are device units of the
// painter. A line's height is the height of the tallest text drawn on it plus 2 units; a
// line with nothing drawn moves down by the font's height. After a line, when the position
// passes the page height less twice that line's height (less nothing after an empty line),
// the next text goes on a new page. Text wider than the page is continued on the next line.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace quendril::report {

class PrinterTextDevice {
public:
    explicit PrinterTextDevice(QPagedPaintDevice& device);
    ~PrinterTextDevice();
    PrinterTextDevice(const PrinterTextDevice&) = delete;
    PrinterTextDevice& operator=(const PrinterTextDevice&) = delete;

    // Starts the job (the first page). False, with a reason, when the device will not start.
    bool Open(QString* error);
    // Ends the job. False, with a reason, when the device reports a failure.
    bool Close(QString* error);

    void SetFont(const QFont& font);
    void SetPointSize(int points);
    void SetBold(bool bold);

    // Writes a text piece at the current position, continuing on further lines as needed.
    void Write(const QString& text);
    // Ends the current line.
    void EndLine();
    void WriteLine(const QString& text);

    // Pages started so far (1 after Open).
    int PageCount() const { return pages_; }

private:
    void StartPendingPage();

    QPagedPaintDevice& device_;
    QPainter painter_;
    QFont font_;
    int x_ = 0;
    int y_ = 0;
    int lineHeight_ = 0;       // 0 while nothing has been drawn on the line
    bool pagePending_ = false; // a page break is due before the next text
    int pages_ = 0;
};

} // namespace quendril::report
