// The buttons and menu items the front end carries out itself go through the state's one
// table to the front end's commands, under the same rules as every other item.
#include "app/session.h"
#include "app/window_commands.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quendril;

namespace {

struct RecordingCommands : WindowCommands {
    std::vector<std::string> log;
    void closeWindow() override { log.push_back("close"); }
    void print() override { log.push_back("print"); }
    void printSetup() override { log.push_back("print setup"); }
    void showHelpFor(ControlId button) override { log.push_back("help " + std::string(ctl::Name(button))); }
    void helpContents() override { log.push_back("contents"); }
    void searchHelp() override { log.push_back("search"); }
    void helpOnHelp() override { log.push_back("help on help"); }
    void about() override { log.push_back("about"); }
};

struct CommandedForm {
    CommandedForm() : form(messages, &commands) { StartUp(form, DefaultUserData()); }
    RecordingMessages messages;
    RecordingCommands commands;
    MainForm form;
};

using Log = std::vector<std::string>;

} // namespace

TEST(WindowCommands, ButtonsAndMenuItemsReachTheFrontEnd)
{
    CommandedForm w;
    w.form.Click(ctl::btn_Help);
    w.form.Click(ctl::btn_BAS);
    w.form.Click(ctl::btn_HelpBAS);
    w.form.Click(ctl::btn_OKBAS);
    w.form.Click(ctl::btn_Print);
    w.form.Click(ctl::btn_OKPrint);
    w.form.Click(ctl::btn_CancelPrint); // the front end here prints nothing and closes nothing
    w.form.Click(ctl::btn_Exit);
    for (MenuId item : {ctl::mnu_PrintSetup, ctl::mnu_Contents, ctl::mnu_SearchforHelp, ctl::mnu_HowtouseHelp,
                        ctl::mnu_About, ctl::mnu_Exit})
        w.form.MenuClick(item);
    EXPECT_EQ(w.commands.log, (Log{"help btn_Help", "help btn_HelpBAS", "print", "close", "print setup", "contents",
                                   "search", "help on help", "about", "close"}));
    EXPECT_TRUE(w.messages.log.empty());
}

TEST(WindowCommands, ALockedWindowOffersNoFileMenu)
{
    CommandedForm w;
    w.form.Click(ctl::btn_SGLI); // a panel open locks the File and Options menus
    w.form.MenuClick(ctl::mnu_Exit);
    w.form.MenuClick(ctl::mnu_PrintSetup);
    w.form.MenuClick(ctl::mnu_About);
    EXPECT_EQ(w.commands.log, Log{"about"});
}

TEST(WindowCommands, WithoutAFrontEndTheyDoNothing)
{
    RecordingMessages messages;
    MainForm form(messages);
    StartUp(form, DefaultUserData());
    form.Click(ctl::btn_Exit);
    form.MenuClick(ctl::mnu_About);
    EXPECT_TRUE(messages.log.empty());
    EXPECT_TRUE(form.controls[ctl::tab_TypeofPay].enabled);
}
