/*
 * Checks what changes and what stays when the window moves between the six types of pay, and what
 * an open panel locks. Two tables give the expected state and captions by page number, and a
 * parameterized test compares them with a new window switched to each page. The other tests follow
 * sequences, because the result depends on what came before: selections are remembered per type,
 * the quarters choice outlives a page that hides it, and the first page change of a run is treated
 * differently from later ones.
 */
#include "main_window_fixture.h"

#include <map>

using namespace quendril;

namespace {

// The resulting state per type of pay, for an enlisted grade without quarters:
// 'E' enabled, 'D' disabled, 'S' shown, 'H' hidden; one letter per page 0..5.
struct StateRow {
    // The position in the string is the page number: "EDEDDD" for btn_BAS means enabled on pages 0
    // and 2 and disabled on the other four. A row needs six letters.
    ControlId control;
    const char* state;
    bool shown; // true: the letters are S/H, false: E/D
};

// These rows hold for the default user, an E-7 outside government quarters. An officer grade or
// the quarters box changes some of them, as the tests further down show.
const StateRow kStates[] = {
    {ctl::btn_AddlPays, "EEEDDD", false},
    {ctl::btn_AddlAllowances, "EEEDDD", false},
    {ctl::btn_AddlDeductions, "EEEEEE", false},
    {ctl::btn_BAS, "EDEDDD", false},
    {ctl::lbl_BASDays, "SHSHHH", true},
    {ctl::btn_DDP, "EDDDDD", false},
    {ctl::btn_SGLI, "EEEDDD", false},
    {ctl::btn_VHA, "EDDDDD", false},
    {ctl::btn_Options, "HHHSSS", true},
    {ctl::btn_SBP, "HHHSSS", true},
    {ctl::chk_SBPPremium, "HHHSSS", true},
    {ctl::edt_SBPPremium, "HHHSSS", true},
    {ctl::cbx_ATDays, "HSSHHH", true},
    {ctl::cbx_DrillDays, "HSSHHH", true},
    {ctl::cbx_Months, "DDDEEE", false},
    {ctl::chk_Quarters, "SHSHHH", true},
    {ctl::lbl_BAQ, "SHSHHH", true},
    {ctl::lbl_VHA, "SHHHHH", true},
    {ctl::lbl_BAS, "SHSHHH", true},
    {ctl::lbl_DDP, "SHHHHH", true},
    {ctl::lbl_DDPCoverage, "SHHHHH", true},
    {ctl::lbl_FICA, "SSSHHH", true},
    {ctl::lbl_SGLI, "SSSHHH", true},
    {ctl::lbl_SGLIcoverage, "SSSHHH", true},
    {ctl::lbl_AddlPays, "SSSHHH", true},
    {ctl::lbl_AddlAllowances, "SSSHHH", true},
    {ctl::lbl_AddlDeductions, "SSSSSS", true},
    {ctl::lbl_ofPays3, "SSSHHH", true},
    {ctl::pnl_ofPays3, "SSSHHH", true},
};

struct CaptionRow {
    ControlId control;
    std::array<const char*, 6> text;
};

// A row must name all six captions, even where they are alike: the array would fill a missing one
// with a null pointer.
const CaptionRow kCaptions[] = {
    {ctl::lbl_Years,
     {"Years of service", "Years of service", "Years of service", "Years of service", "Years of service",
      "Creditable years"}},
    {ctl::lbl_Months,
     {"Not used", "Not used", "Not used", "Months of service", "Months of service", "Years until retired"}},
    {ctl::lbl_ofPays1, {"Month", "IDT/mo", "IDT/yr", "Month", "Month", "Month"}},
    {ctl::lbl_ofPays2, {"Annual", "ADT/yr", "ADT/yr", "Annual", "Annual", "Annual"}},
    {ctl::lbl_ofPays3, {"Payday", "Annual", "Annual", "Payday", "Payday", "Payday"}},
    {ctl::lbl_BasicPayName, {"Basic Pay", "Basic Pay", "Basic Pay", "Basic Pay", "Basic Pay", "Basic Pay"}},
};

} // namespace

class PageState : public ::testing::TestWithParam<int> {};

// Each page gets its own window, so no state carries over from one page to the next. For page 0
// the switch goes to the page already shown, and the table must hold there as well.
TEST_P(PageState, ShowsEnablesAndLabelsAsTheTableSays)
{
    int t = GetParam();
    Window w;
    w.form.SetPage(TypeOfPayOfPage(t));
    ASSERT_EQ(PageIndexOf(w.form.Page()), t);
    for (const auto& row : kStates) {
        const auto& c = w.form.controls[row.control];
        char expected = row.state[t];
        if (row.shown)
            EXPECT_EQ(c.visible ? 'S' : 'H', expected) << row.control << " on page " << t;
        else
            EXPECT_EQ(c.enabled ? 'E' : 'D', expected) << row.control << " on page " << t;
    }
    for (const auto& row : kCaptions)
        EXPECT_EQ(w.form.controls[row.control].text, row.text[static_cast<size_t>(t)])
            << row.control << " on page " << t;
    // The quarters caption is checked on pages 0 and 2, where the table above shows the box.
    if (t == PageIndexOf(TypeOfPay::ActiveDuty)) {
        EXPECT_EQ(w.text(ctl::chk_Quarters), "Living in government quarters.");
    }
    if (t == PageIndexOf(TypeOfPay::Adt)) {
        EXPECT_EQ(w.text(ctl::chk_Quarters), "Living in gov't quarters. (Does NOT apply to temporary quarters)");
    }

    // Exactly one type-of-pay menu item is checked: the page's; SBP only for retirement.
    MenuId items[] = {
        ctl::mnu_ActiveDutyPay,    ctl::mnu_IDT, ctl::mnu_ADT, ctl::mnu_RegularRetirement, ctl::mnu_EarlyRetirement,
        ctl::mnu_ReserveRetirement};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.form.controls.menu(items[i]).checked, i == t) << items[i];
    // The comparison relies on the retirement types having the highest page numbers, 3 to 5.
    EXPECT_EQ(w.form.controls.menu(ctl::mnu_SBP).enabled, t >= PageIndexOf(TypeOfPay::RegularRetirement));
    const int contexts[] = {4, 12, 13, 2, 3, 11};
    EXPECT_EQ(w.form.controls.helpContext, contexts[t]);
    EXPECT_EQ(w.form.entries.CurrentTypeOfPay, t);
}

// The end of Range is exclusive, so this gives pages 0 to 5.
INSTANTIATE_TEST_SUITE_P(AllPages, PageState, ::testing::Range(0, 6));

// Pages 2 and 0 matter most: there an enlisted grade has the button and the days label. The window
// opens on page 0, so going to 2 first makes the step to 0 a real page change that could wrongly
// enable them again.
TEST(Switching, OfficerHasNoBASButtonOnAnyPage)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 20); // O-3
    for (int t : {2, 0, 1, 3}) {
        w.form.SetPage(TypeOfPayOfPage(t));
        EXPECT_FALSE(w[ctl::btn_BAS].enabled) << t;
        EXPECT_FALSE(w[ctl::lbl_BASDays].visible) << t;
    }
}

// The same boxes are refilled on a page change, so an index means something only together with its
// page. Both the item count and the selected text are checked, since a new list with the old index
// could select the wrong item.
TEST(Switching, ListsFollowThePage)
{
    Window w;
    w.form.SetPage(TypeOfPay::Idt);
    EXPECT_EQ(w[ctl::cbx_DrillDays].items.size(), 6u);
    EXPECT_EQ(w[ctl::cbx_DrillDays].itemText(), "4");
    EXPECT_EQ(w[ctl::cbx_ATDays].itemText(), "14");
    w.form.SetPage(TypeOfPay::Adt);
    EXPECT_EQ(w[ctl::cbx_DrillDays].items.size(), 49u);
    EXPECT_EQ(w[ctl::cbx_DrillDays].itemText(), "48");
    w.form.SetPage(TypeOfPay::ReserveRetirement);
    EXPECT_EQ(w[ctl::cbx_Years].items.size(), 44u);
    EXPECT_EQ(w[ctl::cbx_Months].items.size(), 44u);
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "10");
    EXPECT_EQ(w[ctl::cbx_Months].itemText(), "10");
    w.form.SetPage(TypeOfPay::RegularRetirement);
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "20");
    EXPECT_EQ(w[ctl::cbx_Months].items.size(), 12u);
}

// One years box serves both types, but each type has its own remembered index. Index 9 is "16" in
// the Active Duty list and index 3 is "18" in the early retirement list; sharing one field would
// lose the first pick.
TEST(Switching, RemembersTheSelectionsOfEachType)
{
    Window w;
    w.form.SelectItem(ctl::cbx_Years, 9); // "16" on Active Duty
    w.form.Exit(ctl::cbx_Years);
    w.form.SetPage(TypeOfPay::EarlyRetirement);
    w.form.SelectItem(ctl::cbx_Years, 3); // "18"
    w.form.Exit(ctl::cbx_Years);
    w.form.SetPage(TypeOfPay::ActiveDuty);
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "16");
    w.form.SetPage(TypeOfPay::EarlyRetirement);
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "18");
    EXPECT_EQ(w.form.entries.ActiveDutyYearsIndex, 9);
    EXPECT_EQ(w.form.entries.EarlyRetirementYearsIndex, 3);
}

TEST(Switching, FirstPageChangeOfARunIsNotChecked)
{
    // E-9 with "<2" years passes (counts as 10); "8" years would not.
    UserData d = DefaultUserData();
    // The grade needs 10 years and both remembered counts fall short. The reserve index is set too
    // because the IDT page keeps its years in a field of its own.
    d.PayGradeIndex = 9;
    d.ActiveDutyYearsIndex = 5; // "8"
    d.ReserveYearsIndex = 5;
    Window w(d);
    w.form.SetPage(TypeOfPay::Idt); // the user's first switch: exempt
    EXPECT_TRUE(w.messages.texts().empty());
    w.form.SetPage(TypeOfPay::Adt); // every later one is checked
    // Exactly one box: the first switch must not report late, nor the second one twice.
    ASSERT_EQ(w.messages.texts().size(), 1u);
    EXPECT_EQ(w.messages.texts()[0], "The E-9 paygrade requires a minimum of 10 years of service.");
}

// Opening on a saved page other than Active Duty already counts as the first change, so the flag
// is set before the user has done anything. The check mark must also have moved from the Active
// Duty item to the saved type's.
TEST(Switching, SavedReservePageTakesTheFirstChangeAtStartUp)
{
    UserData d = Window::SavedOn(PageIndexOf(TypeOfPay::Idt));
    Window w(d);
    EXPECT_EQ(w.form.Page(), TypeOfPay::Idt);
    EXPECT_TRUE(w.form.TypeOfPayChangeSeen);
    EXPECT_TRUE(w.form.controls.menu(ctl::mnu_IDT).checked);
    EXPECT_FALSE(w.form.controls.menu(ctl::mnu_ActiveDutyPay).checked);
}

// Choosing the type already shown must leave its item checked rather than toggle it off, and it
// still puts the focus on the notebook. The last step shows that the same kind of click does
// switch when the type differs.
TEST(Switching, MenuOnTheShownTypeChangesNothing)
{
    Window w;
    std::string before = w.text(ctl::pnl_ofPays1);
    w.form.MenuClick(ctl::mnu_ActiveDutyPay);
    EXPECT_EQ(w.form.Page(), TypeOfPay::ActiveDuty);
    EXPECT_TRUE(w.form.controls.menu(ctl::mnu_ActiveDutyPay).checked);
    EXPECT_EQ(w.form.controls.focus, ctl::tab_TypeofPay);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), before);
    w.form.MenuClick(ctl::mnu_RegularRetirement);
    EXPECT_EQ(w.form.Page(), TypeOfPay::RegularRetirement);
}

// The IDT page hides BAQ for its own reasons. Coming back, the page must consult the quarters
// choice before showing the labels again, and ADT has to respect the same choice.
TEST(Switching, QuartersKeepBAQHiddenOnActiveDuty)
{
    Window w;
    w.form.SetChecked(ctl::chk_Quarters, true);
    w.form.SetPage(TypeOfPay::Idt);
    w.form.SetPage(TypeOfPay::ActiveDuty);
    EXPECT_FALSE(w[ctl::lbl_BAQ].visible);
    EXPECT_FALSE(w[ctl::lbl_VHA].visible);
    EXPECT_FALSE(w[ctl::btn_VHA].enabled);
    w.form.SetPage(TypeOfPay::Adt);
    EXPECT_FALSE(w[ctl::lbl_BAQ].visible);
}

// The lock disables the containers, and usable() takes a control's parents into account; that is
// how the pay grade box becomes unusable with its own flag still set. The BAS panel stays outside
// the lock, or its OK button could not end it.
TEST(Switching, LockHoldsEverythingButHelpAndGivesEachControlBack)
{
    Window w;
    w.form.SetPage(TypeOfPay::ActiveDuty);
    w.form.Click(ctl::btn_BAS);
    EXPECT_TRUE(w[ctl::pnl_BAS].visible);
    for (ControlId c :
         {ctl::gbx_YearMonthExempt, ctl::gbx_MaritalStatus, ctl::gbx_Entitlements, ctl::gbx_Deductions, ctl::pnl_ofPays,
          ctl::pnl_ofButtons, ctl::tab_TypeofPay, ctl::chk_Quarters, ctl::chk_PartialBAQ})
        EXPECT_FALSE(w[c].enabled) << c;
    EXPECT_FALSE(w.form.controls.menu(ctl::mnu_File).enabled);
    EXPECT_FALSE(w.form.controls.menu(ctl::mnu_Options).enabled);
    EXPECT_TRUE(w.form.controls.menu(ctl::mnu_Help).enabled);
    EXPECT_FALSE(w.form.controls.usable(ctl::cbx_PayGrade)); // inside a locked box
    EXPECT_TRUE(w[ctl::cbx_PayGrade].enabled);               // its own state is untouched
    EXPECT_TRUE(w.form.controls.usable(ctl::btn_OKBAS));
    w.form.Click(ctl::btn_OKBAS);
    EXPECT_TRUE(w.form.controls.usable(ctl::cbx_PayGrade));
    EXPECT_TRUE(w[ctl::chk_PartialBAQ].enabled); // Single on Active Duty
    // Unlocking must work out the partial BAQ box from the marital status; enabling whatever the
    // lock had disabled would wrongly offer it here.
    w.form.SetChecked(ctl::opt_Married, true);
    w.form.Click(ctl::btn_BAS);
    w.form.Click(ctl::btn_OKBAS);
    EXPECT_FALSE(w[ctl::chk_PartialBAQ].enabled); // not for a married member
}

// The SBP item is itself enabled on a retirement page, so here the locked parent menu is what
// refuses it. On a pay page the click would do nothing even without a lock.
TEST(Switching, LockedMenusCannotBeChosen)
{
    Window w;
    w.form.SetPage(TypeOfPay::RegularRetirement);
    w.form.Click(ctl::btn_AdjustTax);
    ASSERT_TRUE(w[ctl::pnl_AdjustTax].visible);
    w.form.MenuClick(ctl::mnu_SBP); // under the locked Options menu
    w.form.MenuClick(ctl::mnu_PrintReport);
    w.form.MenuClick(ctl::mnu_IDT);
    EXPECT_FALSE(w[ctl::pnl_SBP].visible);
    EXPECT_FALSE(w[ctl::pnl_Print].visible);
    EXPECT_EQ(w.form.Page(), TypeOfPay::RegularRetirement);
}

// With no years selected there is nothing to hold against the E-9 minimum of 10, so the grade is
// accepted without a box. Basic pay stays zero for want of a bracket, while BAQ, which needs no
// years, follows the new grade.
TEST(Switching, MissingYearsSelectionSurvivesAPayGradeChange)
{
    UserData d = DefaultUserData();
    d.ActiveDutyYearsIndex = 40; // outside the bracket list: no years selected
    Window w(d);
    w.form.SelectItem(ctl::cbx_PayGrade, 9); // E-9, a grade with a minimum
    EXPECT_TRUE(w.messages.texts().empty());
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$0.00");
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$478.50"); // the new grade's BAQ: the change went through
}
