#pragma once

#include <QPlainTextEdit>

namespace quendril::ui {

// A memo (the window's hidden list of report lines). Laying out its lines loads its font, so
// until it is first shown its lines keep the font they were laid out in and take its own when
// it shows; shown, it follows its font at once. Its font() is its own throughout.
// No Q_OBJECT: to styles and screen readers it is the plain text edit it is.
class MemoEdit : public QPlainTextEdit {
public:
    explicit MemoEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool shown_ = false;
    bool fontPending_ = false;
};

} // namespace quendril::ui
