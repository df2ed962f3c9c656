// The pieces a screen reader reads a field's text by: the character, word, sentence, line or
// paragraph at, before or after an offset. Offsets count UTF-16 code units, as Qt's do.
#pragma once

#include <string_view>

namespace quendril::ui {

enum class TextUnit { Character, Word, Sentence, Line, Paragraph, Whole };

// The text from `start` up to `end` (not included); start == end is no text.
struct TextSpan {
    int start = 0;
    int end = 0;
    bool operator==(const TextSpan&) const = default;
};

// The unit that holds `offset` (0 <= offset <= size). A word runs from its first character to
// the first character of the next word (the blanks after it included), a sentence likewise
// after ".", "!" or "?" and a blank, a line or paragraph up to and including its line break.
// At the end of the text: no character (an empty span at the end), and the last word, sentence
// or line (an empty span after a closing line break). An offset outside the text gives {-1, -1}.
TextSpan TextUnitAt(std::u16string_view text, int offset, TextUnit unit);
// The unit just before the one TextUnitAt gives, or just after it; an empty span at the start
// or at the end of the text when there is none ({-1, -1} for an offset outside the text).
TextSpan TextUnitBefore(std::u16string_view text, int offset, TextUnit unit);
TextSpan TextUnitAfter(std::u16string_view text, int offset, TextUnit unit);

} // namespace quendril::ui
