// The recalculation cycle: UpdateIncomeDeductionValues writes the entitlement and tax labels,
// CalcFinalTotals the totals and the three result panels. Every amount is read back from the
// caption an earlier step wrote, so the two-decimal text is the value later steps use.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/pay_panels.h"
#include "engine/paytable.h"
#include "engine/retirement.h"

namespace quendril {

namespace {

const char* const kEntitlementLabels[] = {"lbl_BasicPay", "lbl_BAQ",      "lbl_VHA",
                                          "lbl_BAS",      "lbl_AddlPays", "lbl_AddlAllowances"};
const char* const kDeductionLabels[] = {"lbl_FITW", "lbl_FICA", "lbl_SGLI", "lbl_DDP", "lbl_AddlDeductions"};

Extended SelectedReal(const ControlState& box)
{
    Extended v = 0;
    return box.hasSelection() && TryTextToFloat(box.itemText(), v) ? v : 0;
}

int IndexOrZero(const ControlState& box) { return box.itemIndex < 0 ? 0 : box.itemIndex; }

} // namespace

RetirementInputs MainForm::RetirementState() const
{
    RetirementInputs r;
    r.years = f["cbx_Years"].selectedInt();
    r.months = f["cbx_Months"].selectedInt();
    int32_t points = 0;
    r.totalPoints = TryStrToInt(f["edt_TotalPoints"].text, points) ? points : 0;
    r.sep80 = f["chk_SEP80"].checked;
    r.jul86 = f["chk_JUL86"].checked;
    r.reductionFactorIndex = f["cbx_ReductionFactor"].itemIndex;
    r.basicPay = LabelValue("lbl_BasicPay");
    return r;
}

void MainForm::UpdateIncomeDeductionValues(TypeOfPay t)
{
    const ControlState& grade = f["cbx_PayGrade"];
    int g = grade.itemIndex;

    BasicPayColumnInputs col;
    col.typeOfPay = t;
    col.yearsIndex = f["cbx_Years"].itemIndex;
    col.monthsIndex = f["cbx_Months"].itemIndex;
    col.breakYears = f["chk_BreakYears"].checked;
    col.breakYearsIndex = f["cbx_BreakYears"].itemIndex;

    EntitlementInputs in;
    in.payGrade = g;
    // A missing selection selects no column, which has no pay.
    in.column = col.yearsIndex < 0 && !(IsRetirement(t) && col.breakYears) ? 0 : BasicPayColumn(col);
    in.single = f["opt_Single"].checked;
    in.partialBaq = f["chk_PartialBAQ"].checked;
    in.payRaise = f["chk_Payraise"].checked;
    in.raiseBasicPay = SelectedReal(f["cbx_PRBasicPay"]);
    in.raiseBaq = SelectedReal(f["cbx_PRBAQ"]);
    in.raiseBas = SelectedReal(f["cbx_PRBAS"]);
    in.basNoRations = f["chk_BASNoRations"].checked;
    in.basDays = ud.BASDays;
    if (g >= 0 && g < PayGradeCount) {
        in.vha.withoutDependents = ud.VHARates[static_cast<size_t>(g)][0];
        in.vha.withDependents = ud.VHARates[static_cast<size_t>(g)][1];
    }
    EntitlementTexts e = EntitlementValues(in);
    f["lbl_BasicPay"].text = AmountText(e.basicPay);
    f["lbl_BAQ"].text = AmountText(e.baq);
    f["lbl_VHA"].text = AmountText(e.vha);
    // A single member on partial BAQ draws no VHA; the tool tip says why it shows $0.00.
    f["lbl_VHA"].hint = in.single && in.partialBaq ? "No VHA with partial BAQ" : "";
    f["lbl_BAS"].text = AmountText(e.bas);

    const WithholdingTable& table = withholding ? *withholding : LoadTaxTable(t);
    FicaInputs fi;
    fi.typeOfPay = t;
    fi.basicPay = LabelValue("lbl_BasicPay");
    fi.idtDrillIndex = ud.IDTDrillIndex;
    fi.adtDrillIndex = ud.ADTDrillIndex;
    fi.atDaysIndex = IndexOrZero(f["cbx_ATDays"]);
    f["lbl_FICA"].text = FicaCaption(FicaText(table, fi));

    WithholdingInputs wi = WithholdingState(t);
    f["lbl_FITW"].text = FitwCaption(t, WithholdingText(table, wi));
}

WithholdingInputs MainForm::WithholdingState(TypeOfPay t) const
{
    WithholdingInputs wi;
    wi.typeOfPay = t;
    wi.basicPay = LabelValue("lbl_BasicPay");
    wi.addlPays = LabelValue("lbl_AddlPays");
    wi.exemptions = IndexOrZero(f["cbx_Exemptions"]);
    wi.marriedRate = f["opt_Married"].checked;
    wi.adjustTax = f["chk_AdjustTax"].checked;
    wi.idtDrillIndex = ud.IDTDrillIndex;
    wi.adtDrillIndex = ud.ADTDrillIndex;
    wi.activeDutyDays = IndexOrZero(f["cbx_ATDays"]);
    if (IsRetirement(t)) wi.retiredPay = toSingle(StrToFloat(RetiredPayText(t, RetirementState())));
    wi.sbpEnrolled = f["chk_SBPPremium"].checked;
    wi.sbpPremium = LabelValue("edt_SBPPremium");
    return wi;
}

std::string MainForm::TotalEntitlementsText() const
{
    Extended sum = 0;
    for (const char* l : kEntitlementLabels)
        if (f[l].visible) sum += LabelValue(l);
    return GeneralAmount(sum);
}

std::string MainForm::TotalDeductionsText() const
{
    Extended sum = 0;
    for (const char* l : kDeductionLabels)
        if (f[l].visible) sum += LabelValue(l);
    return GeneralAmount(sum);
}

DutyPanelInputs MainForm::DutyPanelState() const
{
    DutyPanelInputs in;
    ReserveAmounts& a = in.reserve.amounts;
    a.basicPay = LabelValue("lbl_BasicPay");
    a.addlPays = LabelValue("lbl_AddlPays");
    a.addlAllowances = LabelValue("lbl_AddlAllowances");
    a.bas = LabelValue("lbl_BAS");
    a.quarters = f["chk_Quarters"].checked;
    a.baq = a.quarters ? 0 : LabelValue("lbl_BAQ");
    in.reserve.sgli = LabelValue("lbl_SGLI");
    in.reserve.allotments = LabelValue("lbl_AddlDeductions");
    in.reserve.atDaysIndex = IndexOrZero(f["cbx_ATDays"]);
    in.reserve.adtDrillIndex = ud.ADTDrillIndex;
    in.reserve.exemptions = IndexOrZero(f["cbx_Exemptions"]);
    in.reserve.marriedRate = f["opt_Married"].checked;
    in.reserve.adjustTax = f["chk_AdjustTax"].checked;
    in.totalIncome = LabelValue("lbl_TotalIncome");
    in.totalDeductions = LabelValue("lbl_TotalDeductions");
    in.drillDaysIndex = IndexOrZero(f["cbx_DrillDays"]);
    in.fiveDrillPeriods = f["cbx_DrillDays"].itemText() == "5";
    in.net = f["opt_Net"].checked;
    return in;
}

void MainForm::CalcFinalTotals(TypeOfPay t)
{
    f["lbl_TotalIncome"].text = AmountText(TotalEntitlementsText());
    f["lbl_TotalDeductions"].text = AmountText(TotalDeductionsText());
    if (IsDutyPay(t)) {
        const DutyPanels panels = DutyPanelTexts(t, withholding ? *withholding : LoadTaxTable(t), DutyPanelState());
        f["pnl_ofPays1"].text = AmountText(panels.month);
        f["pnl_ofPays2"].text = AmountText(panels.annual);
        f["pnl_ofPays3"].text = AmountText(panels.third);
        return;
    }
    RetirementPanelInputs in;
    in.pay = RetirementState();
    in.net = f["opt_Net"].checked;
    in.totalDeductions = LabelValue("lbl_TotalDeductions");
    in.sbpPremium = f["chk_SBPPremium"].checked ? LabelValue("edt_SBPPremium") : 0;
    in.inflation = f["chk_Inflation"].checked;
    in.inflationPercent = f["cbx_InflationPercent"].selectedInt();
    in.inflationYears = f["cbx_InflationYears"].selectedInt();
    RetirementPanels panels = RetirementResultPanels(t, in);
    f["pnl_ofPays1"].text = AmountText(panels.month);
    f["pnl_ofPays2"].text = AmountText(panels.annual);
    if (panels.third) f["pnl_ofPays3"].text = AmountText(*panels.third);
}

} // namespace quendril
