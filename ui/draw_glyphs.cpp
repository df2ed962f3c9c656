// Writes the source of the button pictures (ui/drawn_glyphs.h) from their drawing
// (ui/glyph_painters.h): draw_glyphs OUTPUT.cpp. Runs at build time on Qt's offscreen platform.
#include "ui/glyph_painters.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

using quendril::form::Glyph;

// Collects the whole source in memory first: `out` takes one pixel array per drawn strip, `table`
// the rows that refer to them, so the table goes in after the arrays it names. Returns 2 for a
// wrong argument count, 1 when writing fails.
int main(int argc, char** argv)
{
    // Takes Qt's own options (such as -platform) out of argc and argv, so the count below sees
    // only the rest.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: draw_glyphs OUTPUT.cpp\n", stderr);
        return 2;
    }
    std::string out = "// Written by draw_glyphs at build time from ui/glyph_painters.cpp.\n"
                      "#include \"ui/drawn_glyphs.h\"\n\n"
                      "#include <iterator>\n\n"
                      "namespace quendril::ui {\nnamespace {\n\n";
    std::string table = "constexpr DrawnGlyph kDrawn[] = {\n";
    // Every glyph, Glyph::None to the last, in the order of their values.
    for (int g = 0; g <= static_cast<int>(quendril::form::LastGlyph); ++g) {
        const QImage strip =
            quendril::ui::PaintGlyphStrip(static_cast<Glyph>(g)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // An empty strip still gets a row: the lookup indexes by glyph value, and a skipped row
        // would shift every later picture.
        if (strip.isNull()) {
            table += "    {},\n";
            continue;
        }
        const std::string name = "kPixels" + std::to_string(g);
        out += "const std::uint32_t " + name + "[] = {";
        // Each value takes 12 characters and the terminating null, 13 in all.
        char hex[16];
        for (int y = 0; y < strip.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
            for (int x = 0; x < strip.width(); ++x) {
                std::snprintf(hex, sizeof hex, "0x%08xu,", static_cast<unsigned>(row[x]));
                // The count restarts with each pixel row: 20 pixels make lines of 8, 8 and 4.
                out += (x % 8 == 0 ? "\n    " : " ") + std::string(hex);
            }
        }
        out += "\n};\n\n";
        table += "    {" + std::to_string(strip.width()) + ", " + std::to_string(strip.height()) + ", " + name + "},\n";
    }
    out += table + "};\n\n} // namespace\n\n"
                   "DrawnGlyph DrawnGlyphOf(form::Glyph glyph)\n{\n"
                   "    const auto i = static_cast<std::size_t>(glyph);\n"
                   "    return i < std::size(kDrawn) ? kDrawn[i] : DrawnGlyph{};\n}\n\n"
                   "} // namespace quendril::ui\n";
    std::FILE* f = std::fopen(argv[1], "wb");
    const bool written = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closed even after a short write; buffered data may fail only here.
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "draw_glyphs: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
