/*
 * Checks the figures the window shows after a start and after single inputs, and that a used form
 * can be put back as made. The tests drive a Window through the calls a front end would make, then
 * read the result from label captions, control flags and the remembered entries. A figure passes
 * through several labels: the amounts of the visible lines go into the two totals, and the totals
 * feed the month, annual and payday panels. The expected values therefore depend on one another,
 * and a changed default or rate moves several of them.
 */
#include "main_window_fixture.h"

using namespace quendril;

// The defaults fix the figures below. Deductions are 229.28 + 149.91 + 9.00 + 6.77 = 394.96. With
// Gross chosen the panels ignore them: 2549.10 a month, times 12 is 30589.20 a year, and half a
// month is 1274.55 a payday.
TEST(StartUp, NewUserOpensOnActiveDutyE7)
{
    Window w;
    EXPECT_EQ(w.form.Page(), TypeOfPay::ActiveDuty);
    EXPECT_EQ(w[ctl::cbx_PayGrade].itemText(), "E-7");
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "10");
    EXPECT_EQ(w[ctl::cbx_Exemptions].itemText(), "1");
    EXPECT_TRUE(w[ctl::opt_Single].checked);
    EXPECT_TRUE(w[ctl::opt_Gross].checked);
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$1959.60");
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$375.00");
    EXPECT_EQ(w.text(ctl::lbl_BAS), "$214.50");
    EXPECT_EQ(w.text(ctl::lbl_FITW), "$229.28");
    // This is 7.65 percent of basic pay alone, 1959.60 x 0.0765 = 149.909; the allowances are not
    // in it.
    EXPECT_EQ(w.text(ctl::lbl_FICA), "$149.91");
    EXPECT_EQ(w.text(ctl::lbl_SGLI), "$9.00");
    EXPECT_EQ(w.text(ctl::lbl_SGLIcoverage), "$100,000");
    EXPECT_EQ(w.text(ctl::lbl_DDP), "$6.77");
    EXPECT_EQ(w.text(ctl::lbl_DDPCoverage), "Single rate");
    EXPECT_EQ(w.text(ctl::lbl_BASDays), "30 days/mo.");
    // 1959.60 + 375.00 + 0 + 214.50; the general form of the single sum is cut to the cent.
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$2549.10");
    EXPECT_EQ(w.text(ctl::lbl_TotalDeductions), "$394.96");
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$2549.10");
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$30589.20");
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), "$1274.55");
    EXPECT_TRUE(w.messages.log.empty());
}

// Net and Gross restate the same totals. The annual and payday figures follow from the net month:
// 2154.14 x 12 = 25849.68 and 2154.14 / 2 = 1077.07. GrossFlag must follow the choice, 0 for Net
// and 1 for Gross.
TEST(Cycle, NetDisplayAndHiddenLabels)
{
    Window w;
    w.form.SetChecked(ctl::opt_Net, true);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$2154.14"); // 2549.10 - 394.96
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$25849.68");
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), "$1077.07");
    EXPECT_EQ(w[ctl::lbl_ofPays1].fontColor, ColorRed);
    EXPECT_EQ(w.form.entries.GrossFlag, 0);
    w.form.SetChecked(ctl::opt_Gross, true);
    EXPECT_EQ(w[ctl::lbl_ofPays1].fontColor, ColorBlue);
    EXPECT_EQ(w.form.entries.GrossFlag, 1);

    // A hidden label adds nothing, whatever its caption still says.
    w[ctl::lbl_DDP].visible = false;
    // The visible flag was written straight to the control, so no handler has run and the total is
    // stale until this call. It then drops by the hidden amount: 394.96 - 6.77 = 388.19.
    w.form.Recalculate();
    EXPECT_EQ(w.text(ctl::lbl_DDP), "$6.77");
    EXPECT_EQ(w.text(ctl::lbl_TotalDeductions), "$388.19");
}

// No explicit recalculation is called here: each input has to refresh the figures itself. At the
// end the income is 1742.70 + 498.90 + 214.50 = 2456.10.
TEST(Cycle, EveryInputUpdatesEveryFigure)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 6); // E-6
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$1742.70");
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$339.60");
    w.form.SelectItem(ctl::cbx_Exemptions, 3);
    w.form.SetChecked(ctl::opt_Married, true);
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$498.90");
    EXPECT_EQ(w.form.entries.MaritalStatus, 3);
    // Married, 3 exemptions: W = 1743 - 3 x 212.50 = 1105.50, (1105.50 - 535) x 0.15 = 85.575.
    EXPECT_EQ(w.text(ctl::lbl_FITW), "$85.58");
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$2456.10");
}

// An index beyond the list leaves the box with no selection, -1 and empty text, instead of moving
// to the nearest item. Pay and the FICA figured from it then show zero, without a message box.
TEST(Cycle, MissingSelectionShowsZeroAndDoesNotFail)
{
    UserData d = DefaultUserData();
    d.ActiveDutyYearsIndex = 40; // outside the 15 brackets
    Window w(d);
    EXPECT_EQ(w[ctl::cbx_Years].itemIndex, -1);
    EXPECT_EQ(w[ctl::cbx_Years].itemText(), "");
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$0.00");
    EXPECT_EQ(w.text(ctl::lbl_FICA), "$0.00");
    EXPECT_TRUE(w.messages.texts().empty());
}

// The hidden BAQ leaves the income, 2549.10 - 375.00 = 2174.10, and clearing the box must bring
// back the same total as before.
TEST(Quarters, HidesBAQAndVHAAndTakesThemOutOfTheTotal)
{
    Window w;
    w.form.SetChecked(ctl::chk_Quarters, true);
    EXPECT_FALSE(w[ctl::lbl_BAQ].visible);
    EXPECT_FALSE(w[ctl::lbl_VHA].visible);
    EXPECT_FALSE(w[ctl::btn_VHA].enabled);
    EXPECT_EQ(w.form.entries.QuartersFlag, 1);
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$2174.10");
    w.form.SetChecked(ctl::chk_Quarters, false);
    EXPECT_TRUE(w[ctl::lbl_BAQ].visible);
    EXPECT_TRUE(w[ctl::lbl_VHA].visible);
    EXPECT_TRUE(w[ctl::btn_VHA].enabled);
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$2549.10");
}

// Marriage disables the partial rate but leaves its check mark, so the calculation has to look at
// marital status as well as at the box. Returning to Single brings the partial rate back without
// another click.
TEST(PartialBAQ, OnlyForSingleAndNoVHA)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 4); // E-4
    w.form.SetChecked(ctl::chk_PartialBAQ, true);
    EXPECT_EQ(w.text(ctl::lbl_BAQName), "BAQ (Partial)");
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$8.10");
    EXPECT_EQ(w.text(ctl::lbl_VHA), "$0.00");
    EXPECT_EQ(w[ctl::lbl_VHA].hint, "No VHA with partial BAQ");
    w.form.SetChecked(ctl::opt_Married, true);
    EXPECT_FALSE(w[ctl::chk_PartialBAQ].enabled);
    EXPECT_TRUE(w[ctl::chk_PartialBAQ].checked); // kept, but without effect
    EXPECT_EQ(w.text(ctl::lbl_BAQName), "BAQ");
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$390.00");
    EXPECT_EQ(w[ctl::lbl_VHA].hint, "");
    w.form.SetChecked(ctl::opt_Single, true);
    EXPECT_TRUE(w[ctl::chk_PartialBAQ].enabled);
    EXPECT_EQ(w.text(ctl::lbl_BAQName), "BAQ (Partial)");
}

// quendril-cli's sweeps start every state from one form as made: after any start-up and any
// panel, ResetTo leaves nothing of them, in any field of any control or menu item.
TEST(FormStateReset, PutsEveryControlBackAsMade)
{
    // The reference never goes through a start-up, and it serves all six saved pages.
    const FormState made;
    for (int page = 0; page <= 5; ++page) {
        Window w(Window::SavedOn(page));
        w.form.Click(ctl::btn_Options);
        w.form.SetChecked(ctl::opt_Net, true);
        w.form.controls.ResetTo(made);
        const auto& got = w.form.controls.all();
        // The loop below reads both lists by the same index, so their sizes must match first.
        ASSERT_EQ(got.size(), made.all().size());
        for (size_t k = 0; k < got.size(); ++k) {
            const ControlState &c = got[k], &m = made.all()[k];
            // Fields are compared one by one; a field added to ControlState has to be added here
            // too, or a leftover in it goes unnoticed.
            EXPECT_TRUE(c.id == m.id && c.kind == m.kind && c.parent == m.parent && c.page == m.page &&
                        c.left == m.left && c.top == m.top && c.text == m.text && c.items == m.items &&
                        c.itemIndex == m.itemIndex && c.visible == m.visible && c.enabled == m.enabled &&
                        c.checked == m.checked && c.helpContext == m.helpContext && c.hint == m.hint &&
                        c.fontColor == m.fontColor && c.glyph == m.glyph)
                << "page " << page << ": " << m.id;
        }
        for (size_t k = 0; k < made.menuItems().size(); ++k) {
            const MenuItemState &c = w.form.controls.menuItems()[k], &m = made.menuItems()[k];
            EXPECT_TRUE(c.checked == m.checked && c.enabled == m.enabled && c.helpContext == m.helpContext) << m.id;
        }
        EXPECT_EQ(w.form.controls.helpContext, made.helpContext);
        EXPECT_TRUE(w.form.controls.focus == made.focus);
        EXPECT_EQ(w.form.controls.timerReserveEnabled, made.timerReserveEnabled);
    }
}
