// Switching between the six types of pay: which controls each page shows, enables and
// labels, the remembered selections per type of pay, the menu marks, and the lock that holds
// the window while a pop-up panel is open.
#include "app/drop_down_lists.h"
#include "app/main_form.h"
#include "engine/paytable.h"

#include <array>

namespace quendril {

namespace {

constexpr std::array<const char*, 6> kTypeOfPayMenu = {
    "mnu_ActiveDutyPay", "mnu_IDT", "mnu_ADT", "mnu_RegularRetirement", "mnu_EarlyRetirement", "mnu_ReserveRetirement"};
constexpr std::array<int, 6> kPageHelpContext = {4, 12, 13, 2, 3, 11};

} // namespace

void MainForm::ClearMenuItemChecks()
{
    for (const char* m : kTypeOfPayMenu) f.menu(m).checked = false;
}

void MainForm::SelectTypeOfPayMenu(int t)
{
    if (t < 0 || t > 5) return;
    f.menu(kTypeOfPayMenu[static_cast<size_t>(t)]).checked = true;
    f.helpContext = kPageHelpContext[static_cast<size_t>(t)];
    f.menu("mnu_SBP").enabled = t >= RegularRetirement;
}

void MainForm::RestorePageHelpContext()
{
    int t = Page();
    if (t >= 0 && t <= 5) f.helpContext = kPageHelpContext[static_cast<size_t>(t)];
}

void MainForm::ResetEnableObjects(int t)
{
    auto show = [this](std::initializer_list<const char*> names, bool v) {
        for (const char* n : names) f[n].visible = v;
    };
    auto enable = [this](std::initializer_list<const char*> names, bool v) {
        for (const char* n : names) f[n].enabled = v;
    };

    // Common to every type of pay.
    enable({"btn_AddlAllowances", "btn_AddlDeductions", "btn_AddlPays"}, true);
    bool enlisted = f["cbx_PayGrade"].itemIndex < 10;
    f["lbl_BASDays"].visible = enlisted;
    f["btn_BAS"].enabled = enlisted;
    enable({"btn_DDP", "btn_SGLI", "cbx_Months"}, true);
    show({"btn_Options", "btn_SBP", "cbx_ATDays", "cbx_DrillDays", "chk_Quarters", "chk_SBPPremium", "edt_SBPPremium"}, false);
    show({"lbl_AddlAllowances", "lbl_AddlDeductions", "lbl_AddlPays", "lbl_BAS", "lbl_DDP", "lbl_FICA", "lbl_SGLI"}, true);
    show({"lbl_BAQ", "lbl_DDPCoverage", "lbl_SGLIcoverage", "lbl_VHA", "lbl_ofPays3", "pnl_ofPays3"}, false);
    f["lbl_BasicPayName"].text = "Basic Pay";
    f["lbl_Months"].text = "Not used";
    f["lbl_ofPays1"].text = "Month";
    f["lbl_ofPays2"].text = "Annual";
    f["lbl_ofPays3"].text = "Payday";
    f["lbl_Years"].text = "Years of service";
    f["cbx_Years"].items = YearsItemsFor(t);
    f["cbx_Months"].items = MonthsItemsFor(t);
    f["cbx_Months"].itemIndex = ud.MonthsIndex;

    bool quarters = f["chk_Quarters"].checked;
    switch (t) {
    case ActiveDuty:
        f["cbx_Months"].enabled = false;
        f["chk_Quarters"].text = "Living in government quarters.";
        f["chk_Quarters"].visible = true;
        if (!quarters) {
            show({"lbl_BAQ", "lbl_VHA"}, true);
            f["btn_VHA"].enabled = true;
        } else {
            f["btn_VHA"].enabled = false;
        }
        show({"lbl_ofPays3", "pnl_ofPays3", "lbl_DDPCoverage", "lbl_SGLIcoverage"}, true);
        f["cbx_Years"].itemIndex = ud.ActiveDutyYearsIndex;
        break;
    case IDT:
        enable({"btn_BAS", "btn_DDP", "btn_VHA", "cbx_Months"}, false);
        f["cbx_ATDays"].visible = true;
        f["cbx_DrillDays"].items = DrillItemsFor(IDT);
        f["cbx_DrillDays"].visible = true;
        show({"lbl_BAS", "lbl_BASDays", "lbl_DDP", "lbl_DDPCoverage"}, false);
        f["lbl_ofPays1"].text = "IDT/mo";
        f["lbl_ofPays2"].text = "ADT/yr";
        f["lbl_ofPays3"].text = "Annual";
        show({"lbl_ofPays3", "pnl_ofPays3", "lbl_SGLIcoverage"}, true);
        f["cbx_Years"].itemIndex = ud.ReserveYearsIndex;
        f["cbx_DrillDays"].itemIndex = ud.IDTDrillIndex;
        f["cbx_ATDays"].itemIndex = ud.IDTActiveDutyDaysIndex;
        break;
    case ADT:
        enable({"btn_DDP", "btn_VHA"}, false);
        f["cbx_ATDays"].visible = true;
        f["cbx_DrillDays"].items = DrillItemsFor(ADT);
        f["cbx_DrillDays"].visible = true;
        f["cbx_Months"].enabled = false;
        f["chk_Quarters"].text = "Living in gov't quarters. (Does NOT apply to temporary quarters)";
        f["chk_Quarters"].visible = true;
        f["lbl_BAQ"].visible = !quarters;
        show({"lbl_DDP", "lbl_DDPCoverage"}, false);
        f["lbl_ofPays1"].text = "IDT/yr";
        f["lbl_ofPays2"].text = "ADT/yr";
        f["lbl_ofPays3"].text = "Annual";
        show({"lbl_ofPays3", "pnl_ofPays3", "lbl_SGLIcoverage"}, true);
        f["cbx_Years"].itemIndex = ud.ReserveYearsIndex;
        f["cbx_DrillDays"].itemIndex = ud.ADTDrillIndex;
        f["cbx_ATDays"].itemIndex = ud.ADTActiveDutyDaysIndex;
        break;
    default: { // the retirement types
        enable({"btn_AddlAllowances", "btn_AddlPays", "btn_BAS", "btn_DDP", "btn_SGLI", "btn_VHA"}, false);
        show({"btn_Options", "btn_SBP", "chk_SBPPremium", "edt_SBPPremium"}, true);
        show({"lbl_AddlAllowances", "lbl_AddlPays", "lbl_BAS", "lbl_BASDays", "lbl_DDP", "lbl_DDPCoverage", "lbl_FICA",
              "lbl_SGLI", "lbl_SGLIcoverage"},
             false);
        f["lbl_Months"].text = "Months of service";
        bool anyOption = f["chk_Inflation"].checked || f["chk_BreakYears"].checked || f["chk_SEP80"].checked ||
                         f["chk_JUL86"].checked;
        f["btn_Options"].glyph = anyOption ? Glyph::LedOn : Glyph::LedOff;
        if (t == RegularRetirement) {
            f["cbx_Years"].itemIndex = ud.RegularRetirementYearsIndex;
        } else if (t == EarlyRetirement) {
            f["cbx_Years"].itemIndex = ud.EarlyRetirementYearsIndex;
        } else {
            f["cbx_Years"].itemIndex = ud.CreditableYearsIndex;
            f["cbx_Months"].itemIndex = ud.YearsUntilRetiredIndex;
            f["lbl_Months"].text = "Years until retired";
            f["lbl_Years"].text = "Creditable years";
        }
        break;
    }
    }
    // A remembered index outside the new list leaves the box without a selected item.
    for (const char* box : {"cbx_Years", "cbx_Months", "cbx_DrillDays", "cbx_ATDays"}) {
        auto& c = f[box];
        if (!c.hasSelection()) c.itemIndex = -1;
    }
}

void MainForm::ResetEnableForm(bool enable)
{
    static constexpr const char* kLocked[] = {"btn_Options", "btn_SBP", "cbx_DrillDays", "cbx_ATDays",
                                              "chk_PartialBAQ", "chk_Quarters", "chk_SBPPremium", "edt_SBPPremium",
                                              "gbx_YearMonthExempt", "gbx_MaritalStatus", "gbx_Entitlements",
                                              "gbx_Deductions", "pnl_ofPays", "pnl_ofButtons", "tab_TypeofPay"};
    for (const char* n : kLocked) f[n].enabled = enable;
    if (enable) f["chk_PartialBAQ"].enabled = f["opt_Single"].checked && Page() == ActiveDuty;
    f.menu("mnu_File").enabled = enable;
    f.menu("mnu_Options").enabled = enable;
}

void MainForm::MenuTypeOfPay(int t)
{
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(t);
    SetPageIndex(t);
    f.focus = "tab_TypeofPay";
}

void MainForm::SetPageIndex(int newIndex)
{
    if (newIndex < 0 || newIndex > 5 || newIndex == Page()) return;
    tab_TypeofPayChange(newIndex); // runs while the old page is still the active one
    f["tab_TypeofPay"].itemIndex = newIndex;
}

void MainForm::tab_TypeofPayChange(int newTab)
{
    if (TypeOfPayChangeSeen) {
        ApplyPaygradeCheck("cbx_Years", newTab);
    } else {
        TypeOfPayChangeSeen = true; // the first page change of a run is exempt
    }
    ResetEnableObjects(newTab);
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(newTab);
    ud.CurrentTypeOfPay = newTab;
    if (newTab == ActiveDuty) {
        if (f["opt_Single"].checked) f["chk_PartialBAQ"].enabled = true;
        bool partial = f["chk_PartialBAQ"].checked && f["chk_PartialBAQ"].enabled;
        f["lbl_BAQName"].text = partial ? "BAQ (Partial)" : "BAQ";
    } else {
        f["lbl_BAQName"].text = "BAQ";
    }
    if (newTab == ReserveRetirement && !ReservePointsPrimed) f.timerReserveEnabled = true;
    withholding = &LoadTaxTable(newTab);
    UpdateIncomeDeductionValues(newTab);
    CalcFinalTotals(newTab);
}

} // namespace quendril
