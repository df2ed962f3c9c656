/*
 * Turns a pay grade and a years-of-service choice into a monthly amount, and refuses pairs of
 * grade and years below a grade's minimum. List positions travel as plain integers: ServiceColumn
 * maps a years position to a column counted from 1, BasicPayColumn decides which position to map,
 * and BasicPayOf reads the cell. Column 0 is the shared signal for "no column" and ends as an
 * amount of 0, not as an error. The grade texts, table rows and bracket items are linked by
 * position alone, so their orders must stay in step. Passing an Explainer records steps without
 * changing a result.
 */
#include "engine/paytable.h"

#include "engine/explain.h"

namespace quendril {

// The position of a text is the grade index used by the Grade constants and the table rows: "E-7"
// at position 7 is GradeE7 and row 7. Moving or inserting a text without its row would show one
// grade's name beside another grade's pay.
const std::array<std::string_view, PayGradeCount> PayGradeTexts = {
    "E-1<4", "E-1>4", "E-2",  "E-3",  "E-4", "E-5", "E-6", "E-7", "E-8", "E-9", "W-1", "W-2", "W-3", "W-4",
    "W-5",   "O-1E",  "O-2E", "O-3E", "O-1", "O-2", "O-3", "O-4", "O-5", "O-6", "O-7", "O-8", "O-9", "O-10",
};

// Source: the basic pay and quarters allowance table effective 1 January 1996 (the finance
// service's sheet). Columns: basic pay under 2, over 2, 3, 4, 6, ... 26 years; BAQ without
// dependents, partial BAQ, BAQ with dependents. O-10 from 20 years is the capped 9016.80
// actually received. O-3 over 2 years is 2474.40 as on the sheet.
// clang-format off
const std::array<PayTableRow, PayGradeCount> BasicPayTable = {{
    {{809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 809.10f, 193.50f, 6.90f, 345.60f}}, // E-1<4
    {{874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 874.80f, 193.50f, 6.90f, 345.60f}}, // E-1>4
    {{980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 980.70f, 217.20f, 7.20f, 345.60f}}, // E-2
    {{1019.10f, 1074.90f, 1117.50f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 1161.90f, 267.30f, 7.80f, 363.00f}}, // E-3
    {{1081.20f, 1142.10f, 1209.30f, 1302.60f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 1354.20f, 272.40f, 8.10f, 390.00f}}, // E-4
    {{1159.50f, 1262.10f, 1323.30f, 1380.90f, 1471.80f, 1531.80f, 1592.10f, 1650.90f, 1680.90f, 1680.90f, 1680.90f, 1680.90f, 1680.90f, 1680.90f, 1680.90f, 313.20f, 8.70f, 448.50f}}, // E-5
    {{1321.20f, 1440.30f, 1500.00f, 1563.90f, 1622.70f, 1680.90f, 1742.70f, 1832.40f, 1890.00f, 1950.90f, 1980.60f, 1980.60f, 1980.60f, 1980.60f, 1980.60f, 339.60f, 9.90f, 498.90f}}, // E-6
    {{1535.70f, 1658.10f, 1719.00f, 1779.60f, 1840.20f, 1898.70f, 1959.60f, 2020.80f, 2112.00f, 2172.00f, 2232.00f, 2261.40f, 2413.20f, 2533.20f, 2713.50f, 375.00f, 12.00f, 539.70f}}, // E-7
    {{0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 2199.60f, 2262.90f, 2322.30f, 2382.60f, 2445.60f, 2501.40f, 2562.90f, 2713.50f, 2834.40f, 3015.90f, 439.20f, 15.30f, 581.40f}}, // E-8
    {{0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 2623.20f, 2682.00f, 2742.60f, 2805.60f, 2868.60f, 2924.10f, 3077.40f, 3197.40f, 3377.10f, 478.50f, 18.60f, 630.60f}}, // E-9
    {{1495.20f, 1714.50f, 1714.50f, 1857.60f, 1941.90f, 2025.00f, 2107.50f, 2194.50f, 2277.90f, 2362.80f, 2444.70f, 2532.30f, 2532.30f, 2532.30f, 2532.30f, 363.90f, 13.80f, 479.10f}}, // W-1
    {{1794.90f, 1941.90f, 1941.90f, 1998.30f, 2107.50f, 2223.00f, 2307.30f, 2391.90f, 2474.40f, 2561.40f, 2645.40f, 2728.50f, 2838.60f, 2838.60f, 2838.60f, 434.70f, 15.90f, 553.80f}}, // W-2
    {{2049.30f, 2223.00f, 2223.00f, 2251.80f, 2277.90f, 2444.70f, 2586.90f, 2671.50f, 2756.10f, 2838.60f, 2926.80f, 3041.10f, 3150.90f, 3150.90f, 3261.60f, 489.60f, 20.70f, 602.10f}}, // W-3
    {{2254.80f, 2419.20f, 2419.20f, 2474.40f, 2586.90f, 2700.90f, 2814.30f, 3011.10f, 3150.90f, 3261.60f, 3348.90f, 3456.90f, 3572.70f, 3684.00f, 3851.10f, 582.60f, 25.20f, 657.00f}}, // W-4
    {{0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 3848.10f, 3993.90f, 4109.40f, 4282.50f, 655.80f, 25.20f, 716.70f}}, // W-5
    {{0.00f, 0.00f, 0.00f, 2107.50f, 2251.80f, 2334.60f, 2419.20f, 2503.20f, 2617.20f, 2617.20f, 2617.20f, 2617.20f, 2617.20f, 2617.20f, 2617.20f, 408.30f, 13.20f, 550.50f}}, // O-1E
    {{0.00f, 0.00f, 0.00f, 2617.20f, 2671.50f, 2756.10f, 2900.10f, 3011.10f, 3093.60f, 3093.60f, 3093.60f, 3093.60f, 3093.60f, 3093.60f, 3093.60f, 474.90f, 17.70f, 595.80f}}, // O-2E
    {{0.00f, 0.00f, 0.00f, 2926.80f, 3066.90f, 3176.70f, 3348.90f, 3514.50f, 3654.00f, 3654.00f, 3654.00f, 3654.00f, 3654.00f, 3654.00f, 3654.00f, 558.60f, 22.20f, 660.30f}}, // O-3E
    {{1675.50f, 1743.90f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 2107.50f, 345.60f, 13.20f, 468.90f}}, // O-1
    {{1929.90f, 2107.50f, 2532.30f, 2617.20f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 2671.50f, 410.40f, 17.70f, 524.70f}}, // O-2
    {{2213.10f, 2474.40f, 2645.40f, 2926.80f, 3066.90f, 3176.70f, 3348.90f, 3514.50f, 3600.60f, 3600.60f, 3600.60f, 3600.60f, 3600.60f, 3600.60f, 3600.60f, 517.50f, 22.20f, 614.40f}}, // O-3
    {{2381.40f, 2900.10f, 3093.60f, 3093.60f, 3150.90f, 3289.80f, 3514.50f, 3711.90f, 3881.10f, 4051.80f, 4163.10f, 4163.10f, 4163.10f, 4163.10f, 4163.10f, 645.60f, 26.70f, 742.50f}}, // O-4
    {{2825.40f, 3317.40f, 3546.90f, 3546.90f, 3546.90f, 3546.90f, 3654.00f, 3851.10f, 4109.10f, 4416.60f, 4669.50f, 4811.40f, 4979.40f, 4979.40f, 4979.40f, 696.60f, 33.00f, 842.40f}}, // O-5
    {{3532.50f, 3881.10f, 4135.50f, 4135.50f, 4135.50f, 4135.50f, 4135.50f, 4135.50f, 4276.20f, 4952.40f, 5205.00f, 5318.70f, 5626.80f, 5817.00f, 6102.60f, 723.30f, 39.60f, 873.90f}}, // O-6
    {{4766.10f, 5090.40f, 5090.40f, 5090.40f, 5318.70f, 5318.70f, 5626.80f, 5626.80f, 5908.20f, 6498.90f, 6945.90f, 6945.90f, 6945.90f, 6945.90f, 6945.90f, 788.40f, 50.70f, 970.50f}}, // O-7
    {{5736.00f, 5908.20f, 6048.30f, 6048.30f, 6048.30f, 6498.90f, 6498.90f, 6806.10f, 6806.10f, 7089.30f, 7397.10f, 7681.20f, 7870.50f, 7870.50f, 7870.50f, 788.40f, 50.70f, 970.50f}}, // O-8
    {{6333.00f, 6498.90f, 6637.50f, 6637.50f, 6637.50f, 6806.10f, 6806.10f, 7089.30f, 7089.30f, 7681.20f, 7681.20f, 8106.60f, 8106.60f, 8106.60f, 8686.50f, 788.40f, 50.70f, 970.50f}}, // O-9
    {{7145.70f, 7397.10f, 7397.10f, 7397.10f, 7397.10f, 7681.20f, 7681.20f, 8106.60f, 8106.60f, 8686.50f, 8686.50f, 9016.80f, 9016.80f, 9016.80f, 9016.80f, 788.40f, 50.70f, 970.50f}}, // O-10
}};
// clang-format on

Single PayTableValue(int payGrade, int column)
{
    // Both limits are tested before the casts below, because a negative int cast to size_t becomes
    // a huge index. The column 0 that ServiceColumn returns for "no column" ends here as 0.
    if (payGrade < 0 || payGrade >= PayGradeCount || column < 1 || column > PayTableColumns) return 0.0f;
    // Columns count from 1 and array entries from 0: grade 20 with column 2 reads entry 1 of the
    // O-3 row, 2474.40.
    return BasicPayTable[static_cast<size_t>(payGrade)][static_cast<size_t>(column - 1)];
}

namespace {

// A table cell as a step: the value as the sheet prints it, held as the 32-bit real stored.
Single TableCell(int payGrade, int column, Explainer* ex)
{
    // The lookup applies the table limits itself, so v is already 0 for a cell that does not
    // exist. The same limits are tested again below only to choose which step to record.
    const Single v = PayTableValue(payGrade, column);
    if (!ex) return v;
    if (column < 1 || column > PayTableColumns || payGrade < 0 || payGrade >= PayGradeCount)
        ex->step("no_table_cell", "No column of the table chosen: no pay", FormatCents(v), Held::Single);
    else
        ex->step(column <= ServiceBracketCount ? "basic_pay_table_cell" : "baq_table_cell",
                 PayTableCellName(payGrade, column), FormatCents(v), Held::Single);
    return v;
}

} // namespace

std::string PayTableCellName(int payGrade, int column)
{
    // A grade outside the list, such as -1 for no selection, is named "none" so that the text can
    // still be built.
    const std::string grade =
        payGrade >= 0 && payGrade < PayGradeCount ? std::string(PayGradeTexts[static_cast<size_t>(payGrade)]) : "none";
    if (column < 1 || column > PayTableColumns) return "1996 basic pay table, " + grade + ", no column";
    if (column == BaqWithoutDependentsColumn) return "1996 BAQ table, " + grade + ", without dependents";
    if (column == PartialBaqColumn) return "1996 BAQ table, " + grade + ", partial";
    if (column == BaqWithDependentsColumn) return "1996 BAQ table, " + grade + ", with dependents";
    // The returns above have taken out columns below 1 and from 16 up, so the index here stays
    // within the 15 bracket items. Moving this line above them would read past the list for the
    // allowance columns.
    const std::string& bracket = ServiceBracketItems()[static_cast<size_t>(column - 1)];
    // Column 1 has its own wording because its item is "<2", which would read "over <2 years".
    // Column 5 takes item 4, "6", and reads "over 6 years".
    return "1996 basic pay table, " + grade + ", " +
           (column == 1 ? std::string("under 2 years") : "over " + bracket + " years");
}

Single BasicPayOf(int payGrade, int column, Explainer* ex)
{
    // Columns 16 to 18 hold quarters allowances, so they give 0 here and record no step; without
    // this test an allowance could pass for basic pay. Column 0 still goes to TableCell, which
    // records that no cell was chosen.
    return column <= ServiceBracketCount ? TableCell(payGrade, column, ex) : 0.0f;
}

Single BaqWithoutDependents(int payGrade, Explainer* ex) { return TableCell(payGrade, BaqWithoutDependentsColumn, ex); }
Single PartialBaq(int payGrade, Explainer* ex) { return TableCell(payGrade, PartialBaqColumn, ex); }
Single BaqWithDependents(int payGrade, Explainer* ex) { return TableCell(payGrade, BaqWithDependentsColumn, ex); }

std::vector<std::string> NumberItems(int first, int last)
{
    std::vector<std::string> v;
    // An empty range (last below first) skips the reserve, since a negative count cast to size_t
    // would ask for an enormous block. The loop then adds nothing and the list comes back empty.
    if (last >= first) v.reserve(static_cast<size_t>(last - first) + 1);
    // Both ends are included, so 15 and 19 give five items.
    for (int i = first; i <= last; ++i) v.push_back(std::to_string(i));
    return v;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference; the other item lists work the same way. Position i stands for column i + 1, for
// example "6" at position 4 for column 5, so a change to the items also changes what ServiceColumn
// must return.
const std::vector<std::string>& ServiceBracketItems()
{
    static const std::vector<std::string> items = {"<2", "2",  "3",  "4",  "6",  "8",  "10", "12",
                                                   "14", "16", "18", "20", "22", "24", "26"};
    return items;
}

const std::vector<std::string>& EarlyRetirementYearItems()
{
    // Positions 0 to 4 stand for 15 to 19 years; ServiceColumn has these positions written into
    // its early retirement case.
    static const std::vector<std::string> items = NumberItems(15, 19);
    return items;
}

const std::vector<std::string>& RegularRetirementYearItems()
{
    // Positions 0 to 10 stand for 20 to 30 years, the range the regular retirement case of
    // ServiceColumn accepts.
    static const std::vector<std::string> items = NumberItems(20, 30);
    return items;
}

const std::vector<std::string>& MonthItems()
{
    static const std::vector<std::string> items = NumberItems(0, 11);
    return items;
}

const std::vector<std::string>& DrillItems()
{
    static const std::vector<std::string> items = NumberItems(0, 48);
    return items;
}

const std::vector<std::string>& ReserveYearItems()
{
    // Starting at 0 in steps of one makes each position equal to its number of years.
    // BasicPayColumn depends on this when it adds two positions and treats the sum as years.
    static const std::vector<std::string> items = NumberItems(0, 43);
    return items;
}

const std::vector<std::string>& YearsItemsFor(TypeOfPay typeOfPay)
{
    // The active duty, IDT and ADT types share the default, as does a value outside the
    // enumeration, so the caller gets a usable list in either case.
    switch (typeOfPay) {
    case TypeOfPay::RegularRetirement: return RegularRetirementYearItems();
    case TypeOfPay::EarlyRetirement: return EarlyRetirementYearItems();
    case TypeOfPay::ReserveRetirement: return ReserveYearItems();
    default: return ServiceBracketItems();
    }
}

const std::vector<std::string>& MonthsItemsFor(TypeOfPay typeOfPay)
{
    return typeOfPay == TypeOfPay::ReserveRetirement ? ReserveYearItems() : MonthItems();
}

// Each type of pay has its own meaning for index, so an index is valid only together with the type
// whose list it came from. Index 0 is column 1 for active duty, column 12 for regular retirement,
// column 9 for early retirement and no column for reserve retirement.
int ServiceColumn(TypeOfPay typeOfPay, int index)
{
    switch (typeOfPay) {
    case TypeOfPay::ActiveDuty:
    case TypeOfPay::Idt:
    case TypeOfPay::Adt: return index >= 0 && index < ServiceBracketCount ? index + 1 : 0;
    case TypeOfPay::RegularRetirement: // "20" to "30": two years per bracket, "26" from 26 years on
        if (index < 0 || index > 10) return 0;
        // Integer division puts two years in each bracket: index 5 (25 years) gives 12 + 2 = 14,
        // the "24" column. The cap from index 6 on is essential, since index 10 would otherwise
        // give 17, an allowance column.
        return index <= 5 ? 12 + index / 2 : 15;
    case TypeOfPay::EarlyRetirement: // "15" to "19"
        if (index < 0 || index > 4) return 0;
        // 15 years falls in the "14" bracket (column 9), 16 and 17 in "16" (column 10), 18 and 19
        // in "18" (column 11).
        return index == 0 ? 9 : (index <= 2 ? 10 : 11);
    case TypeOfPay::ReserveRetirement: // a number of years, 20 to 43
        if (index < 20 || index > 43) return 0;
        // Here index is the years themselves, so 20 is subtracted first: 23 years gives 12 + 1 =
        // 13, the "22" column. From 26 to 43 years the last basic pay column applies.
        return index <= 25 ? 12 + (index - 20) / 2 : 15;
    default: return 0;
    }
}

// Chooses between three sources of the years, lets ServiceColumn do the mapping, and then records
// the choice. A 0 from the mapping is passed on unchanged, and BasicPayOf turns it into no pay.
int BasicPayColumn(const BasicPayColumnInputs& in, Explainer* ex)
{
    const TypeOfPay t = in.typeOfPay;
    // The break setting counts only together with a retirement type, so a box left checked has no
    // effect on the other pages.
    const bool atBreak = IsRetirement(t) && in.breakYears;
    int column = 0;
    // The break years come from the bracket list, whatever the retirement type, so they are mapped
    // with the active duty rule. Reserve retirement adds its two positions: 4 years until retired
    // and 18 years of service make 22, which gives column 13. A sum below 20 gives column 0.
    if (atBreak)
        column = ServiceColumn(TypeOfPay::ActiveDuty, in.breakYearsIndex);
    else if (t == TypeOfPay::ReserveRetirement)
        column = ServiceColumn(t, in.monthsIndex + in.yearsIndex);
    else
        column = ServiceColumn(t, in.yearsIndex);
    if (!ex) return column;
    std::string why;
    if (atBreak)
        why = "Basic pay column of the years at the service break (cbx_BreakYears item " +
              std::to_string(in.breakYearsIndex) + ")";
    else if (t == TypeOfPay::ReserveRetirement)
        why = "Basic pay column of " + std::to_string(in.monthsIndex + in.yearsIndex) +
              " years at retirement (years of service + years until retired)";
    else
        why = "Basic pay column of the years of service (cbx_Years item " + std::to_string(in.yearsIndex) + ")";
    ex->step("basic_pay_column", why, std::to_string(column), Held::Integer);
    return column;
}

// Runs two separate checks, early retirement eligibility and then the minimum years of a few
// grades, and appends a refusal for each that fails. An empty result accepts the combination.
// Nothing is changed here: the caller must apply the resets, in the order of the list.
std::vector<PaygradeRefusal> CheckValidPaygradeYear(const PaygradeYearInputs& in)
{
    std::vector<PaygradeRefusal> out;
    const int g = in.payGrade;
    const TypeOfPay t = in.typeOfPay;

    // Grades that cannot retire early; the minimum checks below still use g as passed.
    const bool notEligible = g <= 3 || g == GradeW5 || g == GradeO1 || g == GradeO2 || (g >= 23 && g <= 27);
    // The test for g >= 0 is needed because notEligible is also true for a negative index, and no
    // selection should not be refused. There is no return after this refusal, so W-5 goes on to
    // the years check and can collect a second one.
    if (t == TypeOfPay::EarlyRetirement && g >= 0 && notEligible)
        out.push_back({"This paygrade is not eligible for Early Retirement.", PaygradeBox::PayGrade, GradeE7});

    // The field yearsReset is a position in the service bracket list, not a number of years: 6 for
    // E-9 is the item "10", the first bracket where the E-9 row has pay. The field gradeReset
    // names a grade with pay in every bracket. A change to a minimum needs a matching yearsReset.
    struct Rule {
        int grade, minimum;
        const char* message;
        int yearsReset, gradeReset;
    };
    static const Rule rules[] = {
        {GradeE9, 10, "The E-9 paygrade requires a minimum of 10 years of service.", 6, GradeE7},
        {GradeE8, 8, "The E-8 paygrade requires a minimum of 8 years of service.", 5, GradeE7},
        {GradeO1E, 4, "The O-1E paygrade requires a minimum of 4 years of service.", 3, GradeO1},
        {GradeO2E, 4, "The O-2E paygrade requires a minimum of 4 years of service.", 3, GradeO2},
        {GradeO3E, 4, "The O-3E paygrade requires a minimum of 4 years of service.", 3, GradeO3},
        {GradeW5, 20, "The W-5 paygrade requires a minimum of 20 years of service.", 11, GradeW4},
    };
    // Stays null for the grades without a minimum, which leave just below. The rule grades are all
    // different, so at most one matches, and the pointer stays valid because the array is static.
    const Rule* rule = nullptr;
    for (const Rule& r : rules)
        if (g == r.grade) rule = &r;
    // Only these grades need the years; a box left without a selection (a remembered index
    // outside its list) has no years to check against, and no pay to protect.
    if (!rule || in.yearsText.empty() || (t == TypeOfPay::ReserveRetirement && in.monthsText.empty())) return out;

    // Minimum years of the grades that have no pay in the first brackets. The bracket "<2"
    // counts as 10 years here.
    int years = 0;
    // The retirement lists hold the years as text, so the text is read rather than the position:
    // position 0 of the early list means 15 years. Reserve retirement needs both boxes, as its
    // years are split between them.
    if (t == TypeOfPay::RegularRetirement || t == TypeOfPay::EarlyRetirement)
        // Switching pages, the bracket list is still loaded; its "<2" counts as 10 here too
        // rather than ending the page change with a conversion error.
        years = in.yearsText == ServiceBracketItems().front() ? 10 : StrToInt(in.yearsText);
    else if (t == TypeOfPay::ReserveRetirement)
        years = in.yearsIndex == 0 ? StrToInt(in.monthsText) + 1 : StrToInt(in.monthsText) + StrToInt(in.yearsText);
    else
        years = in.yearsIndex == 0 ? 10 : StrToInt(in.yearsText);

    // Exactly the minimum is enough: E-8 passes with 8 years, while 6 years is refused.
    if (years >= rule->minimum) return out;
    // The refusal starts as a reset of the pay grade, which is right when the grade was changed,
    // and is redirected below only when the years were changed.
    PaygradeRefusal refusal{rule->message, PaygradeBox::PayGrade, rule->gradeReset};
    // A years change puts the years back to the first bracket with pay, except for W-5 on the
    // early retirement page, whose years list cannot reach 20.
    if (in.sender == PaygradeBox::Years &&
        !(rule->grade == GradeW5 && in.typeOfPayShown == TypeOfPay::EarlyRetirement)) {
        // Box and index must change together, since resetIndex is a position in whichever box
        // reset names. E-9 refused after a years change goes to years position 6 instead of grade
        // 7.
        refusal.reset = PaygradeBox::Years;
        refusal.resetIndex = rule->yearsReset;
    }
    out.push_back(refusal);
    return out;
}

} // namespace quendril
