// The Survivor Benefit Plan panel: the monthly retired pay behind the Month panel, the base
// amount the retiree chooses (checked whenever the focus leaves it), the premium and spouse
// benefit, and the enrolment check box of the retirement pages.
#include "app/main_form.h"
#include "engine/sbp.h"
#include "help/helpcontext.h"

namespace quendril {

namespace {

constexpr ControlId kBaseAmount = ctl::edt_BaseAmount;

// Whether the event now running belongs to the gesture whose leaving of the field was just
// refused (the click that took the focus from it): true while the refusal's request to give
// the field the focus back is still pending. Once the view has put the focus back, the next
// click is the user's own and checks the field as always. Forgets the refusal either way.
bool RefusalSeen(ControlId& refusedOnExit, ControlId focus)
{
    const bool seen = refusedOnExit == kBaseAmount && focus == kBaseAmount;
    if (refusedOnExit == kBaseAmount) refusedOnExit = ctl::none;
    return seen;
}

} // namespace

void MainForm::btn_SBPClick()
{
    OpenPanel(ctl::pnl_SBP, 180, 208, help::SbpContext);

    // The Month panel has the premium and, when net, the deductions taken off.
    SBPRetiredPayInputs in;
    in.month = LabelValue(ctl::pnl_ofPays1);
    in.enrolled = controls[ctl::chk_SBPPremium].checked;
    in.net = controls[ctl::opt_Net].checked;
    in.premium = LabelValue(ctl::edt_SBPPremium);
    in.totalDeductions = LabelValue(ctl::lbl_TotalDeductions);
    controls[ctl::edt_MonthlyRetirePay].text = MonthlyRetirePayText(SBPRetiredPay(in));
    controls[kBaseAmount].text = BaseAmountFieldText(entries.SBPBaseAmount);

    controls[ctl::pnl_SBP].visible = true;
    controls.focus = kBaseAmount;
}

bool MainForm::ValidateBaseAmount(bool quiet)
{
    const int retiredPay = StrToInt(controls[ctl::edt_MonthlyRetirePay].text.substr(1));
    const BaseAmountCheck check = CheckBaseAmount(controls[kBaseAmount].text, retiredPay);
    if (check.status == BaseAmountStatus::Accepted) {
        CalcSBP();
        return true;
    }
    if (!quiet) Refuse(check.message);
    // Out of range: the field gets the retired pay, a valid base, for the next try.
    if (check.status != BaseAmountStatus::NotWholeNumber) WriteText(kBaseAmount, check.baseAmountText);
    controls.focus = kBaseAmount;
    return false;
}

void MainForm::edt_BaseAmountExit()
{
    if (!controls[ctl::pnl_SBP].visible) return; // the panel has just been closed
    if (ValidateBaseAmount(false)) {
        if (refusedOnExit_ == kBaseAmount) refusedOnExit_ = ctl::none; // left with a valid base now
        return;
    }
    refusedOnExit_ = kBaseAmount;
}

void MainForm::edt_BaseAmountKeyUp(int key)
{
    if (key != ReturnKey) return;
    controls.focus = ctl::btn_OKSBP; // the focus leaving the field checks it
    edt_BaseAmountExit();
}

void MainForm::CalcSBP()
{
    const SBPAmounts a = quendril::CalcSBP(StrToInt(controls[kBaseAmount].text), controls[ctl::chk_MAR90].checked);
    controls[ctl::edt_SBPPremiumpnl].text = a.premiumText;
    controls[ctl::edt_SBPPremium].text = a.premiumText;
    controls[ctl::edt_SBPBenefit].text = a.benefitText;
}

void MainForm::chk_MAR90Click()
{
    if (!controls[ctl::pnl_SBP].visible) return; // the rule is read when the panel computes
    // A refusal the user has just seen on leaving the field is not shown again; a base
    // amount that is valid by now is computed under the new rule.
    ValidateBaseAmount(RefusalSeen(refusedOnExit_, controls.focus));
}

void MainForm::btn_OKSBPClick()
{
    // The click that took the focus from the field has shown its refusal already; the panel
    // stays open with the field focused (and, when out of range, the retired pay in it).
    if (RefusalSeen(refusedOnExit_, controls.focus)) {
        controls.focus = kBaseAmount;
        return;
    }
    if (!ValidateBaseAmount(false)) return;
    controls.focus = ctl::btn_OKSBP;
    entries.SBPBaseAmount = StrToInt(controls[kBaseAmount].text);
    entries.SBPPremiumAmount = SBPPremiumAmount(controls[ctl::edt_SBPPremiumpnl].text);
    Recalculate();
    ResetEnableForm(true);
    RestorePageHelpContext();
    controls[ctl::pnl_SBP].visible = false;
}

void MainForm::btn_CancelSBPClick()
{
    // Leaving the field checks it as always (a valid base rewrites the premium shown on the
    // window); nothing is stored and nothing is recalculated.
    if (!RefusalSeen(refusedOnExit_, controls.focus)) ValidateBaseAmount(false);
    controls.focus = ctl::btn_CancelSBP;
    ClosePanel(ctl::pnl_SBP);
}

void MainForm::chk_SBPPremiumClick()
{
    entries.SBPEnrolledFlag = controls[ctl::chk_SBPPremium].checked ? 1 : 0;
    Recalculate();
}

} // namespace quendril
