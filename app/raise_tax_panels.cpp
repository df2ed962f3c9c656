// The three small panels that open over the left column: pay raise, tax adjustment and the
// choice of what to print. The print operation itself belongs to the window.
#include "app/main_form.h"
#include "help/helpcontext.h"

namespace quendril {

namespace {

Glyph Led(bool on) { return on ? Glyph::LedOn : Glyph::LedOff; }

} // namespace

void MainForm::OpenPanel(std::string_view panel, int left, int top, int helpContext)
{
    f[panel].left = left;
    f[panel].top = top;
    ResetEnableForm(false);
    f.helpContext = helpContext;
}

// ---- Pay raise ----------------------------------------------------------------------------

void MainForm::btn_PayRaiseClick()
{
    OpenPanel("pnl_Payraise", f["pnl_ofButtons"].left, f["gbx_MaritalStatus"].top + 7, help::PayRaiseContext);
    f["pnl_Payraise"].visible = true;
    f.focus = "cbx_PRBasicPay"; // Enter from here presses OK
}

// The percentages are only recorded: "Apply pay raise" and OK decide when they act.
void MainForm::cbx_PRBasicPayChange() { ud.PayRaiseBasicPayIndex = f["cbx_PRBasicPay"].itemIndex; }
void MainForm::cbx_PRBASChange() { ud.PayRaiseBASIndex = f["cbx_PRBAS"].itemIndex; }
void MainForm::cbx_PRBAQChange() { ud.PayRaiseBAQIndex = f["cbx_PRBAQ"].itemIndex; }

void MainForm::btn_OKPayraiseClick()
{
    ResetEnableForm(true);
    Recalculate();
    // "Apply pay raise" lasts for one run: it is not stored.
    f["btn_PayRaise"].glyph = Led(f["chk_Payraise"].checked);
    f["pnl_Payraise"].visible = false;
    RestorePageHelpContext();
}

// ---- Tax adjustment -------------------------------------------------------------------------

void MainForm::btn_AdjustTaxClick()
{
    OpenPanel("pnl_AdjustTax", f["pnl_ofButtons"].left, f["pnl_ofButtons"].top, help::TaxAdjustmentContext);
    f["pnl_AdjustTax"].visible = true;
    f.focus = "chk_AdjustTax";
}

void MainForm::btn_OKAdjustTaxClick()
{
    ResetEnableForm(true);
    Recalculate(); // the withholding of the active duty and reserve pages reads chk_AdjustTax
    RestorePageHelpContext();
    const bool on = f["chk_AdjustTax"].checked;
    f["btn_AdjustTax"].glyph = Led(on);
    ud.TaxAdjustmentFlag = on ? 1 : 0;
    f["pnl_AdjustTax"].visible = false;
}

// ---- Print panel ----------------------------------------------------------------------------

void MainForm::btn_PrintClick()
{
    OpenPanel("pnl_Print", f["pnl_ofButtons"].left, f["gbx_MaritalStatus"].top + 7, help::PrintingContext);
    // "Print Pay Report" is captioned with the page shown.
    f["opt_Print3"].text = f["tab_TypeofPay"].itemText();
    f["pnl_Print"].visible = true; // the radio buttons and the check box keep their last state
    f.focus = "btn_OKPrint";       // Enter prints, Esc cancels
}

void MainForm::btn_CancelPrintClick() { ClosePanel("pnl_Print"); }

PrintChoice MainForm::ChosenPrint() const
{
    if (f["opt_Print1"].checked) return PrintChoice::ActiveDutyChart;
    if (f["opt_Print2"].checked) return PrintChoice::ReserveDrillChart;
    return PrintChoice::PayReport;
}

void MainForm::BeginPrinting(PrintChoice what)
{
    if (what == PrintChoice::PayReport && f["opt_Net"].checked) SetChecked("opt_Gross", true);
}

EventOutcome MainForm::EndPrinting()
{
    const int boxes = boxes_;
    ClosePanel("pnl_Print");
    return Outcome(boxes);
}

void MainForm::chk_ReduceFontClick() { ud.ReduceFontFlag = f["chk_ReduceFont"].checked ? 1 : 0; }

} // namespace quendril
