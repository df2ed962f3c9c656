// Captions drawn whole: amounts and amount panels show a caption too wide for them in a
// smaller font, with the whole text as tool tip.
#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QHelpEvent;
class QPainter;
class QWidget;

namespace quendril::ui {

// The font in which `text` fits `room` pixels: `font` itself, else the largest smaller pixel
// size that fits (at the least 6 pixels).
QFont WholeTextFont(const QFont& font, const QString& text, int room);

// The tool tip of an amount label or amount panel: its whole caption when that is drawn
// smaller to fit, else empty.
QString WholeTextTip(const QWidget* control);
// Answers a tool-tip event of such a control: WholeTextTip shown, or any tip hidden.
void ShowWholeTextTip(QWidget* control, const QHelpEvent* event);

// A caption in the largest font up to `font` in which it fits `r` across, on the baseline
// that `font` would have.
void DrawWholeText(QPainter& p, const QRect& r, Qt::Alignment align, const QFont& font, const QString& text,
                   const QPalette& pal, bool enabled, QPalette::ColorRole role);

} // namespace quendril::ui
