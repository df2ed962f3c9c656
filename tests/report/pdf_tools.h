// Reading PDF files back with poppler's tools, and a fresh working directory per test.
#pragma once

#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace quendril::report::test {

// The pages of `pdftotext -layout`, each a list of lines (trailing blanks dropped).
std::vector<std::vector<std::string>> PdfTextPages(const QString& pdf);
// The pages' text lines in order, across pages.
std::vector<std::string> PdfTextLines(const QString& pdf);
// Page count and the first page's size in points, from pdfinfo.
int PdfPageCount(const QString& pdf);
QSizeF PdfPageSize(const QString& pdf);
// The font names pdffonts lists.
std::vector<std::string> PdfFonts(const QString& pdf);
// Every word with its box in points (y grows downwards), from pdftotext -bbox.
struct WordBox {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double Height() const { return yMax - yMin; }
};
std::vector<WordBox> PdfWords(const QString& pdf);
// The boxes of the words equal to `word`.
std::vector<WordBox> PdfWords(const QString& pdf, const std::string& word);

// Blanks collapsed to one and trimmed, so that lines compare independently of the exact
// positions pdftotext guessed.
std::string Squeeze(const std::string& line);

// True when the squeezed non-empty lines of `expected` are found in `actual` in that order,
// each on a line of its own; *missing gets the first one not found.
bool LinesInOrder(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                  std::string* missing);

} // namespace quendril::report::test
