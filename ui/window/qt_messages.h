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
    bool question(const std::string& text) override;
    // Runs around every box, so focus changes the box causes are not taken for the user's.
    std::function<void(bool showing)> onBox;

private:
    QWidget* parent_;
};

// Passes every box and beep on to another sink, counting the boxes shown: the window tells by
// the count whether a box has taken the release of a key that went down before it.
class CountingMessages : public MessageSink {
public:
    explicit CountingMessages(MessageSink& inner) : inner_(inner) {}
    void beep(BeepKind kind) override { inner_.beep(kind); }
    void information(const std::string& text) override
    {
        ++boxes;
        if (quiet) return Quiet(text);
        inner_.information(text);
    }
    void error(const std::string& text) override
    {
        ++boxes;
        if (quiet) return Quiet(text);
        inner_.error(text);
    }
    bool question(const std::string& text) override
    {
        ++boxes;
        if (quiet) {
            Quiet(text);
            return false;
        }
        return inner_.question(text);
    }
    int boxes = 0;
    // Nobody is there to answer (the session is ending): the texts go to stderr instead.
    bool quiet = false;

private:
    static void Quiet(const std::string& text);
    MessageSink& inner_;
};

} // namespace quendril
