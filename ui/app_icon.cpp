#include "ui/app_icon.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace quendril::ui {
namespace {

QPainterPath Star(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? outer : inner;
        // Starts at -90 degrees, straight up because y grows downwards, and steps 36 degrees; i =
        // 1 is thus an inner point at -54 degrees.
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// Drawn on a 32-unit grid and scaled, so every size shares one picture.
QPixmap Draw(int size)
{
    QPixmap pm(size, size);
    // A new QPixmap holds undefined pixels; without this the area around the note could show
    // garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Pen widths scale too: at 16 pixels the factor is 0.5, so the 1.2 outline is 0.6 pixels wide.
    p.scale(size / 32.0, size / 32.0);

    QLinearGradient paper(0, 6, 0, 26);
    paper.setColorAt(0, QColor(120, 190, 120));
    paper.setColorAt(1, QColor(40, 120, 60));
    p.setPen(QPen(QColor(0, 60, 20), 1.2));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(1.5, 6.5, 29, 19), 2.5, 2.5);
    p.setPen(QPen(QColor(230, 245, 230), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 9, 24, 14), 1.5, 1.5);

    p.setPen(QPen(QColor(120, 80, 0), 0.8));
    p.setBrush(QColor(255, 200, 40));
    p.drawPath(Star(QPointF(16, 16), 7.5, 3.2));
    return pm;
}

// Draws the picture at each size when it is first asked for: a window sends the sizes it is
// offered to the X server when it is first shown, and at start-up nothing else needs one.
class DrawnIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(size).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(size).actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn(rect.size()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // What a window offers its window manager (the title bar, the task bar, the switcher).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }
    QString key() const override { return QStringLiteral("QuendrilDrawnIcon"); }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    // The pictures drawn so far, with one drawn for `size` (square, its shorter side).
    const QIcon& drawn(const QSize& size)
    {
        const int side = qMin(size.width(), size.height());
        if (side > 0 && !sides_.contains(side)) {
            pictures_.addPixmap(Draw(side));
            sides_.append(side);
        }
        return pictures_;
    }

    QIcon pictures_;
    QList<int> sides_;
};

} // namespace

QIcon AppIcon()
{
    // One engine per run (the window and its dialogs all show it), drawing each size once.
    static const QIcon icon(new DrawnIconEngine);
    return icon;
}

} // namespace quendril::ui
