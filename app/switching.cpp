// Switching between the six types of pay: which controls each page shows, enables and
// labels, the remembered selections per type of pay, the menu marks, and the lock that holds
// the window while a pop-up panel is open.
#include "app/main_form.h"
#include "engine/paytable.h"

#include <array>

namespace quendril {

namespace {

constexpr std::array<MenuId, 6> kTypeOfPayMenu = {
    ctl::mnu_ActiveDutyPay, ctl::mnu_IDT, ctl::mnu_ADT, ctl::mnu_RegularRetirement, ctl::mnu_EarlyRetirement, ctl::mnu_ReserveRetirement};
constexpr std::array<int, 6> kPageHelpContext = {4, 12, 13, 2, 3, 11};

} // namespace

void MainForm::ClearMenuItemChecks()
{
    for (MenuId m : kTypeOfPayMenu) controls.menu(m).checked = false;
}

void MainForm::SelectTypeOfPayMenu(int t)
{
    if (t < 0 || t > 5) return;
    controls.menu(kTypeOfPayMenu[static_cast<size_t>(t)]).checked = true;
    controls.helpContext = kPageHelpContext[static_cast<size_t>(t)];
    controls.menu(ctl::mnu_SBP).enabled = t >= RegularRetirement;
}

void MainForm::RestorePageHelpContext()
{
    int t = Page();
    if (t >= 0 && t <= 5) controls.helpContext = kPageHelpContext[static_cast<size_t>(t)];
}

void MainForm::ResetEnableObjects(int t)
{
    auto show = [this](std::initializer_list<ControlId> names, bool v) {
        for (ControlId n : names) controls[n].visible = v;
    };
    auto enable = [this](std::initializer_list<ControlId> names, bool v) {
        for (ControlId n : names) controls[n].enabled = v;
    };

    // Common to every type of pay.
    enable({ctl::btn_AddlAllowances, ctl::btn_AddlDeductions, ctl::btn_AddlPays}, true);
    bool enlisted = controls[ctl::cbx_PayGrade].itemIndex < 10;
    controls[ctl::lbl_BASDays].visible = enlisted;
    controls[ctl::btn_BAS].enabled = enlisted;
    enable({ctl::btn_DDP, ctl::btn_SGLI, ctl::cbx_Months}, true);
    show({ctl::btn_Options, ctl::btn_SBP, ctl::cbx_ATDays, ctl::cbx_DrillDays, ctl::chk_Quarters, ctl::chk_SBPPremium, ctl::edt_SBPPremium}, false);
    show({ctl::lbl_AddlAllowances, ctl::lbl_AddlDeductions, ctl::lbl_AddlPays, ctl::lbl_BAS, ctl::lbl_DDP, ctl::lbl_FICA, ctl::lbl_SGLI}, true);
    show({ctl::lbl_BAQ, ctl::lbl_DDPCoverage, ctl::lbl_SGLIcoverage, ctl::lbl_VHA, ctl::lbl_ofPays3, ctl::pnl_ofPays3}, false);
    controls[ctl::lbl_BasicPayName].text = "Basic Pay";
    controls[ctl::lbl_Months].text = "Not used";
    controls[ctl::lbl_ofPays1].text = "Month";
    controls[ctl::lbl_ofPays2].text = "Annual";
    controls[ctl::lbl_ofPays3].text = "Payday";
    controls[ctl::lbl_Years].text = "Years of service";
    controls[ctl::cbx_Years].items = YearsItemsFor(t);
    controls[ctl::cbx_Months].items = MonthsItemsFor(t);
    controls[ctl::cbx_Months].itemIndex = entries.MonthsIndex;

    bool quarters = controls[ctl::chk_Quarters].checked;
    switch (t) {
    case ActiveDuty:
        controls[ctl::cbx_Months].enabled = false;
        controls[ctl::chk_Quarters].text = "Living in government quarters.";
        controls[ctl::chk_Quarters].visible = true;
        if (!quarters) {
            show({ctl::lbl_BAQ, ctl::lbl_VHA}, true);
            controls[ctl::btn_VHA].enabled = true;
        } else {
            controls[ctl::btn_VHA].enabled = false;
        }
        show({ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_DDPCoverage, ctl::lbl_SGLIcoverage}, true);
        controls[ctl::cbx_Years].itemIndex = entries.ActiveDutyYearsIndex;
        break;
    case IDT:
        enable({ctl::btn_BAS, ctl::btn_DDP, ctl::btn_VHA, ctl::cbx_Months}, false);
        controls[ctl::cbx_ATDays].visible = true;
        controls[ctl::cbx_DrillDays].items.assign(DrillItems().begin(), DrillItems().begin() + 6);
        controls[ctl::cbx_DrillDays].visible = true;
        show({ctl::lbl_BAS, ctl::lbl_BASDays, ctl::lbl_DDP, ctl::lbl_DDPCoverage}, false);
        controls[ctl::lbl_ofPays1].text = "IDT/mo";
        controls[ctl::lbl_ofPays2].text = "ADT/yr";
        controls[ctl::lbl_ofPays3].text = "Annual";
        show({ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_SGLIcoverage}, true);
        controls[ctl::cbx_Years].itemIndex = entries.ReserveYearsIndex;
        controls[ctl::cbx_DrillDays].itemIndex = entries.IDTDrillIndex;
        controls[ctl::cbx_ATDays].itemIndex = entries.IDTActiveDutyDaysIndex;
        break;
    case ADT:
        enable({ctl::btn_DDP, ctl::btn_VHA}, false);
        controls[ctl::cbx_ATDays].visible = true;
        controls[ctl::cbx_DrillDays].items = DrillItems();
        controls[ctl::cbx_DrillDays].visible = true;
        controls[ctl::cbx_Months].enabled = false;
        controls[ctl::chk_Quarters].text = "Living in gov't quarters. (Does NOT apply to temporary quarters)";
        controls[ctl::chk_Quarters].visible = true;
        controls[ctl::lbl_BAQ].visible = !quarters;
        show({ctl::lbl_DDP, ctl::lbl_DDPCoverage}, false);
        controls[ctl::lbl_ofPays1].text = "IDT/yr";
        controls[ctl::lbl_ofPays2].text = "ADT/yr";
        controls[ctl::lbl_ofPays3].text = "Annual";
        show({ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_SGLIcoverage}, true);
        controls[ctl::cbx_Years].itemIndex = entries.ReserveYearsIndex;
        controls[ctl::cbx_DrillDays].itemIndex = entries.ADTDrillIndex;
        controls[ctl::cbx_ATDays].itemIndex = entries.ADTActiveDutyDaysIndex;
        break;
    default: { // the retirement types
        enable({ctl::btn_AddlAllowances, ctl::btn_AddlPays, ctl::btn_BAS, ctl::btn_DDP, ctl::btn_SGLI, ctl::btn_VHA}, false);
        show({ctl::btn_Options, ctl::btn_SBP, ctl::chk_SBPPremium, ctl::edt_SBPPremium}, true);
        show({ctl::lbl_AddlAllowances, ctl::lbl_AddlPays, ctl::lbl_BAS, ctl::lbl_BASDays, ctl::lbl_DDP, ctl::lbl_DDPCoverage, ctl::lbl_FICA,
              ctl::lbl_SGLI, ctl::lbl_SGLIcoverage},
             false);
        controls[ctl::lbl_Months].text = "Months of service";
        bool anyOption = controls[ctl::chk_Inflation].checked || controls[ctl::chk_BreakYears].checked || controls[ctl::chk_SEP80].checked ||
                         controls[ctl::chk_JUL86].checked;
        controls[ctl::btn_Options].glyph = anyOption ? Glyph::LedOn : Glyph::LedOff;
        if (t == RegularRetirement) {
            controls[ctl::cbx_Years].itemIndex = entries.RegularRetirementYearsIndex;
        } else if (t == EarlyRetirement) {
            controls[ctl::cbx_Years].itemIndex = entries.EarlyRetirementYearsIndex;
        } else {
            controls[ctl::cbx_Years].itemIndex = entries.CreditableYearsIndex;
            controls[ctl::cbx_Months].itemIndex = entries.YearsUntilRetiredIndex;
            controls[ctl::lbl_Months].text = "Years until retired";
            controls[ctl::lbl_Years].text = "Creditable years";
        }
        break;
    }
    }
    // A remembered index outside the new list leaves the box without a selected item.
    for (ControlId box : {ctl::cbx_Years, ctl::cbx_Months, ctl::cbx_DrillDays, ctl::cbx_ATDays}) {
        auto& c = controls[box];
        if (!c.hasSelection()) c.itemIndex = -1;
    }
}

void MainForm::ResetEnableForm(bool enable)
{
    static constexpr ControlId kLocked[] = {ctl::btn_Options, ctl::btn_SBP, ctl::cbx_DrillDays, ctl::cbx_ATDays,
                                              ctl::chk_PartialBAQ, ctl::chk_Quarters, ctl::chk_SBPPremium, ctl::edt_SBPPremium,
                                              ctl::gbx_YearMonthExempt, ctl::gbx_MaritalStatus, ctl::gbx_Entitlements,
                                              ctl::gbx_Deductions, ctl::pnl_ofPays, ctl::pnl_ofButtons, ctl::tab_TypeofPay};
    for (ControlId n : kLocked) controls[n].enabled = enable;
    if (enable) controls[ctl::chk_PartialBAQ].enabled = controls[ctl::opt_Single].checked && Page() == ActiveDuty;
    controls.menu(ctl::mnu_File).enabled = enable;
    controls.menu(ctl::mnu_Options).enabled = enable;
}

void MainForm::MenuTypeOfPay(int t)
{
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(t);
    SetPageIndex(t);
    controls.focus = ctl::tab_TypeofPay;
}

void MainForm::SetPageIndex(int newIndex)
{
    if (newIndex < 0 || newIndex > 5 || newIndex == Page()) return;
    tab_TypeofPayChange(newIndex); // runs while the old page is still the active one
    controls[ctl::tab_TypeofPay].itemIndex = newIndex;
}

void MainForm::tab_TypeofPayChange(int newTab)
{
    if (TypeOfPayChangeSeen) {
        ApplyPaygradeCheck(ctl::cbx_Years, newTab);
    } else {
        TypeOfPayChangeSeen = true; // the first page change of a run is exempt
    }
    ResetEnableObjects(newTab);
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(newTab);
    entries.CurrentTypeOfPay = newTab;
    if (newTab == ActiveDuty) {
        if (controls[ctl::opt_Single].checked) controls[ctl::chk_PartialBAQ].enabled = true;
        bool partial = controls[ctl::chk_PartialBAQ].checked && controls[ctl::chk_PartialBAQ].enabled;
        controls[ctl::lbl_BAQName].text = partial ? "BAQ (Partial)" : "BAQ";
    } else {
        controls[ctl::lbl_BAQName].text = "BAQ";
    }
    if (newTab == ReserveRetirement && !ReservePointsPrimed) controls.timerReserveEnabled = true;
    withholding = &LoadTaxTable(newTab);
    UpdateIncomeDeductionValues(newTab);
    CalcFinalTotals(newTab);
}

} // namespace quendril
