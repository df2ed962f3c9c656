#pragma once

#include <QComboBox>

class QEvent;
class QFont;
class QPaintEvent;

namespace quendril::ui {

// A drop-down list of the design. Qt makes the list part of a box (a pop-up window with its
// own view) when something first needs it, and a font change needs it at once. With
// `whenFirstOpened` the box takes its font without making it, and the list part gets its
// settings when the list first drops down: a window whose lists are never opened does not
// pay for them. The opened list is the same either way. `itemHeight` > 0 gives the
// drop-down items that fixed height.
class DesignComboBox : public QComboBox {
public:
    DesignComboBox(QWidget* parent, int itemHeight, bool whenFirstOpened);

    // The design font, set before anything asks for the list part.
    void setDesignFont(const QFont& font);

    void showPopup() override;

    // The field in the colour of an edit's (white) instead of the button face; the arrow
    // button keeps its face.
    void setWhiteField(bool on) { whiteField_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setUpList();

    int itemHeight_;
    bool listReady_;
    bool quietFont_ = false;
    bool whiteField_ = false;
};

} // namespace quendril::ui
