// The look of the 1996 window: the classic widget style, the button-face palette, the
// design's fonts and the text colours of its controls.
#pragma once

#include "app/form_design.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace quendril::ui {

// The design's fonts: Arial and Courier New by name (fontconfig gives their metric twins
// Liberation Sans and Liberation Mono); MS Sans Serif and System as Liberation Sans, the
// System font bold as on the original screen. `pixels` is the pixel height.
QFont DesignFont(form::FontFace face, int pixels, bool bold = false);

// The button-face palette of the original window (silver face, white fields, navy selection).
QPalette ClassicPalette();

// Application-wide classic look: the "Windows" widget style (with the original's caption
// offsets of check boxes and radio buttons), ClassicPalette and the window font. Call once, before the window is built
// (the notebook measures its tab bar).
void UseClassicLook();

// Sets every text role of `pal` (Active and Inactive) to `colour` and the Disabled ones to
// the shadow grey, so that nothing inherits the blue title colour of a group box.
void SetTextColour(QPalette& pal, const QColor& colour);
void SetTextColour(QWidget* w, const QColor& colour);

} // namespace quendril::ui
