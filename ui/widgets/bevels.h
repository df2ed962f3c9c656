// The bevels of the design's panels and lines, drawn as the 1996 toolkit drew them.
#pragma once

#include "app/form_design.h"

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>

class QPainter;

namespace quendril::ui {

// A line along a row or a column from `a` to `b`, both ends included: the pixels a one-pixel
// pen draws, filled as a rectangle (stroking the pen costs many times more).
void Line(QPainter& p, QPoint a, QPoint b, const QColor& colour);

// Draws `width` rings of a 3-D frame and shrinks `r` inside them.
void Frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width);

// A raised (light above, dark below) or lowered ring `width` pixels wide; shrinks `r` inside it.
// Bevel::None draws nothing.
void Ring(QPainter& p, QRect& r, form::Bevel bevel, int width, const QPalette& pal);

} // namespace quendril::ui
