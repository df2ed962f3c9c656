/*
 * Turns the text of one sweep axis into a numbered sequence of values, each paired with the entry
 * that sets it. DescribeAxis checks the text and stores it as parts; each part knows the index of
 * its first value, so AxisValues::value can find the nth value without building the others.
 * ExpandAxis runs both steps for all the values at once. Use the values only after DescribeAxis
 * returns true, because a refusal can leave some parts already stored in out.
 */
#include "cli/sweep_values.h"

#include "app/drop_down_lists.h"

#include <algorithm>
#include <charconv>

namespace quendril::cli {

namespace {

// A sweep runs through at most this many values of one axis.
constexpr long kLargestAxis = 100000;

// Keeps empty pieces, which DescribeAxis then refuses: "1,,2" gives "1", "" and "2", "1,2," ends
// with "", and an empty text gives one empty piece.
std::vector<std::string> SplitList(const std::string& s)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = s.find(',', start);
        parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// The whole text has to be a number: "12x" is refused because parsing stops before the end, and so
// is a number too large for long. from_chars takes no leading plus, so one is dropped first.
bool ParseInt(const std::string& s, long& v)
{
    std::string_view t = s;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size();
}

// Every value a field with a list, a flag or a set of values takes.
bool AllValues(const UserDataField& f, std::vector<std::string>& out)
{
    const FieldAccepts& a = *f.accepts;
    if (f.kind != UserDataField::Integer) return false;
    switch (a.rule) {
    case FieldAccepts::Flag: out = {"0", "1"}; return true;
    case FieldAccepts::Values:
        for (int v : a.values) out.push_back(std::to_string(v));
        return true;
    // The values are positions counted from 0, not item texts: a list of three items gives 0, 1
    // and 2.
    case FieldAccepts::ItemIndex: {
        size_t n = DropDownItems(a.list, a.listPage).size();
        for (size_t k = 0; k < n; ++k) out.push_back(std::to_string(k));
        return true;
    }
    case FieldAccepts::Range:
        // Both ends count, so at most 100 values are listed: 1..100 differs by 99 and passes,
        // 0..100 differs by 100 and does not.
        if (a.high - a.low >= 100) return false;
        for (int v = a.low; v <= a.high; ++v) out.push_back(std::to_string(v));
        return true;
    case FieldAccepts::Any:
    case FieldAccepts::Amount: return false;
    }
    return false;
}

} // namespace

bool IsSweepList(std::string_view value)
{
    return value == "all" || value.find(',') != std::string_view::npos || value.find("..") != std::string_view::npos;
}

std::string AxisHeader(const SweepAxis& axis)
{
    if (axis.option.empty()) return axis.text.substr(0, axis.text.find('='));
    return axis.option.substr(2);
}

size_t AxisValues::Part::count() const
{
    switch (kind) {
    case Single: return 1;
    // Both ends count: 3..5 gives 5 - 3 + 1 = 3. `all` of an empty item list has from 0 and to -1,
    // which gives 0.
    case Integers:
    case Items: return static_cast<size_t>(to - from + 1);
    case Values: return values.size();
    }
    return 0;
}

// The label is the bare value; a field's entry joins it to the name, as in --set FIELD=3, while a
// friendly form passes it as the option's own value.
SweepValue AxisValues::Make(const std::string& v) const
{
    return {v, option_.empty() ? Entry{"--set", name_ + "=" + v} : Entry{option_, v}};
}

SweepValue AxisValues::value(size_t n) const
{
    // Finds the first part that starts after n; the one before it holds n. For 5,10..12,20 the
    // parts start at 0, 1 and 4, so n = 3 lands in the second part at offset 2, which is 12. With
    // n out of range there may be no such part.
    const auto after =
        std::upper_bound(parts_.begin(), parts_.end(), n, [](size_t k, const Part& p) { return k < p.first; });
    const Part& p = *(after - 1);
    const size_t i = n - p.first;
    switch (p.kind) {
    case Part::Single: return Make(p.text);
    case Part::Integers: return Make(std::to_string(p.from + static_cast<long>(i)));
    case Part::Items: return Make((*p.items)[static_cast<size_t>(p.from) + i]);
    case Part::Values: return Make(p.values[i]);
    }
    return {};
}

bool DescribeAxis(const SweepAxis& axis, int page, AxisValues& out, std::string& problem)
{
    out = AxisValues{};
    const bool field = axis.option.empty();
    std::string name, list = axis.text;
    const UserDataField* f = nullptr;
    const std::string shown = field ? axis.text : axis.option + " " + axis.text;
    if (field) {
        size_t eq = axis.text.find('=');
        if (eq == std::string::npos || eq == 0) {
            problem = shown + ": a sweep is FIELD=V1,V2,... or FIELD=A..B, or a friendly form with a list";
            return false;
        }
        name = axis.text.substr(0, eq);
        list = axis.text.substr(eq + 1);
        LineValue probe;
        // Resolving the whole text once yields the field's description, which `all` needs below.
        if (!ResolveEntry({"--set", axis.text}, page, probe, problem)) {
            if (problem.rfind("--set ", 0) == 0) problem.erase(0, 6); // the axis was given without --set
            return false;
        }
        f = probe.field;
    }
    out.option_ = axis.option;
    out.name_ = name;
    // A friendly form's list lives as long as the program: the parts point into it.
    static const std::vector<std::string> none;
    const std::vector<std::string>& items = field ? none : FriendlyItems(axis.option, page);
    auto add = [&](AxisValues::Part part) {
        part.first = out.size_;
        out.size_ += part.count();
        out.parts_.push_back(std::move(part));
    };
    // A text that is not in the list gives items.size(), which the range check below treats as
    // missing.
    auto itemIndex = [&](const std::string& text) {
        return static_cast<long>(std::find(items.begin(), items.end(), text) - items.begin());
    };
    for (const std::string& part : SplitList(list)) {
        if (part.empty()) {
            problem = shown + ": an empty value in the list";
            return false;
        }
        if (part == "all") {
            std::vector<std::string> all;
            if (field && !AllValues(*f, all)) {
                problem = shown + ": " + name + " has no list for all; give the values or a range A..B";
                return false;
            }
            AxisValues::Part p;
            if (field) {
                p.kind = AxisValues::Part::Values;
                p.values = std::move(all);
            } else {
                p.kind = AxisValues::Part::Items;
                p.items = &items;
                p.to = static_cast<long>(items.size()) - 1;
            }
            // A part without values is left out, so that the start indexes strictly increase, as
            // the search in value() needs.
            if (p.count()) add(std::move(p));
            continue;
        }
        size_t dots = part.find("..");
        // A single value keeps its spelling, so "+5" stays "+5", while the numbers of a range are
        // written afresh.
        if (dots == std::string::npos) {
            AxisValues::Part p;
            p.text = part;
            add(std::move(p));
            continue;
        }
        const std::string a = part.substr(0, dots), b = part.substr(dots + 2);
        if (field) {
            long from = 0, to = 0;
            if (!ParseInt(a, from) || !ParseInt(b, to) || from > to) {
                problem = shown + ": a range A..B needs two integers, the smaller first";
                return false;
            }
            // 1..100000 differs by 99999 and just fits; 0..100000 is one value too many.
            if (to - from >= kLargestAxis) {
                problem = shown + ": a sweep takes at most " + std::to_string(kLargestAxis) + " values of a field";
                return false;
            }
            AxisValues::Part p;
            p.kind = AxisValues::Part::Integers;
            p.from = from;
            p.to = to;
            add(std::move(p));
        } else {
            long from = itemIndex(a), to = itemIndex(b), n = static_cast<long>(items.size());
            if (from >= n || to >= n || from > to) {
                problem = shown + ": a range A..B needs two items of the list, the earlier first; the items are " +
                          ItemsText(items);
                return false;
            }
            AxisValues::Part p;
            p.kind = AxisValues::Part::Items;
            p.items = &items;
            p.from = from;
            p.to = to;
            add(std::move(p));
        }
        // Ranges that fit one by one can still be too long together: 1..60000,1..60000 makes
        // 120000 values.
        if (out.size_ > static_cast<size_t>(kLargestAxis)) {
            problem = shown + ": a sweep takes at most " + std::to_string(kLargestAxis) + " values of a field";
            return false;
        }
    }
    return true;
}

bool ExpandAxis(const SweepAxis& axis, int page, std::vector<SweepValue>& out, std::string& problem)
{
    out.clear();
    AxisValues values;
    if (!DescribeAxis(axis, page, values, problem)) return false;
    out.reserve(values.size());
    for (size_t n = 0; n < values.size(); ++n) out.push_back(values.value(n));
    return true;
}

} // namespace quendril::cli
