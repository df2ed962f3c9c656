// The calculator's message boxes and beeps on Qt.
#pragma once

#include "app/messages.h"

#include <functional>

class QWidget;

namespace quendril {

class QtMessages : public MessageSink {
public:
    explicit QtMessages(QWidget* parent) : parent_(parent) {}
    void beep(BeepKind kind) override;
    void information(const std::string& text) override;
    void error(const std::string& text) override;
    // Runs around every box, so focus changes the box causes are not taken for the user's.
    std::function<void(bool showing)> onBox;

private:
    QWidget* parent_;
};

} // namespace quendril
