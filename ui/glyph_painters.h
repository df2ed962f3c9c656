// The drawing of the button pictures (ui/led_glyphs.h): the LEDs of the state buttons and the
// glyphs of the other buttons. Drawn once, at build time, by ui/draw_glyphs.cpp; the window
// shows what that drawing wrote (ui/drawn_glyphs.h), so that no font or painter is set up
// for them at start-up.
#pragma once

#include "app/form_design.h"

#include <QImage>

namespace quendril::ui {

// The picture of `glyph` as a strip of 16 x 16 cells: the normal look, then the disabled look
// (Glyph::Sbp has the normal look alone). A null image for Glyph::None.
QImage PaintGlyphStrip(form::Glyph glyph);

} // namespace quendril::ui
