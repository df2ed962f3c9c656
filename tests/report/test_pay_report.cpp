/*
 * Pins the composed pay report down to the single blank: a fixture snapshot, often with a few
 * fields changed, is composed and the lines are compared with literal text. UserData and Body cut
 * the report at positions found from the "tax tables:" line, so a test can look at one part
 * without repeating the header. Fixed indices, such as 6 for the title, count from the top and
 * shift when a header line is added or dropped. The expected amounts follow from the fixtures'
 * labels, so changing a fixture means recalculating them here.
 */
#include "report/pay_report.h"

#include "engine/numeric.h"
#include "report_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace quendril::report {
namespace {

using test::LinesFrom;
using test::Sp;

// Two characters short of eight, so that the padding shows in the reserve points block, "(as of
// 3/5/96  )", while the header's date line ends right after the date.
const std::string kDate = "3/5/96";
// A two-column row is 8 blanks, a 21-character caption, a monthly field of 8, 16 blanks and an
// annual field of 10. The 29 here is margin plus caption, 8 + 21.
const std::string kHeading = Sp(29) + " Monthly" + Sp(16) + "   Annual";
const std::string kUnderline = Sp(29) + "________" + Sp(16) + "__________";
// The coverage text is padded to 15 characters, which together with "SGLI:(" fills the 21 of a
// caption.
const std::string kSgliLine = Sp(8) + "SGLI:(" + "$100,000)      " + "   $9.00" + Sp(16) + "   $108.00";

std::vector<std::string> Compose(const FormSnapshot& f) { return ComposePayReport(f, kDate); }

// The header's user data lines: after "tax tables:" and two empty lines, up to the next
// empty line; and the body, after the two empty lines that close the header.
size_t UserDataStart(const std::vector<std::string>& lines)
{
    // The marker line must be present, since the result is an index into lines only when it is
    // found. In the active duty report the marker is at 10, so the user data starts at 13.
    size_t i = 0;
    while (i < lines.size() && lines[i] != Sp(8) + "tax tables:") ++i;
    return i + 3;
}

// Gives the index one past the last row. An empty line between the rows would end the user data
// early.
size_t UserDataEnd(const std::vector<std::string>& lines)
{
    size_t i = UserDataStart(lines);
    while (i < lines.size() && !lines[i].empty()) ++i;
    return i;
}

std::vector<std::string> UserData(const std::vector<std::string>& lines)
{
    return {lines.begin() + static_cast<std::ptrdiff_t>(UserDataStart(lines)),
            lines.begin() + static_cast<std::ptrdiff_t>(UserDataEnd(lines))};
}

std::vector<std::string> Body(const std::vector<std::string>& lines)
{
    // The 2 relies on the header closing with exactly two empty lines, which HeaderRowsTest
    // checks. A third empty line counts as body, which is why the expected IDT, ADT and regular
    // retirement bodies begin with one.
    return {lines.begin() + static_cast<std::ptrdiff_t>(UserDataEnd(lines) + 2), lines.end()};
}

// Compares the complete report, header included. The annual column is twelve times the monthly
// one, and the net is 2645.22 - 448.68 = 2196.54. The gross row has a caption of 20 characters and
// an amount field of 9, so it still ends in the same column as the others.
TEST(PayReport, ActiveDutyReportLineForLine)
{
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        Sp(61) + "3/5/96",
        "",
        "",
        Sp(29) + "   Active Duty Pay",
        "",
        "",
        "        The following pay information is based upon the 1996 pay and",
        "        tax tables:",
        "",
        "",
        "        Pay grade:                     E-7",
        "        Exemptions:                    1",
        "        Marital status:                Single",
        "        Years of service:              10",
        "        Living in government quarters: No",
        "",
        "",
        "",
        kHeading,
        "",
        Sp(8) + "Basic Pay:           " + "$1959.60" + Sp(16) + " $23515.20",
        Sp(8) + "BAS:                 " + " $214.50" + Sp(16) + "  $2574.00",
        Sp(8) + "BAQ:                 " + " $375.00" + Sp(16) + "  $4500.00",
        Sp(8) + "VHA:                 " + "  $96.12" + Sp(16) + "  $1153.44",
        Sp(8) + "Add'l Pays:          " + "   $0.00" + Sp(16) + "     $0.00",
        Sp(8) + "Allowances:          " + "   $0.00" + Sp(16) + "     $0.00",
        kUnderline,
        Sp(8) + "Gross Pay:          " + " $2645.22" + Sp(16) + " $31742.64",
        "",
        "",
        Sp(8) + "Less Deductions:",
        "",
        Sp(8) + "Federal Taxes:       " + " $283.00" + Sp(16) + "  $3396.00",
        Sp(8) + "FICA Taxes:          " + " $149.91" + Sp(16) + "  $1798.92",
        kSgliLine,
        Sp(8) + "DDP:(Single rate)    " + "   $6.77" + Sp(16) + "    $81.24",
        Sp(8) + "Allotments:          " + "   $0.00" + Sp(16) + "     $0.00",
        kUnderline,
        Sp(8) + "Net Pay:             " + "$2196.54" + Sp(16) + " $26358.48",
    };
    const std::vector<std::string> lines = Compose(test::ActiveDutySnapshot());
    EXPECT_EQ(lines, expected);
    for (const std::string& l : lines)
        if (l.find("$") != std::string::npos) {
            // 8 + 21 + 8 + 16 + 10 = 63. This holds as long as the amounts fit their fields; a
            // wider one lengthens its row.
            EXPECT_EQ(l.size(), 63u) << l;
        }
}

TEST(PayReport, QuartersPrintZeroBaqAndVhaWhateverTheLabelsHold)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    // The labels still hold $375.00 and $96.12, and Single with partial BAQ would otherwise bring
    // the "(Partial)" caption. Living in quarters takes precedence over both.
    f.checked[ctl::chk_Quarters] = true;
    f.checked[ctl::chk_PartialBAQ] = true;
    const auto lines = Compose(f);
    auto baq = LinesFrom(lines, Sp(8) + "BAQ:                    $0.00" + Sp(16) + "     $0.00");
    // LinesFrom gives an empty list when the BAQ row is not found, so the size has to be asserted
    // before baq[1] is read.
    ASSERT_GE(baq.size(), 2u);
    EXPECT_EQ(baq[1], Sp(8) + "VHA:                    $0.00" + Sp(16) + "     $0.00");
    EXPECT_EQ(baq[1].size(), 63u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "        Living in government quarters: Yes"), lines.end());
}

// The caption is the full 21 characters in front of the amount field, trailing blanks included, so
// a caption of another length fails the comparison.
struct BaqCase {
    const char* name;
    bool single, partial;
    const char* caption;
};
void PrintTo(const BaqCase& c, std::ostream* os) { *os << c.name; }

class BaqCaptionTest : public ::testing::TestWithParam<BaqCase> {};

TEST_P(BaqCaptionTest, PartialCaptionOnlyForSingleOnPartialBaq)
{
    const BaqCase& c = GetParam();
    FormSnapshot f = test::ActiveDutySnapshot();
    f.checked[ctl::opt_Single] = c.single;
    // Kept opposite to Single, because the fixture comes with Single checked and having neither or
    // both set would be a different case.
    f.checked[ctl::opt_Married] = !c.single;
    f.checked[ctl::chk_PartialBAQ] = c.partial;
    const std::string expected = Sp(8) + c.caption + " $375.00" + Sp(16) + "  $4500.00";
    const auto lines = Compose(f);
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

// The married case has the box checked and still expects the plain caption: the check box by
// itself does not bring "(Partial)".
INSTANTIATE_TEST_SUITE_P(Baq, BaqCaptionTest,
                         ::testing::Values(BaqCase{"SinglePartial", true, true, "BAQ:(Partial)        "},
                                           BaqCase{"SingleFull", true, false, "BAQ:                 "},
                                           BaqCase{"MarriedPartialChecked", false, true, "BAQ:                 "}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no drill pay the fixture's deductions still count: 0 - 12.00 - 19.99 - 9.00 - 25.00 =
// -65.99. The window's total of $72.76 also holds the 6.77 for DDP, so the net has to be built
// from the single deductions, not from that label. The minus sign follows the dollar sign, and the
// annual net is 12 x -65.99 = -791.88.
TEST(PayReport, IdtWithNoDrillPeriodsHasZeroPayAndANegativeNet)
{
    const auto lines = Compose(test::IdtSnapshot(0));
    const std::vector<std::string> expectedHeader = {
        "        Pay grade:                     E-7",    "        Exemptions:                    1",
        "        Marital status:                Single", "        Years of service:              10",
        "        Drill periods/month:           0",      "        Basic Pay for calculations:    $1959.60",
    };
    EXPECT_EQ(UserData(lines), expectedHeader);
    EXPECT_EQ(lines[6], Sp(29) + "       IDT Pay");
    const std::vector<std::string> expectedBody = {
        "",
        kHeading,
        "",
        Sp(8) + "IDT Basic Pay:       " + "   $0.00" + Sp(16) + "     $0.00",
        Sp(8) + "Add'l Pays:          " + "   $0.00" + Sp(16) + "     $0.00",
        Sp(8) + "Allowances:          " + "   $0.00" + Sp(16) + "     $0.00",
        kUnderline,
        Sp(8) + "Gross Pay:          " + "    $0.00" + Sp(16) + "     $0.00",
        "",
        "",
        Sp(8) + "Less Deductions:",
        "",
        Sp(8) + "Federal Taxes:       " + "  $12.00" + Sp(16) + "   $144.00",
        Sp(8) + "FICA Taxes:          " + "  $19.99" + Sp(16) + "   $239.88",
        kSgliLine,
        Sp(8) + "Allotments:          " + "  $25.00" + Sp(16) + "   $300.00",
        kUnderline,
        // Minus FITW, FICA, SGLI and allotments; the dental plan is not drill pay's.
        Sp(8) + "Net Pay:             " + " $-65.99" + Sp(16) + "  $-791.88",
    };
    EXPECT_EQ(Body(lines), expectedBody);
}

TEST(PayReport, IdtDrillAmountsAreRoundedOnceAndTheAnnualIsTwelveTimesThePrintedAmount)
{
    FormSnapshot f = test::IdtSnapshot(4);
    f.text[ctl::lbl_AddlPays] = "$100.00";
    f.text[ctl::lbl_AddlAllowances] = "$50.00";
    const auto body = Body(Compose(f));
    ASSERT_GE(body.size(), 8u);
    // A drill period earns a thirtieth of the monthly amount: 1959.60 x 4 / 30 = 261.28.
    EXPECT_EQ(body[3], Sp(8) + "IDT Basic Pay:       " + " $261.28" + Sp(16) + "  $3135.36");
    // 100.00 x 4 / 30 = 13.333.. prints as 13.33, and 12 x 13.33 = 159.96. Multiplying before
    // rounding would give 160.00.
    EXPECT_EQ(body[4], Sp(8) + "Add'l Pays:          " + "  $13.33" + Sp(16) + "   $159.96");
    EXPECT_EQ(body[5], Sp(8) + "Allowances:          " + "   $6.67" + Sp(16) + "    $80.04");
    // The gross is the sum of the printed drill amounts.
    EXPECT_EQ(body[7], Sp(8) + "Gross Pay:          " + "  $281.28" + Sp(16) + "  $3375.36");
    // 281.28 less the same four deductions, 65.99 in total.
    EXPECT_EQ(body.back(), Sp(8) + "Net Pay:             " + " $215.29" + Sp(16) + "  $2583.48");
}

// 9016.80 x 12 = 108201.60, which with its dollar sign takes up the ten characters of the annual
// field and leaves no blank in front.
TEST(PayReport, NineThousandMonthlyFillsTheAnnualField)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    f.text[ctl::lbl_BasicPay] = "$9016.80";
    const auto lines = Compose(f);
    const std::string expected = Sp(8) + "Basic Pay:           " + "$9016.80" + Sp(16) + "$108201.60";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
    EXPECT_EQ(expected.size(), 63u);
}

TEST(PayReport, AmountsWiderThanTheirFieldsAreWrittenWhole)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    f.text[ctl::lbl_AddlPays] = "$12345.67";
    const auto lines = Compose(f);
    // The monthly amount has nine characters for a field of eight. It is not cut, so the rest of
    // the row moves right by one and the line is 64 long.
    const std::string expected = Sp(8) + "Add'l Pays:          " + "$12345.67" + Sp(16) + "$148148.04";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

// Training pay is days / 30 of the monthly amount, here 15 / 30 of 1959.60 = 979.80, in a single
// column of width 8. The net is 1274.55 - 90.74 = 1183.81. No row shows the 6.77 for DDP within
// that 90.74, so the net is lower by this amount than the printed deductions suggest.
TEST(PayReport, AdtReportHasOneAnnualTrainingColumn)
{
    const auto lines = Compose(test::AdtSnapshot(15));
    EXPECT_EQ(lines[6], Sp(29) + "       ADT Pay");
    const std::vector<std::string> expectedHeader = {
        "        Pay grade:                     E-7",      "        Exemptions:                    1",
        "        Marital status:                Single",   "        Years of service:              10",
        "        Living in government quarters: No",       "        ADT days/year:                 15",
        "        Basic Pay for calculations:    $1959.60",
    };
    EXPECT_EQ(UserData(lines), expectedHeader);
    const std::vector<std::string> expectedBody = {
        "",
        Sp(29) + "  Annual",
        "",
        Sp(8) + "ADT Basic Pay:       " + " $979.80",
        Sp(8) + "BAS:                 " + " $107.25",
        Sp(8) + "BAQ:                 " + " $187.50",
        Sp(8) + "Add'l Pays:          " + "   $0.00",
        Sp(8) + "Allowances:          " + "   $0.00",
        Sp(29) + "________",
        Sp(8) + "Gross Pay:          " + " $1274.55",
        "",
        "",
        Sp(8) + "Less Deductions:",
        "",
        Sp(8) + "Federal Taxes:       " + "  $40.00",
        Sp(8) + "FICA Taxes:          " + "  $34.97",
        Sp(8) + "SGLI:(" + "$100,000)      " + "   $9.00",
        Sp(8) + "Allotments:          " + "   $0.00",
        Sp(29) + "________",
        // Less the window's total deductions, the dental plan included.
        Sp(8) + "Net Pay:             " + "$1183.81",
    };
    EXPECT_EQ(Body(lines), expectedBody);
}

TEST(PayReport, AdtGrossSumsTheUnroundedTrainingAmounts)
{
    FormSnapshot f = test::AdtSnapshot(7);
    f.text[ctl::lbl_AddlPays] = "$10.00";
    f.text[ctl::lbl_AddlAllowances] = "$10.00";
    const auto body = Body(Compose(f));
    // 457.24 + 50.05 + 87.50 + 2.333.. + 2.333.. = 599.4566..; the printed fields add to 599.45.
    EXPECT_EQ(body[6], Sp(8) + "Add'l Pays:          " + "   $2.33");
    // Unlike the drill page, where the gross adds rounded amounts, rounding comes after the
    // addition here, so the gross may differ by a cent from the sum of the rows above it.
    EXPECT_EQ(body[9], Sp(8) + "Gross Pay:          " + "  $599.46");
}

TEST(PayReport, AdtInQuartersPrintsTheFixedBaqLineAndLeavesBaqOutOfGross)
{
    FormSnapshot f = test::AdtSnapshot(15);
    f.checked[ctl::chk_Quarters] = true;
    const auto body = Body(Compose(f));
    EXPECT_EQ(body[5], Sp(8) + "BAQ:                    $0.00");
    EXPECT_EQ(body[6], Sp(8) + "Add'l Pays:          " + "   $0.00");
    EXPECT_EQ(body[9], Sp(8) + "Gross Pay:          " + " $1087.05");
    for (const std::string& l : body) EXPECT_EQ(l.find("VHA"), std::string::npos);
}

// The gross is 1500.00 + 97.50 = 1597.50. Taking off the listed deductions, 120.00 + 97.50 +
// 30.00, leads back to 1350.00, the same as the Month panel less taxes and allotments.
TEST(PayReport, RetirementWithSbpAddsThePremiumBackToGross)
{
    const auto lines = Compose(test::RetirementSnapshot(3, true));
    EXPECT_EQ(lines[6], Sp(29) + "Regular Retirement Pay");
    const std::vector<std::string> expectedHeader = {
        "        Pay grade:                     E-7",    "        Exemptions:                    1",
        "        Marital status:                Single", "        Years of service:              20",
        "        Months of service:             3",      "        Basic Pay for calculations:    $2261.40",
    };
    EXPECT_EQ(UserData(lines), expectedHeader);
    const std::vector<std::string> expectedBody = {
        "",
        kHeading,
        "",
        Sp(8) + "Gross Pay:          " + " $1597.50" + Sp(16) + " $19170.00",
        "",
        "",
        Sp(8) + "Less Deductions:",
        "",
        Sp(8) + "Federal Taxes:       " + " $120.00" + Sp(16) + "  $1440.00",
        Sp(8) + "SBP:                 " + "  $97.50" + Sp(16) + "  $1170.00",
        Sp(8) + "Allotments:          " + "  $30.00" + Sp(16) + "   $360.00",
        kUnderline,
        // The premium is already out of the Month panel.
        Sp(8) + "Net Pay:             " + "$1350.00" + Sp(16) + " $16200.00",
    };
    EXPECT_EQ(Body(lines), expectedBody);
}

// The fixture keeps $97.50 in the premium field, so the zero in the SBP row comes from the
// unchecked box. The net matches the enrolled case because both start from the same Month panel.
TEST(PayReport, RetirementWithoutSbpShowsZeroPremiumAndGrossEqualsTheMonthPanel)
{
    const auto body = Body(Compose(test::RetirementSnapshot(3, false)));
    EXPECT_EQ(body[3], Sp(8) + "Gross Pay:          " + " $1500.00" + Sp(16) + " $18000.00");
    EXPECT_EQ(body[9], Sp(8) + "SBP:                 " + "   $0.00" + Sp(16) + "     $0.00");
    EXPECT_EQ(body.back(), Sp(8) + "Net Pay:             " + "$1350.00" + Sp(16) + " $16200.00");
}

TEST(PayReport, EarlyRetirementHasItsOwnTitleAndTheRegularBody)
{
    const auto regular = Compose(test::RetirementSnapshot(3, true));
    const auto early = Compose(test::RetirementSnapshot(4, true));
    EXPECT_EQ(early[6], Sp(29) + " Early Retirement Pay");
    // Must hold before the loop, which uses one index for both reports. Index 6 is the title, the
    // one line that is allowed to differ.
    ASSERT_EQ(early.size(), regular.size());
    for (size_t i = 0; i < early.size(); ++i)
        if (i != 6) {
            EXPECT_EQ(early[i], regular[i]) << "line " << i;
        }
}

// The years add up to 12 + 8 = 20, which the header shows as total service, and the points to 1460
// + 8 x 50 = 1860. The points block follows the header directly, without the leading empty line of
// the other bodies. The column heading is written out because "Annual" has one more blank in front
// than in kHeading.
TEST(PayReport, ReserveRetirementPointsBlock)
{
    const auto lines = Compose(test::ReserveRetirementSnapshot());
    EXPECT_EQ(lines[6], Sp(29) + "Reserve Retirement Pay");
    const std::vector<std::string> expectedHeader = {
        "        Pay grade:                     E-7",      "        Exemptions:                    1",
        "        Marital status:                Single",   "        Years of total service:        20",
        "        Basic Pay for calculations:    $2261.40",
    };
    EXPECT_EQ(UserData(lines), expectedHeader);
    const std::vector<std::string> expectedBody = {
        "        Years of creditable service (as of 3/5/96  ):     12",
        "        Additional future years toward retirement:         8",
        "        Total years for retirement:                       20",
        "",
        "",
        "        Currently earned points (as of 3/5/96  ):       1460",
        "        Estimated future points (using  50 pts/year):    400",
        "        Total retirement points:                        1860",
        "",
        "",
        "",
        Sp(29) + " Monthly" + Sp(16) + "    Annual",
        "",
        Sp(8) + "Gross Pay:          " + " $1500.00" + Sp(16) + " $18000.00",
        "",
        "",
        Sp(8) + "Less Deductions:",
        "",
        Sp(8) + "Federal Taxes:       " + " $120.00" + Sp(16) + "  $1440.00",
        Sp(8) + "SBP:                 " + "   $0.00" + Sp(16) + "     $0.00",
        Sp(8) + "Allotments:          " + "  $30.00" + Sp(16) + "   $360.00",
        kUnderline,
        Sp(8) + "Net Pay:             " + "$1350.00" + Sp(16) + " $16200.00",
    };
    const auto body = Body(lines);
    EXPECT_EQ(body, expectedBody);
    // These are the six rows of the points block. Equal length means that their numbers end in one
    // column, which depends on the date being padded to eight characters.
    for (int i : {0, 1, 2, 5, 6, 7})
        EXPECT_EQ(body[static_cast<size_t>(i)].size(), 60u) << body[static_cast<size_t>(i)];
}

TEST(PayReport, ReserveRetirementTotalPointsWiderThanTheFieldAreWrittenWhole)
{
    FormSnapshot f = test::ReserveRetirementSnapshot();
    f.text[ctl::edt_CurrentPoints] = "9999";
    // Index and text are changed together to keep the combo consistent. 43 x 179 = 7697 future
    // points, and with the 9999 earned that makes 17696, five digits in a field of four, so the
    // last row grows by one character.
    f.itemIndex[ctl::cbx_Months] = 43;
    f.itemText[ctl::cbx_Months] = "43";
    f.itemIndex[ctl::cbx_PointsperYear] = 179;
    f.itemText[ctl::cbx_PointsperYear] = "179";
    const auto body = Body(Compose(f));
    EXPECT_EQ(body[6], "        Estimated future points (using 179 pts/year):   7697");
    EXPECT_EQ(body[7], "        Total retirement points:                        17696");
}

// The page is the number handed to TypeOfPayOfPage, and the labels are the expected row captions
// from top to bottom.
struct HeaderCase {
    const char* name;
    int page;
    std::vector<std::string> labels;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderRowsTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderRowsTest, UserDataRowsOfThePage)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    // Everything but the page stays as in the active duty fixture, so a difference in the rows
    // comes from the page alone.
    f.page = TypeOfPayOfPage(GetParam().page);
    // The writer is driven directly rather than through Compose, so that its lines stop after the
    // header and the closing empty lines can be counted.
    PayReportWriter writer(f, kDate);
    writer.WritePayReportHeader();
    const std::vector<std::string>& lines = writer.Lines();
    std::vector<std::string> labels;
    // After the margin of 8 the label takes 31 characters, and the value starts at column 39. The
    // quarters label, with its one trailing blank, fills this width exactly.
    for (const std::string& l : UserData(lines)) labels.push_back(l.substr(8, 31));
    EXPECT_EQ(labels, GetParam().labels);
    // The header ends with two empty lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.size(), UserDataEnd(lines) + 2);
}

// These are padded to the 31 characters that the test cuts out, so the trailing blanks take part
// in the comparison.
const std::string kGrade = "Pay grade:                     ";
const std::string kExempt = "Exemptions:                    ";
const std::string kMarital = "Marital status:                ";
const std::string kYears = "Years of service:              ";
const std::string kBasic = "Basic Pay for calculations:    ";

// The reserve page has a row for total service in place of the plain years, and a page number
// outside the types of pay stops after the marital status.
INSTANTIATE_TEST_SUITE_P(
    Pages, HeaderRowsTest,
    ::testing::Values(
        HeaderCase{"ActiveDuty", 0, {kGrade, kExempt, kMarital, kYears, "Living in government quarters: "}},
        HeaderCase{"Idt", 1, {kGrade, kExempt, kMarital, kYears, "Drill periods/month:           ", kBasic}},
        HeaderCase{"Adt",
                   2,
                   {kGrade, kExempt, kMarital, kYears,
                    "Living in government quarters: ", "ADT days/year:                 ", kBasic}},
        HeaderCase{"Regular", 3, {kGrade, kExempt, kMarital, kYears, "Months of service:             ", kBasic}},
        HeaderCase{"Early", 4, {kGrade, kExempt, kMarital, kYears, "Months of service:             ", kBasic}},
        HeaderCase{"Reserve", 5, {kGrade, kExempt, kMarital, "Years of total service:        ", kBasic}},
        HeaderCase{"OutsideThePages", 6, {kGrade, kExempt, kMarital}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PayReport, MaritalStatusTexts)
{
    auto marital = [](bool married, bool single) {
        FormSnapshot f = test::ActiveDutySnapshot();
        f.checked[ctl::opt_Married] = married;
        f.checked[ctl::opt_Single] = single;
        // The user data starts at 13 with the pay grade, so the marital status, its third row, is
        // at 15.
        return Compose(f)[15];
    };
    EXPECT_EQ(marital(true, false), "        Marital status:                Married");
    EXPECT_EQ(marital(false, true), "        Marital status:                Single");
    // Neither option checked is a status of its own, and the four blanks at its end are part of
    // the printed line.
    EXPECT_EQ(marital(false, false), "        Marital status:                Single (w/dependents)    ");
}

// The title line is left out, not printed empty, so the lines below move up by one: the text about
// the pay tables is at 8 and the marital status at 14 instead of 15. Two closing empty lines make
// it 17.
TEST(PayReport, PageOutsideTheTypesOfPayWritesHeaderWithoutTitleAndNoBody)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    f.page = TypeOfPayOfPage(6);
    const auto lines = Compose(f);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[8], "        The following pay information is based upon the 1996 pay and");
    EXPECT_EQ(lines[14], "        Marital status:                Single");
}

// The date comes as its front end writes it (the window in the user's short date format), and
// stands on its line as given, whatever its length or characters.
TEST(PayReport, DateStandsAsTheFrontEndWroteIt)
{
    // The last date is written in Arabic-Indic digits with right-to-left marks, so it takes more
    // bytes than it shows characters. The 61 blanks in front stay the same for each date, and the
    // short one is not padded here.
    for (const char* date :
         {"3/5/96", "05.03.96", "5 Mar 1996", "\u0665\u200f/\u0663\u200f/\u0661\u0669\u0669\u0666"}) {
        const auto lines = ComposePayReport(test::ActiveDutySnapshot(), date);
        EXPECT_EQ(lines[3], Sp(61) + date);
    }
}

TEST(PayReport, TextsThatDoNotConvertEndTheComposition)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    // An empty label is not read as zero: the conversion throws, and the message quotes the text
    // as it stood.
    f.text[ctl::lbl_BAS] = "";
    try {
        Compose(f);
        // FAIL returns from the test function, so the reserve half below is not reached when
        // nothing is thrown here.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }

    FormSnapshot r = test::ReserveRetirementSnapshot();
    // The blank stands inside the number, which shows that the conversion rejects the whole text
    // instead of stopping after 14.
    r.text[ctl::edt_CurrentPoints] = "14 0";
    try {
        Compose(r);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'14 0' is not a valid integer value");
    }
}

TEST(PayReport, MissingControlIsNamed)
{
    FormSnapshot f = test::ActiveDutySnapshot();
    // Erased, not emptied: an absent entry raises SnapshotError, whereas an empty text raises
    // ConversionError. The search for the name leaves the rest of the message free to change.
    f.text.erase(ctl::lbl_DDP);
    try {
        Compose(f);
        FAIL() << "no error";
    } catch (const SnapshotError& e) {
        EXPECT_NE(std::string(e.what()).find("lbl_DDP"), std::string::npos);
    }
}

TEST(PayReport, FuturePointsBeyondSixteenBitsOverflow)
{
    FormSnapshot f = test::ReserveRetirementSnapshot();
    // 200 x 179 = 35800 is above 32767, the largest signed 16-bit value, and must throw rather
    // than wrap around. The texts stay at 8 and 50, whose product of 400 would fit, so the test
    // also shows that the calculation uses the indices.
    f.itemIndex[ctl::cbx_Months] = 200;
    f.itemIndex[ctl::cbx_PointsperYear] = 179;
    EXPECT_THROW(Compose(f), std::overflow_error);
}

} // namespace
} // namespace quendril::report
