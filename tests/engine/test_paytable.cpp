/*
 * Pins the pay table, the item lists behind the boxes and the rules that turn a box selection into
 * a table column or a list of refusals. One numbering runs through it: list indexes count from 0,
 * table columns from 1, and column 0 stands for no pay, so bracket index 6 ("10") is column 7.
 * ServiceColumn maps a page and an index to a column, BasicPayColumn adds the service break and
 * the reserve sum, and BasicPayOf reads the cell. CheckValidPaygradeYear works beside that path
 * and reports which box goes back to which index.
 */
#include "engine/paytable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quendril {
namespace {

using enum TypeOfPay;

TEST(PayTable, GradesAndCellsAsPublished)
{
    // E-1 takes two entries, under and over 4, at indexes 0 and 1, so from there an enlisted
    // grade's index equals its number: the cases below use 3 for E-3 and 4 for E-4.
    EXPECT_EQ(PayGradeTexts.front(), "E-1<4");
    EXPECT_EQ(PayGradeTexts[1], "E-1>4");
    EXPECT_EQ(PayGradeTexts[GradeO1E], "O-1E");
    EXPECT_EQ(PayGradeTexts[GradeO1], "O-1");
    EXPECT_EQ(PayGradeTexts.back(), "O-10");

    // Column 7 is the "10" bracket, one more than its index in ServiceBracketItems.
    EXPECT_EQ(FormatCents(BasicPayOf(GradeE7, 7)), "1959.60");
    EXPECT_EQ(FormatCents(BasicPayOf(GradeO3, 2)), "2474.40"); // as on the 1996 sheet
    EXPECT_EQ(FormatCents(BasicPayOf(27, 15)), "9016.80");
    // W-5 pay starts at column 12, the "20" bracket, which agrees with its 20-year minimum. Column
    // 11 exists but holds zero, so a zero cell and a missing column give the same result.
    EXPECT_EQ(FormatCents(BasicPayOf(GradeW5, 11)), "0.00");
    EXPECT_EQ(FormatCents(BasicPayOf(GradeW5, 12)), "3848.10");
    // Columns 1 to 6 lie below the "10" bracket, the E-9 minimum. Zero is exact in binary, so
    // comparing without a tolerance is sound.
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(BasicPayOf(GradeE9, c), 0.0f) << c;
    EXPECT_EQ(FormatCents(BaqWithoutDependents(GradeE7)), "375.00");
    EXPECT_EQ(FormatCents(PartialBaq(4)), "8.10");
    EXPECT_EQ(FormatCents(BaqWithDependents(GradeE7)), "539.70");
    EXPECT_EQ(FormatCents(BaqWithDependents(27)), "970.50");
    // No column, or a BAQ column asked for as basic pay, gives no pay.
    EXPECT_EQ(BasicPayOf(GradeE7, 0), 0.0f);
    EXPECT_EQ(BasicPayOf(GradeE7, BaqWithoutDependentsColumn), 0.0f);
}

TEST(PayTable, EveryCellIsAWholeNumberOfCents)
{
    // Grades run from 0 but columns from 1; starting c at 0 would ask for the value that means "no
    // column".
    for (int g = 0; g < PayGradeCount; ++g)
        for (int c = 1; c <= PayTableColumns; ++c) {
            Single v = PayTableValue(g, c);
            // The cell goes to text with two decimals, back to a real and down to a Single, and
            // must come back bit for bit. A cell holding 1959.604 would print as "1959.60" and
            // return as a different Single, so a stray third decimal fails here.
            EXPECT_EQ(toSingle(StrToFloat(FormatCents(v))), v)
                << PayGradeTexts[static_cast<size_t>(g)] << " column " << c;
        }
}

TEST(PayTable, ItemLists)
{
    struct List {
        // A reference, so a row looks at the list the function returns and copies no strings.
        const std::vector<std::string>& items;
        size_t size;
        const char* first;
        const char* last;
    };
    const List lists[] = {
        {ServiceBracketItems(), 15, "<2", "26"},
        {EarlyRetirementYearItems(), 5, "15", "19"},
        {RegularRetirementYearItems(), 11, "20", "30"},
        {MonthItems(), 12, "0", "11"},
        {DrillItems(), 49, "0", "48"},
        {ReserveYearItems(), 44, "0", "43"},
    };
    for (const List& l : lists) {
        // ASSERT, not EXPECT: front() and back() on an empty vector are undefined, and the
        // expected sizes are all above zero, so a wrong size has to end the test before they are
        // reached.
        ASSERT_EQ(l.items.size(), l.size) << l.first;
        EXPECT_EQ(l.items.front(), l.first);
        EXPECT_EQ(l.items.back(), l.last);
        for (const std::string& s : l.items) EXPECT_LE(s.size(), 2u) << s;
    }
    EXPECT_EQ(ServiceBracketItems()[6], "10");
    // Addresses are compared, not contents: the functions must hand out the same list object on
    // each call, and returning an equal copy would fail.
    EXPECT_EQ(&YearsItemsFor(Adt), &ServiceBracketItems());
    EXPECT_EQ(&YearsItemsFor(RegularRetirement), &RegularRetirementYearItems());
    EXPECT_EQ(&YearsItemsFor(EarlyRetirement), &EarlyRetirementYearItems());
    EXPECT_EQ(&YearsItemsFor(ReserveRetirement), &ReserveYearItems());
    EXPECT_EQ(&MonthsItemsFor(ActiveDuty), &MonthItems());
    // On the reserve page the second box holds years until retired instead of months, so it shares
    // the 0 to 43 list with the first.
    EXPECT_EQ(&MonthsItemsFor(ReserveRetirement), &ReserveYearItems());
}

struct ColumnCase {
    TypeOfPay typeOfPay;
    int index;
    int column;
};
// GoogleTest finds this through the namespace of ColumnCase, so it must stay beside the type;
// otherwise a failing row may show as raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    // Indexed by the enum's numeric value, so the order must match TypeOfPay and a new enumerator
    // needs a name here, or the lookup reads past the end.
    static const char* const pages[] = {"ActiveDuty",       "Idt", "Adt", "RegularRetirement", "EarlyRetirement",
                                        "ReserveRetirement"};
    *os << pages[static_cast<int>(c.typeOfPay)] << " item " << c.index << ", column " << c.column;
}

class ServiceColumnTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(ServiceColumnTest, Column)
{
    const ColumnCase& c = GetParam();
    EXPECT_EQ(ServiceColumn(c.typeOfPay, c.index), c.column);
}

// A year between two brackets keeps the lower one: regular index 1 is "21", which stays in the
// "20" column 12, and index 2 is "22", column 13. Past 26 years the column stays at 15. The zero
// rows are mostly one step past the end of a list, but reserve 19 is in its list and gives no
// column because fewer than 20 years were served.
INSTANTIATE_TEST_SUITE_P(Brackets, ServiceColumnTest,
                         testing::Values(
                             // Active duty and reserve pages: the bracket list itself.
                             ColumnCase{ActiveDuty, 0, 1}, ColumnCase{Idt, 6, 7}, ColumnCase{Adt, 14, 15},
                             // Regular retirement "20" to "30".
                             ColumnCase{RegularRetirement, 0, 12}, ColumnCase{RegularRetirement, 1, 12},
                             ColumnCase{RegularRetirement, 2, 13}, ColumnCase{RegularRetirement, 5, 14},
                             ColumnCase{RegularRetirement, 6, 15}, ColumnCase{RegularRetirement, 10, 15},
                             // Early retirement "15" to "19".
                             ColumnCase{EarlyRetirement, 0, 9}, ColumnCase{EarlyRetirement, 1, 10},
                             ColumnCase{EarlyRetirement, 2, 10}, ColumnCase{EarlyRetirement, 3, 11},
                             ColumnCase{EarlyRetirement, 4, 11},
                             // Reserve retirement: a number of years.
                             ColumnCase{ReserveRetirement, 20, 12}, ColumnCase{ReserveRetirement, 21, 12},
                             ColumnCase{ReserveRetirement, 22, 13}, ColumnCase{ReserveRetirement, 25, 14},
                             ColumnCase{ReserveRetirement, 26, 15}, ColumnCase{ReserveRetirement, 43, 15},
                             // Outside the lists: no column.
                             ColumnCase{ActiveDuty, 15, 0}, ColumnCase{RegularRetirement, 11, 0},
                             ColumnCase{EarlyRetirement, 5, 0}, ColumnCase{ReserveRetirement, 19, 0},
                             ColumnCase{ReserveRetirement, 44, 0}));

TEST(BasicPayColumn, FollowsTheTypeOfPay)
{
    // Months of service never move the column.
    EXPECT_EQ(BasicPayColumn({ActiveDuty, 6, 11, false, 0}), 7);
    // The service break applies to the retirement pages only.
    EXPECT_EQ(BasicPayColumn({ActiveDuty, 6, 0, true, 9}), 7);
    // The last field is a bracket index that counts only when the flag before it is true. Here it
    // is 9, yet "21" years still give column 12.
    EXPECT_EQ(BasicPayColumn({RegularRetirement, 1, 0, false, 9}), 12);
    // With the break on, index 9 replaces the years selection altogether: 9 + 1 = column 10.
    EXPECT_EQ(BasicPayColumn({RegularRetirement, 1, 0, true, 9}), 10);
    EXPECT_EQ(BasicPayColumn({EarlyRetirement, 0, 0, true, 9}), 10);
    // Reserve retirement: creditable years plus years until retired.
    EXPECT_EQ(BasicPayColumn({ReserveRetirement, 12, 10, false, 9}), 13);
    // The break also overrides the reserve sum: 12 + 10 = 22 years would give column 13, as in the
    // row above it.
    EXPECT_EQ(BasicPayColumn({ReserveRetirement, 12, 10, true, 9}), 10);
}

struct CheckCase {
    // Doubles as the GoogleTest name, so it must be unique and made of letters, digits and
    // underscores; hence E9 and not E-9.
    const char* name;
    // Brace order: the box that was changed, the grade, the page chosen, the page whose years list
    // is still loaded, the selected years index, its text, and the text of the second box.
    PaygradeYearInputs in;
    // Compared in order, so a case with two refusals also fixes which comes first. Empty means the
    // pair is accepted.
    std::vector<PaygradeRefusal> expected;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const std::string E9Min = "The E-9 paygrade requires a minimum of 10 years of service.";
const std::string E8Min = "The E-8 paygrade requires a minimum of 8 years of service.";
const std::string O1EMin = "The O-1E paygrade requires a minimum of 4 years of service.";
const std::string O2EMin = "The O-2E paygrade requires a minimum of 4 years of service.";
const std::string O3EMin = "The O-3E paygrade requires a minimum of 4 years of service.";
const std::string W5Min = "The W-5 paygrade requires a minimum of 20 years of service.";
const std::string NotEarly = "This paygrade is not eligible for Early Retirement.";

// Here index is a pay grade. The grade fallen back to is not always the next one down: E-9 and E-8
// both go to E-7, W-5 to W-4, and O-1E to O-1.
PaygradeRefusal Grade(const std::string& m, int index) { return {m, PaygradeBox::PayGrade, index}; }
// Here index is a place in the years list, the first entry that meets the minimum: 6 ("10") for
// E-9, 5 ("8") for E-8, 3 ("4") for the O-E grades.
PaygradeRefusal Years(const std::string& m, int index) { return {m, PaygradeBox::Years, index}; }

constexpr PaygradeBox ByGrade = PaygradeBox::PayGrade;
constexpr PaygradeBox ByYears = PaygradeBox::Years;

class CheckValidPaygradeYearTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckValidPaygradeYearTest, Refusals) { EXPECT_EQ(CheckValidPaygradeYear(GetParam().in), GetParam().expected); }

// The changed box normally decides what is moved: W-5 at "18" goes to W-4 by grade, or to index 11
// ("20") by years. With the early list loaded the grade moves even by years, since that list ends
// at "19". Ineligibility is reported first and does not end the check, so the minimum is still
// tested against W-5. For reserve, "0" and "6" count as 6 + 1 = 7, below the 8 of E-8, while "5"
// and "3" make 8 and pass.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckValidPaygradeYearTest,
    testing::Values(
        // "<2" counts as 10 years, so E-9 passes (and draws 0.00).
        CheckCase{"E9_Under2_Passes", {ByGrade, GradeE9, ActiveDuty, ActiveDuty, 0, "<2", "0"}, {}},
        CheckCase{"E9_8Years_ByYears", {ByYears, GradeE9, ActiveDuty, ActiveDuty, 5, "8", "0"}, {Years(E9Min, 6)}},
        CheckCase{
            "E9_8Years_ByGrade", {ByGrade, GradeE9, ActiveDuty, ActiveDuty, 5, "8", "0"}, {Grade(E9Min, GradeE7)}},
        CheckCase{"E9_10Years_Passes", {ByYears, GradeE9, Idt, Idt, 6, "10", "0"}, {}},
        CheckCase{"E8_6Years_ByYears", {ByYears, GradeE8, Adt, Adt, 4, "6", "0"}, {Years(E8Min, 5)}},
        CheckCase{
            "E8_6Years_ByGrade", {ByGrade, GradeE8, ActiveDuty, ActiveDuty, 4, "6", "0"}, {Grade(E8Min, GradeE7)}},
        CheckCase{
            "O1E_3Years_ByGrade", {ByGrade, GradeO1E, ActiveDuty, ActiveDuty, 2, "3", "0"}, {Grade(O1EMin, GradeO1)}},
        CheckCase{"O1E_3Years_ByYears", {ByYears, GradeO1E, ActiveDuty, ActiveDuty, 2, "3", "0"}, {Years(O1EMin, 3)}},
        CheckCase{
            "O2E_3Years_ByGrade", {ByGrade, GradeO2E, ActiveDuty, ActiveDuty, 2, "3", "0"}, {Grade(O2EMin, GradeO2)}},
        CheckCase{"O2E_3Years_ByYears", {ByYears, GradeO2E, ActiveDuty, ActiveDuty, 2, "3", "0"}, {Years(O2EMin, 3)}},
        CheckCase{
            "O3E_2Years_ByGrade", {ByGrade, GradeO3E, ActiveDuty, ActiveDuty, 1, "2", "0"}, {Grade(O3EMin, GradeO3)}},
        CheckCase{"O3E_4Years_Passes", {ByGrade, GradeO3E, ActiveDuty, ActiveDuty, 3, "4", "0"}, {}},
        CheckCase{"W5_18Years_ByYears", {ByYears, GradeW5, ActiveDuty, ActiveDuty, 10, "18", "0"}, {Years(W5Min, 11)}},
        CheckCase{
            "W5_18Years_ByGrade", {ByGrade, GradeW5, ActiveDuty, ActiveDuty, 10, "18", "0"}, {Grade(W5Min, GradeW4)}},
        CheckCase{"W5_Regular20_Passes", {ByGrade, GradeW5, RegularRetirement, RegularRetirement, 0, "20", "0"}, {}},
        // W-5 on the early retirement page: not eligible, then below its minimum; ends at W-4.
        CheckCase{"W5_Early_ByGrade",
                  {ByGrade, GradeW5, EarlyRetirement, EarlyRetirement, 2, "17", "0"},
                  {Grade(NotEarly, GradeE7), Grade(W5Min, GradeW4)}},
        CheckCase{"W5_Early_ByYears",
                  {ByYears, GradeW5, EarlyRetirement, EarlyRetirement, 2, "17", "0"},
                  {Grade(NotEarly, GradeE7), Grade(W5Min, GradeW4)}},
        // Leaving the early retirement page: the old years list is still loaded.
        CheckCase{"W5_SwitchFromEarly",
                  {ByYears, GradeW5, ActiveDuty, EarlyRetirement, 2, "17", "0"},
                  {Grade(W5Min, GradeW4)}},
        // Leaving an active-duty page at "<2" for a retirement page: "<2" still counts as 10.
        CheckCase{"E9_SwitchToRegularAtUnder2", {ByYears, GradeE9, RegularRetirement, ActiveDuty, 0, "<2", "0"}, {}},
        CheckCase{"W5_SwitchToEarlyAtUnder2",
                  {ByYears, GradeW5, EarlyRetirement, ActiveDuty, 0, "<2", "0"},
                  {Grade(NotEarly, GradeE7), Years(W5Min, 11)}},
        CheckCase{"O6_Early_NotEligible",
                  {ByGrade, 23, EarlyRetirement, EarlyRetirement, 0, "15", "0"},
                  {Grade(NotEarly, GradeE7)}},
        CheckCase{"E3_Early_NotEligible",
                  {ByYears, 3, EarlyRetirement, EarlyRetirement, 0, "15", "0"},
                  {Grade(NotEarly, GradeE7)}},
        CheckCase{"E4_Early_Eligible", {ByGrade, 4, EarlyRetirement, EarlyRetirement, 0, "15", "0"}, {}},
        // Reserve retirement: years until retired + 1 when no creditable years, else the sum.
        CheckCase{"E8_Reserve_NoCreditable",
                  {ByGrade, GradeE8, ReserveRetirement, ReserveRetirement, 0, "0", "6"},
                  {Grade(E8Min, GradeE7)}},
        CheckCase{"E8_Reserve_Sum8_Passes", {ByGrade, GradeE8, ReserveRetirement, ReserveRetirement, 5, "5", "3"}, {}},
        CheckCase{
            "O1E_Reserve_3Plus1_Passes", {ByGrade, GradeO1E, ReserveRetirement, ReserveRetirement, 0, "0", "3"}, {}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckValidPaygradeYear, YearsAreReadOnlyForTheGradesWithAMinimum)
{
    // No years selected: nothing to check, and no conversion error for any grade.
    for (int g : {GradeE7, GradeE9, GradeW5, GradeO2E})
        EXPECT_TRUE(CheckValidPaygradeYear({ByGrade, g, ActiveDuty, ActiveDuty, -1, "", "0"}).empty()) << g;
    // The same unreadable "x" passes for E-7 and throws for E-9 below: the text is converted only
    // once a grade with a minimum needs it.
    EXPECT_TRUE(CheckValidPaygradeYear({ByGrade, GradeE7, RegularRetirement, RegularRetirement, 0, "x", "0"}).empty());
    EXPECT_THROW(CheckValidPaygradeYear({ByGrade, GradeE9, RegularRetirement, RegularRetirement, 0, "x", "0"}),
                 ConversionError);
}

} // namespace
} // namespace quendril
