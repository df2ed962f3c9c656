/*
 * Checks the padding that the pay report's columns rest on: a table of cases runs through
 * PadField, and a plain test covers ReportDateText. Amounts and counts get their blanks in front,
 * so that they end in one column, while dates get them behind. A text that is too long comes out
 * whole from both.
 */
#include "report/pay_report.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quendril::report {
namespace {

// The name also becomes part of the test's name, so it must be unique and free of blanks.
struct PadCase {
    const char* name;
    int width;
    const char* text;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in PadCase's namespace.
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class PadFieldTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadFieldTest, Pads)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(PadField(c.width, c.text), c.expected);
}

// Width 11 stands for the coverage form: $100,000 is 3 short, so it gets the bracket and 3 + 3
// blanks, 15 characters in total. A text longer than 11 gets the bracket and no blanks.
INSTANTIATE_TEST_SUITE_P(Fields, PadFieldTest,
                         ::testing::Values(
                             // Right-justified fields up to width 10.
                             PadCase{"MonthlyThreeShort", 8, "$1.00", "   $1.00"},
                             PadCase{"MonthlyExact", 8, "$1959.60", "$1959.60"},
                             PadCase{"AnnualExact", 10, "$108201.60", "$108201.60"},
                             PadCase{"AnnualFiveShort", 10, "$1.00", "     $1.00"}, PadCase{"Years", 2, "8", " 8"},
                             PadCase{"NegativeNet", 8, "$-62.76", " $-62.76"},
                             // Outside the defined range: never cut, more than five short still right-justified.
                             PadCase{"MonthlyTooLongWrittenWhole", 8, "$12345.67", "$12345.67"},
                             PadCase{"PointsTooLongWrittenWhole", 4, "17696", "17696"},
                             PadCase{"AnnualEightShort", 10, "$1", "        $1"}, PadCase{"EmptyText", 5, "", "     "},
                             // The coverage form: text, ")" and 3 + d blanks (width + 4 characters).
                             PadCase{"CoverageHundredThousand", 11, "$100,000", "$100,000)      "},
                             PadCase{"CoverageNone", 11, "No coverage", "No coverage)   "},
                             PadCase{"CoverageNineShort", 11, "$5", "$5)            "},
                             PadCase{"CoverageTooLong", 11, "Coverage of $1,000,000", "Coverage of $1,000,000)"}),
                         [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

TEST(ReportDateText, PadsShortDatesToEightCharacters)
{
    // Six characters get two blanks and seven get one; the ten of the last date stay as they are.
    EXPECT_EQ(ReportDateText("3/5/96"), "3/5/96  ");
    EXPECT_EQ(ReportDateText("3/15/96"), "3/15/96 ");
    EXPECT_EQ(ReportDateText("12/15/96"), "12/15/96");
    EXPECT_EQ(ReportDateText("5 Mar 1996"), "5 Mar 1996");
}

} // namespace
} // namespace quendril::report
