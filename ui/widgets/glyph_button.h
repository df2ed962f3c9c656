#pragma once

#include <QPushButton>

namespace quendril::ui {

// A button with a 16 x 16 picture left of its caption. margin < 0 centres picture and
// caption together; otherwise the picture sits `margin` pixels from the left edge and the
// caption 4 pixels after it. The icon's Disabled mode is the picture's disabled cell.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent = nullptr);
    void setGlyphMargin(int margin);
    int glyphMargin() const { return margin_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int margin_ = -1;
};

} // namespace quendril::ui
