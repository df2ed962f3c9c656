// Any arguments (NUL-separated): the entry options are taken or refused, the entries applied or
// refused with one line, and the sweeps expanded or refused; what an applied entry leaves is a
// record the file can hold, with every line no entry named as it was.
#include "cli/entries.h"
#include "cli/sweep_values.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace quendril;
using namespace quendril::cli;

namespace {

void Require(bool ok)
{
    if (!ok) std::abort();
}

bool OneLineOnly(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t k = 0; k < size && args.size() < 64; ++k) {
        if (data[k] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[k]);
    }

    std::vector<Entry> entries;
    std::vector<SweepAxis> axes;
    std::string problem;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s != "--set" && IsEntryOption(s) && i + 1 < args.size() && IsSweepList(args[i + 1])) {
            axes.push_back({s, args[++i]});
        } else if (int taken = TakeEntry(args, i, entries, problem)) {
            Require(taken == 1 || !problem.empty());
        } else if (!s.empty() && s[0] != '-' && axes.size() < 4) {
            axes.push_back({"", s});
        }
    }

    const UserData base = DefaultUserData();
    UserData applied = base;
    std::vector<int> lines;
    problem.clear();
    if (ApplyEntries(applied, entries, problem, &lines)) {
        Require(lines.size() == entries.size());
        const std::set<int> named(lines.begin(), lines.end());
        const BaseFile before(base), after(applied);
        for (int line = 1; line <= kUserDataLines; ++line) {
            const size_t k = static_cast<size_t>(line - 1);
            if (named.count(line))
                Require(!UserDataFields()[k].name.empty());
            else
                Require(after.lines[k] == before.lines[k]);
        }
        ReadResult again = ReadUserData(UserDataText(applied));
        Require(again.outcome == ReadOutcome::Read && again.data == applied);
    } else {
        Require(!problem.empty() && OneLineOnly(OneLine(problem)));
        Require(applied == base);
    }

    // A field's values do not depend on the page; a friendly form's lists do: Active Duty's,
    // Regular Retirement's and Reserve Retirement's differ.
    for (const SweepAxis& axis : axes) {
        for (int page : {0, 3, 5}) {
            if (axis.option.empty() && page != 0) break;
            std::vector<SweepValue> values;
            std::string why;
            if (!ExpandAxis(axis, page, values, why)) {
                Require(!why.empty() && OneLineOnly(OneLine(why)));
                continue;
            }
            Require(values.size() <= 100000);
            // The first few values, read as their entries would be.
            for (size_t k = 0; k < values.size() && k < 4; ++k) {
                LineValue v;
                UserData read;
                std::string refused;
                if (ResolveEntry(values[k].entry, page, v, refused)) {
                    Require(v.field && !v.field->name.empty());
                    if (ReadLineValue(base, v, read, refused)) Require(ReadUserData(UserDataText(read)).data == read);
                }
            }
        }
    }
    return 0;
}
