// quendril-cli explain: how each amount the page shows came about, step by step, as the
// recalculation cycle itself records it (text, one block an amount; or JSON).
#include "engine/explain.h"
#include "app/explain_amounts.h"
#include "app/session.h"
#include "app/shown_state.h"
#include "cli/commands.h"
#include "cli/entries.h"
#include "cli/run_state.h"
#include "cli/usage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

namespace quendril::cli {

namespace {

// Answers the explain command: the arguments become options, entries and wanted amounts, and the
// user data with the entries applied starts a MainForm, whose shown amounts are then explained.
// The wanted names are looked up in that finished list, and the matches go out as text or JSON.
// Standard output is written once, at the very end, so a refused run prints only to stderr.
const char* const kPageTitles[] = {"Active Duty",       "IDT", "ADT", "Regular Retirement", "Early Retirement",
                                   "Reserve Retirement"};

struct ExplainOptions {
    std::string userData = kUserDataFileName;
    // Tells a file given with --user-data from the default name; LoadRunData gets both.
    bool userDataNamed = false;
    bool json = false;
    StartUpChoices choices;
    std::vector<Entry> entries;
    std::vector<std::string> amounts; // as given: control names or captions
};

int ExplainUsage(const std::string& problem)
{
    std::cerr << "quendril-cli: " << problem << "\n" << CommandUsage("explain");
    return 2;
}

// Options and amounts may be mixed in any order; after "--" even a word such as "--json" is an
// amount. On false, problem holds the text to print.
bool ParseExplain(const std::vector<std::string>& a, ExplainOptions& o, std::string& problem)
{
    bool operands = false;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        if (operands || !s.starts_with("-")) {
            o.amounts.push_back(s);
        } else if (s == "--") {
            operands = true;
        } else if (s == "--user-data") {
            if (i + 1 >= a.size()) {
                problem = s + " needs a value";
                return false;
            }
            // Steps i onto the value, so the loop goes on behind it: with the option at 0 and its
            // value at 1, the next word read is 2. A repeated option overwrites the earlier file
            // name.
            o.userData = a[++i];
            o.userDataNamed = true;
        } else if (s == "--json") {
            o.json = true;
        } else if (s == "--net") {
            o.choices.net = true;
        } else if (s == "--inflation") {
            o.choices.inflation = true;
        } else if (s == "--pay-raise") {
            // Both 1 and -1 enter this branch, so a missing value keeps the problem TakeEntry
            // wrote; only 0 falls through to the unknown option.
            o.choices.payRaise = true;
        } else if (int taken = TakeEntry(a, i, o.entries, problem)) {
            if (taken < 0) return false;
        } else {
            problem = UnknownOption(s, "explain");
            return false;
        }
    }
    return true;
}

std::string Lower(std::string s)
{
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char of a UTF-8 text can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The name of an amount an explanation is of.
std::string NameOf(const FormState& f, const Explanation& e)
{
    const auto id = ctl::ControlNamed(e.amount);
    // An amount that names no control keeps its own name, so there is something to show and to
    // match.
    return id ? AmountCaptionName(f, *id) : e.amount;
}

} // namespace

namespace {

// The JSON of explain --json (schemas/explain.schema.json describes it).
std::string ExplainJson(const MainForm& form, const std::vector<Explanation>& list)
{
    nlohmann::json root = nlohmann::json::object();
    root["version"] = kExplainJsonVersion;
    root["page"] = kPageTitles[PageIndexOf(form.Page())];
    root["net"] = form.controls[ctl::opt_Net].checked;
    nlohmann::json& amounts = root["explanations"] = nlohmann::json::array();
    for (const Explanation& e : list) {
        nlohmann::json a = nlohmann::json::object();
        a["amount"] = e.amount;
        a["name"] = NameOf(form.controls, e);
        a["caption"] = e.caption();
        // This reference points into a, so the steps must be complete before a is moved into the
        // list below.
        nlohmann::json& steps = a["steps"] = nlohmann::json::array();
        for (const ExplainStep& s : e.steps) {
            nlohmann::json j = nlohmann::json::object();
            j["key"] = s.key;
            j["text"] = s.text;
            j["value"] = s.value;
            j["held"] = std::string(HeldName(s.held));
            // The key is left out, not written empty, for a step without rounding.
            if (!s.rounding.empty()) j["rounding"] = s.rounding;
            steps.push_back(std::move(j));
        }
        amounts.push_back(std::move(a));
    }
    // -1 keeps the JSON on one line; the replace handler puts U+FFFD for invalid UTF-8, where the
    // default handler would throw.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

// Returns 2 for refused arguments, data or amounts and for a stopped recalculation, 1 when
// explaining throws, and 0 otherwise. The entries must be applied before StartUp, which computes
// from data.
int RunExplain(const std::vector<std::string>& args)
{
    ExplainOptions o;
    std::string problem;
    if (!ParseExplain(args, o, problem)) return ExplainUsage(problem);

    UserData data;
    if (!LoadRunData(o.userData, o.userDataNamed, data, problem)) {
        std::cerr << "quendril-cli: " << problem << "\n";
        return 2;
    }
    std::vector<int> setLines;
    if (!ApplyEntries(data, o.entries, problem, &setLines)) {
        std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
        return 2;
    }
    StderrMessages messages;
    MainForm form(messages);
    StartUp(form, data);
    ApplyChoices(form, o.choices);
    // Checked only after the choices are applied, so errors from either step end the run before
    // anything is explained.
    if (!messages.errors.empty()) {
        std::cerr << "quendril-cli: " << StoppedRecalculation(o.userData, data, messages.errors.front(), setLines)
                  << "\n";
        return 2;
    }

    std::vector<Explanation> all;
    try {
        all = ExplainShownAmounts(form);
    } catch (const std::exception& e) {
        std::cerr << "quendril-cli: " << e.what() << "\n";
        return 1;
    }

    // The amounts named: a control name or a caption (without regard to case).
    std::vector<Explanation> chosen;
    for (const std::string& want : o.amounts) {
        auto named = [&](const Explanation& e) {
            // A control name must match exactly, a caption name in any case. Where two amounts
            // share a caption name, find_if takes the first.
            return e.amount == want || Lower(NameOf(form.controls, e)) == Lower(want);
        };
        auto it = std::find_if(all.begin(), all.end(), named);
        if (it != all.end()) {
            // Keeps the order of the arguments; an amount named twice is printed twice.
            chosen.push_back(*it);
            continue;
        }
        std::vector<std::string> names;
        for (const Explanation& e : all) {
            names.push_back(e.amount);
            names.push_back(NameOf(form.controls, e));
        }
        const auto id = ctl::ControlNamed(want);
        // Separates a real amount that this page does not show from a mistyped name, which gets a
        // suggestion instead.
        const bool anAmount = id && std::find(ShownAmountControls().begin(), ShownAmountControls().end(), *id) !=
                                        ShownAmountControls().end();
        if (anAmount) {
            std::cerr << "quendril-cli: " << want << " is not shown on the " << kPageTitles[PageIndexOf(form.Page())]
                      << " page\n";
            return 2;
        }
        const std::string near = NearestName(want, names);
        std::cerr << "quendril-cli: no amount '" << OneLine(want) << "' on the "
                  << kPageTitles[PageIndexOf(form.Page())] << " page"
                  << (near.empty() ? "" : "; did you mean '" + near + "'?") << "\n";
        return 2;
    }
    // Tests the names given, not the matches: no names means every shown amount.
    const std::vector<Explanation>& shown = o.amounts.empty() ? all : chosen;
    const std::string out = o.json ? ExplainJson(form, shown) + "\n" : ExplanationsText(form.controls, shown);
    // The result is not checked here: a failed write leaves the stream's error set, and
    // FinishOutput in main turns status 0 into 1.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace quendril::cli
