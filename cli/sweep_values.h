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

// A friendly form's value that sweeps: "all", a list "a,b" or a range "a..b".
bool IsSweepList(std::string_view value);
// The header of an axis's column: the field name, or the friendly form without its dashes.
std::string AxisHeader(const SweepAxis& axis);
// The values of an axis with this type of pay in force (which picks the lists of --years and
// --months). Refusals: an empty value, a range whose ends are no integers or no items or come
// in the wrong order, `all` for a field without a list, an unknown field.
bool ExpandAxis(const SweepAxis& axis, int page, std::vector<SweepValue>& out, std::string& problem);

} // namespace quendril::cli
