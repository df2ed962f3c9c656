// The help tells the truth: the pay tables page shows the engine's own tables, the compiled
// help holds the pages as built, and every worked example of the help pages, kept as data in
// help/worked-examples.txt, gives in the program the figures the page prints.
#include "app/session.h"
#include "app/shown_state.h"
#include "engine/entitlements.h"
#include "engine/paytable.h"
#include "report/pay_chart.h"
#include "userdata/userdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace quendril;

namespace {

// Holds the help pages against the program: the pay tables cell by cell, the compiled pages byte
// for byte against their sources, and the worked examples by replaying them. ReadExamples turns
// the data file into examples, each a list of steps, while GoogleTest registers the tests.
// WorkedExample then performs the steps on a MainForm. A figure has to agree in three places: the
// program, the data, and the phrase quoted from the page's text, which PageText draws from the
// source.
const std::string kTopicsDir = QUENDRIL_TEST_TOPICS_DIR;
const std::string kExamplesFile = QUENDRIL_TEST_EXAMPLES_FILE;

// Binary mode keeps the line ends as they are, which the byte comparison with the compiled help
// needs. A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs of blanks as one blank, as a page shows them.
std::string Collapsed(const std::string& text)
{
    std::string collapsed;
    // Keeps a blank just after a non-blank, so leading blanks vanish and a run at the end leaves
    // one: two blanks, a, two blanks, b, blank becomes "a b ". Tabs and line breaks have to be
    // turned into blanks before.
    for (char c : text)
        if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c;
    return collapsed;
}

// A page's text as the reader sees it: tags dropped, entities decoded, white space collapsed.
std::string PageText(const std::string& page)
{
    const std::string html = ReadFile(kTopicsDir + "/" + page);
    EXPECT_FALSE(html.empty()) << page;
    // An entity outside this table fails the test, numeric ones included. The non-breaking space
    // becomes an ordinary blank and so collapses with its neighbours.
    static const std::map<std::string, std::string> entities = {
        {"quot", "\""}, {"amp", "&"},    {"lt", "<"},    {"gt", ">"},     {"nbsp", " "},
        {"times", "×"}, {"minus", "−"},  {"ndash", "–"}, {"middot", "·"}, {"trade", "™"},
        {"rsquo", "’"}, {"hellip", "…"}, {"mdash", "—"},
    };
    std::string text;
    for (size_t i = 0; i < html.size(); ++i) {
        char c = html[i];
        if (c == '<') {
            // A block or cell tag separates words; an inline one (b, i, a, span) does not.
            const size_t end = html.find('>', i);
            // A tag that is never closed takes the rest of the page as its name part, and the loop
            // ends a few lines below.
            std::string name = html.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            // Cuts the name before attributes or a closing slash: "br/" gives "br", and an "a"
            // followed by its href gives "a". The leading slash of an end tag is already gone, so
            // "/td" counts as "td".
            name = name.substr(0, name.find_first_of(" \n/"));
            static const std::vector<std::string> inlineTags = {"a", "b", "i", "em", "strong", "span", "code", "kbd"};
            if (std::find(inlineTags.begin(), inlineTags.end(), name) == inlineTags.end()) text += ' ';
            if (end == std::string::npos) break;
            i = end;
        } else if (c == '&') {
            size_t end = html.find(';', i);
            auto e = end == std::string::npos ? entities.end() : entities.find(html.substr(i + 1, end - i - 1));
            EXPECT_NE(e, entities.end()) << page << ": unknown entity at " << html.substr(i, 10);
            // After the failure is noted the ampersand stays as plain text and reading goes on at
            // the next character, so an unknown entity does not swallow the text up to some later
            // semicolon.
            if (e == entities.end()) {
                text += c;
                continue;
            }
            text += e->second;
            i = end;
        } else {
            // Line breaks and tabs become blanks, which Collapsed then merges with those around
            // them.
            text += c == '\n' || c == '\t' || c == '\r' ? ' ' : c;
        }
    }
    return Collapsed(text);
}

// ---- The pay tables page -------------------------------------------------------------------

// The rows of the page's tables: the text of each cell, by table.
std::vector<std::vector<std::vector<std::string>>> Tables(const std::string& html)
{
    std::vector<std::vector<std::vector<std::string>>> tables;
    // The lazy match stops at the first closing tag, so neighbouring tables stay apart. The class
    // of all characters is there because a point does not match a line break.
    static const std::regex table("<table[^>]*>([\\s\\S]*?)</table>");
    static const std::regex row("<tr>([\\s\\S]*?)</tr>");
    // A cell with a tag inside does not match and leaves its row one short, which the test's size
    // checks report. Entities stay as written, so expected texts go through Escaped.
    static const std::regex cell("<t[dh][^>]*>([^<]*)</t[dh]>");
    for (std::sregex_iterator t(html.begin(), html.end(), table), end; t != end; ++t) {
        // A string of its own, because the row iterators point into the text they search and a
        // temporary would be gone before the loop ends.
        const std::string body = (*t)[1];
        auto& rows = tables.emplace_back();
        for (std::sregex_iterator r(body.begin(), body.end(), row); r != end; ++r) {
            const std::string cells = (*r)[1];
            auto& out = rows.emplace_back();
            for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c) out.push_back((*c)[1]);
        }
    }
    return tables;
}

// Brings the engine's text into the form of the page's source, since Tables leaves entities
// undecoded.
std::string Escaped(std::string_view s)
{
    std::string out;
    for (char c : s) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    // Text of blanks alone has no first non-blank and gives an empty string before the length is
    // computed. For a blank, "12" and a blank, the first is at 1 and the last at 2, so the length
    // is 2.
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The page leaves the cell empty where the engine's amount is zero, in place of printing 0.00.
std::string Cell(Single v) { return v == 0 ? "" : FormatCents(v); }

TEST(PayTablesPage, EveryCellIsTheEnginesAmount)
{
    const auto tables = Tables(ReadFile(kTopicsDir + "/pay-tables.html"));
    // The size checks are ASSERTs, since the indexing after them would run past the end of a
    // shorter table.
    ASSERT_EQ(tables.size(), 3u);

    const auto& pay = tables[0];
    ASSERT_EQ(pay.size(), 1u + PayGradeCount);
    ASSERT_EQ(pay[0].size(), 1u + ServiceBracketCount);
    // Cell 0 of each row holds the row's heading, so the amounts start at column 1. The caption of
    // bracket c is item c - 1, while BasicPayOf takes c itself.
    for (int c = 1; c <= ServiceBracketCount; ++c) EXPECT_EQ(pay[0][c], Escaped(ServiceBracketItems()[c - 1]));
    const auto& baq = tables[1];
    ASSERT_EQ(baq.size(), 1u + PayGradeCount);
    for (int g = 0; g < PayGradeCount; ++g) {
        // Row 0 holds the column headings, so grade g stands in row g + 1.
        const auto& row = pay[g + 1];
        ASSERT_EQ(row.size(), 1u + ServiceBracketCount);
        EXPECT_EQ(row[0], Escaped(PayGradeTexts[g]));
        for (int c = 1; c <= ServiceBracketCount; ++c)
            EXPECT_EQ(row[c], Cell(BasicPayOf(g, c))) << PayGradeTexts[g] << " column " << c;
        // The columns run without dependents, partial, with dependents; two of them exchanged on
        // the page would fail here.
        const auto& b = baq[g + 1];
        ASSERT_EQ(b.size(), 4u);
        EXPECT_EQ(b[0], Escaped(PayGradeTexts[g]));
        EXPECT_EQ(b[1], Cell(BaqWithoutDependents(g))) << PayGradeTexts[g];
        EXPECT_EQ(b[2], Cell(PartialBaq(g))) << PayGradeTexts[g];
        EXPECT_EQ(b[3], Cell(BaqWithDependents(g))) << PayGradeTexts[g];
    }
    // The cell once printed wrong, against the 1996 sheet.
    EXPECT_EQ(pay[GradeO3 + 1][2], "2474.40");

    const auto& bas = tables[2];
    // A heading row and three rates. The two enlisted rows are checked with one grade for each
    // column, GradeE1Under4Months and GradeE7; the officer rate is by the month and not by the
    // day.
    ASSERT_EQ(bas.size(), 4u);
    EXPECT_EQ(bas[1][1], FormatCents(EnlistedBasRate(false, GradeE1Under4Months)) + " a day");
    EXPECT_EQ(bas[1][2], FormatCents(EnlistedBasRate(false, GradeE7)) + " a day");
    EXPECT_EQ(bas[2][1], FormatCents(EnlistedBasRate(true, GradeE1Under4Months)) + " a day");
    EXPECT_EQ(bas[2][2], FormatCents(EnlistedBasRate(true, GradeE7)) + " a day");
    EXPECT_EQ(bas[3][1], FormatCents(OfficerBasRate()) + " a month");
}

// What the help viewer shows is the compiled help: it holds each page exactly as built.
TEST(CompiledHelp, HoldsThePagesAsBuilt)
{
    // The collection as built, with the help file it registers beside it, in a folder of
    // our own (the engine writes to its collection).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir built(QStringLiteral(QUENDRIL_TEST_HELP_DIR));
    for (const char* file : {"QUENDRIL.qhc", "QUENDRIL.qch"})
        ASSERT_TRUE(QFile::copy(built.filePath(QLatin1String(file)), dir.filePath(QLatin1String(file)))) << file;
    // A copy keeps the permissions of its source, which may be read-only, and the engine has to
    // write to this file.
    QFile::setPermissions(dir.filePath(QStringLiteral("QUENDRIL.qhc")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QHelpEngineCore engine(dir.filePath(QStringLiteral("QUENDRIL.qhc")));
    ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
    // The namespace is read from the help file itself, so the addresses below follow it if it
    // changes.
    const QString ns = QHelpEngineCore::namespaceName(dir.filePath(QStringLiteral("QUENDRIL.qch")));
    ASSERT_FALSE(ns.isEmpty());
    for (const char* page : {"pay-tables.html", "index.html", "printing.html", "active-duty.html"}) {
        const QByteArray data =
            engine.fileData(QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(ns, QString::fromLatin1(page))));
        EXPECT_EQ(data.toStdString(), ReadFile(kTopicsDir + "/" + page)) << page;
    }
}

// The saved-entries page quotes the user data file's messages as the program words them.
TEST(UserDataPage, QuotesTheProgramsMessages)
{
    const std::string text = PageText("user-data.html");
    // The page's text has its blanks collapsed, so each message is collapsed too before it is
    // looked for. The reason at the end of a write error varies, so that message is cut to its
    // fixed beginning, "Cannot write User.dat:".
    for (const std::string& message :
         {UnreadableFileMessage("user95.dat"), RangeErrorMessage("User.dat", {{40, "40000"}}),
          WriteErrorMessage("User.dat", "").substr(0, std::string("Cannot write User.dat:").size())})
        EXPECT_NE(text.find(Collapsed(message)), std::string::npos) << message;
}

// ---- The worked examples -------------------------------------------------------------------

struct Step {
    // Line in the data file, used in failure messages.
    int line = 0;
    std::string verb;
    std::vector<std::string> args; // words after the verb; a figure's phrase follows " | "
    std::string rest;              // everything after the verb
    // The page's wording round a figure, taken from after the bar; empty when the line has none.
    std::string phrase;
};

// One worked example: the page it is printed on and its steps in the order of the file.
struct Example {
    std::string page;
    std::string title;
    int line = 0;
    std::vector<Step> steps;
    std::string name; // test name
};

// Splits at white space and loses the runs between words, which is why a step keeps its rest
// beside its words.
std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

// Each line is a verb with its words. "pick cbx_PayGrade E-7" gives the verb "pick", the rest
// "cbx_PayGrade E-7" and two words. A line with the verb "example" starts a new example, and the
// steps after it belong to that one.
std::vector<Example> ReadExamples()
{
    std::vector<Example> out;
    std::ifstream in(kExamplesFile);
    std::string line;
    std::map<std::string, int> count;
    // Counts blank lines and remarks as well, so n is the line an editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#') continue;
        std::string body = line.substr(first);
        std::string phrase;
        // Splits at the first bar that has a blank on both sides; the 3 skips those three
        // characters.
        if (size_t bar = body.find(" | "); bar != std::string::npos) {
            phrase = body.substr(bar + 3);
            body = body.substr(0, bar);
        }
        const size_t sp = body.find(' ');
        Step s;
        s.line = n;
        // A line of one word has no blank, so sp is npos: the whole line becomes the verb and the
        // rest is empty.
        s.verb = body.substr(0, sp);
        s.rest = sp == std::string::npos ? "" : body.substr(sp + 1);
        s.args = Words(s.rest);
        s.phrase = phrase;
        if (s.verb == "example") {
            Example e;
            e.page = s.args.empty() ? "" : s.args[0];
            // Skips the page name and the blank after it. Without a title the start would lie past
            // the end and substr would throw: "idt.html" has 8 characters, and the minimum makes
            // it 8 in place of 9.
            e.title = s.rest.substr(std::min(s.rest.size(), e.page.size() + 1));
            e.line = n;
            // A test name may hold letters, digits and underscores and has to be unique, so the
            // second example of active-duty.html becomes active_duty_2.
            std::string base = e.page.substr(0, e.page.find('.'));
            for (char& c : base)
                if (c == '-') c = '_';
            e.name = base + "_" + std::to_string(++count[base]);
            out.push_back(e);
        } else {
            if (out.empty())
                ADD_FAILURE() << kExamplesFile << ":" << n << ": a step before the first example";
            else
                out.back().steps.push_back(s);
        }
    }
    return out;
}

// Read on the first call and kept, so the parameterised tests and the coverage test below see the
// same list.
const std::vector<Example>& Examples()
{
    static const std::vector<Example> all = ReadExamples();
    return all;
}

// The control an example names; throws for a name the window does not have.
ControlId Named(const std::string& name)
{
    if (auto id = ctl::ControlNamed(name)) return *id;
    throw std::out_of_range("no control named " + name);
}

int PageIndex(const std::string& name)
{
    static const std::map<std::string, int> pages = {{"active", 0},  {"idt", 1},   {"adt", 2},
                                                     {"regular", 3}, {"early", 4}, {"reserve", 5}};
    auto p = pages.find(name);
    // An unknown word gives -1, which the "page" step rejects before it uses the number.
    return p == pages.end() ? -1 : p->second;
}

// The figure must be in the phrase and the phrase on the page, so that a page reworded
// without its figure, or a figure the program no longer gives, both fail.
void ExpectOnPage(const Example& e, const Step& s, const std::string& figure, const std::string& pageText)
{
    // A failed ASSERT leaves this function and not the test, so the example goes on with its next
    // step.
    ASSERT_FALSE(s.phrase.empty()) << "line " << s.line << ": a figure needs the phrase it is printed in";
    EXPECT_NE(s.phrase.find(figure), std::string::npos)
        << "line " << s.line << ": the phrase does not contain " << figure;
    EXPECT_NE(pageText.find(s.phrase), std::string::npos) << e.page << " does not say: " << s.phrase;
}

// GoogleTest finds this by the argument's namespace and uses it to print the parameter, which it
// would otherwise show as raw bytes.
void PrintTo(const Example& e, std::ostream* os) { *os << e.page << ": " << e.title; }

// Holds no state: each example builds its own form in the test body, so no example starts from
// what another one left.
class WorkedExample : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExample, GivesThePagesFigures)
{
    const Example& e = GetParam();
    const std::string text = PageText(e.page);
    // Declared before the form that reports to it, so it is destroyed after the form.
    RecordingMessages messages;
    MainForm form(messages);
    StartUp(form, DefaultUserData());
    // Drops the messages of the start, so that the count of boxes read begins with the example's
    // own.
    messages.log.clear();
    int figures = 0;
    size_t seen = 0; // message boxes the example has read

    for (const Step& s : e.steps) {
        // Adds the data file and line to failures inside the step, those from ExpectOnPage
        // included.
        SCOPED_TRACE(kExamplesFile + ":" + std::to_string(s.line));
        const auto& a = s.args;
        // Records a missing word and returns false, so the test body itself can return before it
        // reads past the words.
        auto need = [&](size_t n) {
            if (a.size() >= n) return true;
            ADD_FAILURE() << s.verb << " needs " << n << " words";
            return false;
        };
        if (s.verb == "page") {
            if (!need(1)) return;
            ASSERT_GE(PageIndex(a[0]), 0) << a[0];
            form.SetPage(TypeOfPayOfPage(PageIndex(a[0])));
            // The first visit of the reserve page settles by its timer before the user acts.
            if (form.controls.timerReserveEnabled) form.TimerReserve();
        } else if (s.verb == "pick") {
            if (!need(2)) return;
            // Taken from the rest and not from the words, since an item may contain blanks; it
            // begins one place after the control's name.
            const std::string item = s.rest.substr(a[0].size() + 1);
            const auto& items = form.controls[Named(a[0])].items;
            auto it = std::find(items.begin(), items.end(), item);
            ASSERT_NE(it, items.end()) << a[0] << " has no item " << item;
            // A pick is a whole visit to the control: enter, choose, leave. A "type" step does not
            // leave, so an example can press the Enter key before its own "leave" step.
            form.Enter(Named(a[0]));
            form.SelectItem(Named(a[0]), static_cast<int>(it - items.begin()));
            form.Exit(Named(a[0]));
        } else if (s.verb == "click") {
            if (!need(1)) return;
            form.Click(Named(a[0]));
        } else if (s.verb == "type") {
            if (!need(1)) return;
            form.Enter(Named(a[0]));
            // With nothing after the control's name the field is emptied.
            form.SetText(Named(a[0]), s.rest.size() > a[0].size() ? s.rest.substr(a[0].size() + 1) : "");
        } else if (s.verb == "leave") {
            if (!need(1)) return;
            form.Exit(Named(a[0]));
        } else if (s.verb == "enter") { // the Enter key released in a field
            if (!need(1)) return;
            form.KeyUp(Named(a[0]), ReturnKey);
        } else if (s.verb == "check" || s.verb == "uncheck") {
            if (!need(1)) return;
            form.SetChecked(Named(a[0]), s.verb == "check");
        } else if (s.verb == "expect") { // expect CONTROL SHOWN [as PRINTED]
            if (!need(2)) return;
            std::string shown = s.rest.substr(a[0].size() + 1), printed;
            // Lets a page print a figure in another form than the control. "2474.4 as 2,474.40"
            // expects 2474.4 in the control and looks for 2,474.40 on the page; without " as " one
            // text serves for both.
            if (size_t as = shown.find(" as "); as != std::string::npos) {
                printed = shown.substr(as + 4);
                shown = shown.substr(0, as);
            } else {
                printed = shown;
            }
            // Blanks at either end of the control's text do not count.
            EXPECT_EQ(Trimmed(ShownText(form.controls, Named(a[0]))), shown) << a[0];
            ExpectOnPage(e, s, printed, text);
            ++figures;
        } else if (s.verb == "message") {
            // Boxes are read in the order they were shown, and seen points to the next unread one.
            // The ASSERT keeps the index inside the list.
            const std::vector<std::string> boxes = messages.texts();
            ASSERT_LT(seen, boxes.size()) << "no message was shown: " << s.rest;
            EXPECT_EQ(boxes[seen++], s.rest);
            // A message needs no phrase after a bar: the whole text has to stand on the page.
            EXPECT_NE(text.find(Collapsed(s.rest)), std::string::npos) << e.page << " does not quote: " << s.rest;
            ++figures;
        } else if (s.verb == "chart") { // chart active|reserve GRADE BRACKET [raise P] FIGURE
            if (!need(4)) return;
            // A first word other than "reserve" chooses the active duty chart.
            const auto kind = a[0] == "reserve" ? report::ChartKind::ReserveDrill : report::ChartKind::ActiveDuty;
            auto g = std::find(PayGradeTexts.begin(), PayGradeTexts.end(), a[1]);
            auto c = std::find(ServiceBracketItems().begin(), ServiceBracketItems().end(), a[2]);
            ASSERT_NE(g, PayGradeTexts.end()) << a[1];
            ASSERT_NE(c, ServiceBracketItems().end()) << a[2];
            // Four words are kind, grade, bracket and figure. A raise puts its own word and the
            // percentage before the figure, six in all, so the figure is the last word either way.
            const bool raise = a.size() == 6 && a[3] == "raise";
            const Extended percent = raise ? StrToFloat(a[4]) : 0;
            // Positions in the bracket list count from 0 and chart columns from 1, hence the + 1.
            const std::string cell = report::ChartCellText(
                report::ChartCellValue(kind, static_cast<int>(g - PayGradeTexts.begin()),
                                       static_cast<int>(c - ServiceBracketItems().begin()) + 1, raise, percent));
            EXPECT_EQ(cell, a.back());
            ExpectOnPage(e, s, a.back(), text);
            ++figures;
        } else if (s.verb == "raised") { // raised AMOUNT PERCENT FIGURE
            if (!need(3)) return;
            // Computed without the form. The amount is narrowed to Single before the raise is
            // applied.
            const std::string raised = AmountTextCents(RaisedAmount(toSingle(StrToFloat(a[0])), StrToFloat(a[1])));
            EXPECT_EQ(raised, a[2]);
            ExpectOnPage(e, s, a[2], text);
            ++figures;
        } else {
            ADD_FAILURE() << "unknown step " << s.verb;
        }
    }
    EXPECT_GT(figures, 0) << "an example without figures checks nothing";
    // Messages the example did not expect are refusals it did not mean.
    const std::vector<std::string> boxes = messages.texts();
    // The text is built just on a mismatch. Since seen never passes the number of boxes, there is
    // then at least one unread box and back() is valid.
    EXPECT_EQ(seen, boxes.size()) << "unexpected message: " << boxes.back();
}

// Makes one test for each example, named after its page and its number there, so a single one can
// be run by name.
INSTANTIATE_TEST_SUITE_P(HelpPages, WorkedExample, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<Example>& i) { return i.param.name; });

// Every page with a worked example has it in the data, so a new example cannot go untested.
TEST(WorkedExamples, EveryPageWithAnExampleIsCovered)
{
    std::map<std::string, int> covered;
    for (const Example& e : Examples()) ++covered[e.page];
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kTopicsDir)) {
        if (entry.path().extension() != ".html") continue;
        const std::string page = entry.path().filename().string();
        // Searches the raw source for the heading, so a page without an example section does not
        // count.
        if (ReadFile(entry.path().string()).find("<h2>Example") == std::string::npos) continue;
        ++pages;
        // Looking up a page without data adds it with 0, which fails here and names the page.
        EXPECT_GT(covered[page], 0) << page << " has an example the data does not hold";
    }
    // Without this, a wrong or empty topics folder would pass with nothing checked.
    EXPECT_GT(pages, 0) << "no page with an example in " << kTopicsDir;
    // The other direction: the data must not name a page that has been renamed or removed.
    for (const auto& [page, n] : covered) EXPECT_TRUE(std::filesystem::exists(kTopicsDir + "/" + page)) << page;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's help engine needs an application object, which GoogleTest's ready-made main does not
    // create. It stays alive until the last test has run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
