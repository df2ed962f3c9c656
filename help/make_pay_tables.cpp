// Build-time generator of the help page "1996 Pay Tables": fills the page's template with the
// basic pay, BAQ and BAS tables taken from the engine's own compiled tables, so the help
// shows exactly the amounts the program computes with.
//
//   make_pay_tables TEMPLATE OUTPUT
//
// The template holds the placeholders @BASIC_PAY_TABLE@, @BAQ_TABLE@ and @BAS_TABLE@, each
// exactly once. Plain C++ on the engine; writes OUTPUT only when every placeholder was found.
#include "engine/entitlements.h"
#include "engine/numeric.h"
#include "engine/paytable.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

using namespace quendril;

namespace {

std::string Html(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A table amount as the program shows it; a grade and bracket that does not exist (0.00 in
// the table) is a blank cell.
std::string AmountCell(Single value)
{
    const std::string text = value == 0 ? std::string() : FormatCents(value);
    return "<td align=\"right\">" + text + "</td>";
}

const char* const kTableOpen = "<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";

std::string BasicPayTableHtml()
{
    std::string s = kTableOpen;
    s += "<tr><th>Grade</th>";
    for (const std::string& bracket : ServiceBracketItems()) s += "<th>" + Html(bracket) + "</th>";
    s += "</tr>\n";
    for (int g = 0; g < PayGradeCount; ++g) {
        s += "<tr><td>" + Html(PayGradeTexts[static_cast<size_t>(g)]) + "</td>";
        for (int c = 1; c <= ServiceBracketCount; ++c) s += AmountCell(BasicPayOf(g, c));
        s += "</tr>\n";
    }
    return s + "</table>";
}

std::string BaqTableHtml()
{
    std::string s = kTableOpen;
    s += "<tr><th>Grade</th><th>Without dependents</th><th>Partial</th><th>With dependents</th></tr>\n";
    for (int g = 0; g < PayGradeCount; ++g) {
        s += "<tr><td>" + Html(PayGradeTexts[static_cast<size_t>(g)]) + "</td>";
        s += AmountCell(BaqWithoutDependents(g)) + AmountCell(PartialBaq(g)) + AmountCell(BaqWithDependents(g));
        s += "</tr>\n";
    }
    return s + "</table>";
}

std::string BasTableHtml()
{
    const std::string e1 = Html(PayGradeTexts[GradeE1Under4Months]);
    auto daily = [](Single rate) { return "<td align=\"right\">" + FormatCents(rate) + " a day</td>"; };
    std::string s = kTableOpen;
    s += "<tr><th></th><th>E-1 under 4 months (&quot;" + e1 + "&quot;)</th><th>All other enlisted</th></tr>\n";
    s += "<tr><td>Authorized to mess separately</td>" + daily(EnlistedBasRate(false, GradeE1Under4Months)) +
         daily(EnlistedBasRate(false, GradeE7)) + "</tr>\n";
    s += "<tr><td>Rations in kind not available</td>" + daily(EnlistedBasRate(true, GradeE1Under4Months)) +
         daily(EnlistedBasRate(true, GradeE7)) + "</tr>\n";
    s += "<tr><td>Officers and warrant officers</td><td align=\"right\" colspan=\"2\">" +
         FormatCents(OfficerBasRate()) + " a month</td></tr>\n";
    return s + "</table>";
}

bool ReplaceOnce(std::string& page, std::string_view placeholder, const std::string& with)
{
    const size_t at = page.find(placeholder);
    if (at == std::string::npos || page.find(placeholder, at + 1) != std::string::npos) {
        std::cerr << "make_pay_tables: the template must hold " << placeholder << " exactly once\n";
        return false;
    }
    page.replace(at, placeholder.size(), with);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_pay_tables TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_pay_tables: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    if (!ReplaceOnce(page, "@BASIC_PAY_TABLE@", BasicPayTableHtml()) ||
        !ReplaceOnce(page, "@BAQ_TABLE@", BaqTableHtml()) || !ReplaceOnce(page, "@BAS_TABLE@", BasTableHtml()))
        return 1;

    // Written beside the output and renamed over it, so a failed run leaves no half page.
    const std::string temp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << page;
        out.close();
        if (!out) {
            std::cerr << "make_pay_tables: cannot write " << temp << "\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << "make_pay_tables: cannot write " << argv[2] << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
