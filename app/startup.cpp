// Start-up of the main window: the remembered entries go into their controls in a fixed
// order (some of them run their click handlers, as a user's click would), then the saved
// page is selected and the first recalculation runs.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/paytable.h"
#include "engine/points.h"

#include <array>

namespace quendril {

EventOutcome MainForm::FormCreate(const UserData& data)
{
    const int boxes = boxes_;
    entries = data;
    // A saved type of pay that is none of the six pages (a damaged file) opens Active Duty:
    // the page, the menu mark and the controls would otherwise belong to different types.
    if (!IsTypeOfPayPage(entries.CurrentTypeOfPay)) entries.CurrentTypeOfPay = PageIndexOf(TypeOfPay::ActiveDuty);
    const TypeOfPay t = TypeOfPayOfPage(entries.CurrentTypeOfPay);
    controls[ctl::cbx_Years].items = ItemList::Static(YearsItemsFor(t));
    controls[ctl::cbx_Months].items = ItemList::Static(MonthsItemsFor(t));
    return Outcome(boxes);
}

EventOutcome MainForm::FormShow()
{
    const int boxes = boxes_;
    withholding = &LoadTaxTable(TypeOfPayOfPage(entries.CurrentTypeOfPay));

    // The item indexes first (setting an index runs no change handler).
    const std::pair<ControlId, int> indexes[] = {
        {ctl::cbx_BreakYears, entries.BreakYearsIndex},
        {ctl::cbx_Exemptions, entries.ExemptionsIndex},
        {ctl::cbx_InflationPercent, entries.InflationPercentIndex},
        {ctl::cbx_InflationYears, entries.InflationYearsIndex},
        {ctl::cbx_PayGrade, entries.PayGradeIndex},
        {ctl::cbx_PointsperYear, entries.PointsPerYearIndex},
        {ctl::cbx_PRBAQ, entries.PayRaiseBAQIndex},
        {ctl::cbx_PRBAS, entries.PayRaiseBASIndex},
        {ctl::cbx_PRBasicPay, entries.PayRaiseBasicPayIndex},
        {ctl::cbx_ReductionFactor, entries.ReductionFactorIndex},
        {ctl::cbx_Years, entries.ActiveDutyYearsIndex},
    };
    for (const auto& [box, index] : indexes) {
        auto& c = controls[box];
        c.itemIndex = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
    }

    controls[ctl::edt_SGLIDDP1].text = entries.SGLICost50;
    controls[ctl::edt_SGLIDDP2].text = entries.SGLICost100;
    controls[ctl::edt_SGLIDDP3].text = entries.SGLICost150;
    controls[ctl::edt_SGLIDDP4].text = entries.SGLICost200;
    // A value the field cannot hold opens as 0 in the record too, so it is also what is saved.
    entries.CurrentPoints = SavedCurrentPoints(entries.CurrentPoints);
    controls[ctl::edt_CurrentPoints].text = IntToStr(entries.CurrentPoints);
    if (entries.BASNoRationsFlag == 1) SetChecked(ctl::chk_BASNoRations, true);
    // Setting the radio group's item runs its click handler, which shows the days.
    int basItem = entries.BASDays == 0 ? 4 : entries.BASDays - 28;
    if (basItem >= 0 && basItem <= 4) {
        controls[ctl::gbx_BASDays].itemIndex = basItem;
        Guard([this] { gbx_BASDaysClick(); });
    }

    auto listTotal = [](const std::array<std::string, 6>& list) {
        try {
            return AmountText(AddlItemsTotalText({list[3], list[4], list[5]}));
        } catch (const ConversionError&) {
            return std::string("$0.00"); // an amount in the file that is not a number counts nothing
        }
    };
    controls[ctl::lbl_AddlPays].text = listTotal(entries.AddlPayItems);
    controls[ctl::lbl_AddlAllowances].text = listTotal(entries.AllowanceItems);
    controls[ctl::lbl_AddlDeductions].text = listTotal(entries.AllotmentItems);

    // The saved page: a page other than the one shown runs the page change once.
    SetPage(TypeOfPayOfPage(entries.CurrentTypeOfPay));

    const CoverageTexts sgli = SgliTexts(
        entries.SGLICoverage, {entries.SGLICost50, entries.SGLICost100, entries.SGLICost150, entries.SGLICost200});
    controls[ctl::lbl_SGLIcoverage].text = sgli.coverage;
    controls[ctl::lbl_SGLI].text = sgli.amount;
    const CoverageTexts ddp = DdpTexts(entries.DDPCoverage, entries.DDPSingleCost, entries.DDPFamilyCost);
    controls[ctl::lbl_DDPCoverage].text = ddp.coverage;
    controls[ctl::lbl_DDP].text = ddp.amount;
    if (entries.TaxAdjustmentFlag == 1) {
        controls[ctl::chk_AdjustTax].checked = true;
        controls[ctl::btn_AdjustTax].glyph = Glyph::LedOn;
    }
    controls[ctl::edt_SBPPremium].text = AmountTextCents(entries.SBPPremiumAmount);

    const std::pair<ControlId, int> flags[] = {
        {ctl::chk_SBPPremium, entries.SBPEnrolledFlag},
        {ctl::chk_BreakYears, entries.BreakYearsFlag},
        {ctl::chk_Quarters, entries.QuartersFlag},
        {ctl::chk_PartialBAQ, entries.PartialBAQFlag},
        {ctl::chk_ReduceFont, entries.ReduceFontFlag},
        {ctl::chk_JUL86, entries.Jul86Flag},
        {ctl::chk_SEP80, entries.Sep80Flag},
    };
    for (const auto& [box, flag] : flags)
        if (flag == 1) SetChecked(box, true);

    static ControlId kMarital[] = {ctl::opt_Single, ctl::opt_SinglewithDependents, ctl::opt_Married};
    if (entries.MaritalStatus >= 1 && entries.MaritalStatus <= 3) SetChecked(kMarital[entries.MaritalStatus - 1], true);

    SelectTypeOfPayMenu(TypeOfPayOfPage(entries.CurrentTypeOfPay));
    ResetEnableObjects(TypeOfPayOfPage(entries.CurrentTypeOfPay));
    Guard([this] { Recalculate(); });
    return Outcome(boxes);
}

void MainForm::SettleStartup()
{
    if (controls.timerReserveEnabled) TimerReserve();
}

} // namespace quendril
