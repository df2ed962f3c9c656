/*
 * Looks up control values in the snapshot's maps and lists the controls a front end has to copy
 * into them. The accessors share Lookup, each on its own map, so a control present in one map can
 * still be missing for another accessor.
 */
#include "snapshot.h"

namespace quendril::report {

namespace {

template <typename Map> const typename Map::mapped_type& Lookup(const Map& map, ControlId name, const char* what)
{
    // A missing entry throws instead of passing for an empty text, false or 0. The reference
    // returned points into the map and lasts only as long as the entry.
    auto it = map.find(name);
    if (it == map.end())
        throw SnapshotError(std::string("The window snapshot has no ") + what + " for " + std::string(ctl::Name(name)));
    return it->second;
}

} // namespace

const std::string& FormSnapshot::Text(ControlId name) const { return Lookup(text, name, "text"); }
bool FormSnapshot::Checked(ControlId name) const { return Lookup(checked, name, "checked state"); }
int FormSnapshot::ItemIndex(ControlId name) const { return Lookup(itemIndex, name, "item index"); }
const std::string& FormSnapshot::ItemText(ControlId name) const { return Lookup(itemText, name, "item text"); }

const SnapshotKeys& ReportSnapshotKeys()
{
    // The groups follow the member order of SnapshotKeys: text, checked, combos. All are lists of
    // ControlId, so the compiler would not notice a swap.
    static const SnapshotKeys keys{
        {ctl::lbl_BasicPay, ctl::lbl_BAS, ctl::lbl_BAQ, ctl::lbl_VHA, ctl::lbl_AddlPays, ctl::lbl_AddlAllowances,
         ctl::lbl_TotalIncome, ctl::lbl_FITW, ctl::lbl_FICA, ctl::lbl_SGLI, ctl::lbl_DDP, ctl::lbl_AddlDeductions,
         ctl::lbl_TotalDeductions, ctl::lbl_SGLIcoverage, ctl::lbl_DDPCoverage, ctl::pnl_ofPays1, ctl::edt_SBPPremium,
         ctl::edt_CurrentPoints},
        {ctl::opt_Married, ctl::opt_Single, ctl::chk_Quarters, ctl::chk_PartialBAQ, ctl::chk_SBPPremium,
         ctl::chk_Payraise},
        {ctl::cbx_PayGrade, ctl::cbx_Exemptions, ctl::cbx_Years, ctl::cbx_Months, ctl::cbx_DrillDays, ctl::cbx_ATDays,
         ctl::cbx_PointsperYear, ctl::cbx_PRBasicPay},
    };
    return keys;
}

} // namespace quendril::report
