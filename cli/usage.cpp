/*
 * Holds the command line's usage and help texts, its tables of commands and options, and the step
 * that brings arguments into one form. UsageOf maps a command to its text and also serves as the
 * test for a known command; Usage, CommandUsage and CommandHelp assemble their output from it.
 * TakesValue tells Normalized which --option=VALUE arguments to split, and CommandOptions supplies
 * the names UnknownOption can suggest. A new command needs its name in Commands, a text in UsageOf
 * and a list in CommandOptions.
 */
#include "cli/usage.h"

#include "cli/entries.h"

#include <algorithm>

namespace quendril::cli {

namespace {

// Every line within 80 columns.
const char* kShowUsage = "quendril-cli show   [--user-data FILE] [ENTRY]... [--net] [--inflation]\n"
                         "                    [--pay-raise] [--json]\n";
const char* kReportUsage = "quendril-cli report [--user-data FILE] [ENTRY]... [--inflation]\n"
                           "                    [--pay-raise] [--date YYYY-MM-DD] [--pdf FILE|-]\n";
const char* kChartUsage = "quendril-cli chart  active|reserve [--user-data FILE] [ENTRY]...\n"
                          "                    [--pay-raise] [--pdf FILE|-]\n";
const char* kSweepUsage = "quendril-cli sweep  SWEEP [SWEEP] [--user-data FILE] [ENTRY]... [--net]\n"
                          "                    [--inflation] [--pay-raise] [--columns KEY,...]\n"
                          "                    [--csv [--numbers] | --json] [--jobs N]\n";
const char* kFieldsUsage = "quendril-cli fields [--json]\n";
const char* kExplainUsage = "quendril-cli explain [--user-data FILE] [ENTRY]... [--net] [--inflation]\n"
                            "                    [--pay-raise] [AMOUNT]... [--json]\n";

// Has no blank line of its own in front; Help and CommandHelp put one there.
const char* kEntries = "ENTRY (the state is what the window shows for a user data file that holds\n"
                       "the value on that line):\n"
                       "  --set FIELD=VALUE  any field of the file by name (quendril-cli fields lists\n"
                       "                     them); repeatable; a real takes a decimal point (1.5)\n"
                       "  --page P           active, idt, adt, regular, early or reserve\n"
                       "  --grade G          a pay grade: E-1<4, E-1>4, E-2 ... E-9, W-1 ... W-5,\n"
                       "                     O-1E, O-2E, O-3E, O-1 ... O-10\n"
                       "  --years Y          an item of the years list of the page in force\n"
                       "                     (<2, 2, 3, 4, 6, ... 26 on Active Duty)\n"
                       "  --months M         months of service (years until retired on Reserve\n"
                       "                     Retirement)\n"
                       "  --exemptions N     withholding exemptions, 0 to 30\n"
                       "  --marital S        single, single-rate or married\n";

// Follows kEntries directly wherever it is printed, so the two read as one block.
const char* kSweeps = "SWEEP: FIELD=V1,V2,...  FIELD=A..B  or a friendly form with a list, a range of\n"
                      "       items or all (--grade 'E-1<4..O-10', --years all); two SWEEPs give the\n"
                      "       grid, the first outermost. --numbers writes the amounts as plain numbers.\n"
                      "       --jobs N computes N states at once (default: every core); the output is\n"
                      "       the same for any N.\n";

const char* kConventions = "Options take their value as --option VALUE or --option=VALUE; -- ends the\n"
                           "options. --pdf - writes the PDF to standard output.\n";

// The item numbers count from 0 through the lists in kEntries: E-1<4 is 0, E-9 is 9, W-5 is 14,
// O-3E is 17 and O-3 is 20. In the years list <2 is 0, so 8 is 5.
const char* kExamples = "Examples:\n"
                        "  quendril-cli show --set PayGradeIndex=20 --set ActiveDutyYearsIndex=5\n"
                        "      the pay of an O-3 over 8 years (pay grade item 20, years item 5 \"8\")\n"
                        "  quendril-cli show --grade O-3 --years 8 --marital married --json\n"
                        "      the same as a person asks it, married, as JSON\n"
                        "  quendril-cli sweep --grade all --years all --page active \\\n"
                        "      --columns cbx_PayGrade,cbx_Years,lbl_BasicPay --csv\n"
                        "      the 1996 basic pay table, every grade by every years bracket, as CSV\n";

std::string Prefixed(const char* usage, bool first)
{
    // "usage: " before the first command, as many blanks before the others.
    std::string out;
    bool lineStart = true, firstLine = true;
    for (const char* p = usage; *p; ++p) {
        if (lineStart) out += firstLine && first ? "usage: " : "       ";
        // The prefix is written only when another character follows, so the newline that ends the
        // text leaves no stray blanks behind it.
        lineStart = *p == '\n';
        if (lineStart) firstLine = false;
        out += *p;
    }
    return out;
}

// Returns null for an unknown command, which CommandUsage and CommandHelp test for. Usage does not
// test, so each name in Commands() must have a text here.
const char* UsageOf(std::string_view command)
{
    if (command == "show") return kShowUsage;
    if (command == "report") return kReportUsage;
    if (command == "chart") return kChartUsage;
    if (command == "sweep") return kSweepUsage;
    if (command == "fields") return kFieldsUsage;
    if (command == "explain") return kExplainUsage;
    return nullptr;
}

} // namespace

// The order here is the order of the commands in Usage().
const std::vector<std::string>& Commands()
{
    static const std::vector<std::string> commands = {"show", "report", "chart", "sweep", "fields", "explain"};
    return commands;
}

// The lists are built once, on the first call, and returned by reference. They are kept apart from
// the usage texts, so an option added to one has to be added to the other by hand. An unknown
// command gets an empty list.
const std::vector<std::string>& CommandOptions(std::string_view command)
{
    static const std::vector<std::string> none;
    // Adds the options shared by the commands that read a user data file and entries; fields takes
    // neither and so spells out its own list.
    static const auto withEntries = [](std::vector<std::string> own) {
        own.push_back("--user-data");
        for (const std::string& f : FriendlyOptions()) own.push_back(f);
        own.push_back("--set");
        own.push_back("--help");
        return own;
    };
    static const std::vector<std::string> show = withEntries({"--net", "--inflation", "--pay-raise", "--json"});
    static const std::vector<std::string> report = withEntries({"--inflation", "--pay-raise", "--date", "--pdf"});
    static const std::vector<std::string> chart = withEntries({"--pay-raise", "--pdf"});
    static const std::vector<std::string> sweep =
        withEntries({"--net", "--inflation", "--pay-raise", "--columns", "--csv", "--numbers", "--json", "--jobs"});
    static const std::vector<std::string> fields = {"--json", "--help"};
    static const std::vector<std::string> explain = withEntries({"--net", "--inflation", "--pay-raise", "--json"});
    if (command == "show") return show;
    if (command == "report") return report;
    if (command == "chart") return chart;
    if (command == "sweep") return sweep;
    if (command == "fields") return fields;
    if (command == "explain") return explain;
    return none;
}

// Expects the bare option name, without "=VALUE". An option missing here keeps its "=VALUE"
// attached when Normalized runs.
bool TakesValue(std::string_view option)
{
    static const std::vector<std::string> valued = {"--user-data", "--date", "--pdf", "--columns", "--set", "--jobs"};
    return std::find(valued.begin(), valued.end(), option) != valued.end() || IsEntryOption(option);
}

std::string Usage()
{
    std::string out;
    // out is still empty only for the first command, so that one alone gets "usage: " and the rest
    // get blanks.
    for (const std::string& c : Commands()) out += Prefixed(UsageOf(c), out.empty());
    out += "       quendril-cli COMMAND --help | --help | --version\n";
    return out;
}

// Usage() returns a std::string, which is what lets the character pointers after it be joined with
// +.
std::string Help() { return Usage() + "\n" + kEntries + kSweeps + "\n" + kConventions + "\n" + kExamples; }

// An unknown command gets the usage of all the commands.
std::string CommandUsage(std::string_view command)
{
    const char* usage = UsageOf(command);
    return usage ? Prefixed(usage, true) : Usage();
}

std::string CommandHelp(std::string_view command)
{
    // An unknown command gets the complete help, just as CommandUsage falls back to the complete
    // usage.
    if (!UsageOf(command)) return Help();
    std::string out = CommandUsage(command);
    // fields takes no ENTRY, so that section would mislead there.
    if (command != "fields") out += std::string("\n") + kEntries;
    if (command == "sweep") out += kSweeps;
    if (command == "report" || command == "chart")
        out += "\n--date fixes the report's \"today\"; --pdf FILE also writes the printed pages\n"
               "to a PDF file (--pdf - to standard output, without the text).\n";
    if (command == "explain")
        out += "\nPrints how each amount the page shows is computed: the entries and captions\n"
               "read, the table cells looked up, each step with its value as it is held\n"
               "(extended, single, whole dollars, cents) and its rounding, and the caption\n"
               "shown. AMOUNT names one: its control (lbl_FITW) or its caption (\"FITW\n"
               "Taxes\"); none: every amount shown. --json: one object (version 1).\n";
    if (command == "fields")
        out += "\nLists every field --set can set: name, line, kind and length, accepted\n"
               "values, default and meaning (--json: an array of objects).\n";
    return out;
}

// Rewrites --option=VALUE as two arguments, so that later code meets one form only. Arguments
// already given apart pass through unchanged.
std::vector<std::string> Normalized(const std::vector<std::string>& args)
{
    std::vector<std::string> out;
    out.reserve(args.size());
    bool operands = false;
    for (const std::string& a : args) {
        if (operands) {
            out.push_back(a);
            continue;
        }
        // Set before the argument is copied, so "--" itself stays in the result and everything
        // after it is copied untouched, even a text like --date=X.
        operands = a == "--";
        const size_t eq = a.find('=');
        // Only the first = splits: --set=FIELD=3 becomes --set and FIELD=3. An option that takes
        // no value stays whole, so --json=x is passed on as it was typed, and --date= gives --date
        // and an empty value.
        if (a.starts_with("--") && eq != std::string::npos && TakesValue(std::string_view(a).substr(0, eq))) {
            out.push_back(a.substr(0, eq));
            out.push_back(a.substr(eq + 1));
        } else {
            out.push_back(a);
        }
    }
    return out;
}

// The suggestion comes only from the options of this command, and is dropped when NearestName
// returns an empty text. If it returns --json for --jsn under show, the message ends with: for
// show; did you mean '--json'?
std::string UnknownOption(const std::string& option, std::string_view command)
{
    const std::string near = NearestName(option, CommandOptions(command));
    return "unknown option '" + OneLine(option) + "' for " + std::string(command) +
           (near.empty() ? "" : "; did you mean '" + near + "'?");
}

} // namespace quendril::cli
