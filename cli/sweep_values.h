// The values a sweep runs through: `FIELD=V1,V2,...`, `FIELD=A..B`, or a friendly form with a
// list, a range of item texts (`E-1<4..O-10`) or `all`. Plain C++ (no Qt).
#pragma once

#include "cli/entries.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendril::cli {

// One dimension of a sweep: option "" with text "FIELD=...", or a friendly option with its list.
struct SweepAxis {
    std::string option;
    std::string text;
};

// One value of an axis: the text printed for it and the entry that sets it.
struct SweepValue {
    std::string label;
    Entry entry;
};

// The values of one axis, in order, made when asked for: a long range holds two numbers, not
// a value per number.
class AxisValues {
public:
    size_t size() const { return size_; }
    // Value n (0 <= n < size()).
    SweepValue value(size_t n) const;

private:
    friend bool DescribeAxis(const SweepAxis& axis, int page, AxisValues& out, std::string& problem);
    // One part of the list: a single value, an integer range from..to, the items from..to of a
    // list, or the values of `all` of a field.
    struct Part {
        enum Kind { Single, Integers, Items, Values } kind = Single;
        std::string text;                                // Single
        long from = 0, to = 0;                           // Integers, Items
        const std::vector<std::string>* items = nullptr; // Items
        std::vector<std::string> values;                 // Values
        size_t first = 0;                                // the axis's index of its first value
        size_t count() const;
    };
    SweepValue Make(const std::string& v) const;
    std::string option_; // "" for a field
    std::string name_;   // the field's name
    std::vector<Part> parts_;
    size_t size_ = 0;
};

// A friendly form's value that sweeps: "all", a list "a,b" or a range "a..b".
bool IsSweepList(std::string_view value);
// The header of an axis's column: the field name, or the friendly form without its dashes.
std::string AxisHeader(const SweepAxis& axis);
// The values of an axis with this type of pay in force (which picks the lists of --years and
// --months). Refusals: an empty value, a range whose ends are no integers or no items or come
// in the wrong order, `all` for a field without a list, an unknown field.
bool DescribeAxis(const SweepAxis& axis, int page, AxisValues& out, std::string& problem);
// The same, every value made at once.
bool ExpandAxis(const SweepAxis& axis, int page, std::vector<SweepValue>& out, std::string& problem);

} // namespace quendril::cli
