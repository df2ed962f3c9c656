// The three small panels that open over the left column: pay raise, tax adjustment and the
// choice of what to print. The print operation itself belongs to the window.
#include "app/main_form.h"
#include "help/helpcontext.h"

namespace quendril {

namespace {

Glyph Led(bool on) { return on ? Glyph::LedOn : Glyph::LedOff; }

} // namespace

void MainForm::OpenPanel(ControlId panel, int left, int top, int helpContext)
{
    controls[panel].left = left;
    controls[panel].top = top;
    ResetEnableForm(false);
    controls.helpContext = helpContext;
}

// ---- Pay raise ----------------------------------------------------------------------------

void MainForm::btn_PayRaiseClick()
{
    OpenPanel(ctl::pnl_Payraise, controls[ctl::pnl_ofButtons].left, controls[ctl::gbx_MaritalStatus].top + 7,
              help::PayRaiseContext);
    controls[ctl::pnl_Payraise].visible = true;
    controls.focus = ctl::cbx_PRBasicPay; // Enter from here presses OK
}

// The percentages are only recorded: "Apply pay raise" and OK decide when they act.
void MainForm::cbx_PRBasicPayChange() { entries.PayRaiseBasicPayIndex = controls[ctl::cbx_PRBasicPay].itemIndex; }
void MainForm::cbx_PRBASChange() { entries.PayRaiseBASIndex = controls[ctl::cbx_PRBAS].itemIndex; }
void MainForm::cbx_PRBAQChange() { entries.PayRaiseBAQIndex = controls[ctl::cbx_PRBAQ].itemIndex; }

void MainForm::btn_OKPayraiseClick()
{
    ResetEnableForm(true);
    Recalculate();
    // "Apply pay raise" lasts for one run: it is not stored.
    controls[ctl::btn_PayRaise].glyph = Led(controls[ctl::chk_Payraise].checked);
    controls[ctl::pnl_Payraise].visible = false;
    RestorePageHelpContext();
}

// ---- Tax adjustment -------------------------------------------------------------------------

void MainForm::btn_AdjustTaxClick()
{
    OpenPanel(ctl::pnl_AdjustTax, controls[ctl::pnl_ofButtons].left, controls[ctl::pnl_ofButtons].top,
              help::TaxAdjustmentContext);
    controls[ctl::pnl_AdjustTax].visible = true;
    controls.focus = ctl::chk_AdjustTax;
}

void MainForm::btn_OKAdjustTaxClick()
{
    ResetEnableForm(true);
    Recalculate(); // the withholding of the active duty and reserve pages reads chk_AdjustTax
    RestorePageHelpContext();
    const bool on = controls[ctl::chk_AdjustTax].checked;
    controls[ctl::btn_AdjustTax].glyph = Led(on);
    entries.TaxAdjustmentFlag = on ? 1 : 0;
    controls[ctl::pnl_AdjustTax].visible = false;
}

// ---- Print panel ----------------------------------------------------------------------------

void MainForm::btn_PrintClick()
{
    OpenPanel(ctl::pnl_Print, controls[ctl::pnl_ofButtons].left, controls[ctl::gbx_MaritalStatus].top + 7,
              help::PrintingContext);
    // "Print Pay Report" is captioned with the page shown.
    controls[ctl::opt_Print3].text = controls[ctl::tab_TypeofPay].itemText();
    controls[ctl::pnl_Print].visible = true; // the radio buttons and the check box keep their last state
    controls.focus = ctl::btn_OKPrint;       // Enter prints, Esc cancels
}

void MainForm::btn_CancelPrintClick() { ClosePanel(ctl::pnl_Print); }

PrintChoice MainForm::ChosenPrint() const
{
    if (controls[ctl::opt_Print1].checked) return ChartKind::ActiveDuty;
    if (controls[ctl::opt_Print2].checked) return ChartKind::ReserveDrill;
    return std::nullopt;
}

FrontEndCommand MainForm::btn_OKPrintClick()
{
    FrontEndCommand print;
    print.kind = FrontEndCommand::Kind::Print;
    print.print = ChosenPrint();
    print.reduceFont = controls[ctl::chk_ReduceFont].checked;
    BeginPrinting(print.print);
    return print;
}

void MainForm::BeginPrinting(PrintChoice what)
{
    if (!what && controls[ctl::opt_Net].checked) SetChecked(ctl::opt_Gross, true);
}

EventOutcome MainForm::EndPrinting()
{
    const int boxes = boxes_;
    ClosePanel(ctl::pnl_Print);
    return Outcome(boxes);
}

void MainForm::chk_ReduceFontClick() { entries.ReduceFontFlag = controls[ctl::chk_ReduceFont].checked ? 1 : 0; }

} // namespace quendril
