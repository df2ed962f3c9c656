// The compiled 1996 pay data: the 28 pay grades, the years-of-service brackets, the basic pay
// table with its three quarters-allowance columns, the item lists of the years, months and
// drill boxes, the column a type of pay selects, and the pay grade / years check.
// Plain C++, no Qt; no state besides the constant tables.
#pragma once

#include "engine/numeric.h"
#include "engine/type_of_pay.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

class Explainer;

constexpr int PayGradeCount = 28;       // items of cbx_PayGrade, 0 "E-1<4" .. 27 "O-10"
constexpr int EnlistedGradeCount = 10;  // grades 0 to 9 are enlisted, 10 to 27 officers
constexpr int ServiceBracketCount = 15; // basic pay columns 1 to 15
constexpr int PayTableColumns = 18;

// Columns of BasicPayTable (counted from 1, as the columns of a pay chart).
constexpr int BaqWithoutDependentsColumn = 16;
constexpr int PartialBaqColumn = 17;
constexpr int BaqWithDependentsColumn = 18;

// Well-known grade indexes.
constexpr int GradeE1Under4Months = 0;
constexpr int GradeE7 = 7;
constexpr int GradeE8 = 8;
constexpr int GradeE9 = 9;
constexpr int GradeW4 = 13;
constexpr int GradeW5 = 14;
constexpr int GradeO1E = 15;
constexpr int GradeO2E = 16;
constexpr int GradeO3E = 17;
constexpr int GradeO1 = 18;
constexpr int GradeO2 = 19;
constexpr int GradeO3 = 20;

// True for the enlisted grades 0 to 9 (BAS by the day); the others draw the officer BAS.
inline bool IsEnlistedGrade(int payGrade) { return payGrade >= 0 && payGrade < EnlistedGradeCount; }

// The 28 texts of cbx_PayGrade and cbx_VHAPaygrade, "E-1<4" to "O-10".
extern const std::array<std::string_view, PayGradeCount> PayGradeTexts;

// Monthly basic pay (columns 1-15), BAQ without dependents (16), partial BAQ (17) and BAQ with
// dependents (18) of each grade, as 32-bit reals; 0.00 marks a grade and bracket that does
// not exist. Indexed [payGrade][column - 1].
using PayTableRow = std::array<Single, PayTableColumns>;
extern const std::array<PayTableRow, PayGradeCount> BasicPayTable;

// The table value of a grade and a column 1 to 18, as stored (32-bit). A grade or column
// outside the table (column 0 = "no column") gives 0.
Single PayTableValue(int payGrade, int column);
// Monthly basic pay of a grade and a service column 1 to 15 (0 outside the table).
Single BasicPayOf(int payGrade, int column, Explainer* ex = nullptr);
// "1996 basic pay table, O-3, over 2 years" / "1996 BAQ table, E-7, with dependents": the
// cell a grade and a column 1 to 18 name, in words.
std::string PayTableCellName(int payGrade, int column);
// The monthly BAQ columns of a grade, as stored (32-bit); 0 for a grade outside the table.
Single BaqWithoutDependents(int payGrade, Explainer* ex = nullptr);
Single PartialBaq(int payGrade, Explainer* ex = nullptr);
Single BaqWithDependents(int payGrade, Explainer* ex = nullptr);

// The item texts "first" to "last", one per whole number (the number lists of the combo boxes).
std::vector<std::string> NumberItems(int first, int last);

// The item lists built at start-up (texts of at most two characters).
// "<2" "2" "3" "4" "6" ... "26": cbx_Years on the active duty and reserve pages, cbx_BreakYears.
const std::vector<std::string>& ServiceBracketItems();
const std::vector<std::string>& EarlyRetirementYearItems();   // "15" to "19"
const std::vector<std::string>& RegularRetirementYearItems(); // "20" to "30"
const std::vector<std::string>& MonthItems();                 // "0" to "11"
const std::vector<std::string>& DrillItems();                 // "0" to "48" (IDT uses "0" to "5")
const std::vector<std::string>& ReserveYearItems();           // "0" to "43"
// The years list of cbx_Years for a type of pay (brackets for active duty, IDT and ADT; the
// regular, early and reserve retirement lists), and the months list of cbx_Months (the
// reserve years list for Reserve Retirement).
const std::vector<std::string>& YearsItemsFor(TypeOfPay typeOfPay);
const std::vector<std::string>& MonthsItemsFor(TypeOfPay typeOfPay);

// The basic pay column 1 to 15 of item index i of the years list of type of pay t; for Reserve
// Retirement, i is a number of years 20 to 43. Returns 0 (no column) for anything outside the lists.
int ServiceColumn(TypeOfPay typeOfPay, int index);

struct BasicPayColumnInputs {
    TypeOfPay typeOfPay = TypeOfPay::ActiveDuty; // the page of tab_TypeofPay
    int yearsIndex = 0;                          // item index of cbx_Years
    int monthsIndex = 0;                         // item index of cbx_Months (years until retired on type 5)
    bool breakYears = false;                     // chk_BreakYears checked (retirement types only)
    int breakYearsIndex = 0;                     // item index of cbx_BreakYears
};
// The column 1 to 15 the window state selects: the years bracket, or the break bracket on the
// retirement pages when the service break is chosen. Months of service never move it.
int BasicPayColumn(const BasicPayColumnInputs& in, Explainer* ex = nullptr);

// The two combo boxes the pay grade check is sent from and resets.
enum class PaygradeBox { PayGrade, Years }; // cbx_PayGrade, cbx_Years

// One refusal: the question beep, then an information box with OK, then the combo box gets
// the index (without running its change handler).
struct PaygradeRefusal {
    std::string message;
    PaygradeBox reset = PaygradeBox::PayGrade;
    int resetIndex = 0;
    bool operator==(const PaygradeRefusal&) const = default;
};

struct PaygradeYearInputs {
    PaygradeBox sender = PaygradeBox::PayGrade;       // the control whose change asks
    int payGrade = 0;                                 // item index of cbx_PayGrade
    TypeOfPay typeOfPay = TypeOfPay::ActiveDuty;      // the type of pay shown or being switched to
    TypeOfPay typeOfPayShown = TypeOfPay::ActiveDuty; // the page of tab_TypeofPay at the time of the check
    int yearsIndex = 0;                               // item index of cbx_Years
    std::string yearsText;                            // text of cbx_Years
    std::string monthsText;                           // text of cbx_Months
};
// The refusals to show, in order (none, one, or two for W-5 on the early retirement page).
// Years and months are read from the texts with StrToInt only where the rule needs them; the
// bracket "<2" counts as 10 years; any other text that is not a number throws ConversionError.
std::vector<PaygradeRefusal> CheckValidPaygradeYear(const PaygradeYearInputs& in);

} // namespace quendril
