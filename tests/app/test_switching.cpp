#include "main_window_fixture.h"

#include <map>

using namespace quendril;

namespace {

// The resulting state per type of pay, for an enlisted grade without quarters:
// 'E' enabled, 'D' disabled, 'S' shown, 'H' hidden; one letter per page 0..5.
struct StateRow {
    const char* control;
    const char* state;
    bool shown; // true: the letters are S/H, false: E/D
};

const StateRow kStates[] = {
    {"btn_AddlPays", "EEEDDD", false},        {"btn_AddlAllowances", "EEEDDD", false},
    {"btn_AddlDeductions", "EEEEEE", false},  {"btn_BAS", "EDEDDD", false},
    {"lbl_BASDays", "SHSHHH", true},          {"btn_DDP", "EDDDDD", false},
    {"btn_SGLI", "EEEDDD", false},            {"btn_VHA", "EDDDDD", false},
    {"btn_Options", "HHHSSS", true},          {"btn_SBP", "HHHSSS", true},
    {"chk_SBPPremium", "HHHSSS", true},       {"edt_SBPPremium", "HHHSSS", true},
    {"cbx_ATDays", "HSSHHH", true},           {"cbx_DrillDays", "HSSHHH", true},
    {"cbx_Months", "DDDEEE", false},          {"chk_Quarters", "SHSHHH", true},
    {"lbl_BAQ", "SHSHHH", true},              {"lbl_VHA", "SHHHHH", true},
    {"lbl_BAS", "SHSHHH", true},              {"lbl_DDP", "SHHHHH", true},
    {"lbl_DDPCoverage", "SHHHHH", true},      {"lbl_FICA", "SSSHHH", true},
    {"lbl_SGLI", "SSSHHH", true},             {"lbl_SGLIcoverage", "SSSHHH", true},
    {"lbl_AddlPays", "SSSHHH", true},         {"lbl_AddlAllowances", "SSSHHH", true},
    {"lbl_AddlDeductions", "SSSSSS", true},   {"lbl_ofPays3", "SSSHHH", true},
    {"pnl_ofPays3", "SSSHHH", true},
};

struct CaptionRow {
    const char* control;
    std::array<const char*, 6> text;
};

const CaptionRow kCaptions[] = {
    {"lbl_Years", {"Years of service", "Years of service", "Years of service", "Years of service",
                   "Years of service", "Creditable years"}},
    {"lbl_Months", {"Not used", "Not used", "Not used", "Months of service", "Months of service",
                    "Years until retired"}},
    {"lbl_ofPays1", {"Month", "IDT/mo", "IDT/yr", "Month", "Month", "Month"}},
    {"lbl_ofPays2", {"Annual", "ADT/yr", "ADT/yr", "Annual", "Annual", "Annual"}},
    {"lbl_ofPays3", {"Payday", "Annual", "Annual", "Payday", "Payday", "Payday"}},
    {"lbl_BasicPayName", {"Basic Pay", "Basic Pay", "Basic Pay", "Basic Pay", "Basic Pay", "Basic Pay"}},
};

} // namespace

class PageState : public ::testing::TestWithParam<int> {};

TEST_P(PageState, ShowsEnablesAndLabelsAsTheTableSays)
{
    int t = GetParam();
    Window w;
    w.form.SetPageIndex(t);
    ASSERT_EQ(w.form.Page(), t);
    for (const auto& row : kStates) {
        const auto& c = w.form.f[row.control];
        char expected = row.state[t];
        if (row.shown)
            EXPECT_EQ(c.visible ? 'S' : 'H', expected) << row.control << " on page " << t;
        else
            EXPECT_EQ(c.enabled ? 'E' : 'D', expected) << row.control << " on page " << t;
    }
    for (const auto& row : kCaptions)
        EXPECT_EQ(w.form.f[row.control].text, row.text[static_cast<size_t>(t)]) << row.control << " on page " << t;
    if (t == PageIndexOf(TypeOfPay::ActiveDuty)) {
        EXPECT_EQ(w.text("chk_Quarters"), "Living in government quarters.");
    }
    if (t == PageIndexOf(TypeOfPay::Adt)) {
        EXPECT_EQ(w.text("chk_Quarters"), "Living in gov't quarters. (Does NOT apply to temporary quarters)");
    }

    // Exactly one type-of-pay menu item is checked: the page's; SBP only for retirement.
    const char* items[] = {"mnu_ActiveDutyPay", "mnu_IDT", "mnu_ADT", "mnu_RegularRetirement",
                           "mnu_EarlyRetirement", "mnu_ReserveRetirement"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.form.f.menu(items[i]).checked, i == t) << items[i];
    EXPECT_EQ(w.form.f.menu("mnu_SBP").enabled, t >= PageIndexOf(TypeOfPay::RegularRetirement));
    const int contexts[] = {4, 12, 13, 2, 3, 11};
    EXPECT_EQ(w.form.f.helpContext, contexts[t]);
    EXPECT_EQ(w.form.ud.CurrentTypeOfPay, t);
}

INSTANTIATE_TEST_SUITE_P(AllPages, PageState, ::testing::Range(0, 6));

TEST(Switching, OfficerHasNoBASButtonOnAnyPage)
{
    Window w;
    w.form.SelectItem("cbx_PayGrade", 20); // O-3
    for (int t : {2, 0, 1, 3}) {
        w.form.SetPageIndex(t);
        EXPECT_FALSE(w["btn_BAS"].enabled) << t;
        EXPECT_FALSE(w["lbl_BASDays"].visible) << t;
    }
}

TEST(Switching, ListsFollowThePage)
{
    Window w;
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::Idt));
    EXPECT_EQ(w["cbx_DrillDays"].items.size(), 6u);
    EXPECT_EQ(w["cbx_DrillDays"].itemText(), "4");
    EXPECT_EQ(w["cbx_ATDays"].itemText(), "14");
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::Adt));
    EXPECT_EQ(w["cbx_DrillDays"].items.size(), 49u);
    EXPECT_EQ(w["cbx_DrillDays"].itemText(), "48");
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::ReserveRetirement));
    EXPECT_EQ(w["cbx_Years"].items.size(), 44u);
    EXPECT_EQ(w["cbx_Months"].items.size(), 44u);
    EXPECT_EQ(w["cbx_Years"].itemText(), "10");
    EXPECT_EQ(w["cbx_Months"].itemText(), "10");
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::RegularRetirement));
    EXPECT_EQ(w["cbx_Years"].itemText(), "20");
    EXPECT_EQ(w["cbx_Months"].items.size(), 12u);
}

TEST(Switching, RemembersTheSelectionsOfEachType)
{
    Window w;
    w.form.SelectItem("cbx_Years", 9); // "16" on Active Duty
    w.form.Exit("cbx_Years");
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::EarlyRetirement));
    w.form.SelectItem("cbx_Years", 3); // "18"
    w.form.Exit("cbx_Years");
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::ActiveDuty));
    EXPECT_EQ(w["cbx_Years"].itemText(), "16");
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::EarlyRetirement));
    EXPECT_EQ(w["cbx_Years"].itemText(), "18");
    EXPECT_EQ(w.form.ud.ActiveDutyYearsIndex, 9);
    EXPECT_EQ(w.form.ud.EarlyRetirementYearsIndex, 3);
}

TEST(Switching, FirstPageChangeOfARunIsNotChecked)
{
    // E-9 with "<2" years passes (counts as 10); "8" years would not.
    UserData d = DefaultUserData();
    d.PayGradeIndex = 9;
    d.ActiveDutyYearsIndex = 5; // "8"
    d.ReserveYearsIndex = 5;
    Window w(d);
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::Idt)); // the user's first switch: exempt
    EXPECT_TRUE(w.messages.texts().empty());
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::Adt)); // every later one is checked
    ASSERT_EQ(w.messages.texts().size(), 1u);
    EXPECT_EQ(w.messages.texts()[0], "The E-9 paygrade requires a minimum of 10 years of service.");
}

TEST(Switching, SavedReservePageTakesTheFirstChangeAtStartUp)
{
    UserData d = Window::SavedOn(PageIndexOf(TypeOfPay::Idt));
    Window w(d);
    EXPECT_EQ(w.form.Page(), PageIndexOf(TypeOfPay::Idt));
    EXPECT_TRUE(w.form.TypeOfPayChangeSeen);
    EXPECT_TRUE(w.form.f.menu("mnu_IDT").checked);
    EXPECT_FALSE(w.form.f.menu("mnu_ActiveDutyPay").checked);
}

TEST(Switching, MenuOnTheShownTypeChangesNothing)
{
    Window w;
    std::string before = w.text("pnl_ofPays1");
    w.form.MenuClick("mnu_ActiveDutyPay");
    EXPECT_EQ(w.form.Page(), PageIndexOf(TypeOfPay::ActiveDuty));
    EXPECT_TRUE(w.form.f.menu("mnu_ActiveDutyPay").checked);
    EXPECT_EQ(w.form.f.focus, "tab_TypeofPay");
    EXPECT_EQ(w.text("pnl_ofPays1"), before);
    w.form.MenuClick("mnu_RegularRetirement");
    EXPECT_EQ(w.form.Page(), PageIndexOf(TypeOfPay::RegularRetirement));
}

TEST(Switching, QuartersKeepBAQHiddenOnActiveDuty)
{
    Window w;
    w.form.SetChecked("chk_Quarters", true);
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::Idt));
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::ActiveDuty));
    EXPECT_FALSE(w["lbl_BAQ"].visible);
    EXPECT_FALSE(w["lbl_VHA"].visible);
    EXPECT_FALSE(w["btn_VHA"].enabled);
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::Adt));
    EXPECT_FALSE(w["lbl_BAQ"].visible);
}

TEST(Switching, LockHoldsEverythingButHelpAndGivesEachControlBack)
{
    Window w;
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::ActiveDuty));
    w.form.Click("btn_BAS");
    EXPECT_TRUE(w["pnl_BAS"].visible);
    for (const char* c : {"gbx_YearMonthExempt", "gbx_MaritalStatus", "gbx_Entitlements", "gbx_Deductions",
                          "pnl_ofPays", "pnl_ofButtons", "tab_TypeofPay", "chk_Quarters", "chk_PartialBAQ"})
        EXPECT_FALSE(w[c].enabled) << c;
    EXPECT_FALSE(w.form.f.menu("mnu_File").enabled);
    EXPECT_FALSE(w.form.f.menu("mnu_Options").enabled);
    EXPECT_TRUE(w.form.f.menu("mnu_Help").enabled);
    EXPECT_FALSE(w.form.f.usable("cbx_PayGrade")); // inside a locked box
    EXPECT_TRUE(w["cbx_PayGrade"].enabled);        // its own state is untouched
    EXPECT_TRUE(w.form.f.usable("btn_OKBAS"));
    w.form.Click("btn_OKBAS");
    EXPECT_TRUE(w.form.f.usable("cbx_PayGrade"));
    EXPECT_TRUE(w["chk_PartialBAQ"].enabled); // Single on Active Duty
    w.form.SetChecked("opt_Married", true);
    w.form.Click("btn_BAS");
    w.form.Click("btn_OKBAS");
    EXPECT_FALSE(w["chk_PartialBAQ"].enabled); // not for a married member
}

TEST(Switching, LockedMenusCannotBeChosen)
{
    Window w;
    w.form.SetPageIndex(PageIndexOf(TypeOfPay::RegularRetirement));
    w.form.Click("btn_AdjustTax");
    ASSERT_TRUE(w["pnl_AdjustTax"].visible);
    w.form.MenuClick("mnu_SBP");      // under the locked Options menu
    w.form.MenuClick("mnu_PrintReport");
    w.form.MenuClick("mnu_IDT");
    EXPECT_FALSE(w["pnl_SBP"].visible);
    EXPECT_FALSE(w["pnl_Print"].visible);
    EXPECT_EQ(w.form.Page(), PageIndexOf(TypeOfPay::RegularRetirement));
}

TEST(Switching, MissingYearsSelectionSurvivesAPayGradeChange)
{
    UserData d = DefaultUserData();
    d.ActiveDutyYearsIndex = 40; // outside the bracket list: no years selected
    Window w(d);
    w.form.SelectItem("cbx_PayGrade", 9); // E-9, a grade with a minimum
    EXPECT_TRUE(w.messages.texts().empty());
    EXPECT_EQ(w.text("lbl_BasicPay"), "$0.00");
    EXPECT_EQ(w.text("lbl_BAQ"), "$478.50"); // the new grade's BAQ: the change went through
}
