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
    for (MenuId m : kTypeOfPayMenu) f.menu(m).checked = false;
}

void MainForm::SelectTypeOfPayMenu(int t)
{
    if (t < 0 || t > 5) return;
    f.menu(kTypeOfPayMenu[static_cast<size_t>(t)]).checked = true;
    f.helpContext = kPageHelpContext[static_cast<size_t>(t)];
    f.menu(ctl::mnu_SBP).enabled = t >= RegularRetirement;
}

void MainForm::RestorePageHelpContext()
{
    int t = Page();
    if (t >= 0 && t <= 5) f.helpContext = kPageHelpContext[static_cast<size_t>(t)];
}

void MainForm::ResetEnableObjects(int t)
{
    auto show = [this](std::initializer_list<ControlId> names, bool v) {
        for (ControlId n : names) f[n].visible = v;
    };
    auto enable = [this](std::initializer_list<ControlId> names, bool v) {
        for (ControlId n : names) f[n].enabled = v;
    };

    // Common to every type of pay.
    enable({ctl::btn_AddlAllowances, ctl::btn_AddlDeductions, ctl::btn_AddlPays}, true);
    bool enlisted = f[ctl::cbx_PayGrade].itemIndex < 10;
    f[ctl::lbl_BASDays].visible = enlisted;
    f[ctl::btn_BAS].enabled = enlisted;
    enable({ctl::btn_DDP, ctl::btn_SGLI, ctl::cbx_Months}, true);
    show({ctl::btn_Options, ctl::btn_SBP, ctl::cbx_ATDays, ctl::cbx_DrillDays, ctl::chk_Quarters, ctl::chk_SBPPremium, ctl::edt_SBPPremium}, false);
    show({ctl::lbl_AddlAllowances, ctl::lbl_AddlDeductions, ctl::lbl_AddlPays, ctl::lbl_BAS, ctl::lbl_DDP, ctl::lbl_FICA, ctl::lbl_SGLI}, true);
    show({ctl::lbl_BAQ, ctl::lbl_DDPCoverage, ctl::lbl_SGLIcoverage, ctl::lbl_VHA, ctl::lbl_ofPays3, ctl::pnl_ofPays3}, false);
    f[ctl::lbl_BasicPayName].text = "Basic Pay";
    f[ctl::lbl_Months].text = "Not used";
    f[ctl::lbl_ofPays1].text = "Month";
    f[ctl::lbl_ofPays2].text = "Annual";
    f[ctl::lbl_ofPays3].text = "Payday";
    f[ctl::lbl_Years].text = "Years of service";
    f[ctl::cbx_Years].items = YearsItemsFor(t);
    f[ctl::cbx_Months].items = MonthsItemsFor(t);
    f[ctl::cbx_Months].itemIndex = ud.MonthsIndex;

    bool quarters = f[ctl::chk_Quarters].checked;
    switch (t) {
    case ActiveDuty:
        f[ctl::cbx_Months].enabled = false;
        f[ctl::chk_Quarters].text = "Living in government quarters.";
        f[ctl::chk_Quarters].visible = true;
        if (!quarters) {
            show({ctl::lbl_BAQ, ctl::lbl_VHA}, true);
            f[ctl::btn_VHA].enabled = true;
        } else {
            f[ctl::btn_VHA].enabled = false;
        }
        show({ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_DDPCoverage, ctl::lbl_SGLIcoverage}, true);
        f[ctl::cbx_Years].itemIndex = ud.ActiveDutyYearsIndex;
        break;
    case IDT:
        enable({ctl::btn_BAS, ctl::btn_DDP, ctl::btn_VHA, ctl::cbx_Months}, false);
        f[ctl::cbx_ATDays].visible = true;
        f[ctl::cbx_DrillDays].items.assign(DrillItems().begin(), DrillItems().begin() + 6);
        f[ctl::cbx_DrillDays].visible = true;
        show({ctl::lbl_BAS, ctl::lbl_BASDays, ctl::lbl_DDP, ctl::lbl_DDPCoverage}, false);
        f[ctl::lbl_ofPays1].text = "IDT/mo";
        f[ctl::lbl_ofPays2].text = "ADT/yr";
        f[ctl::lbl_ofPays3].text = "Annual";
        show({ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_SGLIcoverage}, true);
        f[ctl::cbx_Years].itemIndex = ud.ReserveYearsIndex;
        f[ctl::cbx_DrillDays].itemIndex = ud.IDTDrillIndex;
        f[ctl::cbx_ATDays].itemIndex = ud.IDTActiveDutyDaysIndex;
        break;
    case ADT:
        enable({ctl::btn_DDP, ctl::btn_VHA}, false);
        f[ctl::cbx_ATDays].visible = true;
        f[ctl::cbx_DrillDays].items = DrillItems();
        f[ctl::cbx_DrillDays].visible = true;
        f[ctl::cbx_Months].enabled = false;
        f[ctl::chk_Quarters].text = "Living in gov't quarters. (Does NOT apply to temporary quarters)";
        f[ctl::chk_Quarters].visible = true;
        f[ctl::lbl_BAQ].visible = !quarters;
        show({ctl::lbl_DDP, ctl::lbl_DDPCoverage}, false);
        f[ctl::lbl_ofPays1].text = "IDT/yr";
        f[ctl::lbl_ofPays2].text = "ADT/yr";
        f[ctl::lbl_ofPays3].text = "Annual";
        show({ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_SGLIcoverage}, true);
        f[ctl::cbx_Years].itemIndex = ud.ReserveYearsIndex;
        f[ctl::cbx_DrillDays].itemIndex = ud.ADTDrillIndex;
        f[ctl::cbx_ATDays].itemIndex = ud.ADTActiveDutyDaysIndex;
        break;
    default: { // the retirement types
        enable({ctl::btn_AddlAllowances, ctl::btn_AddlPays, ctl::btn_BAS, ctl::btn_DDP, ctl::btn_SGLI, ctl::btn_VHA}, false);
        show({ctl::btn_Options, ctl::btn_SBP, ctl::chk_SBPPremium, ctl::edt_SBPPremium}, true);
        show({ctl::lbl_AddlAllowances, ctl::lbl_AddlPays, ctl::lbl_BAS, ctl::lbl_BASDays, ctl::lbl_DDP, ctl::lbl_DDPCoverage, ctl::lbl_FICA,
              ctl::lbl_SGLI, ctl::lbl_SGLIcoverage},
             false);
        f[ctl::lbl_Months].text = "Months of service";
        bool anyOption = f[ctl::chk_Inflation].checked || f[ctl::chk_BreakYears].checked || f[ctl::chk_SEP80].checked ||
                         f[ctl::chk_JUL86].checked;
        f[ctl::btn_Options].glyph = anyOption ? Glyph::LedOn : Glyph::LedOff;
        if (t == RegularRetirement) {
            f[ctl::cbx_Years].itemIndex = ud.RegularRetirementYearsIndex;
        } else if (t == EarlyRetirement) {
            f[ctl::cbx_Years].itemIndex = ud.EarlyRetirementYearsIndex;
        } else {
            f[ctl::cbx_Years].itemIndex = ud.CreditableYearsIndex;
            f[ctl::cbx_Months].itemIndex = ud.YearsUntilRetiredIndex;
            f[ctl::lbl_Months].text = "Years until retired";
            f[ctl::lbl_Years].text = "Creditable years";
        }
        break;
    }
    }
    // A remembered index outside the new list leaves the box without a selected item.
    for (ControlId box : {ctl::cbx_Years, ctl::cbx_Months, ctl::cbx_DrillDays, ctl::cbx_ATDays}) {
        auto& c = f[box];
        if (!c.hasSelection()) c.itemIndex = -1;
    }
}

void MainForm::ResetEnableForm(bool enable)
{
    static constexpr ControlId kLocked[] = {ctl::btn_Options, ctl::btn_SBP, ctl::cbx_DrillDays, ctl::cbx_ATDays,
                                              ctl::chk_PartialBAQ, ctl::chk_Quarters, ctl::chk_SBPPremium, ctl::edt_SBPPremium,
                                              ctl::gbx_YearMonthExempt, ctl::gbx_MaritalStatus, ctl::gbx_Entitlements,
                                              ctl::gbx_Deductions, ctl::pnl_ofPays, ctl::pnl_ofButtons, ctl::tab_TypeofPay};
    for (ControlId n : kLocked) f[n].enabled = enable;
    if (enable) f[ctl::chk_PartialBAQ].enabled = f[ctl::opt_Single].checked && Page() == ActiveDuty;
    f.menu(ctl::mnu_File).enabled = enable;
    f.menu(ctl::mnu_Options).enabled = enable;
}

void MainForm::MenuTypeOfPay(int t)
{
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(t);
    SetPageIndex(t);
    f.focus = ctl::tab_TypeofPay;
}

void MainForm::SetPageIndex(int newIndex)
{
    if (newIndex < 0 || newIndex > 5 || newIndex == Page()) return;
    tab_TypeofPayChange(newIndex); // runs while the old page is still the active one
    f[ctl::tab_TypeofPay].itemIndex = newIndex;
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
    ud.CurrentTypeOfPay = newTab;
    if (newTab == ActiveDuty) {
        if (f[ctl::opt_Single].checked) f[ctl::chk_PartialBAQ].enabled = true;
        bool partial = f[ctl::chk_PartialBAQ].checked && f[ctl::chk_PartialBAQ].enabled;
        f[ctl::lbl_BAQName].text = partial ? "BAQ (Partial)" : "BAQ";
    } else {
        f[ctl::lbl_BAQName].text = "BAQ";
    }
    if (newTab == ReserveRetirement && !ReservePointsPrimed) f.timerReserveEnabled = true;
    withholding = &LoadTaxTable(newTab);
    UpdateIncomeDeductionValues(newTab);
    CalcFinalTotals(newTab);
}

} // namespace quendril
