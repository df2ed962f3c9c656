// The pictures of the window: the LED glyphs of the state buttons and the glyphs of the
// other buttons, all drawn by the program. A glyph picture is a strip of square cells:
// cell 0 is the normal look, cell 1 (where present) the disabled look.
#pragma once

#include "app/form_design.h"

#include <QIcon>
#include <QPixmap>

namespace quendril::ui {

inline constexpr int kGlyphCell = 16; // one cell is 16 x 16 pixels

// img_LEDON (green, on) or img_LEDOFF (red, off): 32 x 16, two cells (normal, disabled).
QPixmap LedPicture(bool on);

// The picture of a glyph: 32 x 16 with two cells, except Glyph::Sbp (16 x 16, one cell,
// the button makes its disabled look itself). A null pixmap for Glyph::None.
QPixmap GlyphPicture(form::Glyph glyph);

// An icon from a glyph strip: cell 0 for the normal and active modes, cell 1 (if the strip
// has two cells) for the disabled mode. The number of cells is width / height.
QIcon GlyphIcon(const QPixmap& strip);

} // namespace quendril::ui
