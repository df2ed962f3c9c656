/*
 * Turns the pixels drawn at build time into cached pixmaps, and cuts a strip into the pictures an
 * icon shows in each mode.
 */
#include "ui/led_glyphs.h"

#include "ui/drawn_glyphs.h"

#include <QHash>
#include <QImage>

namespace quendril::ui {

QPixmap LedPicture(bool on) { return GlyphPicture(on ? form::Glyph::LedOn : form::Glyph::LedOff); }

// The cache has no lock and QPixmap belongs to the GUI thread, so call this from there. A glyph
// without pixels is cached too, as a null pixmap.
QPixmap GlyphPicture(form::Glyph glyph)
{
    // Made once from the pixels drawn at build time: every button of every window shares the
    // picture (QPixmap is shared data).
    static QHash<int, QPixmap> made;
    auto it = made.find(static_cast<int>(glyph));
    if (it == made.end()) {
        const DrawnGlyph drawn = DrawnGlyphOf(glyph);
        QPixmap picture;
        if (drawn.pixels)
            picture = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(drawn.pixels), drawn.width, drawn.height,
                                                drawn.width * 4, QImage::Format_ARGB32_Premultiplied));
        it = made.insert(static_cast<int>(glyph), picture);
    }
    return *it;
}

QIcon GlyphIcon(const QPixmap& strip)
{
    QIcon icon;
    if (strip.isNull() || strip.height() <= 0) return icon;
    // Cells are square, so the height gives their width: a 32 x 16 strip has 32 / 16 = 2 cells, a
    // 16 x 16 strip one and no disabled picture of its own.
    const int cell = strip.height();
    const int cells = strip.width() / cell;
    const QPixmap normal = strip.copy(0, 0, cell, cell);
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(normal, QIcon::Active);
    icon.addPixmap(normal, QIcon::Selected);
    if (cells >= 2) icon.addPixmap(strip.copy(cell, 0, cell, cell), QIcon::Disabled);
    return icon;
}

} // namespace quendril::ui
