// The buttons and menu items the front end carries out itself go through the state's one
// table and come back as the command of the event's outcome, under the same rules as every
// other item; the state never calls a front end.
#include "main_window_fixture.h"

#include <string>
#include <vector>

using namespace quendril;

namespace {

using Kind = FrontEndCommand::Kind;
using Log = std::vector<std::string>;

// One line per command an outcome names, as a front end would carry it out.
std::string Described(const FrontEndCommand& c)
{
    switch (c.kind) {
    case Kind::None: return "";
    case Kind::Close: return "close";
    case Kind::Print:
        return std::string("print ") +
               (!c.print                           ? "report"
                : c.print == ChartKind::ActiveDuty ? "active duty chart"
                                                   : "reserve chart") +
               (c.reduceFont ? " small" : "");
    case Kind::PrintSetup: return "print setup";
    case Kind::Help: return "help " + std::string(ctl::Name(c.control)) + " " + std::to_string(c.helpContext);
    case Kind::HelpContents: return "contents";
    case Kind::SearchHelp: return "search";
    case Kind::HelpOnHelp: return "help on help";
    case Kind::About: return "about";
    }
    return "?";
}

struct CommandLog {
    Log log;
    void operator()(const EventOutcome& o)
    {
        if (o.command.kind != Kind::None) log.push_back(Described(o.command));
    }
};

} // namespace

TEST(FrontEndCommands, ButtonsAndMenuItemsReachTheFrontEnd)
{
    Window w;
    CommandLog commands;
    commands(w.form.Click(ctl::btn_Help));
    commands(w.form.Click(ctl::btn_BAS));
    commands(w.form.Click(ctl::btn_HelpBAS));
    commands(w.form.Click(ctl::btn_OKBAS));
    commands(w.form.Click(ctl::btn_Print));
    commands(w.form.Click(ctl::btn_OKPrint));
    commands(w.form.Click(ctl::btn_CancelPrint)); // this front end prints nothing and closes nothing
    commands(w.form.Click(ctl::btn_Exit));
    for (MenuId item : {ctl::mnu_PrintSetup, ctl::mnu_Contents, ctl::mnu_SearchforHelp, ctl::mnu_HowtouseHelp,
                        ctl::mnu_About, ctl::mnu_Exit})
        commands(w.form.MenuClick(item));
    EXPECT_EQ(commands.log, (Log{"help btn_Help 4", "help btn_HelpBAS 22", "print report", "close", "print setup",
                                 "contents", "search", "help on help", "about", "close"}));
    EXPECT_TRUE(w.messages.log.empty());
}

TEST(FrontEndCommands, ALockedWindowOffersNoFileMenu)
{
    Window w;
    CommandLog commands;
    w.form.Click(ctl::btn_SGLI); // a panel open locks the File and Options menus
    commands(w.form.MenuClick(ctl::mnu_Exit));
    commands(w.form.MenuClick(ctl::mnu_PrintSetup));
    commands(w.form.MenuClick(ctl::mnu_About));
    EXPECT_EQ(commands.log, Log{"about"});
}

// Asking for a command changes nothing of the state: a front end that carries none out (the
// command line, the tests) finds the window as it was.
TEST(FrontEndCommands, WithoutAFrontEndTheyDoNothing)
{
    Window w;
    const std::vector<ControlState> before = w.form.controls.all();
    w.form.Click(ctl::btn_Exit);
    w.form.MenuClick(ctl::mnu_About);
    w.form.Click(ctl::btn_Help);
    EXPECT_TRUE(w.messages.log.empty());
    EXPECT_TRUE(w.form.controls[ctl::tab_TypeofPay].enabled);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(w.form.controls.all()[i].text, before[i].text) << before[i].id;
        EXPECT_EQ(w.form.controls.all()[i].visible, before[i].visible) << before[i].id;
    }
}

// Print names what the panel chose. The state is ready for it when the command comes back (a
// report restates gross amounts, so Net has become Gross); the panel stays open until the
// front end says the print operation is over.
struct PrintRow {
    const char* name;
    ControlId chosen;
    bool reduceFont;
    const char* command;
    bool grossAfter; // the window was on Net
};

class PrintCommand : public ::testing::TestWithParam<PrintRow> {};

TEST_P(PrintCommand, NamesTheChoiceWithTheStateReadyForIt)
{
    const PrintRow& r = GetParam();
    Window w;
    w.form.SetChecked(ctl::opt_Net, true);
    const std::string netMonth = w.text(ctl::pnl_ofPays1);
    w.form.Click(ctl::btn_Print);
    w.form.SetChecked(r.chosen, true);
    w.form.SetChecked(ctl::chk_ReduceFont, r.reduceFont);
    const EventOutcome pressed = w.form.Click(ctl::btn_OKPrint);
    EXPECT_EQ(Described(pressed.command), r.command);
    EXPECT_EQ(w[ctl::opt_Gross].checked, r.grossAfter);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1) != netMonth, r.grossAfter);
    EXPECT_TRUE(w[ctl::pnl_Print].visible);
    EXPECT_TRUE(w.locked());

    w.form.EndPrinting();
    EXPECT_FALSE(w[ctl::pnl_Print].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 4);
    EXPECT_TRUE(w.messages.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintCommand,
    ::testing::Values(PrintRow{"Report", ctl::opt_Print3, false, "print report", true},
                      PrintRow{"ReportSmall", ctl::opt_Print3, true, "print report small", true},
                      PrintRow{"ActiveDutyChart", ctl::opt_Print1, false, "print active duty chart", false},
                      PrintRow{"ReserveChartSmall", ctl::opt_Print2, true, "print reserve chart small", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Help from a control, by a Help button or F1 on the focused control: the first help context
// from the control outward, the window's own last.
struct HelpRow {
    const char* name;
    int page;
    ControlId open; // a button that opens a panel first; ctl::none for none
    ControlId control;
    int context;
};

class HelpFromAControl : public ::testing::TestWithParam<HelpRow> {};

TEST_P(HelpFromAControl, OpensTheFirstContextOutward)
{
    const HelpRow& r = GetParam();
    Window w(Window::SavedOn(r.page));
    if (r.open != ctl::none) w.form.Click(r.open);
    EXPECT_EQ(w.form.HelpContextOf(r.control), r.context);
    const EventOutcome asked = w.form.ContextHelp(r.control);
    EXPECT_EQ(asked.command.kind, Kind::Help);
    EXPECT_EQ(asked.command.control, r.control);
    EXPECT_EQ(asked.command.helpContext, r.context);
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelpFromAControl,
    ::testing::Values(HelpRow{"PointsOnTheReservePage", 5, ctl::none, ctl::edt_CurrentPoints, 11},
                      HelpRow{"PartialBAQOnTheActiveDutyPage", 0, ctl::none, ctl::chk_PartialBAQ, 4},
                      HelpRow{"DrillDaysOnTheWindowOnIDT", 1, ctl::none, ctl::cbx_DrillDays, 12},
                      HelpRow{"HelpButtonOfTheWindowOnRegular", 3, ctl::none, ctl::btn_Help, 2},
                      HelpRow{"AllotmentsField", 0, ctl::btn_AddlDeductions, ctl::edt_AddlPay11, 17},
                      HelpRow{"BASHelpButton", 0, ctl::btn_BAS, ctl::btn_HelpBAS, 22},
                      HelpRow{"SBPHelpButtonHasThePanels", 3, ctl::btn_SBP, ctl::btn_HelpSBP, 14},
                      HelpRow{"PrintPanelRadio", 2, ctl::btn_Print, ctl::opt_Print1, 10}),
    [](const auto& info) { return std::string(info.param.name); });
