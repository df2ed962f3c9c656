/*
 * Drives the main form through its own handlers to open it and then apply optional choices.
 */
#include "app/session.h"

namespace quendril {

void StartUp(MainForm& form, const UserData& data)
{
    form.FormCreate(data);
    form.FormShow();
    // FormShow can enable the reserve timer, so this must follow it.
    form.SettleStartup();
}

void ApplyChoices(MainForm& form, const StartUpChoices& choices)
{
    if (choices.inflation) form.SetChecked(ctl::chk_Inflation, true);
    if (choices.payRaise) {
        form.Click(ctl::btn_PayRaise);
        form.SetChecked(ctl::chk_Payraise, true);
        form.Click(ctl::btn_OKPayraise);
    }
    if (choices.net) form.SetChecked(ctl::opt_Net, true);
}

} // namespace quendril
