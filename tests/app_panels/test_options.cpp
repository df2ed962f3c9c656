#include "main_window_fixture.h"

#include <functional>

using namespace quendril;

// Regular Retirement of a new user: E-7 at 20 years, basic pay $2261.40, retired pay 50 %.

TEST(OptionsPanel, OpensLockedWithItsHelpAndClosesOnOK)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::RegularRetirement)));
    ASSERT_EQ(w.text(ctl::pnl_ofPays1), "$1130.00");
    w.form.Click(ctl::btn_Options);
    EXPECT_TRUE(w[ctl::pnl_Options].visible);
    EXPECT_EQ(w[ctl::pnl_Options].left, 180);
    EXPECT_EQ(w[ctl::pnl_Options].top, 208);
    EXPECT_EQ(w.form.controls.helpContext, 15);
    EXPECT_TRUE(w.locked());

    w.form.Click(ctl::btn_OKpnlOptions);
    EXPECT_FALSE(w[ctl::pnl_Options].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 2);
    EXPECT_EQ(w[ctl::btn_Options].glyph, Glyph::LedOff);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1130.00");
}

TEST(OptionsPanel, Jul86BringsSep80AndLocksIt)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::RegularRetirement)));
    w.form.Click(ctl::btn_Options);
    ASSERT_TRUE(w[ctl::chk_JUL86].enabled);
    w.form.Click(ctl::chk_JUL86);
    EXPECT_TRUE(w[ctl::chk_SEP80].checked);
    EXPECT_FALSE(w[ctl::chk_SEP80].enabled);
    EXPECT_EQ(w.form.entries.Jul86Flag, 1);
    EXPECT_EQ(w.form.entries.Sep80Flag, 1);
    // At once, before OK: (0.4 + 0) x 0.97 = 0.388 of $2261.40, whole dollars.
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$877.00");

    w.form.Click(ctl::chk_JUL86);
    EXPECT_TRUE(w[ctl::chk_SEP80].enabled);
    EXPECT_TRUE(w[ctl::chk_SEP80].checked);
    EXPECT_EQ(w.form.entries.Jul86Flag, 0);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1096.00"); // 20 x 0.025 x 0.97

    w.form.Click(ctl::btn_OKpnlOptions);
    EXPECT_EQ(w[ctl::btn_Options].glyph, Glyph::LedOn);
    // Reopened with chk_JUL86 checked, chk_SEP80 stays locked.
    w.form.Click(ctl::btn_Options);
    w.form.Click(ctl::chk_JUL86);
    w.form.Click(ctl::btn_OKpnlOptions);
    w.form.Click(ctl::btn_Options);
    EXPECT_FALSE(w[ctl::chk_SEP80].enabled);
    EXPECT_TRUE(w.boxes().empty());
}

struct RuleEnabling {
    const char* name;
    int page;
    bool jul86Checked;
    bool sep80Enabled;
    bool jul86Enabled;
};

class OptionsRules : public ::testing::TestWithParam<RuleEnabling> {};

TEST_P(OptionsRules, EntryDateRulesOfferedPerPage)
{
    const RuleEnabling& c = GetParam();
    UserData d = Window::SavedOn(c.page);
    d.Jul86Flag = c.jul86Checked ? 1 : 0;
    Window w(d);
    w.form.Click(ctl::btn_Options);
    EXPECT_EQ(w[ctl::chk_SEP80].enabled, c.sep80Enabled);
    EXPECT_EQ(w[ctl::chk_JUL86].enabled, c.jul86Enabled);
    EXPECT_EQ(w[ctl::chk_JUL86].checked, c.jul86Checked); // a check is kept where it is not used
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionsRules,
                         ::testing::Values(RuleEnabling{"Regular", 3, false, true, true},
                                           RuleEnabling{"RegularJul86", 3, true, false, true},
                                           RuleEnabling{"Early", 4, false, true, false},
                                           RuleEnabling{"EarlyJul86", 4, true, true, false},
                                           RuleEnabling{"Reserve", 5, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsPanel, Jul86SavedAloneComesBackWithSep80)
{
    UserData d = Window::SavedOn(PageIndexOf(TypeOfPay::RegularRetirement));
    d.Jul86Flag = 1;
    Window w(d);
    EXPECT_TRUE(w[ctl::chk_SEP80].checked);
    EXPECT_EQ(w.form.entries.Sep80Flag, 1);
    EXPECT_EQ(w[ctl::btn_Options].glyph, Glyph::LedOn);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$877.00");
}

TEST(OptionsPanel, CancelKeepsWhatActedAndTheChangedList)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::RegularRetirement)));
    w.form.Click(ctl::btn_Options);
    w.form.Click(ctl::chk_BreakYears); // acts at once: bracket "16", $2172.00
    EXPECT_EQ(w.form.entries.BreakYearsFlag, 1);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1086.00");
    w.form.SelectItem(ctl::cbx_BreakYears, 11); // "20": recorded only while the panel is open
    EXPECT_EQ(w.form.entries.BreakYearsIndex, 11);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1086.00");

    w.form.Click(ctl::btn_CancelpnlOptions);
    EXPECT_FALSE(w[ctl::pnl_Options].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 2);
    EXPECT_TRUE(w[ctl::chk_BreakYears].checked);
    EXPECT_EQ(w[ctl::btn_Options].glyph, Glyph::LedOn);
    EXPECT_EQ(w[ctl::cbx_BreakYears].itemText(), "20");
    // The figures are those of the list as it now reads, not of the bracket it read before.
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1130.00");
    w.form.SelectItem(ctl::cbx_Exemptions, 2);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1130.00");
}

// Cancel puts back the page's remembered selections: they are the ones shown, whether the
// years were picked just before (no focus-out yet) or set by the years-30 rule.
TEST(OptionsPanel, CancelShowsTheYearsAndMonthsTheFiguresUse)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::RegularRetirement)));
    w.form.SelectItem(ctl::cbx_Months, 5);
    w.form.SelectItem(ctl::cbx_Years, 10); // "30": the months go to 0
    ASSERT_EQ(w[ctl::cbx_Months].itemIndex, 0);
    const std::string month = w.text(ctl::pnl_ofPays1);
    w.form.Click(ctl::btn_Options);
    w.form.Click(ctl::btn_CancelpnlOptions);
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "30");
    EXPECT_EQ(w[ctl::cbx_Months].itemIndex, 0);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), month);
    EXPECT_EQ(w.form.entries.RegularRetirementYearsIndex, 10);
    EXPECT_EQ(w.form.entries.MonthsIndex, 0);
}

TEST(OptionsPanel, ClearingSep80ElsewhereTakesJul86Along)
{
    // On the Early page chk_SEP80 can be cleared while chk_JUL86 (not used there) is checked.
    UserData d = Window::SavedOn(PageIndexOf(TypeOfPay::EarlyRetirement));
    d.Jul86Flag = 1;
    Window w(d);
    w.form.Click(ctl::btn_Options);
    ASSERT_TRUE(w[ctl::chk_SEP80].enabled);
    w.form.Click(ctl::chk_SEP80);
    EXPECT_FALSE(w[ctl::chk_JUL86].checked);
    EXPECT_EQ(w.form.entries.Sep80Flag, 0);
    EXPECT_EQ(w.form.entries.Jul86Flag, 0);
    w.form.Click(ctl::btn_OKpnlOptions);
    EXPECT_EQ(w[ctl::btn_Options].glyph, Glyph::LedOff);

    // The Regular page shows what it computes: neither rule, all 2.5 % a year.
    w.form.SetPage(TypeOfPay::RegularRetirement);
    w.form.Click(ctl::btn_Options);
    EXPECT_TRUE(w[ctl::chk_SEP80].enabled);
    EXPECT_FALSE(w[ctl::chk_JUL86].checked);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1130.00");
    EXPECT_TRUE(w.boxes().empty());
}

struct RecordedList {
    ControlId combo;
    int index;
    std::function<int(const UserData&)> saved;
};

TEST(OptionsPanel, ListsOnlyRecordTheirItem)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::RegularRetirement)));
    w.form.Click(ctl::btn_Options);
    w.form.Click(ctl::chk_SEP80);
    w.form.Click(ctl::chk_Inflation);
    const std::string month = w.text(ctl::pnl_ofPays1);
    ASSERT_NE(month, "$1096.00"); // the inflation assumption acted at once

    const RecordedList lists[] = {
        {ctl::cbx_InflationPercent, 9, [](const UserData& d) { return d.InflationPercentIndex; }},
        {ctl::cbx_InflationYears, 19, [](const UserData& d) { return d.InflationYearsIndex; }},
        {ctl::cbx_BreakYears, 3, [](const UserData& d) { return d.BreakYearsIndex; }},
        {ctl::cbx_ReductionFactor, 9, [](const UserData& d) { return d.ReductionFactorIndex; }},
    };
    for (const auto& l : lists) {
        w.form.SelectItem(l.combo, l.index);
        EXPECT_EQ(l.saved(w.form.entries), l.index) << l.combo;
        EXPECT_EQ(w.text(ctl::pnl_ofPays1), month) << l.combo;
    }
    w.form.Click(ctl::chk_Inflation);                // off again: reduction "1.0" now counts
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1119.00"); // 20 x 0.025 x 0.99 of $2261.40
}

// Reserve Retirement with the inflation assumption, as the user gets there: the current points
// typed, Options, inflation checked (5 % for 10 years), OK. The panels divide the 32-bit
// values of the month, the year and their sum; each row is a state where that decides a cent.
struct DeflatedReserve {
    const char* name;
    int grade;         // item of cbx_PayGrade
    const char* typed; // into edt_CurrentPoints (10 years until retired x 72 points are added)
    bool net;
    const char* month;
    const char* annual;
    const char* third;
};

class InflationOnReservePay : public ::testing::TestWithParam<DeflatedReserve> {};

TEST_P(InflationOnReservePay, DividesThePanelsAsThirtyTwoBitValues)
{
    const DeflatedReserve& c = GetParam();
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    w.form.SelectItem(ctl::cbx_PayGrade, c.grade);
    w.form.SetText(ctl::edt_CurrentPoints, c.typed);
    w.form.KeyUp(ctl::edt_CurrentPoints, ReturnKey);
    if (c.net) w.form.Click(ctl::opt_Net);
    w.form.Click(ctl::btn_Options);
    w.form.Click(ctl::chk_Inflation);
    w.form.Click(ctl::btn_OKpnlOptions);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), c.month);
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), c.annual);
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), c.third);
    EXPECT_TRUE(w.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InflationOnReservePay,
    ::testing::Values(DeflatedReserve{"E7Month", 7, "1572", false, "$221.02", "$2652.18", "$2873.19"},
                      DeflatedReserve{"E5Annual", 5, "276", false, "$71.41", "$856.92", "$928.34"},
                      DeflatedReserve{"E1Third", 0, "726", false, "$49.92", "$599.01", "$648.93"},
                      // Net: the third caption keeps what the gross display left in it.
                      DeflatedReserve{"O1NetAnnual", 18, "3267", true, "$335.55", "$4026.60", "$7292.22"}),
    [](const auto& info) { return std::string(info.param.name); });
