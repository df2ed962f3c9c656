/*
 * Cuts a text into units with a single test, whether a unit begins at an index, and widens a
 * one-character span both ways until that test or an end of the text stops it. The units before
 * and after are found by looking up a position just outside the current span, so all the lookups
 * agree on the same borders.
 */
#include "ui/text_units.h"

namespace quendril::ui {

namespace {

bool IsBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00a0' || IsBreak(c); }

bool EndsSentence(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

// Whether a unit begins at `i` (0 < i < size).
bool BeginsUnit(std::u16string_view text, int i, TextUnit unit)
{
    const char16_t c = text[i];
    const char16_t before = text[i - 1];
    switch (unit) {
    case TextUnit::Character: // the second half of a surrogate pair is no character of its own
        return !(c >= 0xDC00 && c <= 0xDFFF && before >= 0xD800 && before <= 0xDBFF);
    case TextUnit::Word: return !IsBlank(c) && IsBlank(before);
    case TextUnit::Sentence: {
        if (IsBlank(c) || !IsBlank(before)) return false;
        // Steps back over the blanks to what ended the text before them. In "Hi. You" the test at
        // index 4 goes from 3 back to the "." at 2, so a sentence begins; in "Hi you" it meets "i"
        // and none does. A line break ends a sentence without any mark.
        int j = i - 1;
        while (j >= 0 && IsBlank(text[j]) && !IsBreak(text[j])) --j;
        return j >= 0 && (IsBreak(text[j]) || EndsSentence(text[j]));
    }
    case TextUnit::Line:
    case TextUnit::Paragraph: // "\r\n" is one line break
        return IsBreak(before) && !(before == u'\r' && c == u'\n');
    // No border inside the text, so the span widens to all of it.
    case TextUnit::Whole: return false;
    }
    return false;
}

// The unit holding the character at `offset` (0 <= offset < size).
TextSpan UnitOfCharacter(std::u16string_view text, int offset, TextUnit unit)
{
    const int size = int(text.size());
    TextSpan span{offset, offset + 1};
    while (span.start > 0 && !BeginsUnit(text, span.start, unit)) --span.start;
    while (span.end < size && !BeginsUnit(text, span.end, unit)) ++span.end;
    return span;
}

} // namespace

TextSpan TextUnitAt(std::u16string_view text, int offset, TextUnit unit)
{
    const int size = int(text.size());
    if (offset < 0 || offset > size) return {-1, -1};
    if (offset < size) return UnitOfCharacter(text, offset, unit);
    // At the end: the caret stands after the last unit.
    if (size == 0 || unit == TextUnit::Character) return {size, size};
    if ((unit == TextUnit::Line || unit == TextUnit::Paragraph) && IsBreak(text[size - 1])) return {size, size};
    return UnitOfCharacter(text, size - 1, unit);
}

TextSpan TextUnitBefore(std::u16string_view text, int offset, TextUnit unit)
{
    const TextSpan at = TextUnitAt(text, offset, unit);
    if (at.start < 0) return at;
    if (at.start == 0) return {0, 0};
    // One place before the span is inside the previous unit. For lines in "ab\n" at offset 3 the
    // span is {3, 3}, and looking up 2 gives {0, 3}.
    return TextUnitAt(text, at.start - 1, unit);
}

TextSpan TextUnitAfter(std::u16string_view text, int offset, TextUnit unit)
{
    const int size = int(text.size());
    const TextSpan at = TextUnitAt(text, offset, unit);
    if (at.start < 0) return at;
    if (at.end >= size || at.start == at.end) return {size, size};
    return TextUnitAt(text, at.end, unit);
}

} // namespace quendril::ui
