/*
 * Runs poppler's command-line programs on a PDF and turns what they print into values a test can
 * compare. The readers share one path: Run starts the program and returns its standard output,
 * which is then cut at form feeds and line ends or searched with a regular expression. Squeeze and
 * LinesInOrder work on the resulting lines, so that an expected report can be looked for without
 * depending on its exact spacing.
 */
#include "pdf_tools.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sstream>

namespace quendril::report::test {

namespace {

// A timeout or a non-zero exit code is recorded as a test failure but does not stop the caller,
// which goes on with whatever output there is, perhaps none.
std::string Run(const char* program, const QStringList& args)
{
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program;
    EXPECT_EQ(p.exitCode(), 0) << program << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::vector<std::vector<std::string>> PdfTextPages(const QString& pdf)
{
    const std::string text = Run(PDFTOTEXT, {"-layout", "-enc", "UTF-8", pdf, "-"});
    std::vector<std::vector<std::string>> pages;
    size_t start = 0;
    // A form feed ends a page rather than separating two: "a\fb\f" gives "a" and "b", and start
    // then equals the size, so no empty third page appears. Text after the last form feed still
    // counts as a page.
    while (start < text.size()) {
        size_t ff = text.find('\f', start);
        if (ff == std::string::npos) ff = text.size();
        pages.push_back(SplitLines(text.substr(start, ff - start)));
        start = ff + 1;
    }
    return pages;
}

std::vector<std::string> PdfTextLines(const QString& pdf)
{
    std::vector<std::string> all;
    for (const auto& page : PdfTextPages(pdf)) all.insert(all.end(), page.begin(), page.end());
    return all;
}

int PdfPageCount(const QString& pdf)
{
    const QString info = QString::fromStdString(Run(PDFINFO, {pdf}));
    auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // A count of -1 means that no "Pages:" line was found, which keeps it distinct from a real
    // count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfPageSize(const QString& pdf)
{
    const QString info = QString::fromStdString(Run(PDFINFO, {pdf}));
    auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

std::vector<std::string> PdfFonts(const QString& pdf)
{
    std::vector<std::string> names;
    const auto lines = SplitLines(Run(PDFFONTS, {pdf}));
    // The name ends at the first blank; on a line without one, find gives npos and substr takes
    // the whole line.
    for (size_t i = 2; i < lines.size(); ++i) // two heading lines
        names.push_back(lines[i].substr(0, lines[i].find(' ')));
    return names;
}

std::vector<WordBox> PdfWords(const QString& pdf)
{
    const QString html = QString::fromStdString(Run(PDFTOTEXT, {"-bbox", "-enc", "UTF-8", pdf, "-"}));
    QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<WordBox> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        // The text is the fifth capture but the first member of WordBox, hence the order.
        words.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

std::vector<WordBox> PdfWords(const QString& pdf, const std::string& word)
{
    std::vector<WordBox> found;
    for (const WordBox& w : PdfWords(pdf))
        if (w.text == word) found.push_back(w);
    return found;
}

std::string Squeeze(const std::string& line)
{
    std::string out;
    for (char c : line) {
        if (c == ' ') {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    // Runs were already collapsed, so at most one blank can be left at the end.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The position in actual only moves forward, past each match. Expected {"a", "a"} therefore needs
// two "a" lines, and {"b", "a"} fails on {"a", "b"} with "a" as the missing line. Other lines may
// stand in between.
bool LinesInOrder(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                  std::string* missing)
{
    size_t at = 0;
    for (const std::string& e : expected) {
        const std::string want = Squeeze(e);
        if (want.empty()) continue;
        while (at < actual.size() && Squeeze(actual[at]) != want) ++at;
        if (at == actual.size()) {
            if (missing) *missing = e;
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace quendril::report::test
