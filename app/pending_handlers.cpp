// Handlers not built yet: each keeps the window consistent by recalculating.
#include "app/main_form.h"

namespace quendril {

// Most handlers here have empty bodies, so their events leave the controls and the remembered
// entries as they were. A few run Recalculate instead, which refreshes the income and deduction
// values of the page shown and then its totals. None of them copies a control's value into
// entries.
void MainForm::cbx_PointsperYearChange() {}
void MainForm::edt_FuturePointsChange() {}
void MainForm::edt_TotalPointsChange() { Recalculate(); }
void MainForm::edt_CurrentPointsExit() {}
// The key is unnamed because nothing reads it; Return is treated like any other key.
void MainForm::edt_CurrentPointsKeyUp(int) {}
void MainForm::tmr_ReserveTimer()
{
    f.timerReserveEnabled = false;
    ReservePointsPrimed = true;
}
void MainForm::btn_OptionsClick() {}
void MainForm::btn_OKpnlOptionsClick() {}
void MainForm::btn_CancelpnlOptionsClick() {}
// The tick itself is not remembered; the recalculation works from whatever the controls hold at
// that moment.
void MainForm::chk_InflationClick() { Recalculate(); }
void MainForm::chk_BreakYearsClick() { Recalculate(); }
void MainForm::chk_SEP80Click() { Recalculate(); }
void MainForm::chk_JUL86Click() { Recalculate(); }
void MainForm::cbx_InflationPercentChange() {}
void MainForm::cbx_InflationYearsChange() {}
void MainForm::cbx_BreakYearsChange() {}
void MainForm::cbx_ReductionFactorChange() {}
void MainForm::btn_SBPClick() {}
void MainForm::btn_OKSBPClick() {}
void MainForm::btn_CancelSBPClick() {}
void MainForm::edt_BaseAmountExit() {}
void MainForm::edt_BaseAmountKeyUp(int) {}
void MainForm::chk_MAR90Click() {}
void MainForm::chk_SBPPremiumClick() { Recalculate(); }
void MainForm::btn_PayRaiseClick() {}
void MainForm::btn_OKPayraiseClick() {}
void MainForm::cbx_PRBasicPayChange() {}
void MainForm::cbx_PRBASChange() {}
void MainForm::cbx_PRBAQChange() {}
void MainForm::btn_AdjustTaxClick() {}
void MainForm::btn_OKAdjustTaxClick() {}
void MainForm::btn_PrintClick() {}
void MainForm::btn_CancelPrintClick() {}
void MainForm::chk_ReduceFontClick() {}

} // namespace quendril
