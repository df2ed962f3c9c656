#include "app/shown_state.h"

namespace quendril {

const std::vector<std::string>& ShownTextControls()
{
    static const std::vector<std::string> names = {
        // amounts
        "lbl_BasicPay", "lbl_BAQ", "lbl_VHA", "lbl_BAS", "lbl_AddlPays", "lbl_AddlAllowances", "lbl_TotalIncome",
        "lbl_FITW", "lbl_FICA", "lbl_SGLI", "lbl_DDP", "lbl_AddlDeductions", "lbl_TotalDeductions", "pnl_ofPays1",
        "pnl_ofPays2", "pnl_ofPays3", "edt_SBPPremium",
        // captions
        "lbl_ofPays1", "lbl_ofPays2", "lbl_ofPays3", "lbl_BAQName", "lbl_BASDays", "lbl_SGLIcoverage",
        "lbl_DDPCoverage", "lbl_Years", "lbl_Months",
        // selections
        "cbx_PayGrade", "cbx_Years", "cbx_Months", "cbx_Exemptions", "cbx_DrillDays", "cbx_ATDays",
        // points
        "edt_CurrentPoints", "edt_FuturePoints", "edt_TotalPoints"};
    return names;
}

const std::vector<std::string>& ShownVisibilityControls()
{
    static const std::vector<std::string> names = {
        "lbl_BasicPay", "lbl_BAQ", "lbl_VHA", "lbl_BAS", "lbl_AddlPays", "lbl_AddlAllowances", "lbl_TotalIncome",
        "lbl_FITW", "lbl_FICA", "lbl_SGLI", "lbl_DDP", "lbl_AddlDeductions", "lbl_TotalDeductions", "pnl_ofPays1",
        "pnl_ofPays2", "pnl_ofPays3", "edt_SBPPremium", "lbl_BASDays", "lbl_SGLIcoverage", "lbl_DDPCoverage",
        "lbl_ofPays3", "chk_Quarters", "chk_SBPPremium", "cbx_DrillDays", "cbx_ATDays", "btn_Options", "btn_SBP"};
    return names;
}

std::string ShownText(const FormState& f, const std::string& name)
{
    const ControlState& c = f[name];
    if (c.kind == form::Kind::ComboBox) return c.itemText();
    if (name == "edt_CurrentPoints" || name == "edt_FuturePoints" || name == "edt_TotalPoints") {
        size_t a = c.text.find_first_not_of(' ');
        if (a == std::string::npos) return "";
        size_t b = c.text.find_last_not_of(' ');
        return c.text.substr(a, b - a + 1);
    }
    return c.text;
}

} // namespace quendril
