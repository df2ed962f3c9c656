/*
 * Explains the amounts on the page by running the form's own recalculation with an Explainer
 * attached, so the recorded steps are those of the real computation. ExplainShownAmounts saves the
 * controls, runs the cycle, puts them back and then picks the explanations of the visible amounts
 * by control name. ExplanationsText turns that list into text, with AmountCaptionName giving each
 * amount its name on the page.
 */
#include "app/explain_amounts.h"

#include "app/shown_state.h"

namespace quendril {

std::string AmountCaptionName(const FormState& f, ControlId id)
{
    if (id == ctl::lbl_BasicPay) return f[ctl::lbl_BasicPayName].text;
    if (id == ctl::lbl_BAQ) return f[ctl::lbl_BAQName].text;
    if (id == ctl::lbl_VHA) return "VHA";
    if (id == ctl::lbl_BAS) return "BAS";
    if (id == ctl::lbl_AddlPays) return "Additional pays";
    if (id == ctl::lbl_AddlAllowances) return "Allowances";
    if (id == ctl::lbl_TotalIncome) return "Total Entitlements";
    if (id == ctl::lbl_FITW) return "FITW Taxes";
    if (id == ctl::lbl_FICA) return "FICA Taxes";
    if (id == ctl::lbl_SGLI) return "SGLI";
    if (id == ctl::lbl_DDP) return "DDP";
    if (id == ctl::lbl_AddlDeductions) return "Allotments";
    if (id == ctl::lbl_TotalDeductions) return "Total Deductions";
    if (id == ctl::pnl_ofPays1) return f[ctl::lbl_ofPays1].text;
    if (id == ctl::pnl_ofPays2) return f[ctl::lbl_ofPays2].text;
    if (id == ctl::pnl_ofPays3) return f[ctl::lbl_ofPays3].text;
    if (id == ctl::edt_SBPPremium) return "SBP premium";
    return std::string(ctl::Name(id));
}

std::vector<Explanation> ExplainShownAmounts(MainForm& form)
{
    // The window is left as it was: a caption the cycle would write otherwise (one a panel
    // wrote without recalculating) stays as shown, and its explanation says what the cycle
    // computes.
    struct Restore {
        MainForm& f;
        // Copied before the cycle runs, since Recalculate writes into form.controls itself.
        const FormState before;
        ~Restore()
        {
            // Runs on an exception from Recalculate too, so the form never keeps a pointer to the
            // local ex.
            f.explainer = nullptr;
            f.controls = before;
        }
    };
    Explainer ex;
    {
        Restore restore{form, form.controls};
        form.explainer = &ex;
        form.Recalculate();
    }
    std::vector<Explanation> out;
    for (ControlId id : ShownAmountControls()) {
        // Visibility is read after the restore, so it is that of the page as shown, not what the
        // cycle left.
        if (!form.controls[id].visible) continue;
        const Explanation* e = ex.find(ctl::Name(id));
        out.push_back(e ? *e : Explanation{std::string(ctl::Name(id)), {}});
    }
    return out;
}

std::string ExplanationsText(const FormState& controls, const std::vector<Explanation>& list)
{
    std::string out;
    for (const Explanation& e : list) {
        if (!out.empty()) out += '\n';
        const auto id = ctl::ControlNamed(e.amount);
        out += ExplanationText(e, id ? AmountCaptionName(controls, *id) : e.amount);
    }
    return out;
}

} // namespace quendril
