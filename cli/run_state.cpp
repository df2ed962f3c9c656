#include "cli/run_state.h"

#include "app/shown_state.h"
#include "engine/numeric.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quendril::cli {

std::string StoppedRecalculation(const std::string& file, const UserData& ud, const std::string& error,
                                 const std::vector<int>& setLines)
{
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
            if (error != e.what()) continue;
            if (std::find(setLines.begin(), setLines.end(), line) != setLines.end())
                return "--set " + UserDataFields()[static_cast<size_t>(line - 1)].name + ": " + error;
            return file + ": line " + std::to_string(line) + ": " + error;
        }
    }
    return file + ": " + error;
}

MainForm& PreparedForm::Fresh()
{
    form_.controls = made_.controls;
    form_.entries = made_.entries;
    form_.TypeOfPayChangeSeen = made_.TypeOfPayChangeSeen;
    form_.ReservePointsPrimed = made_.ReservePointsPrimed;
    form_.UserDataFile = made_.UserDataFile;
    form_.withholding = made_.withholding;
    return form_;
}

// The object with every key of "text" and "visible", and where each value sits in it (the
// nodes of a JSON object stay where they are while other keys come and go).
struct ShownJson::Object {
    nlohmann::json root = nlohmann::json::object();
    nlohmann::json* page = nullptr;
    std::vector<std::pair<ControlId, std::string*>> text;
    std::vector<std::pair<ControlId, nlohmann::json*>> visible;
};

ShownJson::ShownJson() : object_(std::make_unique<Object>())
{
    Object& o = *object_;
    o.page = &o.root["page"];
    nlohmann::json& text = o.root["text"] = nlohmann::json::object();
    nlohmann::json& visible = o.root["visible"] = nlohmann::json::object();
    for (ControlId name : ShownTextControls())
        o.text.emplace_back(name, &(text[ctl::CString(name)] = std::string()).get_ref<std::string&>());
    for (ControlId name : ShownVisibilityControls()) o.visible.emplace_back(name, &(visible[ctl::CString(name)] = false));
}

ShownJson::~ShownJson() = default;

const std::string& ShownJson::Line(const MainForm& form, const std::vector<std::pair<std::string, std::string>>* set)
{
    Object& o = *object_;
    *o.page = form.Page();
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
    line_ = o.root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return line_;
}

} // namespace quendril::cli
