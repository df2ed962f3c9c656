/*
 * Draws each button picture with QPainter and returns it as an image strip. PaintGlyphStrip picks
 * the drawing function for a glyph; TwoCells has PaintCell run it on a transparent cell, derives
 * the grey cell from the finished pixels with DisabledLook and joins the two. The drawing
 * functions share no state: each gets a fresh painter and sets the pens and brushes it needs.
 */
#include "ui/glyph_painters.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

namespace quendril::ui {
namespace {

// The shapes below are given in coordinates of a 16-pixel cell and do not scale with this value;
// kGlyphCell in ui/led_glyphs.h states the same size.
constexpr int kCell = 16;

using CellPainter = std::function<void(QPainter&)>;

QImage PaintCell(const CellPainter& paint)
{
    QImage cell(kCell, kCell, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return cell;
}

// The disabled look of the classic toolkit: the dark ink of the picture in grey with a
// white copy one pixel down and right; light parts vanish.
QImage DisabledLook(const QImage& normal)
{
    QImage out(normal.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // Ink is at least half opaque and darker than grey 192: the page's blue lines (0, 0, 192) have
    // qGray 30 and stay, the door's yellow knob (255, 255, 0) has 215 and vanishes.
    auto ink = [&](int x, int y) {
        const QRgb px = normal.pixel(x, y);
        return qAlpha(px) >= 128 && qGray(px) < 192;
    };
    // White goes first, so that the grey pass overwrites it where the two overlap; ink in the last
    // row or column has no room for a copy.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (ink(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, qRgb(255, 255, 255));
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (ink(x, y)) out.setPixel(x, y, qRgb(128, 128, 128));
    return out;
}

// Two cells side by side: the picture and its disabled look.
QImage TwoCells(const CellPainter& paint)
{
    const QImage normal = PaintCell(paint);
    QImage strip(2 * kCell, kCell, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.drawImage(0, 0, normal);
    p.drawImage(kCell, 0, DisabledLook(normal));
    p.end();
    return strip;
}

void Led(QPainter& p, QColor rim, QColor body, QColor shine)
{
    // The focal point, up and left of the ellipse's centre, carries the shine; beyond the radius
    // of 6.5 the gradient keeps its last, darkest colour.
    QRadialGradient g(QPointF(6.5, 6.5), 6.5, QPointF(6.0, 6.0));
    g.setColorAt(0.0, shine);
    g.setColorAt(0.6, body);
    g.setColorAt(1.0, body.darker(140));
    p.setPen(QPen(rim, 1.0));
    p.setBrush(g);
    p.drawEllipse(QPointF(8.0, 8.0), 5.5, 5.5);
}

void Check(QPainter& p)
{
    p.setPen(QPen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.0, 12.5), QPointF(13.5, 3.5)}));
}

void Cross(QPainter& p)
{
    p.setPen(QPen(QColor(192, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void Question(QPainter& p)
{
    // Sized in pixels, so that the screen's resolution does not matter; where this family is not
    // installed, Qt draws with another font.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(0, 0, kCell, kCell), Qt::AlignCenter, QStringLiteral("?"));
}

void Printer(QPainter& p)
{
    // Without antialiasing a one-pixel pen makes a rectangle cover one pixel more each way than
    // its size: the first paper fills y 1 to 7, and the body, drawn later from y 6, hides its
    // lower edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 6); // paper going in
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(1, 6, 13, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4); // paper coming out
    p.setPen(QColor(0, 128, 0));
    p.drawPoint(12, 8); // power light
}

void Door(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(QColor(128, 64, 0));
    p.drawRect(2, 1, 7, 13);
    p.setPen(QColor(255, 255, 0));
    p.drawPoint(7, 8);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2.0, Qt::SolidLine, Qt::FlatCap));
    // The flat end at x 14 lies inside the arrowhead, still about 2.3 high there, so the 2-pixel
    // line does not stick out past its slopes.
    p.drawLine(QPointF(9.0, 8.0), QPointF(14.0, 8.0));
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(11.0, 4.5), QPointF(15.5, 8.0), QPointF(11.0, 11.5)}));
}

void Page(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
    p.setPen(QColor(0, 0, 192));
    // y takes 4, 7 and 10, which makes three lines.
    for (int y = 4; y <= 11; y += 3) p.drawLine(5, y, 11, y);
}

void Shield(QPainter& p)
{
    QPainterPath shield;
    shield.moveTo(8.0, 1.0);
    shield.lineTo(14.0, 3.0);
    shield.cubicTo(14.0, 9.0, 11.0, 13.0, 8.0, 15.0);
    shield.cubicTo(5.0, 13.0, 2.0, 9.0, 2.0, 3.0);
    shield.closeSubpath();
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(0, 0, 160));
    p.drawPath(shield);
    QPainterPath heart;
    heart.moveTo(8.0, 11.5);
    heart.cubicTo(4.0, 8.5, 5.0, 4.5, 8.0, 6.5);
    heart.cubicTo(11.0, 4.5, 12.0, 8.5, 8.0, 11.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 64, 64));
    p.drawPath(heart);
}

} // namespace

QImage PaintGlyphStrip(form::Glyph glyph)
{
    using form::Glyph;
    switch (glyph) {
    case Glyph::None: return {};
    case Glyph::LedOff:
        return TwoCells([](QPainter& p) { Led(p, QColor(96, 0, 0), QColor(220, 0, 0), QColor(255, 190, 190)); });
    case Glyph::LedOn:
        return TwoCells([](QPainter& p) { Led(p, QColor(0, 80, 0), QColor(0, 200, 0), QColor(200, 255, 200)); });
    case Glyph::Ok: return TwoCells(Check);
    case Glyph::Cancel: return TwoCells(Cross);
    case Glyph::Help: return TwoCells(Question);
    case Glyph::Print: return TwoCells(Printer);
    case Glyph::Exit: return TwoCells(Door);
    case Glyph::Open: return TwoCells(Page);
    case Glyph::Sbp: return PaintCell(Shield);
    }
    return {};
}

} // namespace quendril::ui
