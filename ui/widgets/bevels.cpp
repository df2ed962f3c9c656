/*
 * Turns bevel kinds into filled one-pixel strips: Ring picks the two colours, Frame3D draws the
 * nested rings and Line fills each side, while the caller's rectangle shrinks to what is left
 * inside.
 */
#include "ui/widgets/bevels.h"

#include <QPainter>

namespace quendril::ui {

using form::Bevel;

void Line(QPainter& p, QPoint a, QPoint b, const QColor& colour)
{
    p.fillRect(QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y()))),
               colour);
}

void Frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        Line(p, r.topLeft(), r.topRight(), topLeft);
        Line(p, r.topLeft(), r.bottomLeft(), topLeft);
        // Drawn after the top and left sides, so the top-right and bottom-left corner pixels take
        // this colour.
        Line(p, r.topRight(), r.bottomRight(), bottomRight);
        Line(p, r.bottomLeft(), r.bottomRight(), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

void Ring(QPainter& p, QRect& r, Bevel bevel, int width, const QPalette& pal)
{
    if (bevel == Bevel::Raised)
        Frame3D(p, r, pal.color(QPalette::Light), pal.color(QPalette::Dark), width);
    else if (bevel == Bevel::Lowered)
        Frame3D(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light), width);
}

} // namespace quendril::ui
