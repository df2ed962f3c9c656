// The three small panels that open over the left column: pay raise, tax adjustment and the
// choice of what to print. The print operation itself belongs to the window.
#include "app/main_form.h"

namespace quendril {

namespace {

Glyph Led(bool on) { return on ? Glyph::LedOn : Glyph::LedOff; }

} // namespace

void MainForm::OpenPanel(ControlId panel, int left, int top, int helpContext)
{
    f[panel].left = left;
    f[panel].top = top;
    ResetEnableForm(false);
    f.helpContext = helpContext;
}

// ---- Pay raise ----------------------------------------------------------------------------

void MainForm::btn_PayRaiseClick()
{
    OpenPanel(ctl::pnl_Payraise, f[ctl::pnl_ofButtons].left, f[ctl::gbx_MaritalStatus].top + 7, 5);
    f[ctl::pnl_Payraise].visible = true;
    f.focus = ctl::cbx_PRBasicPay; // Enter from here presses OK
}

// The percentages are only recorded: "Apply pay raise" and OK decide when they act.
void MainForm::cbx_PRBasicPayChange() { ud.PayRaiseBasicPayIndex = f[ctl::cbx_PRBasicPay].itemIndex; }
void MainForm::cbx_PRBASChange() { ud.PayRaiseBASIndex = f[ctl::cbx_PRBAS].itemIndex; }
void MainForm::cbx_PRBAQChange() { ud.PayRaiseBAQIndex = f[ctl::cbx_PRBAQ].itemIndex; }

void MainForm::btn_OKPayraiseClick()
{
    ResetEnableForm(true);
    Recalculate();
    // "Apply pay raise" lasts for one run: it is not stored.
    f[ctl::btn_PayRaise].glyph = Led(f[ctl::chk_Payraise].checked);
    f[ctl::pnl_Payraise].visible = false;
    RestorePageHelpContext();
}

// ---- Tax adjustment -------------------------------------------------------------------------

void MainForm::btn_AdjustTaxClick()
{
    OpenPanel(ctl::pnl_AdjustTax, f[ctl::pnl_ofButtons].left, f[ctl::pnl_ofButtons].top, 7);
    f[ctl::pnl_AdjustTax].visible = true;
    f.focus = ctl::chk_AdjustTax;
}

void MainForm::btn_OKAdjustTaxClick()
{
    ResetEnableForm(true);
    Recalculate(); // the withholding of the active duty and reserve pages reads chk_AdjustTax
    RestorePageHelpContext();
    const bool on = f[ctl::chk_AdjustTax].checked;
    f[ctl::btn_AdjustTax].glyph = Led(on);
    ud.TaxAdjustmentFlag = on ? 1 : 0;
    f[ctl::pnl_AdjustTax].visible = false;
}

// ---- Print panel ----------------------------------------------------------------------------

void MainForm::btn_PrintClick()
{
    OpenPanel(ctl::pnl_Print, f[ctl::pnl_ofButtons].left, f[ctl::gbx_MaritalStatus].top + 7, 10);
    // "Print Pay Report" is captioned with the page shown.
    f[ctl::opt_Print3].text = f[ctl::tab_TypeofPay].itemText();
    f[ctl::pnl_Print].visible = true; // the radio buttons and the check box keep their last state
    f.focus = ctl::btn_OKPrint;       // Enter prints, Esc cancels
}

void MainForm::btn_CancelPrintClick() { ClosePanel(ctl::pnl_Print); }

void MainForm::chk_ReduceFontClick() { ud.ReduceFontFlag = f[ctl::chk_ReduceFont].checked ? 1 : 0; }

} // namespace quendril
