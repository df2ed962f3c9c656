#include "install/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace bootstrap {
namespace {

// Drawn on a 32-unit grid and scaled to the size asked for.
QPixmap DrawIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // The disk: a dark blue body, the metal shutter and the white label.
    p.setPen(QPen(QColor(0x10, 0x20, 0x50), 1));
    p.setBrush(QColor(0x28, 0x48, 0xA0));
    p.drawRoundedRect(QRectF(2.5, 2.5, 22, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xCC, 0xD4));
    p.drawRect(QRectF(8, 3, 10, 7));
    p.setBrush(QColor(0x28, 0x48, 0xA0));
    p.drawRect(QRectF(14, 4, 2.5, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13, 14, 10));

    // The arrow, green, from the disk down to the right.
    QPainterPath arrow;
    arrow.moveTo(19, 17);
    arrow.lineTo(25, 17);
    arrow.lineTo(25, 22);
    arrow.lineTo(29, 22);
    arrow.lineTo(22, 30);
    arrow.lineTo(15, 22);
    arrow.lineTo(19, 22);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x10, 0x50, 0x10), 1));
    p.setBrush(QColor(0x30, 0xB0, 0x30));
    p.drawPath(arrow);
    return pm;
}

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(DrawIcon(size));
    return icon;
}

} // namespace bootstrap
