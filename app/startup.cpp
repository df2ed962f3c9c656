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
    ud = data;
    // A saved type of pay that is none of the six pages (a damaged file) opens Active Duty:
    // the page, the menu mark and the controls would otherwise belong to different types.
    if (!IsTypeOfPayPage(ud.CurrentTypeOfPay)) ud.CurrentTypeOfPay = PageIndexOf(TypeOfPay::ActiveDuty);
    const TypeOfPay t = TypeOfPayOfPage(ud.CurrentTypeOfPay);
    f["cbx_Years"].items = YearsItemsFor(t);
    f["cbx_Months"].items = MonthsItemsFor(t);
    return Outcome(boxes);
}

EventOutcome MainForm::FormShow()
{
    const int boxes = boxes_;
    withholding = &LoadTaxTable(TypeOfPayOfPage(ud.CurrentTypeOfPay));

    // The item indexes first (setting an index runs no change handler).
    const std::pair<const char*, int> indexes[] = {
        {"cbx_BreakYears", ud.BreakYearsIndex},
        {"cbx_Exemptions", ud.ExemptionsIndex},
        {"cbx_InflationPercent", ud.InflationPercentIndex},
        {"cbx_InflationYears", ud.InflationYearsIndex},
        {"cbx_PayGrade", ud.PayGradeIndex},
        {"cbx_PointsperYear", ud.PointsPerYearIndex},
        {"cbx_PRBAQ", ud.PayRaiseBAQIndex},
        {"cbx_PRBAS", ud.PayRaiseBASIndex},
        {"cbx_PRBasicPay", ud.PayRaiseBasicPayIndex},
        {"cbx_ReductionFactor", ud.ReductionFactorIndex},
        {"cbx_Years", ud.ActiveDutyYearsIndex},
    };
    for (const auto& [box, index] : indexes) {
        auto& c = f[box];
        c.itemIndex = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
    }

    f["edt_SGLIDDP1"].text = ud.SGLICost50;
    f["edt_SGLIDDP2"].text = ud.SGLICost100;
    f["edt_SGLIDDP3"].text = ud.SGLICost150;
    f["edt_SGLIDDP4"].text = ud.SGLICost200;
    // A value the field cannot hold opens as 0 in the record too, so it is also what is saved.
    ud.CurrentPoints = SavedCurrentPoints(ud.CurrentPoints);
    f["edt_CurrentPoints"].text = IntToStr(ud.CurrentPoints);
    if (ud.BASNoRationsFlag == 1) SetChecked("chk_BASNoRations", true);
    // Setting the radio group's item runs its click handler, which shows the days.
    int basItem = ud.BASDays == 0 ? 4 : ud.BASDays - 28;
    if (basItem >= 0 && basItem <= 4) {
        f["gbx_BASDays"].itemIndex = basItem;
        Guard([this] { gbx_BASDaysClick(); });
    }

    auto listTotal = [](const std::array<std::string, 6>& list) {
        try {
            return AmountText(AddlItemsTotalText({list[3], list[4], list[5]}));
        } catch (const ConversionError&) {
            return std::string("$0.00"); // an amount in the file that is not a number counts nothing
        }
    };
    f["lbl_AddlPays"].text = listTotal(ud.AddlPayItems);
    f["lbl_AddlAllowances"].text = listTotal(ud.AllowanceItems);
    f["lbl_AddlDeductions"].text = listTotal(ud.AllotmentItems);

    // The saved page: a page other than the one shown runs the page change once.
    SetPageIndex(ud.CurrentTypeOfPay);

    const CoverageTexts sgli =
        SgliTexts(ud.SGLICoverage, {ud.SGLICost50, ud.SGLICost100, ud.SGLICost150, ud.SGLICost200});
    f["lbl_SGLIcoverage"].text = sgli.coverage;
    f["lbl_SGLI"].text = sgli.amount;
    const CoverageTexts ddp = DdpTexts(ud.DDPCoverage, ud.DDPSingleCost, ud.DDPFamilyCost);
    f["lbl_DDPCoverage"].text = ddp.coverage;
    f["lbl_DDP"].text = ddp.amount;
    if (ud.TaxAdjustmentFlag == 1) {
        f["chk_AdjustTax"].checked = true;
        f["btn_AdjustTax"].glyph = Glyph::LedOn;
    }
    f["edt_SBPPremium"].text = AmountTextCents(ud.SBPPremiumAmount);

    const std::pair<const char*, int> flags[] = {
        {"chk_SBPPremium", ud.SBPEnrolledFlag}, {"chk_BreakYears", ud.BreakYearsFlag},
        {"chk_Quarters", ud.QuartersFlag},      {"chk_PartialBAQ", ud.PartialBAQFlag},
        {"chk_ReduceFont", ud.ReduceFontFlag},  {"chk_JUL86", ud.Jul86Flag},
        {"chk_SEP80", ud.Sep80Flag},
    };
    for (const auto& [box, flag] : flags)
        if (flag == 1) SetChecked(box, true);

    static const char* kMarital[] = {"opt_Single", "opt_SinglewithDependents", "opt_Married"};
    if (ud.MaritalStatus >= 1 && ud.MaritalStatus <= 3) SetChecked(kMarital[ud.MaritalStatus - 1], true);

    SelectTypeOfPayMenu(TypeOfPayOfPage(ud.CurrentTypeOfPay));
    ResetEnableObjects(TypeOfPayOfPage(ud.CurrentTypeOfPay));
    Guard([this] { Recalculate(); });
    return Outcome(boxes);
}

void MainForm::SettleStartup()
{
    if (f.timerReserveEnabled) TimerReserve();
}

} // namespace quendril
