/*
 * Paints a dark row and, below it on the very last pixel row, a light one, both coloured from the
 * widget's own palette.
 */
#include "ui/widgets/bevel_line.h"

#include "ui/widgets/bevels.h"

#include <QPainter>

namespace quendril::ui {

BevelLine::BevelLine(QWidget* parent) : QWidget(parent) {}

void BevelLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Line(p, QPoint(0, height() - 2), QPoint(width() - 1, height() - 2), palette().color(QPalette::Dark));
    Line(p, QPoint(0, height() - 1), QPoint(width() - 1, height() - 1), palette().color(QPalette::Light));
}

} // namespace quendril::ui
