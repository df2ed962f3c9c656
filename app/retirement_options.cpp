// The Options panel of the retirement pages: entry-date rules, service break, inflation and
// reduction factor. The check boxes act at once; the lists only record their item, which the
// next recalculation uses.
#include "app/main_form.h"
#include "help/helpcontext.h"

namespace quendril {

namespace {

Glyph OptionsLed(const FormState& f)
{
    const bool any = f["chk_Inflation"].checked || f["chk_BreakYears"].checked || f["chk_SEP80"].checked ||
                     f["chk_JUL86"].checked;
    return any ? Glyph::LedOn : Glyph::LedOff;
}

} // namespace

void MainForm::btn_OptionsClick()
{
    OpenPanel("pnl_Options", 180, 208, help::RetirementOptionsContext);
    auto& sep80 = f["chk_SEP80"];
    auto& jul86 = f["chk_JUL86"];
    if (TypeOfPayShown() == TypeOfPay::RegularRetirement) {
        jul86.enabled = true;
        sep80.enabled = !jul86.checked;
    } else {
        // Early and reserve retirement know only the high-three rule; a check left in
        // chk_JUL86 stays but is not used here.
        sep80.enabled = true;
        jul86.enabled = false;
    }
    f["pnl_Options"].visible = true;
    f.focus = "chk_Inflation"; // Enter from here presses OK, Esc Cancel
}

void MainForm::chk_SEP80Click()
{
    ud.Sep80Flag = f["chk_SEP80"].checked ? 1 : 0;
    // Whoever entered before 7 Sep 1980 did not enter after 31 Jul 1986. Only the Early and
    // Reserve pages let chk_SEP80 be cleared under a checked chk_JUL86; left checked there,
    // it would show on the Regular page with the high-three rule off, and that page would
    // then pay neither rule.
    if (!f["chk_SEP80"].checked && f["chk_JUL86"].checked) SetChecked("chk_JUL86", false);
    Recalculate();
}

void MainForm::chk_JUL86Click()
{
    // The 40 % + 3.5 % rule always comes with the high-three rule.
    if (f["chk_JUL86"].checked) {
        SetChecked("chk_SEP80", true);
        f["chk_SEP80"].enabled = false;
        ud.Jul86Flag = 1;
    } else {
        f["chk_SEP80"].enabled = true;
        ud.Jul86Flag = 0;
    }
    Recalculate();
}

void MainForm::chk_BreakYearsClick()
{
    ud.BreakYearsFlag = f["chk_BreakYears"].checked ? 1 : 0;
    Recalculate();
}

// The inflation assumption is not kept between runs.
void MainForm::chk_InflationClick() { Recalculate(); }

void MainForm::cbx_InflationPercentChange() { ud.InflationPercentIndex = f["cbx_InflationPercent"].itemIndex; }
void MainForm::cbx_InflationYearsChange() { ud.InflationYearsIndex = f["cbx_InflationYears"].itemIndex; }
void MainForm::cbx_BreakYearsChange() { ud.BreakYearsIndex = f["cbx_BreakYears"].itemIndex; }
void MainForm::cbx_ReductionFactorChange() { ud.ReductionFactorIndex = f["cbx_ReductionFactor"].itemIndex; }

void MainForm::btn_OKpnlOptionsClick()
{
    f["pnl_Options"].visible = false;
    ResetEnableForm(true);
    f["btn_Options"].glyph = OptionsLed(f);
    Recalculate();
    RestorePageHelpContext();
}

void MainForm::btn_CancelpnlOptionsClick()
{
    // Nothing is undone: the check boxes have acted already, and changed lists keep their
    // items. Putting back the page's remembered selections must show the years and months
    // the figures were computed from, so those are remembered first; and the figures follow
    // the option lists as they now stand, rather than waiting for the next input.
    StoreYearsPick();
    StoreMonthsPick();
    ResetEnableObjects(TypeOfPayShown()); // sets the LED as OK does
    ClosePanel("pnl_Options");
    Recalculate();
}

} // namespace quendril
