// The text of User.dat: the shape of a new file, the order of the fields, the real format,
// the reading rules and the Windows-1252 texts.
#include "files/cp1252.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <set>

using namespace quendril;

namespace {

// The lines of a file without their CR LF; fails the test on a bare line feed.
std::vector<std::string> SplitLines(const std::string& text)
{
    // A text that ends in CR LF gives no extra empty line, because the loop stops once start
    // reaches the end. An empty text gives no lines at all.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // ADD_FAILURE marks the test as failed but does not leave the function, so the rest of the
        // text is still kept as a line and the caller can go on comparing.
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // The line was cut at the first CR LF, so a CR or LF still inside it stands alone. The
        // line is not pushed yet, hence size() + 1 for its one-based number.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line end in line " << lines.size() + 1;
        lines.push_back(line);
        // Steps over the CR LF. After an unterminated last line this lands past the end of the
        // text, which ends the loop.
        start = end + 2;
    }
    return lines;
}

// The reverse of SplitLines: the last line gets its CR LF too. An element that itself contains CR
// LF turns into several lines of the file, which the case LinesAfterTheLastAreIgnored uses.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// 23 characters: a blank in the place of the sign, one digit, the point, 14 decimals, then E, a
// sign and four exponent digits.
const std::string kZeroReal = " 0.00000000000000E+0000";

enum class Kind { Int, Text, Real };

// Which kind of value each line holds, from the table of the file.
Kind KindOfLine(int line)
{
    static const std::set<int> texts = {34, 35, 49, 54, 55, 56, 57};
    if (line <= 18 || texts.count(line)) return Kind::Text;
    if (line == 51 || (line >= 58 && line <= 113)) return Kind::Real;
    return Kind::Int;
}

// Every field set to a value that names its line: integers 1000 + line, texts "T" + line,
// reals line + 0.25.
// What integer line n holds in LineNumberedData: 1000 + n, or an index of its list where the
// line holds only those.
int NumberOfLine(int n)
{
    // Lines are numbered from 1 and the field table is indexed from 0. Valid for n from 1 to 122.
    const UserDataField& f = UserDataFields()[static_cast<size_t>(n - 1)];
    return 1000 + n > f.high ? n % (f.high + 1) : 1000 + n;
}

UserData LineNumberedData()
{
    UserData d;
    for (int i = 0; i < 6; ++i) {
        d.AllowanceItems[i] = "T" + std::to_string(3 * i + 1);
        d.AllotmentItems[i] = "T" + std::to_string(3 * i + 2);
        d.AddlPayItems[i] = "T" + std::to_string(3 * i + 3);
    }
    int line = 19;
    for (int* x : {&d.ADTActiveDutyDaysIndex, &d.IDTActiveDutyDaysIndex, &d.BASDays, &d.TaxAdjustmentFlag,
                   &d.BASNoRationsFlag, &d.BreakYearsFlag, &d.GrossFlag, &d.Jul86Flag, &d.Reserved27, &d.PartialBAQFlag,
                   &d.QuartersFlag, &d.ReduceFontFlag, &d.SBPEnrolledFlag, &d.Sep80Flag, &d.CurrentPoints})
        *x = NumberOfLine(line++);
    d.DDPSingleCost = "T34";
    d.DDPFamilyCost = "T35";
    line = 36;
    for (int* x : {&d.DDPCoverage, &d.ADTDrillIndex, &d.IDTDrillIndex, &d.ExemptionsIndex, &d.InflationPercentIndex,
                   &d.MaritalStatus, &d.MonthsIndex, &d.PayGradeIndex, &d.PointsPerYearIndex, &d.PayRaiseBAQIndex,
                   &d.PayRaiseBASIndex, &d.PayRaiseBasicPayIndex, &d.ReductionFactorIndex})
        *x = NumberOfLine(line++);
    d.Reserved49 = "T49";
    d.SBPBaseAmount = 1050;
    d.SBPPremiumAmount = 51.25f;
    d.CurrentTypeOfPay = 1052;
    d.SGLICoverage = 1053;
    d.SGLICost50 = "T54";
    d.SGLICost100 = "T55";
    d.SGLICost150 = "T56";
    d.SGLICost200 = "T57";
    for (int g = 0; g < 28; ++g) {
        d.VHARates[g][0] = static_cast<float>(58 + 2 * g) + 0.25f;
        d.VHARates[g][1] = static_cast<float>(59 + 2 * g) + 0.25f;
    }
    line = 114;
    for (int* x : {&d.ActiveDutyYearsIndex, &d.Reserved115, &d.EarlyRetirementYearsIndex, &d.ReserveYearsIndex,
                   &d.InflationYearsIndex, &d.CreditableYearsIndex, &d.BreakYearsIndex, &d.RegularRetirementYearsIndex,
                   &d.YearsUntilRetiredIndex})
        *x = NumberOfLine(line++);
    return d;
}

TEST(UserDataText, NewFileHasTheDefaultLines)
{
    std::vector<std::string> lines = SplitLines(UserDataText(DefaultUserData()));
    ASSERT_EQ(lines.size(), 122u);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(lines[n - 1], "") << "line " << n;
    for (int n = 10; n <= 18; ++n) EXPECT_EQ(lines[n - 1], "000.00") << "line " << n;
    for (int n = 58; n <= 113; ++n) EXPECT_EQ(lines[n - 1], kZeroReal) << "line " << n;
    const std::vector<std::pair<int, std::string>> expected = {
        {19, "14"},   {20, "14"},    {21, "30"},    {22, "0"},       {25, "0"},   {27, "1"},  {32, "0"},
        {33, "1460"}, {34, "6.77"},  {35, "16.92"}, {36, "1"},       {37, "48"},  {38, "4"},  {39, "1"},
        {40, "4"},    {41, "1"},     {42, "0"},     {43, "7"},       {44, "72"},  {45, "19"}, {46, "19"},
        {47, "19"},   {48, "27"},    {50, "300"},   {51, kZeroReal}, {52, "0"},   {53, "2"},  {54, "4.50"},
        {55, "9.00"}, {56, "13.50"}, {57, "18.00"}, {114, "6"},      {115, "9"},  {116, "0"}, {117, "6"},
        {118, "9"},   {119, "10"},   {120, "9"},    {121, "0"},      {122, "10"},
    };
    for (const auto& [n, text] : expected) EXPECT_EQ(lines[n - 1], text) << "line " << n;
    EXPECT_FALSE(lines[48].empty());
    EXPECT_LE(lines[48].size(), 255u);
}

TEST(UserDataText, EachFieldIsOnItsOwnLine)
{
    std::vector<std::string> lines = SplitLines(UserDataText(LineNumberedData()));
    ASSERT_EQ(lines.size(), 122u);
    for (int n = 1; n <= 122; ++n) {
        // Since each line has a value of its own, two swapped fields show up as two wrong lines.
        // The reals are expected through FileRealText, whose output the FileReal cases check
        // against literal texts.
        std::string expected;
        switch (KindOfLine(n)) {
        case Kind::Int: expected = std::to_string(NumberOfLine(n)); break;
        case Kind::Text: expected = "T" + std::to_string(n); break;
        case Kind::Real: expected = FileRealText(static_cast<float>(n) + 0.25f); break;
        }
        EXPECT_EQ(lines[n - 1], expected) << "line " << n;
    }
}

TEST(UserDataText, RoundTripOfEveryField)
{
    // The numbered data also proves that no two fields are mixed up between writer and reader,
    // which equal default values could hide.
    for (const UserData& d : {DefaultUserData(), LineNumberedData()}) {
        ReadResult r = ReadUserData(UserDataText(d));
        EXPECT_EQ(r.outcome, ReadOutcome::Read);
        EXPECT_TRUE(r.data == d);
    }
    // Extremes: negative and 16-bit limit integers, full-length and non-ASCII texts, reals
    // that need all 15 digits, a denormal and the largest single.
    UserData d = LineNumberedData();
    d.PayGradeIndex = -32768;
    d.CurrentPoints = 32767;
    d.MonthsIndex = -1;
    // In UTF-8 this text takes 18 bytes, more than the limit of 15, so it survives only if the
    // length is counted after conversion to Windows-1252.
    d.AddlPayItems[0] = "Flugzulage é€ü"; // 15 characters in Windows-1252
    // 255 characters in Windows-1252 but 256 bytes in UTF-8: the longest text for this line, with
    // the two-byte character last, where a count in bytes would damage it.
    d.Reserved49 = std::string(254, 'x') + "\xc3\xbf";
    d.DDPSingleCost = "12.34";
    d.SBPPremiumAmount = FLT_MAX;
    d.VHARates[0][0] = 123.45f;
    d.VHARates[5][1] = 0.1f;
    d.VHARates[9][0] = 1e-40f;
    d.VHARates[27][1] = -123.45f;
    d.VHARates[13][0] = FLT_TRUE_MIN;
    ReadResult r = ReadUserData(UserDataText(d));
    EXPECT_EQ(r.outcome, ReadOutcome::Read);
    EXPECT_TRUE(r.data == d);
    // Both texts are already covered by the comparison of the whole data; comparing them singly
    // makes a failure print the two strings.
    EXPECT_EQ(r.data.AddlPayItems[0], d.AddlPayItems[0]);
    EXPECT_EQ(r.data.Reserved49, d.Reserved49);
}

TEST(UserDataText, TextsAreCutAndIntegersClampedOnWriting)
{
    UserData d;
    d.SGLICost50 = "1234567"; // 5 characters kept
    d.AllowanceItems[0] = std::string(20, 'a');
    // The omega is two bytes in UTF-8 but one character, so it must give a single question mark.
    d.AllotmentItems[0] = "Zoll Ω"; // Ω is not in Windows-1252
    // The literal is split before the d because a hex escape takes in every hex digit that
    // follows, and \x1ad would be one escape.
    d.AddlPayItems[0] = "a\rb\nc\x1a"
                        "d"; // would end the line or the file
    // Writing clamps to the nearest 16-bit limit, giving 32767 here and -32768 below. Reading
    // differs: the same 40000 met in a file is a range error and gives the default.
    d.PayGradeIndex = 40000;
    d.ExemptionsIndex = -40000;
    std::vector<std::string> lines = SplitLines(UserDataText(d));
    ASSERT_EQ(lines.size(), 122u);
    EXPECT_EQ(lines[53], "12345");
    EXPECT_EQ(lines[0], std::string(15, 'a'));
    EXPECT_EQ(lines[1], "Zoll ?");
    EXPECT_EQ(lines[2], "a?b?c?d");
    EXPECT_EQ(lines[42], "32767");
    EXPECT_EQ(lines[38], "-32768");
}

// ---- The real format ----------------------------------------------------------------------

struct RealCase {
    float value;
    const char* text;
    // Makes googletest print the expected text for a case instead of the raw bytes of the struct.
    friend void PrintTo(const RealCase& c, std::ostream* os) { *os << c.text; }
};

class FileReal : public testing::TestWithParam<RealCase> {};

TEST_P(FileReal, WritesTwentyThreeCharactersAndReadsBack)
{
    const RealCase& c = GetParam();
    std::string text = FileRealText(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 23u);
    std::vector<std::string> lines = SplitLines(UserDataText(DefaultUserData()));
    lines[50] = text;
    ReadResult r = ReadUserData(JoinLines(lines));
    ASSERT_EQ(r.outcome, ReadOutcome::Read);
    // Compared exactly, not within a tolerance: 15 significant digits are more than enough to
    // identify any single.
    EXPECT_EQ(r.data.SBPPremiumAmount, c.value);
}

// The texts show the value the single really holds, not the decimal in the source: 123.45f is
// stored as 123.449996948242..., and the denormal 1e-40f, which has fewer bits, comes out as
// 9.99994610111476E-0041.
INSTANTIATE_TEST_SUITE_P(
    Values, FileReal,
    testing::Values(RealCase{0.0f, " 0.00000000000000E+0000"}, RealCase{123.45f, " 1.23449996948242E+0002"},
                    RealCase{-123.45f, "-1.23449996948242E+0002"}, RealCase{1.0f, " 1.00000000000000E+0000"},
                    RealCase{0.1f, " 1.00000001490116E-0001"}, RealCase{0.5f, " 5.00000000000000E-0001"},
                    RealCase{65535.99f, " 6.55359882812500E+0004"}, RealCase{1e10f, " 1.00000000000000E+0010"},
                    RealCase{FLT_MAX, " 3.40282346638529E+0038"}, RealCase{FLT_TRUE_MIN, " 1.40129846432482E-0045"},
                    RealCase{1e-40f, " 9.99994610111476E-0041"}));

// ---- Reading rules --------------------------------------------------------------------------

// A new file with some lines replaced, or cut after a line.
struct ReadCase {
    // Also used as the googletest parameter name, so it must be unique in the table and consist of
    // letters, digits and underscores only.
    const char* name;
    // Line numbers count from 1. The texts go into the file byte for byte, so characters beyond
    // ASCII are given as Windows-1252 bytes.
    std::vector<std::pair<int, std::string>> replace; // line, its new text
    int cutAfter;                                     // 0: keep all 122 lines
    ReadOutcome outcome;
    // May be null when the outcome alone matters.
    std::function<void(const ReadResult&)> check;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

std::string FileFor(const ReadCase& c)
{
    std::vector<std::string> lines = SplitLines(UserDataText(DefaultUserData()));
    // Replacing comes before cutting, so the line numbers always refer to the full file of 122
    // lines.
    for (const auto& [n, text] : c.replace) lines[n - 1] = text;
    if (c.cutAfter > 0) lines.resize(c.cutAfter);
    return JoinLines(lines);
}

class ReadingRules : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, Case)
{
    const ReadCase& c = GetParam();
    ReadResult r = ReadUserData(FileFor(c));
    EXPECT_EQ(r.outcome, c.outcome) << r.reason;
    // Calling an empty std::function throws, so cases without a check are passed over.
    if (c.check) c.check(r);
}

void ExpectDefaultsFrom(const ReadResult& r, int line)
{
    // Spot checks that the lines after an odd one are read as usual.
    UserData d;
    if (line <= 44) {
        EXPECT_EQ(r.data.PointsPerYearIndex, d.PointsPerYearIndex);
    }
    EXPECT_EQ(r.data.SGLICost200, d.SGLICost200);
    EXPECT_EQ(r.data.YearsUntilRetiredIndex, d.YearsUntilRetiredIndex);
}

// Each entry gives the name, the replaced lines, the cut, the expected outcome and the check.
// Lines not replaced keep the default texts, so a check can tell a value read from the file from
// one shifted in from another line.
const ReadCase kReadCases[] = {
    {"NumberThenBlankAndLetters",
     {{43, "12 abc"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         EXPECT_EQ(r.data.PayGradeIndex, 12);
         ExpectDefaultsFrom(r, 43);
     }},
    {"BlanksAndTabsBeforeNumber",
     {{43, " \t 12\t"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) { EXPECT_EQ(r.data.PayGradeIndex, 12); }},
    {"NumberEndsAtControlCharacter",
     {{43, "12\x01xyz"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) { EXPECT_EQ(r.data.PayGradeIndex, 12); }},
    {"SignedNumbers",
     {{43, "+12"}, {44, "-32768"}, {33, "32767"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         EXPECT_EQ(r.data.PayGradeIndex, 12);
         EXPECT_EQ(r.data.PointsPerYearIndex, -32768);
         EXPECT_EQ(r.data.CurrentPoints, 32767);
     }},
    {"NumberDirectlyFollowedByLetters",
     {{43, "12abc"}},
     0,
     ReadOutcome::Unreadable,
     [](const ReadResult& r) {
         // Unlike "12 abc", the digits run straight into a letter, so this is no number at all and
         // the whole read fails.
         EXPECT_EQ(r.failedLine, 43);
         // A failed read hands back the complete defaults, not the fields read up to the failing
         // line.
         EXPECT_TRUE(r.data == DefaultUserData());
     }},
    {"LettersInsteadOfDigits",
     {{43, "abc"}},
     0,
     ReadOutcome::Unreadable,
     [](const ReadResult& r) { EXPECT_EQ(r.failedLine, 43); }},
    {"DecimalInIntegerLine", {{43, "7.0"}}, 0, ReadOutcome::Unreadable, nullptr},
    {"ControlCharacterInsteadOfNumber",
     {{43, "\x01"
           "7"}},
     0,
     ReadOutcome::Unreadable,
     nullptr},
    {"BeyondThirtyTwoBits", {{43, "2147483648"}}, 0, ReadOutcome::Unreadable, nullptr},
    {"RangeError",
     {{43, "40000"}, {44, "5"}},
     0,
     ReadOutcome::RangeError,
     [](const ReadResult& r) {
         // 40000 fits 32 bits but not 16, so only this line falls back to its default and reading
         // goes on. 2147483648 in the case above does not fit 32 bits and fails the whole file.
         EXPECT_EQ(r.data.PayGradeIndex, 7); // its default
         EXPECT_EQ(r.data.PointsPerYearIndex, 5);
         ASSERT_EQ(r.rangeErrors.size(), 1u);
         EXPECT_EQ(r.rangeErrors[0].line, 43);
         EXPECT_EQ(r.rangeErrors[0].token, "40000");
         ExpectDefaultsFrom(r, 45);
     }},
    {"RangeErrorsOnSeveralLines",
     {{19, "32768"}, {122, "-2147483648"}},
     0,
     ReadOutcome::RangeError,
     [](const ReadResult& r) {
         // 32768 is one above the 16-bit limit and -2147483648 is the lowest 32-bit number; both
         // are still range errors, reported in the order of the lines.
         ASSERT_EQ(r.rangeErrors.size(), 2u);
         EXPECT_EQ(r.rangeErrors[0].line, 19);
         EXPECT_EQ(r.rangeErrors[1].line, 122);
         EXPECT_EQ(r.data.ADTActiveDutyDaysIndex, 14);
         EXPECT_EQ(r.data.YearsUntilRetiredIndex, 10);
     }},
    {"RangeErrorThenReadFailure",
     {{43, "40000"}, {44, "x"}},
     0,
     ReadOutcome::Unreadable,
     [](const ReadResult& r) {
         EXPECT_TRUE(r.rangeErrors.empty());
         EXPECT_EQ(r.failedLine, 44);
     }},
    {"EmptyNumberLineIsSkipped",
     {{114, ""}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         EXPECT_EQ(r.data.ActiveDutyYearsIndex, 9); // line 115
         EXPECT_EQ(r.data.Reserved115, 0);          // line 116
         EXPECT_EQ(r.data.EarlyRetirementYearsIndex, 6);
         EXPECT_EQ(r.data.RegularRetirementYearsIndex, 10);
         EXPECT_EQ(r.data.YearsUntilRetiredIndex, 0); // the file ended
     }},
    {"RealInPlainAndScientificForm",
     {{51, "1.5"}, {58, "2e3"}, {59, "-0.25E+0001"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         EXPECT_EQ(r.data.SBPPremiumAmount, 1.5f);
         EXPECT_EQ(r.data.VHARates[0][0], 2000.0f);
         EXPECT_EQ(r.data.VHARates[0][1], -2.5f);
     }},
    {"RealOfLettersFails",
     {{60, "abc"}},
     0,
     ReadOutcome::Unreadable,
     [](const ReadResult& r) { EXPECT_EQ(r.failedLine, 60); }},
    {"RealBeyondExtendedFails", {{51, "1e5000"}}, 0, ReadOutcome::Unreadable, nullptr},
    // A value a line cannot hold takes the line's default and reading goes on: a real beyond a
    // single, an amount, cost or rate of more digits than its field in the window takes.
    {"ValuesALineCannotHold",
     {{51, "1e39"},
      {64, "-1e7"},
      {65, "9999999.5"},
      {12, "1e309"},
      {15, "1e15"},
      {18, "999999999999999"},
      {55, "1e39"},
      {35, "-1e5"},
      {34, "99999"},
      {13, "12a"},
      {44, "5"}},
     0,
     ReadOutcome::RangeError,
     [](const ReadResult& r) {
         // Six of the eleven replaced lines are refused. The others lie just inside their limits,
         // are not numbers, or are ordinary values.
         ASSERT_EQ(r.rangeErrors.size(), 6u);
         // The replacements are listed out of order, but the errors must come in file order.
         const int lines[] = {12, 15, 35, 51, 55, 64};
         const char* tokens[] = {"1e309", "1e15", "-1e5", "1e39", "1e39", "-1e7"};
         const char* ranges[] = {"what its field in the window holds, less than 1000000000000000 either way",
                                 "what its field in the window holds, less than 1000000000000000 either way",
                                 "what its field in the window holds, less than 100000 either way",
                                 "the range of a single real",
                                 "what its field in the window holds, less than 100000 either way",
                                 "what its field in the window holds, less than 10000000 either way"};
         for (size_t k = 0; k < 6; ++k) {
             EXPECT_EQ(r.rangeErrors[k].line, lines[k]);
             EXPECT_EQ(r.rangeErrors[k].token, tokens[k]);
             EXPECT_EQ(r.rangeErrors[k].range, ranges[k]);
         }
         EXPECT_EQ(r.data.SBPPremiumAmount, 0.0f);
         EXPECT_EQ(r.data.VHARates[3][0], 0.0f);
         EXPECT_EQ(r.data.VHARates[3][1], 9999999.5f);
         EXPECT_EQ(r.data.AddlPayItems[3], "000.00");
         EXPECT_EQ(r.data.AddlPayItems[4], "000.00");
         // Fifteen nines fill the 15 characters of the text and stay just below the limit of
         // 1000000000000000.
         EXPECT_EQ(r.data.AddlPayItems[5], "999999999999999");
         EXPECT_EQ(r.data.SGLICost100, "9.00");
         EXPECT_EQ(r.data.DDPFamilyCost, "16.92");
         EXPECT_EQ(r.data.DDPSingleCost, "99999");
         EXPECT_EQ(r.data.AllowanceItems[4], "12a"); // no number: kept as typed, it counts nothing
         EXPECT_EQ(r.data.PointsPerYearIndex, 5);
     }},
    // An item's text that is converted (the reduction factor, the chart's pay raise, the reserve
    // report's years): an index outside the list cannot be. Elsewhere no item is shown as none.
    {"ConvertedItemOutsideItsList",
     {{48, "-1"}, {47, "99"}, {119, "44"}, {122, "32767"}, {46, "-1"}, {114, "99"}},
     0,
     ReadOutcome::RangeError,
     [](const ReadResult& r) {
         ASSERT_EQ(r.rangeErrors.size(), 4u);
         EXPECT_EQ(r.rangeErrors[0].line, 47);
         EXPECT_EQ(r.rangeErrors[1].line, 48);
         EXPECT_EQ(r.rangeErrors[1].range, "0 to 98");
         EXPECT_EQ(r.rangeErrors[2].line, 119);
         EXPECT_EQ(r.rangeErrors[3].range, "0 to 43");
         EXPECT_EQ(r.data.ReductionFactorIndex, 27);
         EXPECT_EQ(r.data.PayRaiseBasicPayIndex, 19);
         EXPECT_EQ(r.data.CreditableYearsIndex, 10);
         EXPECT_EQ(r.data.YearsUntilRetiredIndex, 10);
         // Kept as read, not replaced by the default, because these two items are not converted.
         EXPECT_EQ(r.data.PayRaiseBASIndex, -1);
         EXPECT_EQ(r.data.ActiveDutyYearsIndex, 99);
     }},
    {"LongTextsAreCut",
     {{54, "1234567"}, {1, "Abcdefghijklmnopqrstuvwxyz"}, {43, "3"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         // Cutting a long text is not an error, and the part cut off is dropped with its line
         // instead of being read as the next one.
         EXPECT_EQ(r.data.SGLICost50, "12345");
         EXPECT_EQ(r.data.AllowanceItems[0], "Abcdefghijklmno");
         EXPECT_EQ(r.data.PayGradeIndex, 3);
     }},
    {"TextIsReadAsItIs",
     {{2, "  lead\tand trail  "}, {3, "Caf\xe9 \x80"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         EXPECT_EQ(r.data.AllotmentItems[0], "  lead\tand trai"); // 15 characters
         // The bytes E9 and 80 are Windows-1252 in the file and are held as UTF-8 in the data.
         EXPECT_EQ(r.data.AddlPayItems[0], "Café €");
     }},
    {"CtrlZEndsTheFile",
     {{43, "12\x1a"
           "garbage"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         // The Ctrl-Z ends the number like any control character and ends the file as well, so
         // what follows it on the line and all later lines are not read.
         EXPECT_EQ(r.data.PayGradeIndex, 12);
         EXPECT_EQ(r.data.PointsPerYearIndex, 0);
         EXPECT_EQ(r.data.Reserved49, "");
         EXPECT_EQ(r.data.SGLICost50, "");
     }},
    {"FileEndsEarly",
     {},
     20,
     ReadOutcome::Read,
     [](const ReadResult& r) {
         EXPECT_EQ(r.data.ADTActiveDutyDaysIndex, 14);
         EXPECT_EQ(r.data.IDTActiveDutyDaysIndex, 14);
         EXPECT_EQ(r.data.BASDays, 0);      // not drawn
         EXPECT_EQ(r.data.SGLICoverage, 0); // shown as no coverage
         EXPECT_EQ(r.data.DDPSingleCost, "");
         EXPECT_EQ(r.data.VHARates[27][1], 0.0f);
     }},
    {"LinesAfterTheLastAreIgnored",
     {{122, "10\r\nextra\r\n99"}},
     0,
     ReadOutcome::Read,
     [](const ReadResult& r) { EXPECT_TRUE(r.data == DefaultUserData()); }},
};

// The generator replaces the numeric suffixes by the case names, so a single rule can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(File, ReadingRules, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

TEST(ReadUserData, EmptyFileReadsEmptyTextsAndZeros)
{
    // Nothing to read is not a failure: the outcome is Read and the fields are zero and empty
    // rather than the defaults of a new file.
    ReadResult r = ReadUserData("");
    EXPECT_EQ(r.outcome, ReadOutcome::Read);
    const UserData& d = r.data;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.AllowanceItems[i], "");
        EXPECT_EQ(d.AllotmentItems[i], "");
        EXPECT_EQ(d.AddlPayItems[i], "");
    }
    EXPECT_EQ(d.Reserved49, "");
    EXPECT_EQ(d.Reserved27, 0);
    EXPECT_EQ(d.PayGradeIndex, 0);
    EXPECT_EQ(d.CurrentPoints, 0);
    EXPECT_EQ(d.SGLICost200, "");
    EXPECT_EQ(d.SBPPremiumAmount, 0.0f);
    EXPECT_EQ(d.YearsUntilRetiredIndex, 0);
    // Written back, every integer line is "0", every real the zero form, every text empty.
    std::vector<std::string> lines = SplitLines(UserDataText(d));
    for (int n = 1; n <= 122; ++n) {
        // Comparing a std::string with a const char* compares the characters, not the pointers.
        const char* expected = KindOfLine(n) == Kind::Int ? "0" : KindOfLine(n) == Kind::Real ? kZeroReal.c_str() : "";
        EXPECT_EQ(lines[n - 1], expected) << "line " << n;
    }
}

TEST(ReadUserData, LineEndsOtherThanCrLf)
{
    std::string crlf = UserDataText(LineNumberedData());
    std::string lf, cr;
    // Builds one copy with only LF and one with only CR. As every line holds a value of its own, a
    // line end missed or counted twice would shift fields visibly.
    for (char c : crlf) {
        if (c != '\r') lf.push_back(c);
        if (c != '\n') cr.push_back(c);
    }
    for (const std::string& text : {lf, cr}) {
        ReadResult r = ReadUserData(text);
        EXPECT_EQ(r.outcome, ReadOutcome::Read);
        EXPECT_TRUE(r.data == LineNumberedData());
    }
}

// One line read alone is that line of the whole file: the same value, range error and reason,
// for every line and every kind of value a line may hold or refuse.
TEST(ReadUserDataLine, IsThatLineOfTheWholeFile)
{
    // All lines of the base are valid, so whatever differs between outcomes comes from the one
    // line under test.
    const UserData base = LineNumberedData();
    const std::vector<std::string> lines = SplitLines(UserDataText(base));
    // Chosen around the borders of the kinds: beyond 16 bits, beyond a single (3.5e38), beyond a
    // double (1e309), beyond extended (1e5000), a decimal comma, text after a number, and a byte
    // outside ASCII.
    const char* values[] = {"0",        "7",   "-1",  "32767",  "40000", "-32768", "99",
                            " 12 rest", "1.5", "1,5", "3.5e38", "1e309", "1e5000", "123456789012345678",
                            "abc",      "NaN", "",    "x\xE9"};
    for (int line = 1; line <= 122; ++line)
        for (const char* value : values) {
            // The file is the base with just this line replaced, so it must read to the same data
            // as ReadUserDataLine gives when it changes that one line of the base.
            std::string file;
            for (size_t k = 0; k < lines.size(); ++k)
                file += (static_cast<int>(k) + 1 == line ? value : lines[k]) + "\r\n";
            const ReadResult whole = ReadUserData(file), alone = ReadUserDataLine(base, line, value);
            const std::string at = "line " + std::to_string(line) + " holding '" + value + "'";
            // An empty number line makes the whole file read the next line's number there; alone
            // there is no next line, and it is refused.
            if (std::string(value).empty() && KindOfLine(line) != Kind::Text) {
                EXPECT_EQ(alone.outcome, ReadOutcome::Unreadable) << at;
                continue;
            }
            // Fatal, because the comparisons after it make sense only if both reads ended the same
            // way.
            ASSERT_EQ(alone.outcome, whole.outcome) << at;
            EXPECT_EQ(alone.reason, whole.reason) << at;
            EXPECT_EQ(alone.failedLine, whole.failedLine) << at;
            // After a failed read only the outcome, the reason and the line are compared, not the
            // data.
            if (whole.outcome == ReadOutcome::Unreadable) continue;
            EXPECT_TRUE(alone.data == whole.data) << at;
            ASSERT_EQ(alone.rangeErrors.size(), whole.rangeErrors.size()) << at;
            for (size_t e = 0; e < whole.rangeErrors.size(); ++e) {
                EXPECT_EQ(alone.rangeErrors[e].line, whole.rangeErrors[e].line) << at;
                EXPECT_EQ(alone.rangeErrors[e].token, whole.rangeErrors[e].token) << at;
                EXPECT_EQ(alone.rangeErrors[e].range, whole.rangeErrors[e].range) << at;
            }
        }
    EXPECT_EQ(ReadUserDataLine(base, 3, "1\r\n2").outcome, ReadOutcome::Unreadable);
    // One past the last line, 122.
    EXPECT_EQ(ReadUserDataLine(base, 123, "1").outcome, ReadOutcome::Unreadable);
}

// ---- Windows-1252 ---------------------------------------------------------------------------

TEST(Cp1252, ConvertsBothWaysAndMarksWhatItCannotHold)
{
    EXPECT_EQ(Utf8ToCp1252("Caf\xc3\xa9 \xe2\x82\xac \xc5\x93"), "Caf\xe9 \x80 \x9c");
    // One question mark for each character, not for each byte: the omega has two bytes and the
    // emoji four.
    EXPECT_EQ(Utf8ToCp1252("\xce\xa9 \xf0\x9f\x98\x80!"), "? ?!"); // Greek, an emoji
    // The FF can never occur in UTF-8, and the C3 at the end announces a second byte that does not
    // come; each gives one question mark. The literal is split so that the b is not taken into the
    // hex escape.
    EXPECT_EQ(Utf8ToCp1252("a\xff"
                           "b\xc3"),
              "a?b?"); // invalid UTF-8
    EXPECT_EQ(Cp1252ToUtf8("Caf\xe9 \x80 \x9c"), "Caf\xc3\xa9 \xe2\x82\xac \xc5\x93");
    // The five undefined bytes survive a round trip.
    std::string all;
    // Every byte except 0. Each must map to a character of its own, or the way back could not
    // restore it.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    // An undefined byte becomes the control character with the same number, U+0081 here, and not a
    // question mark.
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xc2\x81");
}

} // namespace
