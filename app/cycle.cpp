// The recalculation cycle: UpdateIncomeDeductionValues writes the entitlement and tax labels,
// CalcFinalTotals the totals and the three result panels. Every amount is read back from the
// caption an earlier step wrote, so the two-decimal text is the value later steps use.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/paytable.h"
#include "engine/reserve.h"
#include "engine/retirement.h"

namespace quendril {

namespace {

const ControlId kEntitlementLabels[] = {ctl::lbl_BasicPay, ctl::lbl_BAQ,      ctl::lbl_VHA,
                                          ctl::lbl_BAS,      ctl::lbl_AddlPays, ctl::lbl_AddlAllowances};
const ControlId kDeductionLabels[] = {ctl::lbl_FITW, ctl::lbl_FICA, ctl::lbl_SGLI, ctl::lbl_DDP, ctl::lbl_AddlDeductions};

// The value of a list's selected item text, 0 when no item is selected (a remembered index
// outside the list): an amount that needs the missing selection then comes out as 0.00.
int SelectedInt(const ControlState& box)
{
    int32_t v = 0;
    return box.hasSelection() && TryStrToInt(box.itemText(), v) ? v : 0;
}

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
    r.years = SelectedInt(f[ctl::cbx_Years]);
    r.months = SelectedInt(f[ctl::cbx_Months]);
    int32_t points = 0;
    r.totalPoints = TryStrToInt(f[ctl::edt_TotalPoints].text, points) ? points : 0;
    r.sep80 = f[ctl::chk_SEP80].checked;
    r.jul86 = f[ctl::chk_JUL86].checked;
    r.reductionFactorIndex = f[ctl::cbx_ReductionFactor].itemIndex;
    r.basicPay = LabelValue(ctl::lbl_BasicPay);
    return r;
}

void MainForm::UpdateIncomeDeductionValues(int t)
{
    const ControlState& grade = f[ctl::cbx_PayGrade];
    int g = grade.itemIndex;

    BasicPayColumnInputs col;
    col.typeOfPay = t;
    col.yearsIndex = f[ctl::cbx_Years].itemIndex;
    col.monthsIndex = f[ctl::cbx_Months].itemIndex;
    col.breakYears = f[ctl::chk_BreakYears].checked;
    col.breakYearsIndex = f[ctl::cbx_BreakYears].itemIndex;

    EntitlementInputs in;
    in.payGrade = g;
    // A missing selection selects no column, which has no pay.
    in.column = col.yearsIndex < 0 && !(t >= RegularRetirement && col.breakYears) ? 0 : BasicPayColumn(col);
    in.single = f[ctl::opt_Single].checked;
    in.partialBaq = f[ctl::chk_PartialBAQ].checked;
    in.payRaise = f[ctl::chk_Payraise].checked;
    in.raiseBasicPay = SelectedReal(f[ctl::cbx_PRBasicPay]);
    in.raiseBaq = SelectedReal(f[ctl::cbx_PRBAQ]);
    in.raiseBas = SelectedReal(f[ctl::cbx_PRBAS]);
    in.basNoRations = f[ctl::chk_BASNoRations].checked;
    in.basDays = ud.BASDays;
    if (g >= 0 && g < PayGradeCount) {
        in.vha.withoutDependents = ud.VHARates[static_cast<size_t>(g)][0];
        in.vha.withDependents = ud.VHARates[static_cast<size_t>(g)][1];
    }
    EntitlementTexts e = EntitlementValues(in);
    f[ctl::lbl_BasicPay].text = AmountText(e.basicPay);
    f[ctl::lbl_BAQ].text = AmountText(e.baq);
    f[ctl::lbl_VHA].text = AmountText(e.vha);
    // A single member on partial BAQ draws no VHA; the tool tip says why it shows $0.00.
    f[ctl::lbl_VHA].hint = in.single && in.partialBaq ? "No VHA with partial BAQ" : "";
    f[ctl::lbl_BAS].text = AmountText(e.bas);

    const WithholdingTable& table = withholding ? *withholding : LoadTaxTable(t);
    FicaInputs fi;
    fi.typeOfPay = t;
    fi.basicPay = LabelValue(ctl::lbl_BasicPay);
    fi.idtDrillIndex = ud.IDTDrillIndex;
    fi.adtDrillIndex = ud.ADTDrillIndex;
    fi.atDaysIndex = IndexOrZero(f[ctl::cbx_ATDays]);
    f[ctl::lbl_FICA].text = FicaCaption(FicaText(table, fi));

    WithholdingInputs wi = WithholdingState(t);
    f[ctl::lbl_FITW].text = FitwCaption(t, WithholdingText(table, wi));
}

WithholdingInputs MainForm::WithholdingState(int t) const
{
    WithholdingInputs wi;
    wi.typeOfPay = t;
    wi.basicPay = LabelValue(ctl::lbl_BasicPay);
    wi.addlPays = LabelValue(ctl::lbl_AddlPays);
    wi.exemptions = IndexOrZero(f[ctl::cbx_Exemptions]);
    wi.marriedRate = f[ctl::opt_Married].checked;
    wi.adjustTax = f[ctl::chk_AdjustTax].checked;
    wi.idtDrillIndex = ud.IDTDrillIndex;
    wi.adtDrillIndex = ud.ADTDrillIndex;
    wi.activeDutyDays = IndexOrZero(f[ctl::cbx_ATDays]);
    if (t >= RegularRetirement) wi.retiredPay = toSingle(StrToFloat(RetiredPayText(t, RetirementState())));
    wi.sbpEnrolled = f[ctl::chk_SBPPremium].checked;
    wi.sbpPremium = LabelValue(ctl::edt_SBPPremium);
    return wi;
}

std::string MainForm::TotalEntitlementsText() const
{
    Extended sum = 0;
    for (ControlId l : kEntitlementLabels)
        if (f[l].visible) sum += LabelValue(l);
    return GeneralAmount(sum);
}

std::string MainForm::TotalDeductionsText() const
{
    Extended sum = 0;
    for (ControlId l : kDeductionLabels)
        if (f[l].visible) sum += LabelValue(l);
    return GeneralAmount(sum);
}

std::string MainForm::PayPanelText(int t, ControlId panel)
{
    ReserveAmounts a;
    a.basicPay = LabelValue(ctl::lbl_BasicPay);
    a.addlPays = LabelValue(ctl::lbl_AddlPays);
    a.addlAllowances = LabelValue(ctl::lbl_AddlAllowances);
    a.bas = LabelValue(ctl::lbl_BAS);
    a.quarters = f[ctl::chk_Quarters].checked;
    a.baq = a.quarters ? 0 : LabelValue(ctl::lbl_BAQ);
    const Single TI = LabelValue(ctl::lbl_TotalIncome);
    const Single TD = LabelValue(ctl::lbl_TotalDeductions);
    const int Dr = IndexOrZero(f[ctl::cbx_DrillDays]);
    const int Ad = IndexOrZero(f[ctl::cbx_ATDays]);
    const bool net = f[ctl::opt_Net].checked;
    const Extended G1 = DrillPayBase(a);
    const Extended G2 = ActiveDutyDayBase(a);
    const Single taxable = toSingle(Extended(a.basicPay) + a.addlPays);

    ReserveNetInputs ni;
    ni.amounts = a;
    ni.sgli = LabelValue(ctl::lbl_SGLI);
    ni.allotments = LabelValue(ctl::lbl_AddlDeductions);
    ni.atDaysIndex = Ad;
    ni.adtDrillIndex = ud.ADTDrillIndex;
    ni.exemptions = IndexOrZero(f[ctl::cbx_Exemptions]);
    ni.marriedRate = f[ctl::opt_Married].checked;
    ni.adjustTax = f[ctl::chk_AdjustTax].checked;
    const WithholdingTable& table = withholding ? *withholding : LoadTaxTable(t);

    std::string month;
    switch (t) {
    case ActiveDuty: month = FormatCents(net ? Extended(TI) - TD : Extended(TI)); break;
    case IDT:
        month = net && Dr == 0 ? "0.00" : FormatCents(DrillPeriodsPay(Dr, G1) - (net ? Extended(TD) : 0));
        break;
    default: // ADT
        month = !net ? FormatCents(AdtYearDrillPay(Dr, G1))
                     : (Dr == 0 ? "0.00" : FormatCents(AnnualDrillNetPay(table, taxable, ni)));
        break;
    }
    // The routine's own two-decimal texts are read back at full precision: a caption is a
    // 32-bit value, the Month text is not, and above $8192 a 32-bit Month times 12 misses
    // the cent.
    const Extended M = StrToFloat(month);
    if (panel == ctl::pnl_ofPays1) return EnsureTwoDecimals(month);

    std::string annual;
    if (t == ActiveDuty) {
        annual = FormatCents(M * 12);
    } else if (!net) {
        annual = FormatCents(DrillPeriodsPay(Ad, G2));
    } else {
        annual = Ad == 0 ? "0.00" : FormatCents(ActiveDutyDaysNetPay(table, taxable, ni));
    }
    if (panel == ctl::pnl_ofPays2) return EnsureTwoDecimals(annual);

    const Extended A = StrToFloat(annual);
    Extended third = 0;
    if (t == ActiveDuty)
        third = M / 2;
    else if (t == IDT)
        third = IdtAnnualPay(M, A, f[ctl::cbx_DrillDays].itemText() == "5");
    else
        third = M + A;
    return EnsureTwoDecimals(FormatCents(third));
}

void MainForm::CalcFinalTotals(int t)
{
    f[ctl::lbl_TotalIncome].text = AmountText(TotalEntitlementsText());
    f[ctl::lbl_TotalDeductions].text = AmountText(TotalDeductionsText());
    if (t <= ADT) {
        for (ControlId p : {ctl::pnl_ofPays1, ctl::pnl_ofPays2, ctl::pnl_ofPays3}) f[p].text = AmountText(PayPanelText(t, p));
        return;
    }
    RetirementPanelInputs in;
    in.pay = RetirementState();
    in.net = f[ctl::opt_Net].checked;
    in.totalDeductions = LabelValue(ctl::lbl_TotalDeductions);
    in.sbpPremium = f[ctl::chk_SBPPremium].checked ? LabelValue(ctl::edt_SBPPremium) : 0;
    in.inflation = f[ctl::chk_Inflation].checked;
    in.inflationPercent = SelectedInt(f[ctl::cbx_InflationPercent]);
    in.inflationYears = SelectedInt(f[ctl::cbx_InflationYears]);
    RetirementPanels panels = RetirementResultPanels(t, in);
    f[ctl::pnl_ofPays1].text = AmountText(panels.month);
    f[ctl::pnl_ofPays2].text = AmountText(panels.annual);
    if (panels.third) f[ctl::pnl_ofPays3].text = AmountText(*panels.third);
}

} // namespace quendril
