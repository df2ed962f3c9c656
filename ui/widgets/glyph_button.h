#pragma once

#include "app/form_design.h"

#include <QPushButton>

namespace quendril::ui {

// A button with a 16 x 16 picture left of its caption. margin < 0 centres picture and
// caption together; otherwise the picture sits `margin` pixels from the left edge and the
// caption 4 pixels after it. The icon's Disabled mode is the picture's disabled cell.
// Its kind says which key presses it besides its own: Enter an OK button, Esc a Cancel one.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent = nullptr);
    void setGlyphMargin(int margin);
    int glyphMargin() const { return margin_; }
    void setKind(form::ButtonKind kind) { kind_ = kind; }
    form::ButtonKind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int margin_ = -1;
    form::ButtonKind kind_ = form::ButtonKind::Normal;
};

} // namespace quendril::ui
