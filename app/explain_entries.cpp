// How the amounts the panels write come from the entries: the totals of the entered lists, the
// SGLI and DDP costs of the coverage chosen, the SBP premium stored by the panel's OK. The
// cycle records them when it explains; the steps are those of the same engine functions the
// panels and the start-up call.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/explain.h"
#include "engine/sbp.h"

namespace quendril {

void MainForm::ExplainEnteredAmounts(Explainer& ex) const
{
    const std::pair<ControlId, const std::array<std::string, 6>*> lists[] = {
        {ctl::lbl_AddlPays, &entries.AddlPayItems},
        {ctl::lbl_AddlAllowances, &entries.AllowanceItems},
        {ctl::lbl_AddlDeductions, &entries.AllotmentItems}};
    for (const auto& [label, list] : lists) {
        const std::string name(ctl::Name(label));
        ex.restart(name);
        ex.begin(name);
        for (size_t i = 0; i < 3; ++i)
            if (!(*list)[i].empty())
                ex.step("item_" + std::to_string(i + 1) + "_name", "Item " + std::to_string(i + 1) + " entered",
                        (*list)[i], Held::Text);
        std::string caption;
        try {
            caption = AmountText(AddlItemsTotalText({(*list)[3], (*list)[4], (*list)[5]}, &ex));
        } catch (const ConversionError&) {
            ex.step("not_a_number", "An amount in the file that is not a number counts nothing", "0.00", Held::Cents);
            caption = "$0.00";
        }
        ex.caption(name, caption);
    }

    ex.restart("lbl_SGLI");
    ex.begin("lbl_SGLI");
    ex.caption("lbl_SGLI",
               SgliTexts(entries.SGLICoverage,
                         {entries.SGLICost50, entries.SGLICost100, entries.SGLICost150, entries.SGLICost200}, &ex)
                   .amount);
    ex.restart("lbl_DDP");
    ex.begin("lbl_DDP");
    ex.caption("lbl_DDP", DdpTexts(entries.DDPCoverage, entries.DDPSingleCost, entries.DDPFamilyCost, &ex).amount);

    ex.restart("edt_SBPPremium");
    ex.begin("edt_SBPPremium");
    {
        // What the SBP panel computes for the saved base amount, under the rule chosen now.
        Explainer::Scope scope(&ex, "panel");
        quendril::CalcSBP(entries.SBPBaseAmount, controls[ctl::chk_MAR90].checked, &ex);
    }
    // Only the panel's OK stores a premium; until it is pressed the stored one shows.
    ex.value("stored_premium", "Premium stored when the SBP panel's OK was last pressed (SBPPremiumAmount)",
             entries.SBPPremiumAmount, Held::Single);
    ex.step("enrolled", "Enrolled in SBP (chk_SBPPremium); the premium counts only then",
            controls[ctl::chk_SBPPremium].checked ? "yes" : "no", Held::Text);
    ex.caption("edt_SBPPremium", AmountTextCents(entries.SBPPremiumAmount));
}

} // namespace quendril
