/*
 * Checks TextUnitAt, TextUnitBefore and TextUnitAfter against hand-written cuts of short texts.
 * Cuts() builds the table, and each entry becomes one run of the parameterised test, which turns
 * the pieces into spans and walks every offset, then the end, then offsets outside the text.
 * Narrow and UnitName serve only the names and messages of the runs.
 */
#include "ui/text_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace quendril::ui {
namespace {

constexpr TextUnit kUnits[] = {TextUnit::Character, TextUnit::Word,      TextUnit::Sentence,
                               TextUnit::Line,      TextUnit::Paragraph, TextUnit::Whole};

const char* UnitName(TextUnit unit)
{
    switch (unit) {
    case TextUnit::Character: return "character";
    case TextUnit::Word: return "word";
    case TextUnit::Sentence: return "sentence";
    case TextUnit::Line: return "line";
    case TextUnit::Paragraph: return "paragraph";
    case TextUnit::Whole: return "whole";
    }
    return "?";
}

std::string Narrow(std::u16string_view s)
{
    std::string out;
    // Works per UTF-16 unit, so a character outside the basic plane comes out as two question
    // marks.
    for (char16_t c : s) out += c < 0x80 ? char(c) : '?';
    return out;
}

// A text and the pieces one unit cuts it into, in order: what the screen reader hears at
// each offset of them.
struct Cut {
    std::u16string text;
    TextUnit unit;
    // Joined in order they must give back text exactly, separators included; an empty text has no
    // pieces.
    std::vector<std::u16string> pieces;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Cut.
void PrintTo(const Cut& c, std::ostream* os) { *os << UnitName(c.unit) << " of \"" << Narrow(c.text) << '"'; }

class TextUnitsTest : public ::testing::TestWithParam<Cut> {};

// Every offset inside a piece gives that piece, the one before it and the one after it; the
// end gives the last piece (no character), and every answer lies inside the text.
TEST_P(TextUnitsTest, EveryOffsetGivesItsPieceAndItsNeighbours)
{
    const Cut& c = GetParam();
    const int size = int(c.text.size());
    std::vector<TextSpan> spans;
    int start = 0;
    for (const std::u16string& piece : c.pieces) {
        // Half-open and adjoining: "one\n", "two" become {0, 4} and {4, 7}.
        spans.push_back({start, start + int(piece.size())});
        start += int(piece.size());
    }
    ASSERT_EQ(start, size) << "the pieces make up the text";
    for (int i = 0; i < int(spans.size()); ++i) {
        // With no neighbour the answer is an empty span at that edge of the text: {0, 0} before
        // the first piece, {size, size} after the last.
        const TextSpan before = i > 0 ? spans[i - 1] : TextSpan{0, 0};
        const TextSpan after = i + 1 < int(spans.size()) ? spans[i + 1] : TextSpan{size, size};
        for (int offset = spans[i].start; offset < spans[i].end; ++offset) {
            SCOPED_TRACE("offset " + std::to_string(offset));
            EXPECT_EQ(TextUnitAt(c.text, offset, c.unit), spans[i]);
            EXPECT_EQ(TextUnitBefore(c.text, offset, c.unit), before);
            EXPECT_EQ(TextUnitAfter(c.text, offset, c.unit), after);
        }
    }
    SCOPED_TRACE("at the end");
    // A final newline opens an empty last line: "one\ntwo\r\nthree\n" has 15 units, so the line at
    // 15 is {15, 15} and the one before it is "three\n". Testing size first keeps back() off an
    // empty text.
    const bool emptyAtEnd = size == 0 || c.unit == TextUnit::Character ||
                            ((c.unit == TextUnit::Line || c.unit == TextUnit::Paragraph) && c.text.back() == u'\n');
    const TextSpan atEnd = emptyAtEnd ? TextSpan{size, size} : spans.back();
    EXPECT_EQ(TextUnitAt(c.text, size, c.unit), atEnd);
    EXPECT_EQ(TextUnitAfter(c.text, size, c.unit), (TextSpan{size, size}));
    if (!emptyAtEnd) {
        const TextSpan beforeLast = spans.size() > 1 ? spans[spans.size() - 2] : TextSpan{0, 0};
        EXPECT_EQ(TextUnitBefore(c.text, size, c.unit), beforeLast);
    } else if (size > 0) {
        EXPECT_EQ(TextUnitBefore(c.text, size, c.unit), spans.back());
    }
    for (int outside : {-2, -1, size + 1}) {
        EXPECT_EQ(TextUnitAt(c.text, outside, c.unit), (TextSpan{-1, -1}));
        EXPECT_EQ(TextUnitBefore(c.text, outside, c.unit), (TextSpan{-1, -1}));
        EXPECT_EQ(TextUnitAfter(c.text, outside, c.unit), (TextSpan{-1, -1}));
    }
}

std::vector<Cut> Cuts()
{
    std::vector<Cut> cuts;
    auto all = [&](std::u16string text, std::vector<std::u16string> words) {
        // A field's text: one sentence, one line, one paragraph.
        cuts.push_back({text, TextUnit::Word, words});
        for (TextUnit unit : {TextUnit::Sentence, TextUnit::Line, TextUnit::Paragraph, TextUnit::Whole})
            cuts.push_back({text, unit, text.empty() ? std::vector<std::u16string>{} : std::vector{text}});
        // One piece per UTF-16 unit, so texts with surrogate pairs can't go through this helper.
        std::vector<std::u16string> characters;
        for (char16_t ch : text) characters.push_back(std::u16string(1, ch));
        cuts.push_back({text, TextUnit::Character, characters});
    };
    all(u"", {});
    all(u"7", {u"7"});
    all(u"1460", {u"1460"});
    all(u"$0.00", {u"$0.00"});
    all(u"   $0.00", {u"   ", u"$0.00"});
    all(u"146 ", {u"146 "});
    all(u"E-7", {u"E-7"});
    all(u"Married (single tax rate)", {u"Married ", u"(single ", u"tax ", u"rate)"});
    // The point inside "2.5" ends no sentence, and spaces after a full stop or exclamation mark
    // belong to the sentence they follow.
    cuts.push_back({u"Pay 2.5 pct. Then more!  End", TextUnit::Sentence, {u"Pay 2.5 pct. ", u"Then more!  ", u"End"}});
    cuts.push_back({u"one\ntwo\r\nthree\n", TextUnit::Line, {u"one\n", u"two\r\n", u"three\n"}});
    cuts.push_back({u"one\ntwo", TextUnit::Paragraph, {u"one\n", u"two"}});
    // The emoji takes two units, so offsets 2 and 3 must both give {2, 4}.
    cuts.push_back({u"a \U0001F600b", TextUnit::Character, {u"a", u" ", u"\U0001F600", u"b"}});
    cuts.push_back({u"a \U0001F600b", TextUnit::Word, {u"a ", u"\U0001F600b"}});
    return cuts;
}

INSTANTIATE_TEST_SUITE_P(Fields, TextUnitsTest, ::testing::ValuesIn(Cuts()),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             std::string name = std::string(UnitName(info.param.unit)) + "_";
                             // GoogleTest wants names of letters, digits and underscores, without
                             // duplicates. The index keeps apart texts that look alike once
                             // replaced: "E-7" by word gives "word_E_7_36".
                             for (char ch : Narrow(info.param.text))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name + "_" + std::to_string(info.index);
                         });

} // namespace
} // namespace quendril::ui
