// The button pictures as ui/draw_glyphs.cpp drew them at build time (the source it writes is
// part of the build): premultiplied ARGB pixels, row by row, of the strips of
// PaintGlyphStrip (ui/glyph_painters.h).
#pragma once

#include "app/form_design.h"

#include <cstdint>

namespace quendril::ui {

struct DrawnGlyph {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr; // width * height, none for Glyph::None
};

DrawnGlyph DrawnGlyphOf(form::Glyph glyph);

} // namespace quendril::ui
