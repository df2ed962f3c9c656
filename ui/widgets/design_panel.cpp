/*
 * Paints a panel from the outside in: the optional black frame, the outer ring, the border gap,
 * the inner ring, then the caption in what remains. The setters store values and request a
 * repaint. paintEvent shrinks one rectangle as it goes, while captionRect works out the same inset
 * without painting, so a change to one must be made in the other.
 */
#include "ui/widgets/design_panel.h"

#include "ui/widgets/bevels.h"
#include "ui/widgets/whole_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>

namespace quendril::ui {

using form::Bevel;

DesignPanel::DesignPanel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void DesignPanel::setBevels(Bevel inner, Bevel outer, int bevelWidth, int borderWidth)
{
    inner_ = inner;
    outer_ = outer;
    bevelWidth_ = bevelWidth;
    borderWidth_ = borderWidth;
    update();
}

void DesignPanel::setSingleBorder(bool on)
{
    singleBorder_ = on;
    update();
}

QPoint DesignPanel::clientOrigin() const { return singleBorder_ ? QPoint(1, 1) : QPoint(0, 0); }

void DesignPanel::setWholeText(bool on)
{
    wholeText_ = on;
    update();
}

QRect DesignPanel::captionRect() const
{
    QRect r = rect();
    if (singleBorder_) r.adjust(1, 1, -1, -1);
    // A bevel of None takes no room, but the border counts regardless: two bevels of width 1 and a
    // border of 2 inset the caption by 1 + 2 + 1 = 4 pixels a side.
    const int rings =
        (outer_ != Bevel::None ? bevelWidth_ : 0) + borderWidth_ + (inner_ != Bevel::None ? bevelWidth_ : 0);
    return r.adjusted(rings, rings, -rings, -rings);
}

bool DesignPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && wholeText_) {
        ShowWholeTextTip(this, static_cast<QHelpEvent*>(event));
        return true;
    }
    return QLabel::event(event);
}

void DesignPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (singleBorder_) {
        // The frame ends one pixel short, and the offsets of 1 below restore the last column and
        // row: at width 100, 98 + 1 = 99.
        const QRect frame = r.adjusted(0, 0, -1, -1);
        Line(p, frame.topLeft(), frame.topRight() + QPoint(1, 0), Qt::black);
        Line(p, frame.topLeft(), frame.bottomLeft() + QPoint(0, 1), Qt::black);
        Line(p, frame.topRight() + QPoint(1, 0), frame.bottomRight() + QPoint(1, 1), Qt::black);
        Line(p, frame.bottomLeft() + QPoint(0, 1), frame.bottomRight() + QPoint(1, 1), Qt::black);
        r.adjust(1, 1, -1, -1);
    }
    Ring(p, r, outer_, bevelWidth_, palette());
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    Ring(p, r, inner_, bevelWidth_, palette());
    if (text().isEmpty()) return;
    if (wholeText_) {
        DrawWholeText(p, r, alignment(), font(), text(), palette(), isEnabled(), QPalette::WindowText);
    } else {
        // A caption taller than the room inside the bevels ("g" in a 17-pixel header) is
        // drawn whole, over the bevels if need be.
        p.setFont(font());
        style()->drawItemText(&p, r, int(alignment()) | Qt::TextDontClip, palette(), isEnabled(), text(),
                              QPalette::WindowText);
    }
}

} // namespace quendril::ui
