#include "cli/run_state.h"

#include "app/session.h"
#include "app/shown_state.h"
#include "cli/entries.h"
#include "engine/numeric.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quendril::cli {

namespace {

// The first error box of a start-up on data with these choices; nothing when there is none.
std::optional<std::string> StartUpError(const UserData& data, const StartUpChoices& choices)
{
    RecordingMessages messages;
    MainForm form(messages);
    StartUp(form, data);
    ApplyChoices(form, choices);
    for (const auto& e : messages.log)
        if (e.kind == RecordingMessages::Entry::Error) return e.text;
    return std::nullopt;
}

} // namespace

std::string StoppedRecalculation(const std::string& file, const UserData& ud, const std::string& error,
                                 const std::vector<int>& setLines, const StartUpChoices& choices)
{
    auto named = [&](int line) { return std::find(setLines.begin(), setLines.end(), line) != setLines.end(); };
    auto field = [](int line) { return UserDataFields()[static_cast<size_t>(line - 1)]; };
    // The lines named: with the field where an entry of the command line put the value there.
    auto blame = [&](const std::vector<int>& lines) {
        std::vector<std::string> parts;
        bool fromFile = false;
        for (int line : lines) {
            if (named(line)) {
                parts.push_back("--set " + field(line).name);
            } else {
                parts.push_back("line " + std::to_string(line));
                fromFile = true;
            }
        }
        std::string list;
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k > 0) list += k + 1 == parts.size() ? " and " : ", ";
            list += parts[k];
        }
        return (fromFile ? file + ": " : std::string()) + list + ": " + error;
    };

    // The cost of the coverage chosen, whose conversion gives the error.
    std::vector<std::pair<int, const std::string*>> inUse;
    const std::string* sgli[] = {&ud.SGLICost50, &ud.SGLICost100, &ud.SGLICost150, &ud.SGLICost200};
    if (ud.SGLICoverage >= 1 && ud.SGLICoverage <= 4)
        inUse.emplace_back(53 + ud.SGLICoverage, sgli[ud.SGLICoverage - 1]);
    if (ud.DDPCoverage == 1) inUse.emplace_back(34, &ud.DDPSingleCost);
    if (ud.DDPCoverage == 2) inUse.emplace_back(35, &ud.DDPFamilyCost);
    for (const auto& [line, text] : inUse) {
        try {
            StrToFloat(*text);
        } catch (const ConversionError& e) {
            if (error == e.what()) return blame({line});
        }
    }

    // Otherwise the lines that stop it: each line that alone, put back to its default, lets the
    // start-up through (an amount or rate first); failing that, the fewest lines put back in turn.
    const UserData defaults = DefaultUserData();
    std::vector<int> values, others;
    for (const UserDataField& f : UserDataFields()) {
        if (UserDataLineText(ud, f.line) == UserDataLineText(defaults, f.line)) continue;
        const bool value = f.kind == UserDataField::Real || f.accepts->rule == FieldAccepts::Amount;
        (value ? values : others).push_back(f.line);
    }
    auto without = [&](const UserData& from, int line) {
        UserData d = from;
        CopyUserDataLine(defaults, d, line);
        return d;
    };
    for (const std::vector<int>* group : {&values, &others}) {
        std::vector<int> alone;
        for (int line : *group)
            if (!StartUpError(without(ud, line), choices)) alone.push_back(line);
        if (!alone.empty()) return blame(alone);
    }
    std::vector<int> together;
    UserData d = ud;
    for (const std::vector<int>* group : {&values, &others})
        for (int line : *group) {
            d = without(d, line);
            together.push_back(line);
            if (!StartUpError(d, choices)) return blame(together);
        }
    return file + ": " + error;
}

bool LoadRunData(const std::string& file, bool named, UserData& data, std::string& error)
{
    ReadOnlyResult read = LoadUserDataReadOnly(file);
    if (read.ok && named && !read.found) {
        error = "cannot read " + file + ": No such file or directory";
        return false;
    }
    if (!read.ok) {
        error = read.error;
        return false;
    }
    for (const auto& m : read.messages) std::cerr << m.text << "\n";
    data = std::move(read.data);
    return true;
}

MainForm& PreparedForm::Fresh()
{
    form_.controls.ResetTo(made_.controls);
    form_.entries = made_.entries;
    form_.TypeOfPayChangeSeen = made_.TypeOfPayChangeSeen;
    form_.ReservePointsPrimed = made_.ReservePointsPrimed;
    form_.UserDataFile = made_.UserDataFile;
    form_.withholding = made_.withholding;
    return form_;
}

std::optional<std::string> AmountNumber(std::string_view caption)
{
    std::string number;
    bool dollar = false, point = false;
    size_t digitsBefore = 0, digitsAfter = 0;
    for (size_t k = 0; k < caption.size(); ++k) {
        const char c = caption[k];
        if (c == '$' && !dollar && digitsBefore == 0) {
            dollar = true;
        } else if (c == '-' && number.empty() && digitsBefore == 0) {
            number += '-';
        } else if (c == ',' && dollar && digitsBefore > 0 && !point) {
            // a thousands separator ("$100,000")
        } else if (c == '.' && !point && digitsBefore > 0) {
            point = true;
            number += '.';
        } else if (c >= '0' && c <= '9') {
            // JSON writes no leading zeros: "$007.50" is 7.50.
            if (!point && digitsBefore == 1 && number.back() == '0') number.pop_back(), --digitsBefore;
            number += c;
            ++(point ? digitsAfter : digitsBefore);
        } else {
            return std::nullopt;
        }
    }
    if (!dollar || digitsBefore == 0 || (point && digitsAfter == 0)) return std::nullopt;
    return number;
}

// The object with every key of "text" and "visible", and where each value sits in it (the
// nodes of a JSON object stay where they are while other keys come and go).
struct ShownJson::Object {
    nlohmann::json root = nlohmann::json::object();
    nlohmann::json* page = nullptr;
    nlohmann::json* pageName = nullptr;
    std::vector<std::pair<ControlId, std::string*>> text;
    std::vector<std::pair<ControlId, nlohmann::json*>> visible;
};

ShownJson::ShownJson() : object_(std::make_unique<Object>())
{
    Object& o = *object_;
    o.page = &o.root["page"];
    o.pageName = &o.root["pageName"];
    o.root["version"] = kJsonVersion;
    nlohmann::json& text = o.root["text"] = nlohmann::json::object();
    nlohmann::json& visible = o.root["visible"] = nlohmann::json::object();
    for (ControlId name : ShownTextControls())
        o.text.emplace_back(name, &(text[ctl::CString(name)] = std::string()).get_ref<std::string&>());
    for (ControlId name : ShownVisibilityControls())
        o.visible.emplace_back(name, &(visible[ctl::CString(name)] = false));
}

ShownJson::~ShownJson() = default;

const std::string& ShownJson::Line(const MainForm& form, const std::vector<std::pair<std::string, std::string>>* set)
{
    Object& o = *object_;
    const int page = PageIndexOf(form.Page());
    *o.page = page;
    *o.pageName = PageNames()[static_cast<size_t>(page)];
    for (auto& [name, value] : o.text) *value = ShownText(form.controls, name);
    for (auto& [name, value] : o.visible) *value = form.controls[name].visible;
    if (set) {
        nlohmann::json& values = o.root["set"] = nlohmann::json::object();
        for (const auto& [field, value] : *set) values[field] = value;
    } else {
        o.root.erase("set");
    }
    // The texts are UTF-8 (an entry Windows-1252 cannot hold is refused before); a stray byte
    // would print as U+FFFD rather than end the run.
    const std::string rest = o.root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // "amounts" is the first key (the keys are sorted); its numbers are written with the
    // caption's own digits, which a double would not keep ("3176.70", not 3176.7).
    static const std::vector<ControlId> sorted = [] {
        std::vector<ControlId> names = ShownAmountControls();
        std::sort(names.begin(), names.end(), [](ControlId a, ControlId b) { return ctl::Name(a) < ctl::Name(b); });
        return names;
    }();
    line_ = "{\"amounts\":{";
    bool first = true;
    for (ControlId name : sorted) {
        const std::optional<std::string> number = AmountNumber(ShownText(form.controls, name));
        if (!number) continue;
        if (!first) line_ += ',';
        first = false;
        line_ += '"';
        line_ += ctl::CString(name);
        line_ += "\":";
        line_ += *number;
    }
    line_ += "},";
    line_.append(rest, 1);
    return line_;
}

} // namespace quendril::cli
