/*
 * Exercises the pay raise, tax adjustment and print panels of the main form. Opening a panel
 * places it over the left column, locks the form and switches the help context; closing it hides
 * the panel, unlocks the form and restores the help context of the current page. Raise and tax
 * choices reach the pay figures when OK is clicked, and a second window built from the first one's
 * entries plays the next run. That shows what is remembered: the raise percentage and the tax
 * switch, but not the raise itself.
 */
#include "main_window_fixture.h"

using namespace quendril;

// A new user: Active Duty, E-7 at 10 years, single: basic pay $1959.60, BAQ $375.00, BAS
// 30 days x $7.15.

TEST(PayRaisePanel, OpensOverTheLeftColumn)
{
    Window w;
    w.form.Click(ctl::btn_PayRaise);
    EXPECT_TRUE(w[ctl::pnl_Payraise].visible);
    EXPECT_EQ(w[ctl::pnl_Payraise].left, 6);  // pnl_ofButtons
    EXPECT_EQ(w[ctl::pnl_Payraise].top, 172); // 7 below gbx_MaritalStatus
    EXPECT_EQ(w.form.controls.helpContext, 5);
    EXPECT_TRUE(w.locked());
}

// The list index stands for tenths of a percent starting at 0.1, so percent = (index + 1) / 10: 0
// is 0.1 %, 19 is 2.0 % and 29 is 3.0 %.
struct RaiseCase {
    const char* name;
    int grade;
    int percentIndex; // the same item in the three lists
    const char* basicPay;
    const char* baq;
    const char* bas;
};

class PayRaise : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(PayRaise, AppliedWhenCheckedAndOK)
{
    const RaiseCase& c = GetParam();
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, c.grade);
    // Read after the grade is chosen, so the later comparison isolates the effect of the raise.
    const std::string vha = w.text(ctl::lbl_VHA);
    w.form.Click(ctl::btn_PayRaise);
    for (ControlId list : {ctl::cbx_PRBasicPay, ctl::cbx_PRBAS, ctl::cbx_PRBAQ})
        w.form.SelectItem(list, c.percentIndex);
    w.form.SetChecked(ctl::chk_Payraise, true);
    // Selecting percentages and ticking the box must leave the pay label alone; the raise takes
    // effect with the OK click below.
    EXPECT_NE(w.text(ctl::lbl_BasicPay), c.basicPay); // nothing until OK
    w.form.Click(ctl::btn_OKPayraise);

    EXPECT_FALSE(w[ctl::pnl_Payraise].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 4);
    EXPECT_EQ(w[ctl::btn_PayRaise].glyph, Glyph::LedOn);
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), c.basicPay);
    EXPECT_EQ(w.text(ctl::lbl_BAQ), c.baq);
    EXPECT_EQ(w.text(ctl::lbl_BAS), c.bas);
    EXPECT_EQ(w.text(ctl::lbl_VHA), vha); // never raised
    // The entries keep the list positions, not the percentages.
    EXPECT_EQ(w.form.entries.PayRaiseBasicPayIndex, c.percentIndex);
    EXPECT_EQ(w.form.entries.PayRaiseBASIndex, c.percentIndex);
    EXPECT_EQ(w.form.entries.PayRaiseBAQIndex, c.percentIndex);
    EXPECT_TRUE(w.boxes().empty());
}

// The raised monthly amount goes through a daily rate rounded to the cent: 1959.60 x 1.02 /
// 30 = 66.6264, so 66.63 x 30. Enlisted BAS raises the daily rate (7.15 x 1.02 = 7.293);
// officer BAS is 149.67 x 1.02 = 152.6634.
INSTANTIATE_TEST_SUITE_P(Cases, PayRaise,
                         ::testing::Values(RaiseCase{"TwoPercent", 7, 19, "$1998.90", "$382.50", "$218.70"},
                                           RaiseCase{"ThreePercent", 7, 29, "$2018.40", "$386.40", "$220.80"},
                                           RaiseCase{"TenthPercent", 7, 0, "$1961.70", "$375.30", "$214.80"},
                                           RaiseCase{"OfficerTwoPercent", 20, 19, "$3415.80", "$527.70", "$152.66"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PayRaisePanel, UncheckedOKChangesNothingButSavesThePercentage)
{
    Window w;
    w.form.Click(ctl::btn_PayRaise);
    w.form.SelectItem(ctl::cbx_PRBasicPay, 29);
    // OK with the box unticked still stores the chosen index, while the pay and the button's light
    // stay as they were.
    w.form.Click(ctl::btn_OKPayraise);
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$1959.60");
    EXPECT_EQ(w[ctl::btn_PayRaise].glyph, Glyph::LedOff);
    EXPECT_EQ(w.form.entries.PayRaiseBasicPayIndex, 29);

    // The raise itself lasts one run; the percentage is remembered.
    w.form.Click(ctl::btn_PayRaise);
    w.form.SetChecked(ctl::chk_Payraise, true);
    w.form.Click(ctl::btn_OKPayraise);
    ASSERT_EQ(w.text(ctl::lbl_BasicPay), "$2018.40");
    // Starting from the saved entries acts as the next run: the list comes back at 3.0, the box is
    // clear and the basic pay is unraised.
    Window next(w.form.entries);
    EXPECT_FALSE(next[ctl::chk_Payraise].checked);
    EXPECT_EQ(next[ctl::btn_PayRaise].glyph, Glyph::LedOff);
    EXPECT_EQ(next[ctl::cbx_PRBasicPay].itemText(), "3.0");
    EXPECT_EQ(next.text(ctl::lbl_BasicPay), "$1959.60");
}

TEST(AdjustTaxPanel, ExactWagesUntilSwitchedOffAndKeptAcrossRuns)
{
    Window w;
    ASSERT_EQ(w.text(ctl::lbl_FITW), "$229.28"); // on $1960, the wage raised to whole dollars
    w.form.Click(ctl::btn_AdjustTax);
    EXPECT_TRUE(w[ctl::pnl_AdjustTax].visible);
    EXPECT_EQ(w[ctl::pnl_AdjustTax].left, 6);
    EXPECT_EQ(w[ctl::pnl_AdjustTax].top, 257); // over pnl_ofButtons
    EXPECT_EQ(w.form.controls.helpContext, 7);
    EXPECT_TRUE(w.locked());
    // Ticking the box switches to the exact wage of $1959.60 in place of $1960, which lowers the
    // tax by 0.15 x 0.40 = 6 cents.
    w.form.SetChecked(ctl::chk_AdjustTax, true);
    w.form.Click(ctl::btn_OKAdjustTax);
    EXPECT_FALSE(w[ctl::pnl_AdjustTax].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 4);
    EXPECT_EQ(w[ctl::btn_AdjustTax].glyph, Glyph::LedOn);
    EXPECT_EQ(w.form.entries.TaxAdjustmentFlag, 1);
    EXPECT_EQ(w.text(ctl::lbl_FITW), "$229.22"); // 15 % of 40 cents less

    // Unlike the raise, the adjustment is restored as active: the box, the light and the withheld
    // tax carry over from TaxAdjustmentFlag.
    Window next(w.form.entries);
    EXPECT_TRUE(next[ctl::chk_AdjustTax].checked);
    EXPECT_EQ(next[ctl::btn_AdjustTax].glyph, Glyph::LedOn);
    EXPECT_EQ(next.text(ctl::lbl_FITW), "$229.22");

    next.form.Click(ctl::btn_AdjustTax);
    next.form.SetChecked(ctl::chk_AdjustTax, false);
    next.form.Click(ctl::btn_OKAdjustTax);
    EXPECT_EQ(next[ctl::btn_AdjustTax].glyph, Glyph::LedOff);
    EXPECT_EQ(next.form.entries.TaxAdjustmentFlag, 0);
    EXPECT_EQ(next.text(ctl::lbl_FITW), "$229.28");
}

class TaxAdjustmentPages : public ::testing::TestWithParam<int> {};

TEST_P(TaxAdjustmentPages, ActsOnlyOnActiveDutyAndReservePay)
{
    // The parameter is a page index, used both to open the window and to look up the help context
    // below.
    const int page = GetParam();
    Window w(Window::SavedOn(page));
    const std::string fitw = w.text(ctl::lbl_FITW);
    const std::string month = w.text(ctl::pnl_ofPays1);
    w.form.Click(ctl::btn_AdjustTax);
    w.form.SetChecked(ctl::chk_AdjustTax, true);
    w.form.Click(ctl::btn_OKAdjustTax);
    // Relies on the page order: the pages up to and including Adt take the adjustment, the
    // retirement pages after it do not.
    if (page <= PageIndexOf(TypeOfPay::Adt)) {
        EXPECT_NE(w.text(ctl::lbl_FITW), fitw);
    } else {
        EXPECT_EQ(w.text(ctl::lbl_FITW), fitw);
        EXPECT_EQ(w.text(ctl::pnl_ofPays1), month);
    }
    // Indexed by page, so it needs one entry for each value in the range below, in page order.
    const int pageHelp[] = {4, 12, 13, 2, 3, 11};
    EXPECT_EQ(w.form.controls.helpContext, pageHelp[page]);
}

// Range leaves out its upper bound, so the indexes run from 0 to 5.
INSTANTIATE_TEST_SUITE_P(Pages, TaxAdjustmentPages, ::testing::Range(0, 6));

TEST(PrintPanel, OpensCaptionedWithThePageAndCancelsWithoutPrinting)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::EarlyRetirement)));
    w.form.Click(ctl::btn_Print);
    EXPECT_TRUE(w[ctl::pnl_Print].visible);
    EXPECT_EQ(w[ctl::pnl_Print].left, 6);
    EXPECT_EQ(w[ctl::pnl_Print].top, 172);
    EXPECT_EQ(w.text(ctl::opt_Print3), "Early Retirement");
    EXPECT_EQ(w.form.controls.helpContext, 10);
    EXPECT_TRUE(w.locked());
    // Picked before Cancel so that the reopening further down can show that the choice survived.
    w.form.SetChecked(ctl::opt_Print1, true);
    w.form.Click(ctl::chk_ReduceFont);
    // The click toggles the box and stores the flag at once, so Cancel does not undo it.
    EXPECT_EQ(w.form.entries.ReduceFontFlag, 1);

    w.form.Click(ctl::btn_CancelPrint);
    EXPECT_FALSE(w[ctl::pnl_Print].visible);
    EXPECT_FALSE(w.locked());
    // This is the help context of Early Retirement, the page behind the panel, not a fixed value.
    EXPECT_EQ(w.form.controls.helpContext, 3);

    // The menu opens the same panel; the choices of the last use are kept.
    w.form.SetPage(TypeOfPay::Idt);
    w.form.MenuClick(ctl::mnu_PrintReport);
    EXPECT_TRUE(w[ctl::pnl_Print].visible);
    // The caption is set anew on opening, following the change of page.
    EXPECT_EQ(w.text(ctl::opt_Print3), "IDT");
    EXPECT_TRUE(w[ctl::opt_Print1].checked);
    EXPECT_TRUE(w[ctl::chk_ReduceFont].checked);
    w.form.Click(ctl::chk_ReduceFont);
    EXPECT_EQ(w.form.entries.ReduceFontFlag, 0);
}

// The print operation of either front end: a report switches Net to Gross and recomputes, a
// chart leaves Net; afterwards the panel is closed as Cancel closes it.
TEST(PrintPanel, PrintingAReportShowsGrossAndClosesThePanel)
{
    // An empty PrintChoice means the report; one holding a ChartKind means that chart.
    for (PrintChoice choice : {PrintChoice{}, PrintChoice{ChartKind::ActiveDuty}}) {
        Window w;
        const std::string gross = w.text(ctl::pnl_ofPays1);
        w.form.Click(ctl::opt_Net);
        const std::string net = w.text(ctl::pnl_ofPays1);
        // If net and gross were equal, the text comparison after BeginPrinting could not tell the
        // two modes apart.
        ASSERT_NE(net, gross);
        w.form.Click(ctl::btn_Print);
        w.form.SetChecked(!choice ? ctl::opt_Print3 : ctl::opt_Print1, true);
        // The radio button and the choice must agree before printing: opt_Print3 maps to the
        // report and opt_Print1 to the Active Duty chart.
        ASSERT_EQ(w.form.ChosenPrint(), choice);

        w.form.BeginPrinting(choice);
        const bool report = !choice;
        EXPECT_EQ(w[ctl::opt_Gross].checked, report);
        EXPECT_EQ(w.text(ctl::pnl_ofPays1), report ? gross : net);
        // BeginPrinting leaves the panel open; hiding it, unlocking the form and restoring the
        // help context belong to EndPrinting, so the two calls go together in this order.
        EXPECT_TRUE(w[ctl::pnl_Print].visible);
        w.form.EndPrinting();
        EXPECT_FALSE(w[ctl::pnl_Print].visible);
        EXPECT_FALSE(w.locked());
        EXPECT_EQ(w.form.controls.helpContext, 4);
        EXPECT_TRUE(w.boxes().empty());
    }
}
