#include "main_window_fixture.h"

using namespace quendril;

TEST(StartUp, NewUserOpensOnActiveDutyE7)
{
    Window w;
    EXPECT_EQ(w.form.Page(), PageIndexOf(TypeOfPay::ActiveDuty));
    EXPECT_EQ(w["cbx_PayGrade"].itemText(), "E-7");
    EXPECT_EQ(w["cbx_Years"].itemText(), "10");
    EXPECT_EQ(w["cbx_Exemptions"].itemText(), "1");
    EXPECT_TRUE(w["opt_Single"].checked);
    EXPECT_TRUE(w["opt_Gross"].checked);
    EXPECT_EQ(w.text("lbl_BasicPay"), "$1959.60");
    EXPECT_EQ(w.text("lbl_BAQ"), "$375.00");
    EXPECT_EQ(w.text("lbl_BAS"), "$214.50");
    EXPECT_EQ(w.text("lbl_FITW"), "$229.28");
    EXPECT_EQ(w.text("lbl_FICA"), "$149.91");
    EXPECT_EQ(w.text("lbl_SGLI"), "$9.00");
    EXPECT_EQ(w.text("lbl_SGLIcoverage"), "$100,000");
    EXPECT_EQ(w.text("lbl_DDP"), "$6.77");
    EXPECT_EQ(w.text("lbl_DDPCoverage"), "Single rate");
    EXPECT_EQ(w.text("lbl_BASDays"), "30 days/mo.");
    // 1959.60 + 375.00 + 0 + 214.50; the general form of the single sum is cut to the cent.
    EXPECT_EQ(w.text("lbl_TotalIncome"), "$2549.10");
    EXPECT_EQ(w.text("lbl_TotalDeductions"), "$394.96");
    EXPECT_EQ(w.text("pnl_ofPays1"), "$2549.10");
    EXPECT_EQ(w.text("pnl_ofPays2"), "$30589.20");
    EXPECT_EQ(w.text("pnl_ofPays3"), "$1274.55");
    EXPECT_TRUE(w.messages.log.empty());
}

TEST(Cycle, NetDisplayAndHiddenLabels)
{
    Window w;
    w.form.SetChecked("opt_Net", true);
    EXPECT_EQ(w.text("pnl_ofPays1"), "$2154.14"); // 2549.10 - 394.96
    EXPECT_EQ(w.text("pnl_ofPays2"), "$25849.68");
    EXPECT_EQ(w.text("pnl_ofPays3"), "$1077.07");
    EXPECT_EQ(w["lbl_ofPays1"].fontColor, ColorRed);
    EXPECT_EQ(w.form.ud.GrossFlag, 0);
    w.form.SetChecked("opt_Gross", true);
    EXPECT_EQ(w["lbl_ofPays1"].fontColor, ColorBlue);
    EXPECT_EQ(w.form.ud.GrossFlag, 1);

    // A hidden label adds nothing, whatever its caption still says.
    w["lbl_DDP"].visible = false;
    w.form.Recalculate();
    EXPECT_EQ(w.text("lbl_DDP"), "$6.77");
    EXPECT_EQ(w.text("lbl_TotalDeductions"), "$388.19");
}

TEST(Cycle, EveryInputUpdatesEveryFigure)
{
    Window w;
    w.form.SelectItem("cbx_PayGrade", 6); // E-6
    EXPECT_EQ(w.text("lbl_BasicPay"), "$1742.70");
    EXPECT_EQ(w.text("lbl_BAQ"), "$339.60");
    w.form.SelectItem("cbx_Exemptions", 3);
    w.form.SetChecked("opt_Married", true);
    EXPECT_EQ(w.text("lbl_BAQ"), "$498.90");
    EXPECT_EQ(w.form.ud.MaritalStatus, 3);
    // Married, 3 exemptions: W = 1743 - 3 x 212.50 = 1105.50, (1105.50 - 535) x 0.15 = 85.575.
    EXPECT_EQ(w.text("lbl_FITW"), "$85.58");
    EXPECT_EQ(w.text("lbl_TotalIncome"), "$2456.10");
}

TEST(Cycle, MissingSelectionShowsZeroAndDoesNotFail)
{
    UserData d = DefaultUserData();
    d.ActiveDutyYearsIndex = 40; // outside the 15 brackets
    Window w(d);
    EXPECT_EQ(w["cbx_Years"].itemIndex, -1);
    EXPECT_EQ(w["cbx_Years"].itemText(), "");
    EXPECT_EQ(w.text("lbl_BasicPay"), "$0.00");
    EXPECT_EQ(w.text("lbl_FICA"), "$0.00");
    EXPECT_TRUE(w.messages.texts().empty());
}

TEST(Quarters, HidesBAQAndVHAAndTakesThemOutOfTheTotal)
{
    Window w;
    w.form.SetChecked("chk_Quarters", true);
    EXPECT_FALSE(w["lbl_BAQ"].visible);
    EXPECT_FALSE(w["lbl_VHA"].visible);
    EXPECT_FALSE(w["btn_VHA"].enabled);
    EXPECT_EQ(w.form.ud.QuartersFlag, 1);
    EXPECT_EQ(w.text("lbl_TotalIncome"), "$2174.10");
    w.form.SetChecked("chk_Quarters", false);
    EXPECT_TRUE(w["lbl_BAQ"].visible);
    EXPECT_TRUE(w["lbl_VHA"].visible);
    EXPECT_TRUE(w["btn_VHA"].enabled);
    EXPECT_EQ(w.text("lbl_TotalIncome"), "$2549.10");
}

TEST(PartialBAQ, OnlyForSingleAndNoVHA)
{
    Window w;
    w.form.SelectItem("cbx_PayGrade", 4); // E-4
    w.form.SetChecked("chk_PartialBAQ", true);
    EXPECT_EQ(w.text("lbl_BAQName"), "BAQ (Partial)");
    EXPECT_EQ(w.text("lbl_BAQ"), "$8.10");
    EXPECT_EQ(w.text("lbl_VHA"), "$0.00");
    EXPECT_EQ(w["lbl_VHA"].hint, "No VHA with partial BAQ");
    w.form.SetChecked("opt_Married", true);
    EXPECT_FALSE(w["chk_PartialBAQ"].enabled);
    EXPECT_TRUE(w["chk_PartialBAQ"].checked); // kept, but without effect
    EXPECT_EQ(w.text("lbl_BAQName"), "BAQ");
    EXPECT_EQ(w.text("lbl_BAQ"), "$390.00");
    EXPECT_EQ(w["lbl_VHA"].hint, "");
    w.form.SetChecked("opt_Single", true);
    EXPECT_TRUE(w["chk_PartialBAQ"].enabled);
    EXPECT_EQ(w.text("lbl_BAQName"), "BAQ (Partial)");
}
