/*
 * Collects the steps of each amount in a list of explanations and renders one of them as wrapped
 * text. begin selects an explanation, step and value append to it, and caption closes it with a
 * specially keyed step that Explanation::caption later looks for. The selection is an index into
 * the list, so restart, which erases entries, also cancels it.
 */
#include "engine/explain.h"

#include <algorithm>

namespace quendril {

std::string_view HeldName(Held held)
{
    switch (held) {
    case Held::Extended: return "extended";
    case Held::Single: return "single";
    case Held::WholeDollars: return "whole dollars";
    case Held::Cents: return "cents";
    case Held::Integer: return "integer";
    case Held::Text: return "text";
    }
    return "text";
}

std::string Explanation::caption() const
{
    // Only the last step is examined, so a step recorded after the caption makes this return an
    // empty text again.
    if (steps.empty() || steps.back().key != kCaptionStepKey) return "";
    return steps.back().value;
}

void Explainer::begin(std::string_view amount)
{
    for (size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].amount != amount) continue;
        current_ = i;
        begun_ = true;
        return;
    }
    list_.push_back(Explanation{std::string(amount), {}});
    current_ = list_.size() - 1;
    begun_ = true;
}

Explanation& Explainer::current()
{
    // Without a selection, steps gather in an explanation whose amount is the empty name.
    if (!begun_) begin("");
    return list_[current_];
}

void Explainer::step(std::string_view key, std::string text, std::string value, Held held, std::string_view rounding)
{
    current().steps.push_back(
        ExplainStep{prefix_ + std::string(key), std::move(text), std::move(value), held, std::string(rounding)});
}

void Explainer::value(std::string_view key, std::string text, const Extended& x, Held held, std::string_view rounding)
{
    step(key, std::move(text), held == Held::Cents ? FormatCents(x) : FormatGeneral(x), held, rounding);
}

void Explainer::caption(std::string_view amount, const std::string& caption)
{
    begin(amount);
    // The key goes in without prefix_, unlike in step(); inside a Scope a prefixed key would not
    // match kCaptionStepKey.
    list_[current_].steps.push_back(
        ExplainStep{std::string(kCaptionStepKey), "The caption shown", caption, Held::Text, ""});
}

void Explainer::restart(std::string_view amount)
{
    list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const Explanation& e) { return e.amount == amount; }),
                list_.end());
    // Erasing shifts later entries, so current_ may now point at another amount or past the end;
    // begin must be called before more steps are recorded.
    begun_ = false;
}

const Explanation* Explainer::find(std::string_view amount) const
{
    for (const Explanation& e : list_)
        if (e.amount == amount) return &e;
    return nullptr;
}

size_t Explainer::push(std::string_view name)
{
    // Scope resizes the prefix back to this length, so nested scopes must end in reverse order.
    const size_t length = prefix_.size();
    prefix_ += name;
    prefix_ += '.';
    return length;
}

namespace {

// Appends words to out, breaking lines before `width` columns; continuation lines start with
// `indent` blanks.
void Wrap(std::string& out, std::string_view first, std::string_view words, size_t width, size_t indent)
{
    std::string line(first);
    size_t start = line.size();
    size_t i = 0;
    while (i < words.size()) {
        size_t j = words.find(' ', i);
        if (j == std::string_view::npos) j = words.size();
        const std::string_view word = words.substr(i, j - i);
        // The 1 is the joining blank: at width 80, a line of 74 takes a word of 5 but not of 6.
        // Comparing with start stops an overlong word from leaving an empty line before it.
        if (line.size() > start && line.size() + 1 + word.size() > width) {
            out += line;
            out += '\n';
            line.assign(indent, ' ');
            start = line.size();
        } else if (line.size() > start) {
            line += ' ';
        }
        line += word;
        i = j + 1;
    }
    out += line;
    out += '\n';
}

} // namespace

std::string ExplanationText(const Explanation& e, std::string_view name, size_t width)
{
    std::string out;
    Wrap(out, "", std::string(name) + " (" + e.amount + "): " + e.caption(), width, 4);
    for (const ExplainStep& s : e.steps) {
        std::string words = s.text + ": " + s.value;
        if (s.key != kCaptionStepKey) {
            words += " (" + std::string(HeldName(s.held));
            if (!s.rounding.empty()) words += ", " + s.rounding;
            words += ")";
        }
        Wrap(out, "  ", words, width, 4);
    }
    return out;
}

} // namespace quendril
