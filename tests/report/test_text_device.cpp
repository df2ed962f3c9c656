#include "report/text_device.h"

#include "pdf_tools.h"
#include "report/print_jobs.h"

#include <QFontMetrics>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quendril::report {
namespace {

// A PDF writer on a file in a fresh directory, letter paper with quarter-inch margins.
class TextDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("device.pdf"));
        writer_ = std::make_unique<QPdfWriter>(path_);
        writer_->setPageSize(QPageSize(QPageSize::Letter));
        writer_->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        font_ = PrintFont();
        font_.setPointSize(12);
    }
    // Writes the lines as one job and closes the file.
    int Print(const QStringList& lines)
    {
        PrinterTextDevice text(*writer_);
        QString error;
        EXPECT_TRUE(text.Open(&error)) << error.toStdString();
        text.SetFont(font_);
        for (const QString& l : lines) text.WriteLine(l);
        EXPECT_TRUE(text.Close(&error));
        const int pages = text.PageCount();
        writer_.reset();
        return pages;
    }
    int LineHeight() const { return QFontMetrics(font_, writer_.get()).height() + 2; }

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
    QFont font_;
};

QStringList Numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

TEST_F(TextDeviceTest, BreaksPagesWhenTheNextLineWouldPassThePageLessTwoLines)
{
    const int pageHeight = writer_->height();
    const int lh = LineHeight();
    const int devicePages = Print(Numbered(150));

    const auto pages = test::PdfTextPages(path_);
    ASSERT_GE(test::PdfPageCount(path_), 3);
    EXPECT_EQ(devicePages, test::PdfPageCount(path_));
    // The first page holds n lines: the n-th is the first to end below the page height less
    // two line heights.
    std::vector<std::string> first;
    for (const auto& l : pages[0])
        if (!l.empty()) first.push_back(test::Squeeze(l));
    const int n = static_cast<int>(first.size());
    EXPECT_GT(n * lh, pageHeight - 2 * lh);
    EXPECT_LE((n - 1) * lh, pageHeight - 2 * lh);
    EXPECT_EQ(first.back(), QStringLiteral("Line %1").arg(n, 3, 10, QLatin1Char('0')).toStdString());
    EXPECT_EQ(test::PdfPageCount(path_), (150 + n - 1) / n);

    std::string missing;
    std::vector<std::string> expected;
    for (const QString& l : Numbered(150)) expected.push_back(l.toStdString());
    EXPECT_TRUE(test::LinesInOrder(expected, test::PdfTextLines(path_), &missing)) << missing;
}

TEST_F(TextDeviceTest, ABreakAfterTheLastLineEjectsNoBlankPage)
{
    // How many lines fill a page: the first n with n * lh > height - 2 * lh.
    const int lh = LineHeight();
    const int n = (writer_->height() - 2 * lh) / lh + 1;
    EXPECT_EQ(Print(Numbered(n)), 1);
    EXPECT_EQ(test::PdfPageCount(path_), 1);
}

TEST_F(TextDeviceTest, ALineWiderThanThePageContinuesOnTheNextLine)
{
    QString longLine;
    for (int i = 0; i < 30; ++i) longLine += QStringLiteral("0123456789");
    // The most digits whose advance fits the page width.
    const QFontMetrics fm(font_, writer_.get());
    int perLine = 0;
    while (fm.horizontalAdvance(QString(perLine + 1, QLatin1Char('0'))) <= writer_->width()) ++perLine;
    EXPECT_GT(perLine, 70); // a letter page at 12 points takes about 80
    Print({QStringLiteral("before"), longLine, QStringLiteral("after")});

    std::vector<std::string> lines;
    for (const auto& l : test::PdfTextLines(path_))
        if (!l.empty()) lines.push_back(test::Squeeze(l));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "before");
    EXPECT_EQ(lines.back(), "after");
    std::string joined;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (i + 2 < lines.size()) {
            EXPECT_EQ(static_cast<int>(lines[i].size()), perLine) << lines[i];
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, longLine.toStdString());
}

TEST_F(TextDeviceTest, AnEmptyLineMovesDownByTheFontHeight)
{
    const int fontHeight = QFontMetrics(font_, writer_.get()).height();
    const int lh = LineHeight();
    const double unitsPerPoint = writer_->resolution() / 72.0;
    Print({QStringLiteral("AAA"), QString(), QStringLiteral("BBB")});
    const auto a = test::PdfWords(path_, "AAA");
    const auto b = test::PdfWords(path_, "BBB");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // One written line (font height + 2), then one empty line (font height).
    EXPECT_NEAR((b[0].yMin - a[0].yMin) * unitsPerPoint, lh + fontHeight, 2.0);
}

} // namespace
} // namespace quendril::report
