// How each amount came about: a recorder the computation writes its steps to when one is
// passed in. Every engine function that takes an `Explainer*` records what it reads, looks up
// and computes into the explanation begun last; with nullptr nothing is recorded and nothing
// is formatted. Plain C++, no Qt.
#pragma once

#include "engine/numeric.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendril {

// The precision a step holds its value in.
enum class Held {
    Extended,     // the extended real of an expression
    Single,       // a 32-bit real (a table value, a caption read back, a stored result)
    WholeDollars, // an amount with the cents dropped or raised to the dollar
    Cents,        // a two-decimal amount
    Integer,      // a count (days, periods, points, a column)
    Text,         // what a caption, a box or a check box shows
};
// "extended", "single", "whole dollars", "cents", "integer", "text".
std::string_view HeldName(Held held);

struct ExplainStep {
    std::string key;   // stable name of the step ("taxable_wage"); nested steps "fica.wage"
    std::string text;  // the step in words
    std::string value; // the value as the step holds it
    Held held = Held::Text;
    std::string rounding; // the rounding the step applies; empty for none
    bool operator==(const ExplainStep&) const = default;
};

struct Explanation {
    std::string amount; // the control that shows the amount ("lbl_FITW")
    std::vector<ExplainStep> steps;
    // The caption the last step ends at ("" before the caption is written).
    std::string caption() const;
    bool operator==(const Explanation&) const = default;
};

// Key of the last step of every explanation: the caption shown.
inline constexpr std::string_view kCaptionStepKey = "caption";

class Explainer {
public:
    // The steps that follow belong to this amount: a new explanation, or the one of that
    // amount again (a later step of the same cycle).
    void begin(std::string_view amount);
    void step(std::string_view key, std::string text, std::string value, Held held, std::string_view rounding = {});
    // A number step: cents as "0.00", every other precision in general format (15 digits).
    void value(std::string_view key, std::string text, const Extended& x, Held held, std::string_view rounding = {});
    // The caption written: the last step of the amount's explanation (begun if need be).
    void caption(std::string_view amount, const std::string& caption);
    // Removes an amount's explanation (its caption is written again from the start).
    void restart(std::string_view amount);

    const std::vector<Explanation>& explanations() const { return list_; }
    const Explanation* find(std::string_view amount) const;

    // While one lives, the keys of the steps recorded get "name." in front: the steps of a
    // computation another one calls (the withholding inside a net pay).
    class Scope {
    public:
        Scope(Explainer* ex, std::string_view name) : ex_(ex)
        {
            if (ex_) length_ = ex_->push(name);
        }
        ~Scope()
        {
            if (ex_) ex_->prefix_.resize(length_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Explainer* ex_;
        size_t length_ = 0;
    };

private:
    size_t push(std::string_view name); // appends "name." to the prefix; the length before
    Explanation& current();
    std::vector<Explanation> list_;
    size_t current_ = 0;
    bool begun_ = false;
    std::string prefix_;
};

// An explanation as text, one block: a first line with the name and the caption, then each
// step on lines of at most `width` columns (longer words excepted).
std::string ExplanationText(const Explanation& e, std::string_view name, size_t width = 80);

} // namespace quendril
