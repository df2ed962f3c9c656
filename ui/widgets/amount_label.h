#pragma once

#include <QLabel>

namespace quendril::ui {

// An amount label: its caption right-aligned, always whole. When the caption is wider than
// the label may grow (up to the control that names it, see SetCaption), it is drawn in a
// smaller font on the same baseline, and the whole text is its tool tip.
class AmountLabel : public QLabel {
    Q_OBJECT
public:
    explicit AmountLabel(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quendril::ui
