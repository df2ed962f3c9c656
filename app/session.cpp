#include "app/session.h"

namespace quendril {

void StartUp(MainForm& form, const UserData& data)
{
    form.FormCreate(data);
    form.FormShow();
    form.SettleStartup();
}

void ApplyChoices(MainForm& form, const StartUpChoices& choices)
{
    if (choices.inflation) form.SetChecked("chk_Inflation", true);
    if (choices.payRaise) {
        form.Click("btn_PayRaise");
        form.SetChecked("chk_Payraise", true);
        form.Click("btn_OKPayraise");
    }
    if (choices.net) form.SetChecked("opt_Net", true);
}

} // namespace quendril
