#include "snapshot.h"

namespace quendril::report {

namespace {

template <typename Map>
const typename Map::mapped_type& Lookup(const Map& map, const std::string& name, const char* what)
{
    auto it = map.find(name);
    if (it == map.end()) throw SnapshotError(std::string("The window snapshot has no ") + what + " for " + name);
    return it->second;
}

} // namespace

const std::string& FormSnapshot::Text(const std::string& name) const { return Lookup(text, name, "text"); }
bool FormSnapshot::Checked(const std::string& name) const { return Lookup(checked, name, "checked state"); }
int FormSnapshot::ItemIndex(const std::string& name) const { return Lookup(itemIndex, name, "item index"); }
const std::string& FormSnapshot::ItemText(const std::string& name) const
{
    return Lookup(itemText, name, "item text");
}

const SnapshotKeys& ReportSnapshotKeys()
{
    static const SnapshotKeys keys{
        {"lbl_BasicPay", "lbl_BAS", "lbl_BAQ", "lbl_VHA", "lbl_AddlPays", "lbl_AddlAllowances",
         "lbl_TotalIncome", "lbl_FITW", "lbl_FICA", "lbl_SGLI", "lbl_DDP", "lbl_AddlDeductions",
         "lbl_TotalDeductions", "lbl_SGLIcoverage", "lbl_DDPCoverage", "pnl_ofPays1", "edt_SBPPremium",
         "edt_CurrentPoints"},
        {"opt_Married", "opt_Single", "chk_Quarters", "chk_PartialBAQ", "chk_SBPPremium", "chk_Payraise"},
        {"cbx_PayGrade", "cbx_Exemptions", "cbx_Years", "cbx_Months", "cbx_DrillDays", "cbx_ATDays",
         "cbx_PointsperYear", "cbx_PRBasicPay"},
    };
    return keys;
}

} // namespace quendril::report
