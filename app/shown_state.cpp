/*
 * Keeps the fixed lists of control names to report and turns one control's state into its shown
 * text. The text and visibility lists both start with the amount list, so an amount added there
 * reaches both. The lists hold names only; the state is read from the FormState passed to
 * ShownText.
 */
#include "app/shown_state.h"

#include <initializer_list>

namespace quendril {

const std::vector<ControlId>& ShownAmountControls()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<ControlId> names = {ctl::lbl_BasicPay,
                                                 ctl::lbl_BAQ,
                                                 ctl::lbl_VHA,
                                                 ctl::lbl_BAS,
                                                 ctl::lbl_AddlPays,
                                                 ctl::lbl_AddlAllowances,
                                                 ctl::lbl_TotalIncome,
                                                 ctl::lbl_FITW,
                                                 ctl::lbl_FICA,
                                                 ctl::lbl_SGLI,
                                                 ctl::lbl_DDP,
                                                 ctl::lbl_AddlDeductions,
                                                 ctl::lbl_TotalDeductions,
                                                 ctl::pnl_ofPays1,
                                                 ctl::pnl_ofPays2,
                                                 ctl::pnl_ofPays3,
                                                 ctl::edt_SBPPremium};
    return names;
}

namespace {

// The amounts, then the controls named after them.
std::vector<ControlId> AmountsAnd(std::initializer_list<ControlId> more)
{
    // A copy, so appending leaves the shared amount list as it is. Duplicates are not filtered: a
    // name already among the amounts would be listed twice.
    std::vector<ControlId> names = ShownAmountControls();
    names.insert(names.end(), more);
    return names;
}

} // namespace

const std::vector<ControlId>& ShownTextControls()
{
    static const std::vector<ControlId> names =
        AmountsAnd({// captions
                    ctl::lbl_ofPays1, ctl::lbl_ofPays2, ctl::lbl_ofPays3, ctl::lbl_BAQName, ctl::lbl_BASDays,
                    ctl::lbl_SGLIcoverage, ctl::lbl_DDPCoverage, ctl::lbl_Years, ctl::lbl_Months,
                    // selections
                    ctl::cbx_PayGrade, ctl::cbx_Years, ctl::cbx_Months, ctl::cbx_Exemptions, ctl::cbx_DrillDays,
                    ctl::cbx_ATDays, ctl::cbx_PointsperYear,
                    // points
                    ctl::edt_CurrentPoints, ctl::edt_FuturePoints, ctl::edt_TotalPoints});
    return names;
}

const std::vector<ControlId>& ShownVisibilityControls()
{
    static const std::vector<ControlId> names =
        AmountsAnd({ctl::lbl_BASDays, ctl::lbl_SGLIcoverage, ctl::lbl_DDPCoverage, ctl::lbl_ofPays3, ctl::chk_Quarters,
                    ctl::chk_SBPPremium, ctl::cbx_DrillDays, ctl::cbx_ATDays, ctl::btn_Options, ctl::btn_SBP});
    return names;
}

std::string ShownText(const FormState& controls, ControlId name)
{
    const ControlState& c = controls[name];
    // Tested before the names, so a combo box gives its selected item and its text field is not
    // read.
    if (c.kind == form::Kind::ComboBox) return c.itemText();
    if (name == ctl::edt_CurrentPoints || name == ctl::edt_FuturePoints || name == ctl::edt_TotalPoints) {
        size_t a = c.text.find_first_not_of(' ');
        // A field of blanks only ends here; substr with npos as its start would throw.
        if (a == std::string::npos) return "";
        size_t b = c.text.find_last_not_of(' ');
        // Both ends are inclusive, hence the + 1: "  75" has a = 2 and b = 3, which gives the two
        // characters "75".
        return c.text.substr(a, b - a + 1);
    }
    return c.text;
}

} // namespace quendril
