/*
 * Turns the outcome of a run into text for the command line. One function traces a conversion
 * error to a line of the user data by converting again the cost texts that the coverage choices
 * select and comparing the messages. The other reads page, texts and visibility from a form that
 * has already been started, and writes them as compact JSON. Neither changes what it is given.
 */
#include "cli/run_state.h"

#include "app/shown_state.h"
#include "engine/numeric.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quendril::cli {

std::string StoppedRecalculation(const std::string& file, const UserData& ud, const std::string& error,
                                 const std::vector<int>& setLines)
{
    // Pairs a 1-based line number with a pointer into ud. SGLI goes in before DDP, so when both
    // texts are equally bad the SGLI line is named.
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
            // The message quotes its text, so a different message means a different text stopped
            // the run.
            if (error != e.what()) continue;
            if (std::find(setLines.begin(), setLines.end(), line) != setLines.end())
                return "--set " + UserDataFields()[static_cast<size_t>(line - 1)].name + ": " + error;
            return file + ": line " + std::to_string(line) + ": " + error;
        }
    }
    // No selected cost reproduces the error, so just the file is named.
    return file + ": " + error;
}

std::string ShownJson(const MainForm& form, const std::vector<std::pair<std::string, std::string>>* set)
{
    QJsonObject text, visible;
    for (ControlId name : ShownTextControls())
        text.insert(QString::fromLatin1(ctl::CString(name)), QString::fromStdString(ShownText(form.controls, name)));
    for (ControlId name : ShownVisibilityControls())
        visible.insert(QString::fromLatin1(ctl::CString(name)), form.controls[name].visible);
    QJsonObject root;
    root.insert("page", form.Page());
    root.insert("text", text);
    root.insert("visible", visible);
    // A null pointer leaves the key out; an empty list still writes an empty object.
    if (set) {
        QJsonObject values;
        for (const auto& [field, value] : *set)
            values.insert(QString::fromStdString(field), QString::fromStdString(value));
        root.insert("set", values);
    }
    QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return out.toStdString();
}

} // namespace quendril::cli
