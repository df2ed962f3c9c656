// Message boxes and beeps of the calculator behind one small interface: the window shows
// real boxes, the tests and the command line record them.
#pragma once

#include <string>
#include <vector>

namespace quendril {

// The system sounds the 1996 program asked for (MessageBeep values).
enum class BeepKind { Question = 32 };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void beep(BeepKind kind) = 0;
    // An information box with only an OK button.
    virtual void information(const std::string& text) = 0;
    // The standard error box of an operation that failed; the program goes on running.
    virtual void error(const std::string& text) = 0;
    // A question box with Yes and No; true for Yes. A sink that cannot ask answers No, which
    // leaves things as they are.
    virtual bool question(const std::string&) { return false; }
};

class RecordingMessages : public MessageSink {
public:
    struct Entry {
        enum Kind { Beep, Information, Error, Question } kind;
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    void beep(BeepKind) override { log.push_back({Entry::Beep, "beep"}); }
    void information(const std::string& text) override { log.push_back({Entry::Information, text}); }
    void error(const std::string& text) override { log.push_back({Entry::Error, text}); }
    bool question(const std::string& text) override
    {
        log.push_back({Entry::Question, text});
        return answer;
    }
    bool answer = false; // what the questions are answered
    // The texts of the information, error and question boxes, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& e : log)
            if (e.kind != Entry::Beep) t.push_back(e.text);
        return t;
    }
    std::vector<Entry> log;
};

} // namespace quendril
