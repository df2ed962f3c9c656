#pragma once

#include <QWidget>

namespace quendril::ui {

// A lowered line along the bottom edge of its rectangle.
class BevelLine : public QWidget {
    Q_OBJECT
public:
    explicit BevelLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quendril::ui
