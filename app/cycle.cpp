// The recalculation cycle: UpdateIncomeDeductionValues writes the entitlement and tax labels,
// CalcFinalTotals the totals and the three result panels. Every amount is read back from the
// caption an earlier step wrote, so the two-decimal text is the value later steps use.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/explain.h"
#include "engine/pay_panels.h"
#include "engine/paytable.h"
#include "engine/retirement.h"

namespace quendril {

namespace {

// Candidates for the total of entitlements. ShownSumText adds those that are visible, so one list
// serves every page, and a label left out of it would not count even while it is shown.
const ControlId kEntitlementLabels[] = {ctl::lbl_BasicPay, ctl::lbl_BAQ,      ctl::lbl_VHA,
                                        ctl::lbl_BAS,      ctl::lbl_AddlPays, ctl::lbl_AddlAllowances};
// The same for the deductions. The survivor benefit premium is not among them: CalcFinalTotals
// hands it to the retirement panels separately.
const ControlId kDeductionLabels[] = {ctl::lbl_FITW, ctl::lbl_FICA, ctl::lbl_SGLI, ctl::lbl_DDP,
                                      ctl::lbl_AddlDeductions};

// The number in the chosen item of a list, or 0 when nothing is chosen or the item's text does not
// convert, so a pay raise list without a selection gives a raise of 0.
Extended SelectedReal(const ControlState& box)
{
    Extended v = 0;
    return box.hasSelection() && TryTextToFloat(box.itemText(), v) ? v : 0;
}

// An unset list has index -1. It is read as the first item here, so that the engine is not given a
// negative index.
int IndexOrZero(const ControlState& box) { return box.itemIndex < 0 ? 0 : box.itemIndex; }

} // namespace

// Gathers the inputs for retired pay from the window. Basic pay comes from its caption, so
// lbl_BasicPay has to be written first: UpdateIncomeDeductionValues does that before it calls
// WithholdingState, and CalcFinalTotals reads the same caption again later.
RetirementInputs MainForm::RetirementState() const
{
    RetirementInputs r;
    r.years = controls[ctl::cbx_Years].selectedInt();
    r.months = controls[ctl::cbx_Months].selectedInt();
    int32_t points = 0;
    // Text that is no whole number counts as 0 points instead of ending the recalculation with an
    // error.
    r.totalPoints = TryStrToInt(controls[ctl::edt_TotalPoints].text, points) ? points : 0;
    r.sep80 = controls[ctl::chk_SEP80].checked;
    r.jul86 = controls[ctl::chk_JUL86].checked;
    r.reductionFactorIndex = controls[ctl::cbx_ReductionFactor].itemIndex;
    r.basicPay = LabelValue(ctl::lbl_BasicPay);
    return r;
}

// Works in a fixed order: pay table column, entitlement captions, FICA, then income tax. The tax
// steps read captions, so the entitlements must be on their labels before them. Additional pays
// and allowances are not written here; their captions come from the entry panel.
void MainForm::UpdateIncomeDeductionValues(TypeOfPay t)
{
    Explainer* ex = explainer;
    const ControlState& grade = controls[ctl::cbx_PayGrade];
    int g = grade.itemIndex;
    // With no explainer the same amounts are worked out and nothing is recorded. The engine calls
    // below are given the pointer as it is, so null is an ordinary value for it.
    if (ex) {
        ExplainEnteredAmounts(*ex);
        ex->begin("lbl_BasicPay");
        ex->step("pay_grade", "Pay grade (cbx_PayGrade)", grade.itemText(), Held::Text);
        ex->step("years_selected", controls[ctl::lbl_Years].text + " (cbx_Years)", controls[ctl::cbx_Years].itemText(),
                 Held::Text);
        ex->step("months_selected", controls[ctl::lbl_Months].text + " (cbx_Months)",
                 controls[ctl::cbx_Months].itemText(), Held::Text);
    }

    BasicPayColumnInputs col;
    col.typeOfPay = t;
    col.yearsIndex = controls[ctl::cbx_Years].itemIndex;
    col.monthsIndex = controls[ctl::cbx_Months].itemIndex;
    col.breakYears = controls[ctl::chk_BreakYears].checked;
    col.breakYearsIndex = controls[ctl::cbx_BreakYears].itemIndex;

    EntitlementInputs in;
    in.payGrade = g;
    // A missing selection selects no column, which has no pay.
    in.column = col.yearsIndex < 0 && !(IsRetirement(t) && col.breakYears) ? 0 : BasicPayColumn(col, ex);
    in.single = controls[ctl::opt_Single].checked;
    in.partialBaq = controls[ctl::chk_PartialBAQ].checked;
    in.payRaise = controls[ctl::chk_Payraise].checked;
    in.raiseBasicPay = SelectedReal(controls[ctl::cbx_PRBasicPay]);
    in.raiseBaq = SelectedReal(controls[ctl::cbx_PRBAQ]);
    in.raiseBas = SelectedReal(controls[ctl::cbx_PRBAS]);
    in.basNoRations = controls[ctl::chk_BASNoRations].checked;
    in.basDays = entries.BASDays;
    // The check keeps an index of -1 from turning into a huge size_t. With no grade chosen, in.vha
    // keeps its initial rates.
    if (g >= 0 && g < PayGradeCount) {
        in.vha.withoutDependents = entries.VHARates[static_cast<size_t>(g)][0];
        in.vha.withDependents = entries.VHARates[static_cast<size_t>(g)][1];
    }
    if (ex && in.payRaise) {
        ex->begin("lbl_BasicPay");
        ex->step("pay_raise", "Pay raise applied (chk_Payraise)", "yes", Held::Text);
    }
    EntitlementTexts e = EntitlementValues(in, ex);
    // Must come before fi.basicPay and WithholdingState, which read this caption back. Written
    // after them, the taxes would be worked out from the basic pay of the previous recalculation.
    controls[ctl::lbl_BasicPay].text = AmountText(e.basicPay);
    controls[ctl::lbl_BAQ].text = AmountText(e.baq);
    controls[ctl::lbl_VHA].text = AmountText(e.vha);
    // A single member on partial BAQ draws no VHA; the tool tip says why it shows $0.00.
    controls[ctl::lbl_VHA].hint = in.single && in.partialBaq ? "No VHA with partial BAQ" : "";
    controls[ctl::lbl_BAS].text = AmountText(e.bas);
    if (ex)
        for (ControlId l : {ctl::lbl_BasicPay, ctl::lbl_BAQ, ctl::lbl_VHA, ctl::lbl_BAS})
            ex->caption(ctl::Name(l), controls[l].text);

    // A table held in withholding takes precedence over the one loaded for the type of pay. Should
    // the expression yield a temporary, the const reference keeps it alive to the end of the
    // method.
    const WithholdingTable& table = withholding ? *withholding : LoadTaxTable(t);
    FicaInputs fi;
    fi.typeOfPay = t;
    fi.basicPay = LabelValue(ctl::lbl_BasicPay);
    fi.idtDrillIndex = entries.IDTDrillIndex;
    fi.adtDrillIndex = entries.ADTDrillIndex;
    fi.atDaysIndex = IndexOrZero(controls[ctl::cbx_ATDays]);
    if (ex) ex->begin("lbl_FICA");
    controls[ctl::lbl_FICA].text = FicaCaption(FicaText(table, fi, ex));
    if (ex) {
        ex->caption("lbl_FICA", controls[ctl::lbl_FICA].text);
        ex->begin("lbl_FITW");
    }

    // Comes after begin("lbl_FITW"), because for a retirement WithholdingState itself reports
    // steps, those of the retired pay the tax is based on.
    WithholdingInputs wi = WithholdingState(t, ex);
    controls[ctl::lbl_FITW].text = FitwCaption(t, WithholdingText(table, wi, ex), ex);
    if (ex) ex->caption("lbl_FITW", controls[ctl::lbl_FITW].text);
}

// Gathers the inputs for the income tax from captions, lists and entries. For a retirement it also
// works out the retired pay; for the other types of pay wi.retiredPay keeps its initial value.
WithholdingInputs MainForm::WithholdingState(TypeOfPay t, Explainer* ex) const
{
    WithholdingInputs wi;
    wi.typeOfPay = t;
    wi.basicPay = LabelValue(ctl::lbl_BasicPay);
    wi.addlPays = LabelValue(ctl::lbl_AddlPays);
    wi.exemptions = IndexOrZero(controls[ctl::cbx_Exemptions]);
    wi.marriedRate = controls[ctl::opt_Married].checked;
    wi.adjustTax = controls[ctl::chk_AdjustTax].checked;
    wi.idtDrillIndex = entries.IDTDrillIndex;
    wi.adtDrillIndex = entries.ADTDrillIndex;
    wi.activeDutyDays = IndexOrZero(controls[ctl::cbx_ATDays]);
    if (IsRetirement(t)) {
        // The scope ends with this block, so it covers the steps RetiredPayText reports and none
        // of the later ones.
        Explainer::Scope scope(ex, "retired_pay");
        // The retired pay passes through its text and then into a Single, so the tax starts from
        // the amount as RetiredPayText writes it and not from a longer intermediate value.
        wi.retiredPay = toSingle(StrToFloat(RetiredPayText(t, RetirementState(), ex)));
    }
    // The premium is passed along even when the box is not checked; sbpEnrolled carries the
    // decision. CalcFinalTotals does it the other way round and passes a premium of 0.
    wi.sbpEnrolled = controls[ctl::chk_SBPPremium].checked;
    wi.sbpPremium = LabelValue(ctl::edt_SBPPremium);
    return wi;
}

namespace {

// A label's value added to a total, as a step named after the label.
void ExplainTerm(Explainer* ex, ControlId l, const std::string& caption, Single v)
{
    // Lets ShownSumText call this for every term without testing the explainer itself.
    if (!ex) return;
    const std::string name(ctl::Name(l));
    ex->value("term." + name, name + " read, " + caption, v, Held::Single);
}

void ExplainTotal(Explainer* ex, const Extended& sum, const std::string& text)
{
    if (!ex) return;
    ex->value("sum", "Sum of the amounts shown", sum, Held::Extended);
    ex->step("total", "Total", text, Held::Cents, "general format, else to the cent");
}

} // namespace

std::string MainForm::TotalEntitlementsText(Explainer* ex) const { return ShownSumText(kEntitlementLabels, ex); }

std::string MainForm::TotalDeductionsText(Explainer* ex) const { return ShownSumText(kDeductionLabels, ex); }

// Only visible labels count: the page's visibility decides what a type of pay adds up.
std::string MainForm::ShownSumText(std::span<const ControlId> labels, Explainer* ex) const
{
    // With a visible 1000.00, a visible 200.50 and a hidden 300.00 the sum is 1200.50. With no
    // visible label it stays 0 and is still written as a total.
    Extended sum = 0;
    for (ControlId l : labels)
        if (controls[l].visible) {
            // A term is narrowed to Single before it is added to the Extended sum. Reading it
            // straight into an Extended could change the last digits of the sum.
            const Single v = LabelValue(l);
            sum += v;
            ExplainTerm(ex, l, controls[l].text, v);
        }
    std::string text = GeneralAmount(sum);
    ExplainTotal(ex, sum, text);
    return text;
}

// Gathers the inputs for the three panels of the duty pays. It reads the captions of both totals,
// so CalcFinalTotals has to write them before it calls this.
DutyPanelInputs MainForm::DutyPanelState() const
{
    DutyPanelInputs in;
    ReserveAmounts& a = in.reserve.amounts;
    a.basicPay = LabelValue(ctl::lbl_BasicPay);
    a.addlPays = LabelValue(ctl::lbl_AddlPays);
    a.addlAllowances = LabelValue(ctl::lbl_AddlAllowances);
    a.bas = LabelValue(ctl::lbl_BAS);
    a.baq = LabelValue(ctl::lbl_BAQ);
    a.quarters = controls[ctl::chk_Quarters].checked; // the engine leaves the BAQ out then
    in.reserve.sgli = LabelValue(ctl::lbl_SGLI);
    in.reserve.allotments = LabelValue(ctl::lbl_AddlDeductions);
    in.reserve.atDaysIndex = IndexOrZero(controls[ctl::cbx_ATDays]);
    in.reserve.adtDrillIndex = entries.ADTDrillIndex;
    in.reserve.exemptions = IndexOrZero(controls[ctl::cbx_Exemptions]);
    in.reserve.marriedRate = controls[ctl::opt_Married].checked;
    in.reserve.adjustTax = controls[ctl::chk_AdjustTax].checked;
    in.totalIncome = LabelValue(ctl::lbl_TotalIncome);
    in.totalDeductions = LabelValue(ctl::lbl_TotalDeductions);
    in.drillDaysIndex = IndexOrZero(controls[ctl::cbx_DrillDays]);
    // Compares the item's text and not its index, so it holds for whichever drill list the page
    // has put into the box.
    in.fiveDrillPeriods = controls[ctl::cbx_DrillDays].itemText() == "5";
    in.net = controls[ctl::opt_Net].checked;
    return in;
}

// Runs after UpdateIncomeDeductionValues, whose captions it adds up. The totals come first because
// the panels are worked out from them. Duty pays fill the three panels and return; what follows is
// for the retirements, which may have no third panel.
void MainForm::CalcFinalTotals(TypeOfPay t)
{
    Explainer* ex = explainer;
    if (ex) ex->begin("lbl_TotalIncome");
    controls[ctl::lbl_TotalIncome].text = AmountText(TotalEntitlementsText(ex));
    if (ex) {
        ex->caption("lbl_TotalIncome", controls[ctl::lbl_TotalIncome].text);
        ex->begin("lbl_TotalDeductions");
    }
    controls[ctl::lbl_TotalDeductions].text = AmountText(TotalDeductionsText(ex));
    if (ex) ex->caption("lbl_TotalDeductions", controls[ctl::lbl_TotalDeductions].text);
    const ControlId panelIds[] = {ctl::pnl_ofPays1, ctl::pnl_ofPays2, ctl::pnl_ofPays3};
    if (IsDutyPay(t)) {
        const DutyPanels panels = DutyPanelTexts(t, withholding ? *withholding : LoadTaxTable(t), DutyPanelState(), ex);
        controls[ctl::pnl_ofPays1].text = AmountText(panels.month);
        controls[ctl::pnl_ofPays2].text = AmountText(panels.annual);
        controls[ctl::pnl_ofPays3].text = AmountText(panels.third);
        if (ex)
            for (ControlId p : panelIds) ex->caption(ctl::Name(p), controls[p].text);
        return;
    }
    RetirementPanelInputs in;
    in.pay = RetirementState();
    in.net = controls[ctl::opt_Net].checked;
    in.totalDeductions = LabelValue(ctl::lbl_TotalDeductions);
    // Without the check mark the premium in the field is ignored, so an amount left there does not
    // lower the retirement panels.
    in.sbpPremium = controls[ctl::chk_SBPPremium].checked ? LabelValue(ctl::edt_SBPPremium) : 0;
    in.inflation = controls[ctl::chk_Inflation].checked;
    in.inflationPercent = controls[ctl::cbx_InflationPercent].selectedInt();
    in.inflationYears = controls[ctl::cbx_InflationYears].selectedInt();
    RetirementPanels panels = RetirementResultPanels(t, in, ex);
    controls[ctl::pnl_ofPays1].text = AmountText(panels.month);
    controls[ctl::pnl_ofPays2].text = AmountText(panels.annual);
    // An empty third result leaves the caption alone; reading it without this test would be
    // undefined.
    if (panels.third) controls[ctl::pnl_ofPays3].text = AmountText(*panels.third);
    if (ex) {
        ex->caption("pnl_ofPays1", controls[ctl::pnl_ofPays1].text);
        ex->caption("pnl_ofPays2", controls[ctl::pnl_ofPays2].text);
        ex->begin("pnl_ofPays3");
        if (!panels.third) ex->step("kept", "The hidden third panel keeps its caption", "", Held::Text);
        ex->caption("pnl_ofPays3", controls[ctl::pnl_ofPays3].text);
    }
}

} // namespace quendril
