// quendril-cli sweep: one state per value of one field, or per pair of values of two (the first
// outermost), all in this process; printed as CSV or as `show --json` lines.
#include "cli/commands.h"
#include "cli/entries.h"
#include "cli/run_state.h"
#include "cli/sweep_values.h"
#include "cli/usage.h"

#include "app/session.h"
#include "app/shown_state.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

namespace quendril::cli {

namespace {

// More states than this are refused before any is computed.
constexpr size_t kLargestSweep = 100000;

int Usage(const std::string& problem)
{
    std::cerr << "quendril-cli: " << OneLine(problem) << "\n" << CommandUsage("sweep");
    return 2;
}

// One value of an axis, read once: the line it sets and what the line holds then (the line's
// field alone, so a long axis keeps no record per value).
struct ReadValue {
    std::string label;
    std::string field;
    std::string value;
    int line = 0;
    UserDataLineValue read;
};

bool ReadAxis(const SweepAxis& axis, const UserData& base, int page, std::vector<ReadValue>& out, std::string& problem)
{
    std::vector<SweepValue> values;
    if (!ExpandAxis(axis, page, values, problem)) return false;
    out.clear();
    out.reserve(values.size());
    const BaseFile file(base);
    UserData read;
    for (const SweepValue& v : values) {
        LineValue lv;
        ReadValue r;
        if (!ResolveEntry(v.entry, page, lv, problem)) return false;
        if (!ReadLineValue(file, lv, read, problem)) {
            problem = v.entry.option + " " + v.entry.value + ": " + problem;
            return false;
        }
        r.read = LineValueOf(read, lv.field->line);
        r.label = v.label;
        r.field = lv.field->name;
        r.value = lv.value;
        r.line = lv.field->line;
        out.push_back(std::move(r));
    }
    return true;
}

// A CSV field, quoted when it holds a comma, a quote, a line end or blanks at its ends.
std::string CsvField(const std::string& s)
{
    bool quote = s.find_first_of(",\"\r\n") != std::string::npos ||
                 (!s.empty() && (s.front() == ' ' || s.back() == ' '));
    if (!quote) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

std::vector<ControlId> DefaultColumns()
{
    std::vector<ControlId> columns = {ctl::pnl_ofPays1, ctl::pnl_ofPays2, ctl::pnl_ofPays3};
    for (ControlId amount : {ctl::lbl_BasicPay, ctl::lbl_BAQ, ctl::lbl_VHA, ctl::lbl_BAS, ctl::lbl_AddlPays,
                             ctl::lbl_AddlAllowances, ctl::lbl_TotalIncome, ctl::lbl_FITW, ctl::lbl_FICA, ctl::lbl_SGLI,
                             ctl::lbl_DDP, ctl::lbl_AddlDeductions, ctl::lbl_TotalDeductions, ctl::edt_SBPPremium})
        columns.push_back(amount);
    return columns;
}

bool ParseColumns(const std::string& text, std::vector<ControlId>& columns, std::string& problem)
{
    const auto& keys = ShownTextControls();
    columns.clear();
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string key = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<ControlId> column = ctl::ControlNamed(key);
        if (!column || std::find(keys.begin(), keys.end(), *column) == keys.end()) {
            std::string all;
            for (ControlId k : keys) all += (all.empty() ? "" : ", ") + std::string(ctl::Name(k));
            problem = "--columns: '" + key + "' is no key of show --json's text; the keys are " + all;
            return false;
        }
        columns.push_back(*column);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

} // namespace

int RunSweep(const std::vector<std::string>& a)
{
    std::string userData = kUserDataFileName, problem;
    bool userDataNamed = false;
    std::vector<Entry> entries;
    std::vector<SweepAxis> axes;
    std::vector<ControlId> columns = DefaultColumns();
    StartUpChoices choices;
    bool json = false, numbers = false, operands = false;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        if (!operands && s == "--") {
            operands = true;
            continue;
        }
        if (operands) { // after "--" only SWEEPs
            if (s.starts_with("-")) return Usage("'" + s + "' is no SWEEP");
            axes.push_back({"", s});
            continue;
        }
        const bool hasValue = i + 1 < a.size();
        if (s == "--user-data" || s == "--columns") {
            if (!hasValue) return Usage(s + " needs a value");
            if (s == "--user-data") {
                userData = a[++i];
                userDataNamed = true;
            } else if (!ParseColumns(a[++i], columns, problem))
                return Usage(problem);
        } else if (s == "--csv" || s == "--json") {
            json = s == "--json";
        } else if (s == "--numbers") {
            numbers = true;
        } else if (s == "--net") {
            choices.net = true;
        } else if (s == "--inflation") {
            choices.inflation = true;
        } else if (s == "--pay-raise") {
            choices.payRaise = true;
        } else if (s != "--set" && IsEntryOption(s) && hasValue && IsSweepList(a[i + 1])) {
            axes.push_back({s, a[++i]});
        } else if (int taken = TakeEntry(a, i, entries, problem)) {
            if (taken < 0) return Usage(problem);
        } else if (!s.starts_with("-")) {
            axes.push_back({"", s});
        } else {
            return Usage(UnknownOption(s, "sweep"));
        }
    }
    if (axes.empty() || axes.size() > 2) return Usage("sweep takes one or two SWEEPs");
    if (numbers && json) return Usage("--numbers is for --csv (show --json has its \"amounts\")");

    UserData base;
    if (!LoadRunData(userData, userDataNamed, base, problem)) {
        std::cerr << "quendril-cli: " << problem << "\n";
        return 2;
    }
    std::vector<int> setLines;
    if (!ApplyEntries(base, entries, problem, &setLines)) {
        std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
        return 2;
    }

    // Every value is read before any state is computed. The inner axis's lists follow the type
    // of pay each outer value leaves in force.
    const int basePage = PageInForce(base);
    std::vector<ReadValue> outer;
    if (!ReadAxis(axes[0], base, basePage, outer, problem)) {
        std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
        return 2;
    }
    std::map<int, std::vector<ReadValue>> innerByPage;
    std::vector<int> innerPage(outer.size(), basePage);
    size_t states = axes.size() == 1 ? outer.size() : 0;
    if (axes.size() == 2) {
        for (size_t k = 0; k < outer.size(); ++k) {
            UserData d = base;
            SetUserDataLine(d, outer[k].line, outer[k].read);
            const int page = PageInForce(d);
            innerPage[k] = page;
            auto [it, fresh] = innerByPage.try_emplace(page);
            if (fresh && !ReadAxis(axes[1], base, page, it->second, problem)) {
                std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
                return 2;
            }
            states += it->second.size();
        }
    }
    if (states > kLargestSweep) {
        std::cerr << "quendril-cli: the sweep gives " << states << " states; it takes at most " << kLargestSweep
                  << "\n";
        return 2;
    }

    // Every value has been read: no state can be refused from here on. Each row is written as
    // its state is computed; a state whose recalculation stops ends the sweep, named on stderr.
    std::string row;
    if (!json) {
        for (const SweepAxis& axis : axes) row += CsvField(AxisHeader(axis)) + ",";
        for (size_t k = 0; k < columns.size(); ++k) row += (k ? "," : "") + std::string(ctl::Name(columns[k]));
        row += "\n";
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    // --numbers: the amount columns as plain numbers (3176.70), empty where a caption is no amount.
    std::vector<bool> asNumber(columns.size(), false);
    if (numbers)
        for (size_t c = 0; c < columns.size(); ++c)
            asNumber[c] = std::find(ShownAmountControls().begin(), ShownAmountControls().end(), columns[c]) !=
                          ShownAmountControls().end();
    std::vector<std::string> headers;
    for (const SweepAxis& axis : axes) headers.push_back(AxisHeader(axis));
    StderrMessages messages;
    PreparedForm prepared(messages);
    ShownJson shown;
    std::vector<std::pair<std::string, std::string>> set;
    static const std::vector<ReadValue> kNone(1);
    UserData d;
    for (size_t k = 0; k < outer.size(); ++k) {
        const std::vector<ReadValue>& inner = axes.size() == 2 ? innerByPage[innerPage[k]] : kNone;
        for (const ReadValue& in : inner) {
            std::vector<const ReadValue*> swept = {&outer[k]};
            if (axes.size() == 2) swept.push_back(&in);
            // The base with the outer value's line, then the inner one's.
            d = base;
            for (const ReadValue* v : swept) SetUserDataLine(d, v->line, v->read);
            const UserData* data = &d;
            std::string label;
            for (const ReadValue* v : swept) label += (label.empty() ? "" : " ") + v->field + "=" + v->value;
            messages.Restart("quendril-cli: " + label + ": ");
            MainForm& form = prepared.Fresh();
            StartUp(form, *data);
            ApplyChoices(form, choices);
            if (!messages.errors.empty()) {
                std::vector<int> lines = setLines;
                for (const ReadValue* v : swept) lines.push_back(v->line);
                std::fflush(stdout); // the rows before it come first
                std::cerr << "quendril-cli: " << label << ": "
                          << StoppedRecalculation(userData, *data, messages.errors.front(), lines, choices) << "\n";
                return 2;
            }
            row.clear();
            if (json) {
                set.clear();
                // Named and written as in the CSV's columns: "grade": "E-5", "SBPBaseAmount": "300".
                for (size_t s = 0; s < swept.size(); ++s) set.emplace_back(headers[s], swept[s]->label);
                row += shown.Line(form, &set);
            } else {
                for (const ReadValue* v : swept) row += CsvField(v->label) + ",";
                for (size_t c = 0; c < columns.size(); ++c) {
                    if (c) row += ',';
                    const std::string text = ShownText(form.controls, columns[c]);
                    row += asNumber[c] ? AmountNumber(text).value_or("") : CsvField(text);
                }
            }
            row += '\n';
            // Output that cannot be written (a reader gone, a full disk) ends the sweep; the
            // check at the end reports it.
            if (std::fwrite(row.data(), 1, row.size(), stdout) != row.size() || std::ferror(stdout)) return 0;
        }
    }
    return 0;
}

} // namespace quendril::cli
