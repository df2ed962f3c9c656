/*
 * Fits a caption by shrinking its font a pixel at a time until the text is narrow enough. Drawing
 * and the tool tip each measure the text in the design font against the room, so both must work
 * from the same width to agree on which captions are shrunk.
 */
#include "ui/widgets/whole_text.h"

#include "ui/widgets/amount_label.h"
#include "ui/widgets/design_panel.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace quendril::ui {

void DrawWholeText(QPainter& p, const QRect& r, Qt::Alignment align, const QFont& font, const QString& text,
                   const QPalette& pal, bool enabled, QPalette::ColorRole role)
{
    const QFont small = WholeTextFont(font, text, r.width());
    // WholeTextFont returns its argument untouched when the text fits, so equality means that no
    // shrinking took place.
    if (small == font) {
        // It fits: drawn as the style draws any caption, so such a caption looks as it always has.
        p.setFont(font);
        QApplication::style()->drawItemText(&p, r, int(align), pal, enabled, text, role);
        return;
    }
    const QFontMetrics design(font);
    int top = r.top();
    // The line is placed by the design font's height and ascent; the smaller font's would move the
    // baseline.
    if (align & Qt::AlignVCenter)
        top += (r.height() - design.height()) / 2;
    else if (align & Qt::AlignBottom)
        top = r.bottom() + 1 - design.height();
    const int width = QFontMetrics(small).horizontalAdvance(text);
    int x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    p.setFont(small);
    p.setPen(pal.color(enabled ? QPalette::Normal : QPalette::Disabled, role));
    p.drawText(QPoint(x, top + design.ascent()), text);
}

QFont WholeTextFont(const QFont& font, const QString& text, int room)
{
    QFont f = font;
    // A font set in points reports a pixel size of -1, so its resolved size is the start. At 6
    // pixels the loop stops even if the text is still too wide.
    int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    while (pixels > 6 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPixelSize(--pixels);
    return f;
}

void ShowWholeTextTip(QWidget* control, const QHelpEvent* event)
{
    const QString tip = WholeTextTip(control);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, control);
}

QString WholeTextTip(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label) return {};
    int room = label->contentsRect().width();
    // A panel's room is what its bevels leave; an amount label keeps the contents width, and any
    // other label gets no tip.
    if (auto* panel = qobject_cast<const DesignPanel*>(control))
        room = panel->captionRect().width();
    else if (!qobject_cast<const AmountLabel*>(control))
        return {};
    const QString text = label->text();
    return QFontMetrics(label->font()).horizontalAdvance(text) > room ? text : QString();
}

} // namespace quendril::ui
