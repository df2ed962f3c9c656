// The two fallbacks of the Windows-1252 conversion: User.dat keeps every byte it can, the
// page file marks each thing it cannot hold with one "?".
#include "files/cp1252.h"
#include "files/utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace quendril {
namespace {

// One input with its expected output under each fallback. Where the two outputs agree, as for the
// euro sign or a character the code page lacks, the fallback makes no difference.
struct FallbackRow {
    const char* name;
    bool toUtf8; // Windows-1252 in, UTF-8 out; else the other way
    std::string input;
    std::string roundTrip;
    std::string question;
};

class Cp1252FallbackTest : public ::testing::TestWithParam<FallbackRow> {};

TEST_P(Cp1252FallbackTest, EachCallerKeepsItsOwnFallback)
{
    const FallbackRow& r = GetParam();
    // Binds the row's direction, so both fallbacks are tried on the same input through the same
    // converter.
    const auto convert = [&r](Cp1252Fallback f) {
        return r.toUtf8 ? Cp1252ToUtf8(r.input, f) : Utf8ToCp1252(r.input, f);
    };
    EXPECT_EQ(convert(Cp1252Fallback::RoundTrip), r.roundTrip);
    EXPECT_EQ(convert(Cp1252Fallback::Question), r.question);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Cp1252FallbackTest,
    ::testing::Values(FallbackRow{"DefinedBytes", true, "Caf\xe9 \x80", "Caf\xc3\xa9 \xe2\x82\xac",
                                  "Caf\xc3\xa9 \xe2\x82\xac"},
                      FallbackRow{"UndefinedBytes", true,
                                  "a\x81\x8d\x8f\x90\x9d"
                                  "b",
                                  "a\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"
                                  "b",
                                  "a?????b"},
                      FallbackRow{"UndefinedCharacter", false,
                                  "a\xc2\x81"
                                  "b",
                                  "a\x81"
                                  "b",
                                  "a?b"},
                      FallbackRow{"CharactersTheCodePageLacks", false, "\xce\xa9 \xf0\x9f\x98\x80!", "? ?!", "? ?!"},
                      FallbackRow{"StrayLeadAndContinuation", false,
                                  "a\xff\x80\x80"
                                  "b",
                                  "a???b", "a?b"},
                      FallbackRow{"CutSequenceAtTheEnd", false, "a\xe2\x82", "a??", "a?"},
                      FallbackRow{"OverlongSequence", false,
                                  "a\xc0\x80"
                                  "b",
                                  "a??b", "a?b"}),
    [](const ::testing::TestParamInfo<FallbackRow>& info) { return std::string(info.param.name); });

// Every byte is read as the system's converter reads it; the five it leaves undefined take the
// fallbacks above.
TEST(Cp1252Read, EveryByteAsIconvReadsIt)
{
    // The target encoding comes first in iconv_open and the source second.
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8];
        char* src = in;
        char* dst = out;
        size_t left = 1, room = sizeof out;
        // iconv advances dst past what it wrote, so the range from out to dst is the converted
        // text. A result of -1 marks a byte the converter does not define.
        const bool defined = iconv(cd, &src, &left, &dst, &room) != static_cast<size_t>(-1);
        // Returns the descriptor to its initial state, so a failed byte cannot affect the next
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The explicit length keeps byte 0 as a string of one character.
        const std::string byte(1, static_cast<char>(b));
        if (defined) {
            // Called without a fallback, the function must act as RoundTrip does, which the
            // undefined bytes below confirm.
            EXPECT_EQ(Cp1252ToUtf8(byte), std::string(out, dst)) << "byte " << b;
            EXPECT_EQ(Cp1252ToUtf8(byte, Cp1252Fallback::Question), std::string(out, dst)) << "byte " << b;
        } else {
            // Code points 80 to BF hex encode as C2 followed by the same byte, so byte 81 becomes
            // C2 81.
            EXPECT_EQ(Cp1252ToUtf8(byte), std::string({'\xc2', static_cast<char>(b)})) << "byte " << b;
            EXPECT_EQ(Cp1252ToUtf8(byte, Cp1252Fallback::Question), "?") << "byte " << b;
        }
    }
    iconv_close(cd);
}

// The one UTF-8 encoder writes each code point as the system's converter does, at the edges of
// the one- to four-byte forms.
TEST(Utf8Encoder, EveryLengthAsIconvWritesIt)
{
    // Naming the little-endian form fixes the byte order to the one built below and means no byte
    // order mark is needed.
    iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // The values sit on both sides of each change in length: 7F and 80, 7FF and 800, FFFF and
    // 10000, up to the last code point, 10FFFF.
    for (char32_t c :
         {0x00, 0x41, 0x7F, 0x80, 0xFF, 0x7FF, 0x800, 0x20AC, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF}) {
        // Lowest byte first; the fourth is 0 because no code point exceeds 10FFFF.
        char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                      static_cast<char>((c >> 16) & 0xFF), 0};
        char out[8];
        char* src = in;
        char* dst = out;
        size_t left = sizeof in, room = sizeof out;
        ASSERT_NE(iconv(cd, &src, &left, &dst, &room), static_cast<size_t>(-1))
            << "U+" << std::hex << static_cast<unsigned>(c);
        // AppendUtf8 adds to what the string already holds, so each code point starts with an
        // empty one.
        std::string written;
        AppendUtf8(written, c);
        EXPECT_EQ(written, std::string(out, dst)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    iconv_close(cd);
}

} // namespace
} // namespace quendril
