// What quendril-cli prints for many states, in one process: `show --json`, `report` and both
// charts of each state, with the start-up and choices the command line runs. Built with the
// hardware and with the software extended real, the two must print the same bytes.
//
//   state_outputs                  every state's outputs on stdout
//   state_outputs --against OTHER  runs OTHER (the other build of this program), compares it
//                                  state by state with this build's outputs, and names each
//                                  state that differs with both outputs; status 1 if any does
//   state_outputs --explanations SHEET
//                                  checks every state's explanations: each shown amount has
//                                  one, it ends at exactly the caption shown, and each basic
//                                  pay cell it names is the cell of the 1996 sheet transcribed
//                                  in SHEET
//
// The outputs hold a hash of quendril-cli explain's text of the state (it is as long as the
// rest together), so the two builds explain every state byte for byte alike; a state whose
// hash differs is named, and `quendril-cli explain` with its entries shows the text.
#include "app/drop_down_lists.h"
#include "app/explain_amounts.h"
#include "app/session.h"
#include "app/shown_state.h"
#include "cli/run_state.h"
#include "engine/numeric.h"
#include "report/form_snapshot.h"
#include "report/pay_chart.h"
#include "report/pay_report.h"
#include "userdata/userdata.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace quendril;

namespace {

const char* const kKindLine[] = {"extended: x87 hardware", "extended: software"};
const char* const kRecordMark = "\x1e state ";

const char* const kYearsFields[] = {"ActiveDutyYearsIndex",        "ReserveYearsIndex",         "ReserveYearsIndex",
                                    "RegularRetirementYearsIndex", "EarlyRetirementYearsIndex", "CreditableYearsIndex"};

struct State {
    std::string name;                   // how to ask quendril-cli for it (its --set entries and switches)
    std::vector<std::string> fileLines; // the user data file's lines (UTF-8, without CR LF)
    StartUpChoices choices;
};

std::vector<std::string> DefaultLines()
{
    std::vector<std::string> lines;
    for (int line = 1; line <= kUserDataLines; ++line) lines.push_back(UserDataLineText(DefaultUserData(), line));
    return lines;
}

void Set(State& s, const UserDataField& field, const std::string& value)
{
    s.fileLines[static_cast<size_t>(field.line - 1)] = value;
    s.name += " --set " + field.name + "=" + value;
}

void Set(State& s, const char* field, int value) { Set(s, *FindUserDataField(field), std::to_string(value)); }

std::string Switches(const StartUpChoices& c)
{
    std::string s;
    if (c.inflation) s += " --inflation";
    if (c.payRaise) s += " --pay-raise";
    if (c.net) s += " --net";
    return s;
}

const std::vector<std::string>& ListOf(const FieldAccepts& a) { return DropDownItems(a.list, a.listPage); }

// Every grade by every years item of every page, gross and net, with and without inflation
// and pay raise.
void GridStates(const std::function<void(const State&)>& each)
{
    const std::vector<std::string> base = DefaultLines();
    const size_t grades = DropDownItems(ctl::cbx_PayGrade, 0).size();
    for (int page = 0; page < 6; ++page) {
        const size_t years = ListOf(*FindUserDataField(kYearsFields[page])->accepts).size();
        for (size_t grade = 0; grade < grades; ++grade)
            for (size_t y = 0; y < years; ++y)
                for (int choice = 0; choice < 8; ++choice) {
                    State s{"", base, {}};
                    Set(s, "CurrentTypeOfPay", page);
                    Set(s, "PayGradeIndex", static_cast<int>(grade));
                    Set(s, kYearsFields[page], static_cast<int>(y));
                    s.choices = {(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0};
                    each(s);
                }
    }
}

// A value a field takes, at random: an item of its list, a flag, one of its values, within its
// range; amounts of the panels as a user types them.
std::string RandomValue(const UserDataField& f, std::mt19937_64& random)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    if (f.kind == UserDataField::Text) {
        // The amounts of the allowance, allotment and additional pay rows.
        return std::to_string(pick(0, 999)) + "." + std::to_string(pick(0, 9)) + std::to_string(pick(0, 9));
    }
    if (f.kind == UserDataField::Real) return FormatCents(Extended(pick(0, 150000)) / 100);
    const FieldAccepts& a = *f.accepts;
    switch (a.rule) {
    case FieldAccepts::Flag: return std::to_string(pick(0, 1));
    case FieldAccepts::Values:
        return std::to_string(a.values[static_cast<size_t>(pick(0, static_cast<int>(a.values.size()) - 1))]);
    case FieldAccepts::Range: return std::to_string(pick(a.low, std::min(a.high, a.low + 3000)));
    case FieldAccepts::ItemIndex: return std::to_string(pick(0, static_cast<int>(ListOf(a).size()) - 1));
    case FieldAccepts::Any:
    case FieldAccepts::Amount: break;
    }
    return {};
}

// Saved states as users leave them: each takes a random page, grade, years and months, and
// about a third of the other fields (options, panels, SBP, points, VHA rates) at random.
void GeneratedStates(int count, const std::function<void(const State&)>& each)
{
    const std::vector<std::string> base = DefaultLines();
    std::mt19937_64 random(1996);
    const char* const always[] = {"CurrentTypeOfPay", "PayGradeIndex", "MonthsIndex", "YearsUntilRetiredIndex"};
    for (int n = 0; n < count; ++n) {
        State s{"", base, {}};
        for (const UserDataField& f : UserDataFields()) {
            if (f.name.empty() || f.name.rfind("SGLICost", 0) == 0 ||
                (f.name.rfind("DDP", 0) == 0 && f.kind == UserDataField::Text))
                continue; // reserved lines; the cost texts stay numbers
            if (f.kind == UserDataField::Text && f.name.find("Items[") != std::string::npos) {
                const int item = f.name[f.name.find('[') + 1] - '0';
                if (item <= 3) continue; // the rows' names
            }
            bool chosen = std::find(std::begin(always), std::end(always), f.name) != std::end(always);
            if (!chosen) chosen = std::uniform_int_distribution<int>(0, 2)(random) == 0;
            if (!chosen && f.name == kYearsFields[0]) chosen = true;
            if (!chosen) continue;
            const std::string value = RandomValue(f, random);
            if (!value.empty()) Set(s, f, value);
        }
        const int choice = std::uniform_int_distribution<int>(0, 7)(random);
        s.choices = {(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0};
        each(s);
    }
}

// The basic pay cells of the 1996 sheet by grade text, columns 1 to 15 as the sheet means
// them: a blank cell takes the amount to its left (none: no pay), and the pay received is
// limited to 9016.80.
using SheetCells = std::map<std::string, std::vector<std::string>>;

SheetCells ReadSheet(const std::string& file)
{
    SheetCells cells;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string grade, cell, left = "0.00";
        words >> grade;
        std::vector<std::string>& row = cells[grade];
        while (words >> cell) {
            if (cell != "-") left = cell;
            row.push_back(StrToFloat(left) > StrToFloat("9016.80") ? "9016.80" : left);
        }
    }
    return cells;
}

// Column 1 to 15 of "under 2 years" / "over N years"; 0 for anything else.
int SheetColumn(const std::string& bracket)
{
    if (bracket == "under 2 years") return 1;
    static const char* const over[] = {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "26"};
    for (int i = 0; i < 14; ++i)
        if (bracket == std::string("over ") + over[i] + " years") return i + 2;
    return 0;
}

// What the explanations of a state got wrong, one line each.
void CheckExplanations(const MainForm& form, const std::vector<Explanation>& list, const SheetCells* sheet,
                       std::vector<std::string>& faults)
{
    std::vector<std::string> shown;
    for (ControlId id : ShownAmountControls())
        if (form.controls[id].visible) shown.push_back(std::string(ctl::Name(id)));
    std::vector<std::string> explained;
    for (const Explanation& e : list) explained.push_back(e.amount);
    if (explained != shown) faults.push_back("the explanations are not of the amounts shown");
    for (const Explanation& e : list) {
        const std::string caption = form.controls[*ctl::ControlNamed(e.amount)].text;
        if (e.caption() != caption)
            faults.push_back(e.amount + " ends at '" + e.caption() + "', the caption is '" + caption + "'");
        if (!sheet) continue;
        for (const ExplainStep& step : e.steps) {
            if (!step.key.ends_with("basic_pay_table_cell")) continue;
            // "1996 basic pay table, GRADE, over N years"
            const size_t a = step.text.find(", "), b = step.text.find(", ", a + 2);
            const std::string grade = step.text.substr(a + 2, b - a - 2);
            const int column = SheetColumn(step.text.substr(b + 2));
            const auto row = sheet->find(grade);
            if (row == sheet->end() || column == 0 || row->second.size() != 15)
                faults.push_back(e.amount + " names a cell the sheet has not: " + step.text);
            else if (FormatCents(StrToFloat(row->second[static_cast<size_t>(column - 1)])) != step.value)
                faults.push_back(e.amount + ": " + step.text + " is " + step.value + ", the sheet has " +
                                 row->second[static_cast<size_t>(column - 1)]);
        }
    }
}

// FNV-1a, 64 bits: a fingerprint of a long text.
std::string Fingerprint(const std::string& text)
{
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The outputs of one state, as quendril-cli prints them. With faults, the explanations are
// checked too (against the sheet's cells when given).
std::string Outputs(const State& s, std::vector<std::string>* faults = nullptr, const SheetCells* sheet = nullptr)
{
    std::string file;
    for (const std::string& line : s.fileLines) file += line + "\r\n";
    ReadResult read = ReadUserData(file);
    if (read.outcome == ReadOutcome::Unreadable) return "unreadable: " + read.reason + "\n";
    std::ostringstream out;
    cli::StderrMessages messages;
    MainForm form(messages);
    try {
        StartUp(form, read.data);
        ApplyChoices(form, s.choices);
        for (const std::string& e : messages.errors) out << "error: " << e << "\n";
        out << cli::ShownJson().Line(form) << "\n";
        const std::vector<Explanation> explained = ExplainShownAmounts(form);
        out << "explain " << Fingerprint(ExplanationsText(form.controls, explained)) << "\n";
        if (faults) CheckExplanations(form, explained, sheet, *faults);
        form.BeginPrinting(std::nullopt);
        for (const std::string& line :
             report::ComposePayReport(report::SnapshotOf(form.controls, form.Page()), "01/01/96"))
            out << line << "\n";
        form.EndPrinting();
        for (ChartKind kind : {ChartKind::ActiveDuty, ChartKind::ReserveDrill}) {
            form.BeginPrinting(kind);
            const report::PayChart chart =
                report::ComposePayChart(kind, report::SnapshotOf(form.controls, form.Page()));
            form.EndPrinting();
            out << chart.title << "\n";
            for (const std::string& line : chart.body) out << line << "\n";
        }
    } catch (const std::exception& e) {
        out << "exception: " << e.what() << "\n";
    }
    return out.str();
}

void EachState(const std::function<void(const State&)>& each)
{
    GridStates(each);
    GeneratedStates(4000, each);
}

int Print()
{
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 20);
    std::fputs(kKindLine[kSoftwareExtended], stdout);
    std::fputc('\n', stdout);
    long n = 0;
    EachState([&](const State& s) {
        std::fprintf(stdout, "%s%ld:%s%s\n", kRecordMark, ++n, s.name.c_str(), Switches(s.choices).c_str());
        const std::string o = Outputs(s);
        std::fwrite(o.data(), 1, o.size(), stdout);
    });
    std::fprintf(stdout, "%send %ld\n", kRecordMark, n);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Reads one record of the other build: its heading line, then its lines up to the next heading.
class Records {
public:
    explicit Records(FILE* in) : in_(in) { next_ = ReadLine(); }
    bool Next(std::string& heading, std::string& body)
    {
        if (next_.empty()) return false;
        heading = next_;
        body.clear();
        for (;;) {
            next_ = ReadLine();
            if (next_.empty() || next_.rfind(kRecordMark, 0) == 0) return true;
            body += next_;
        }
    }

private:
    std::string ReadLine()
    {
        std::string line;
        for (int c; (c = std::fgetc(in_)) != EOF;) {
            line += static_cast<char>(c);
            if (c == '\n') break;
        }
        return line;
    }
    FILE* in_;
    std::string next_;
};

// The first line (from 1) where two outputs part.
int FirstDifferentLine(const std::string& a, const std::string& b)
{
    int line = 1;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n') ++line;
    return line;
}

int Against(const std::string& other)
{
    FILE* in = ::popen(("'" + other + "'").c_str(), "r");
    if (!in) {
        std::cerr << "cannot run " << other << "\n";
        return 2;
    }
    Records records(in);
    std::string heading, body;
    if (!records.Next(heading, body) || heading != std::string(kKindLine[!kSoftwareExtended]) + "\n") {
        std::cout << "the other build computes in the same real, or did not run: " << heading << "\n";
        ::pclose(in);
        return 1;
    }
    int status = 0;
    long n = 0, differing = 0;
    EachState([&](const State& s) {
        const std::string mine = Outputs(s);
        const std::string name =
            std::string(kRecordMark) + std::to_string(++n) + ":" + s.name + Switches(s.choices) + "\n";
        if (!records.Next(heading, body) || heading != name) {
            if (differing++ < 5) std::cout << "state " << n << ": the other build lists " << heading << " here\n";
            return;
        }
        if (body == mine) return;
        if (differing++ < 5)
            std::cout << "state " << n << " differs from line " << FirstDifferentLine(mine, body)
                      << ": quendril-cli show --json" << s.name << Switches(s.choices) << "\n"
                      << "--- " << kKindLine[kSoftwareExtended] << "\n"
                      << mine << "--- " << kKindLine[!kSoftwareExtended] << "\n"
                      << body;
    });
    const bool ended = records.Next(heading, body) &&
                       heading == std::string(kRecordMark) + "end " + std::to_string(n) + "\n";
    const int rc = ::pclose(in);
    if (!ended || rc != 0) {
        std::cout << "the other build did not end after the same " << n << " states (status " << rc << ")\n";
        status = 1;
    }
    if (differing) {
        std::cout << differing << " of " << n << " states differ\n";
        status = 1;
    }
    if (status == 0) std::cout << n << " states: the same output in both builds\n";
    return status;
}

int Explanations(const std::string& sheetFile)
{
    const SheetCells sheet = ReadSheet(sheetFile);
    if (sheet.size() != 28) {
        std::cout << "cannot read the 28 grades of the sheet " << sheetFile << "\n";
        return 2;
    }
    long n = 0, wrong = 0;
    EachState([&](const State& s) {
        ++n;
        std::vector<std::string> faults;
        const std::string o = Outputs(s, &faults, &sheet);
        if (o.find("exception: ") != std::string::npos) faults.push_back(o.substr(o.find("exception: ")));
        if (faults.empty()) return;
        if (wrong++ < 5) {
            std::cout << "state " << n << ": quendril-cli explain" << s.name << Switches(s.choices) << "\n";
            for (const std::string& f : faults) std::cout << "  " << f << "\n";
        }
    });
    if (wrong) {
        std::cout << wrong << " of " << n << " states explained wrong\n";
        return 1;
    }
    std::cout << n << " states: every amount explained down to its caption\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) return Print();
    if (argc == 3 && std::string(argv[1]) == "--against") return Against(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--explanations") return Explanations(argv[2]);
    std::cerr << "usage: state_outputs [--against OTHER_BUILD | --explanations SHEET]\n";
    return 2;
}
