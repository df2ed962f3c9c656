// The Options panel of the retirement pages: entry-date rules, service break, inflation and
// reduction factor. The check boxes act at once; the lists only record their item, which the
// next recalculation uses.
#include "app/main_form.h"
#include "help/helpcontext.h"

namespace quendril {

namespace {

Glyph OptionsLed(const FormState& controls)
{
    const bool any = controls[ctl::chk_Inflation].checked || controls[ctl::chk_BreakYears].checked ||
                     controls[ctl::chk_SEP80].checked || controls[ctl::chk_JUL86].checked;
    return any ? Glyph::LedOn : Glyph::LedOff;
}

} // namespace

void MainForm::btn_OptionsClick()
{
    OpenPanel(ctl::pnl_Options, 180, 208, help::RetirementOptionsContext);
    auto& sep80 = controls[ctl::chk_SEP80];
    auto& jul86 = controls[ctl::chk_JUL86];
    if (Page() == TypeOfPay::RegularRetirement) {
        jul86.enabled = true;
        sep80.enabled = !jul86.checked;
    } else {
        // Early and reserve retirement know only the high-three rule; a check left in
        // chk_JUL86 stays but is not used here.
        sep80.enabled = true;
        jul86.enabled = false;
    }
    controls[ctl::pnl_Options].visible = true;
    controls.focus = ctl::chk_Inflation; // Enter from here presses OK, Esc Cancel
}

void MainForm::chk_SEP80Click()
{
    entries.Sep80Flag = controls[ctl::chk_SEP80].checked ? 1 : 0;
    // Whoever entered before 7 Sep 1980 did not enter after 31 Jul 1986. Only the Early and
    // Reserve pages let chk_SEP80 be cleared under a checked chk_JUL86; left checked there,
    // it would show on the Regular page with the high-three rule off, and that page would
    // then pay neither rule.
    if (!controls[ctl::chk_SEP80].checked && controls[ctl::chk_JUL86].checked) SetChecked(ctl::chk_JUL86, false);
    Recalculate();
}

void MainForm::chk_JUL86Click()
{
    // The 40 % + 3.5 % rule always comes with the high-three rule.
    if (controls[ctl::chk_JUL86].checked) {
        SetChecked(ctl::chk_SEP80, true);
        controls[ctl::chk_SEP80].enabled = false;
        entries.Jul86Flag = 1;
    } else {
        controls[ctl::chk_SEP80].enabled = true;
        entries.Jul86Flag = 0;
    }
    Recalculate();
}

void MainForm::chk_BreakYearsClick()
{
    entries.BreakYearsFlag = controls[ctl::chk_BreakYears].checked ? 1 : 0;
    Recalculate();
}

// The inflation assumption is not kept between runs.
void MainForm::chk_InflationClick() { Recalculate(); }

void MainForm::cbx_InflationPercentChange()
{
    entries.InflationPercentIndex = controls[ctl::cbx_InflationPercent].itemIndex;
}
void MainForm::cbx_InflationYearsChange() { entries.InflationYearsIndex = controls[ctl::cbx_InflationYears].itemIndex; }
void MainForm::cbx_BreakYearsChange() { entries.BreakYearsIndex = controls[ctl::cbx_BreakYears].itemIndex; }
void MainForm::cbx_ReductionFactorChange()
{
    entries.ReductionFactorIndex = controls[ctl::cbx_ReductionFactor].itemIndex;
}

void MainForm::btn_OKpnlOptionsClick()
{
    controls[ctl::pnl_Options].visible = false;
    ResetEnableForm(true);
    controls[ctl::btn_Options].glyph = OptionsLed(controls);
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
    ResetEnableObjects(Page()); // sets the LED as OK does
    ClosePanel(ctl::pnl_Options);
    Recalculate();
}

} // namespace quendril
