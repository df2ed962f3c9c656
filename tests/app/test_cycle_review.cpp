// The result panels and totals as a user drives the window, against figures worked by hand
// from the pay rules; the start-up restore and its click handlers; a page change reading the
// new page's remembered values.
#include "main_window_fixture.h"

using namespace quendril;

namespace {

// "E-5" at "4" years (basic pay 1380.90, BAQ 313.20, BAS 30 x 7.15 = 214.50), additional
// pays 100.00 + 25.50, allowances 40.00, allotments 50.00, SGLI 9.00, Single, 1 exemption.
UserData ReservistE5(int page)
{
    UserData d = Window::SavedOn(page);
    d.PayGradeIndex = 5;
    d.ReserveYearsIndex = 3;
    d.AddlPayItems = {"Flight", "Jump", "", "100.00", "25.50", "000.00"};
    d.AllowanceItems = {"Uniform", "", "", "40.00", "000.00", "000.00"};
    d.AllotmentItems = {"Savings", "", "", "50.00", "000.00", "000.00"};
    return d;
}

struct ReserveCase {
    const char* name;
    int page;
    bool quarters;
    bool net;
    int drill, days; // items chosen in cbx_DrillDays and cbx_ATDays
    const char *income, *fitw, *fica, *deductions, *p1, *p2, *p3;
};

class ReservePanels : public ::testing::TestWithParam<ReserveCase> {};

// G1 = 1380.90 + 125.50 + 40.00 = 1546.40 (drill base), G2 = G1 + 313.20 + 214.50 = 2074.10
// (day base; 1760.90 in quarters). Daily withholding: 4 drills: wage 1506.40 x 4/30 = 200.85
// -> 201, (201 - 9.81) / 4 = 47.7975 a day, (47.7975 - 10.10) x 0.15 x 4 = 22.62; 14 days:
// 703, 693.19 / 14 = 49.5136, x 14 = 82.77. FICA 0.0765 of 1380.90 / 30 per period.
// Net day pay on both pages: 967.91 - (9.00 + 50.00 + 49.30 + 82.77) = 776.84.
// Net ADT year of 48 drills: 2474.24 - (271.42 + 169.02 + 12 x 59.00) = 1325.80.
TEST_P(ReservePanels, GrossAndNetAsWorkedByHand)
{
    const ReserveCase& c = GetParam();
    UserData d = ReservistE5(c.page);
    d.QuartersFlag = c.quarters ? 1 : 0;
    Window w(d);
    w.form.SelectItem(ctl::cbx_DrillDays, c.drill);
    w.form.SelectItem(ctl::cbx_ATDays, c.days);
    if (c.net) w.form.Click(ctl::opt_Net);
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), c.income);
    EXPECT_EQ(w.text(ctl::lbl_FITW), c.fitw);
    EXPECT_EQ(w.text(ctl::lbl_FICA), c.fica);
    EXPECT_EQ(w.text(ctl::lbl_TotalDeductions), c.deductions);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), c.p1);
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), c.p2);
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), c.p3);
    EXPECT_TRUE(w.messages.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReservePanels,
    ::testing::Values(
        // IDT: BAQ, VHA, BAS and DDP are hidden; the annual panel is 12 months of drills + the days.
        ReserveCase{"Idt4Gross", 1, false, false, 4, 14, "$1546.40", "$22.62", "$14.09", "$95.71", "$206.19", "$967.91",
                    "$3442.19"},
        ReserveCase{"Idt4Net", 1, false, true, 4, 14, "$1546.40", "$22.62", "$14.09", "$95.71", "$110.48", "$776.84",
                    "$2102.60"},
        // Quarters (saved, the box is hidden here) take BAQ out of the day pay only.
        ReserveCase{"Idt4QuartersGross", 1, true, false, 4, 14, "$1546.40", "$22.62", "$14.09", "$95.71", "$206.19",
                    "$821.75", "$3296.03"},
        ReserveCase{"Idt4QuartersNet", 1, true, true, 4, 14, "$1546.40", "$22.62", "$14.09", "$95.71", "$110.48",
                    "$630.68", "$1956.44"},
        // Five drills a month are paid as 48 a year: 257.73 x 48 / 5 + 967.91.
        ReserveCase{"Idt5Gross", 1, false, false, 5, 14, "$1546.40", "$28.75", "$17.61", "$105.36", "$257.73",
                    "$967.91", "$3442.12"},
        ReserveCase{"Idt5Net", 1, false, true, 5, 14, "$1546.40", "$28.75", "$17.61", "$105.36", "$152.37", "$776.84",
                    "$2239.59"},
        ReserveCase{"Idt0Gross", 1, false, false, 0, 14, "$1546.40", "$0.00", "$0.00", "$59.00", "$0.00", "$967.91",
                    "$967.91"},
        ReserveCase{"Idt0Net", 1, false, true, 0, 14, "$1546.40", "$0.00", "$0.00", "$59.00", "$0.00", "$776.84",
                    "$776.84"},
        ReserveCase{"Idt0Days0Net", 1, false, true, 0, 0, "$1546.40", "$0.00", "$0.00", "$59.00", "$0.00", "$0.00",
                    "$0.00"},
        ReserveCase{"Idt3Days0Gross", 1, false, false, 3, 0, "$1546.40", "$16.63", "$10.56", "$86.19", "$154.64",
                    "$0.00", "$1855.68"},
        ReserveCase{"Idt3Days0Net", 1, false, true, 3, 0, "$1546.40", "$16.63", "$10.56", "$86.19", "$68.45", "$0.00",
                    "$821.40"},
        // ADT: the deductions are those of the days; the year's drills are 12 cent-rounded months.
        ReserveCase{"Adt48Gross", 2, false, false, 48, 14, "$2074.10", "$82.77", "$49.30", "$191.07", "$2474.28",
                    "$967.91", "$3442.19"},
        ReserveCase{"Adt48Net", 2, false, true, 48, 14, "$2074.10", "$82.77", "$49.30", "$191.07", "$1325.80",
                    "$776.84", "$2102.64"},
        ReserveCase{"Adt48QuartersGross", 2, true, false, 48, 14, "$1760.90", "$82.77", "$49.30", "$191.07", "$2474.28",
                    "$821.75", "$3296.03"},
        ReserveCase{"Adt48QuartersNet", 2, true, true, 48, 14, "$1760.90", "$82.77", "$49.30", "$191.07", "$1325.80",
                    "$630.68", "$1956.48"},
        // 5 drills a year: the month 21.4778 is 21.48 before the times 12; net, a year of SGLI
        // and allotments outweighs them.
        ReserveCase{"Adt5Gross", 2, false, false, 5, 14, "$2074.10", "$82.77", "$49.30", "$191.07", "$257.76",
                    "$967.91", "$1225.67"},
        ReserveCase{"Adt5Net", 2, false, true, 5, 14, "$2074.10", "$82.77", "$49.30", "$191.07", "$-480.45", "$776.84",
                    "$296.39"},
        ReserveCase{"Adt0Net", 2, false, true, 0, 14, "$2074.10", "$82.77", "$49.30", "$191.07", "$0.00", "$776.84",
                    "$776.84"},
        ReserveCase{"Adt3Days0Gross", 2, false, false, 3, 0, "$2074.10", "$0.00", "$0.00", "$59.00", "$154.68", "$0.00",
                    "$154.68"},
        ReserveCase{"Adt3Days0Net", 2, false, true, 3, 0, "$2074.10", "$0.00", "$0.00", "$59.00", "$-565.12", "$0.00",
                    "$-565.12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActiveDutyTotals, HiddenLabelsCountNothingAndNetGoesBelowZero)
{
    // "E-1<4" at "<2" (809.10; BAS 30 x 6.59), married at the single rate (BAQ with
    // dependents 345.60, VHA 234.56), pays 33.33 + 33.33 + 33.34, allowances 0.1 + 0.2,
    // SGLI $200,000 at 18.00, DDP family 16.92, allotments 3000.
    UserData d = DefaultUserData();
    d.PayGradeIndex = 0;
    d.ActiveDutyYearsIndex = 0;
    d.MaritalStatus = 2;
    d.AddlPayItems = {"", "", "", "33.33", "33.33", "33.34"};
    d.AllowanceItems = {"", "", "", "0.1", "0.2", "000.00"};
    d.AllotmentItems = {"", "", "", "3000", "000.00", "000.00"};
    d.VHARates[0] = {123.45f, 234.56f};
    d.SGLICoverage = 4;
    d.DDPCoverage = 2;
    Window w(d);
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$345.60");
    EXPECT_EQ(w.text(ctl::lbl_VHA), "$234.56");
    EXPECT_EQ(w.text(ctl::lbl_BAS), "$197.70");
    EXPECT_EQ(w.text(ctl::lbl_AddlPays), "$100.00");
    EXPECT_EQ(w.text(ctl::lbl_AddlAllowances), "$0.30");
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$1687.26");
    // Wage 909.10 -> 910, less 212.50: (697.50 - 219) x 0.15 = 71.775.
    EXPECT_EQ(w.text(ctl::lbl_FITW), "$71.78");
    EXPECT_EQ(w.text(ctl::lbl_FICA), "$61.90");
    EXPECT_EQ(w.text(ctl::lbl_TotalDeductions), "$3168.60");
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1687.26");
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$20247.12");
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), "$843.63");

    w.form.Click(ctl::opt_Net);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$-1481.34");
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$-17776.08");
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), "$-740.67");

    // Quarters hide BAQ and VHA; their captions stay but count nothing.
    w.form.Click(ctl::chk_Quarters);
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$345.60");
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$1107.10");
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$-2061.50");
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$-24738.00");
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), "$-1030.75");
}

TEST(StartUpRestore, SavedFlagsRunTheirClickHandlersInOrder)
{
    UserData d = DefaultUserData();
    d.BASNoRationsFlag = 1;
    d.BASDays = 31;
    d.TaxAdjustmentFlag = 1;
    d.PartialBAQFlag = 1;
    d.QuartersFlag = 1;
    d.MaritalStatus = 3;
    d.ExemptionsIndex = 2;
    Window w(d);
    EXPECT_TRUE(w[ctl::chk_BASNoRations].checked);
    EXPECT_EQ(w.text(ctl::lbl_BASDays), "31 days/mo.");
    EXPECT_EQ(w.text(ctl::lbl_BAS), "$249.86"); // 31 x 8.06
    EXPECT_EQ(w[ctl::btn_AdjustTax].glyph, Glyph::LedOn);
    // Partial BAQ is restored first, then Married disables it and puts back "BAQ".
    EXPECT_TRUE(w[ctl::opt_Married].checked);
    EXPECT_FALSE(w[ctl::opt_Single].checked);
    EXPECT_TRUE(w[ctl::chk_PartialBAQ].checked);
    EXPECT_FALSE(w[ctl::chk_PartialBAQ].enabled);
    EXPECT_EQ(w.text(ctl::lbl_BAQName), "BAQ");
    EXPECT_EQ(w.text(ctl::lbl_BAQ), "$539.70");
    EXPECT_FALSE(w[ctl::lbl_BAQ].visible);
    EXPECT_FALSE(w[ctl::lbl_VHA].visible);
    EXPECT_FALSE(w[ctl::btn_VHA].enabled);
    // Married, 2 exemptions, exact wage: (1959.60 - 425 - 535) x 0.15 = 149.94.
    EXPECT_EQ(w.text(ctl::lbl_FITW), "$149.94");
    EXPECT_EQ(w.text(ctl::lbl_TotalIncome), "$2209.46"); // 1959.60 + 249.86
    EXPECT_EQ(w.form.entries.MaritalStatus, 3);
    EXPECT_EQ(w.form.entries.PartialBAQFlag, 1);
    EXPECT_EQ(w.form.entries.QuartersFlag, 1);
    EXPECT_TRUE(w.messages.log.empty());
}

TEST(StartUpRestore, SavedTypeOfPayOutsideThePagesOpensActiveDuty)
{
    for (int saved : {-1, 6, 7}) {
        UserData d = DefaultUserData();
        d.CurrentTypeOfPay = saved;
        Window w(d);
        Window fresh;
        EXPECT_EQ(w.form.Page(), TypeOfPay::ActiveDuty) << saved;
        EXPECT_EQ(w.form.entries.CurrentTypeOfPay, PageIndexOf(TypeOfPay::ActiveDuty)) << saved;
        EXPECT_TRUE(w.form.controls.menu(ctl::mnu_ActiveDutyPay).checked) << saved;
        EXPECT_TRUE(w[ctl::lbl_FICA].visible) << saved;
        EXPECT_FALSE(w[ctl::btn_SBP].visible) << saved;
        for (ControlId c :
             {ctl::lbl_BasicPay, ctl::lbl_TotalIncome, ctl::lbl_TotalDeductions, ctl::pnl_ofPays1, ctl::pnl_ofPays3})
            EXPECT_EQ(w.text(c), fresh.text(c)) << saved << " " << c;
    }
}

// The page change runs while the old page is still shown: the new page's remembered drill
// periods and active-duty days must already be what every amount uses.
class PageChangeReadsTheNewPage : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PageChangeReadsTheNewPage, AmountsEqualAFreshStartOnThatPage)
{
    const auto [from, to] = GetParam();
    UserData d = ReservistE5(from);
    d.IDTDrillIndex = 3;
    d.IDTActiveDutyDaysIndex = 10;
    d.ADTDrillIndex = 24;
    d.ADTActiveDutyDaysIndex = 20;
    d.ExemptionsIndex = 2;
    UserData fresh = d;
    fresh.CurrentTypeOfPay = to;
    for (bool net : {false, true}) {
        Window w(d);
        Window expected(fresh);
        if (net) {
            w.form.Click(ctl::opt_Net);
            expected.form.Click(ctl::opt_Net);
        }
        w.form.SetPage(TypeOfPayOfPage(to));
        for (ControlId c : {ctl::lbl_BasicPay, ctl::lbl_TotalIncome, ctl::lbl_FITW, ctl::lbl_FICA,
                            ctl::lbl_TotalDeductions, ctl::pnl_ofPays1, ctl::pnl_ofPays2, ctl::pnl_ofPays3})
            EXPECT_EQ(w.text(c), expected.text(c)) << c << (net ? " net" : " gross");
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, PageChangeReadsTheNewPage,
                         ::testing::Values(std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 2},
                                           std::pair{3, 2}));

} // namespace
