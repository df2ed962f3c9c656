// Switching between the six types of pay: which controls each page shows, enables and
// labels, the remembered selections per type of pay, the menu marks, and the lock that holds
// the window while a pop-up panel is open.
#include "app/drop_down_lists.h"
#include "app/main_form.h"
#include "engine/paytable.h"
#include "help/helpcontext.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace quendril {

namespace {

// What tells the two reserve training pages apart; the rest of their set-up is the same.
struct TrainingPage {
    const char* firstColumn;  // the first pay column: the drills of a month or of a year
    TypeOfPay type;           // the page's type of pay (its drill periods list)
    bool paysBAS;             // false: the page has no BAS (button, days, amount)
    const char* quartersText; // the quarters question of the page; nullptr: not asked
    int UserData::*drillIndex; // the remembered picks of the page
    int UserData::*atDaysIndex;
};

constexpr TrainingPage kIDTPage = {"IDT/mo", TypeOfPay::Idt, false, nullptr, &UserData::IDTDrillIndex,
                                   &UserData::IDTActiveDutyDaysIndex};
constexpr TrainingPage kADTPage = {"IDT/yr", TypeOfPay::Adt, true,
                                   "Living in gov't quarters. (Does NOT apply to temporary quarters)",
                                   &UserData::ADTDrillIndex, &UserData::ADTActiveDutyDaysIndex};

// The IDT or ADT page over what every type of pay shares; `quarters`: the quarters box is ticked.
void SetUpTrainingPage(FormState& f, const UserData& ud, const TrainingPage& page, bool quarters)
{
    for (const char* n : {"btn_DDP", "btn_VHA", "cbx_Months"}) f[n].enabled = false;
    for (const char* n : {"lbl_DDP", "lbl_DDPCoverage"}) f[n].visible = false;
    if (!page.paysBAS) {
        f["btn_BAS"].enabled = false;
        for (const char* n : {"lbl_BAS", "lbl_BASDays"}) f[n].visible = false;
    }
    if (page.quartersText) {
        f["chk_Quarters"].text = page.quartersText;
        f["chk_Quarters"].visible = true;
        f["lbl_BAQ"].visible = !quarters;
    }
    f["cbx_DrillDays"].items = DrillItemsFor(page.type);
    for (const char* n : {"cbx_DrillDays", "cbx_ATDays"}) f[n].visible = true;
    f["lbl_ofPays1"].text = page.firstColumn;
    f["lbl_ofPays2"].text = "ADT/yr";
    f["lbl_ofPays3"].text = "Annual";
    for (const char* n : {"lbl_ofPays3", "pnl_ofPays3", "lbl_SGLIcoverage"}) f[n].visible = true;
    f["cbx_Years"].itemIndex = ud.ReserveYearsIndex;
    f["cbx_DrillDays"].itemIndex = ud.*page.drillIndex;
    f["cbx_ATDays"].itemIndex = ud.*page.atDaysIndex;
}

} // namespace

void MainForm::ClearMenuItemChecks()
{
    for (const std::string& m : form::NotebookPageMenuItems()) f.menu(m).checked = false;
}

void MainForm::SelectTypeOfPayMenu(TypeOfPay t)
{
    if (!IsTypeOfPayPage(PageIndexOf(t))) return;
    f.menu(form::NotebookPageMenuItems()[static_cast<size_t>(PageIndexOf(t))]).checked = true;
    f.helpContext = help::PageHelpContext(PageIndexOf(t));
    f.menu("mnu_SBP").enabled = IsRetirement(t);
}

// The page's context; a page index outside the six leaves the window's context as it was.
void MainForm::RestorePageHelpContext()
{
    if (int context = help::PageHelpContext(Page())) f.helpContext = context;
}

void MainForm::ResetEnableObjects(TypeOfPay t)
{
    auto show = [this](std::initializer_list<const char*> names, bool v) {
        for (const char* n : names) f[n].visible = v;
    };
    auto enable = [this](std::initializer_list<const char*> names, bool v) {
        for (const char* n : names) f[n].enabled = v;
    };

    // Common to every type of pay.
    enable({"btn_AddlAllowances", "btn_AddlDeductions", "btn_AddlPays"}, true);
    // No grade selected (a pay grade the file cannot name) shows the enlisted BAS controls.
    const int grade = f["cbx_PayGrade"].itemIndex;
    bool enlisted = grade < 0 || IsEnlistedGrade(grade);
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
    case TypeOfPay::ActiveDuty:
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
    case TypeOfPay::Idt:
        SetUpTrainingPage(f, ud, kIDTPage, quarters);
        break;
    case TypeOfPay::Adt:
        SetUpTrainingPage(f, ud, kADTPage, quarters);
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
        if (t == TypeOfPay::RegularRetirement) {
            f["cbx_Years"].itemIndex = ud.RegularRetirementYearsIndex;
        } else if (t == TypeOfPay::EarlyRetirement) {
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
    if (enable) f["chk_PartialBAQ"].enabled = f["opt_Single"].checked && TypeOfPayShown() == TypeOfPay::ActiveDuty;
    f.menu("mnu_File").enabled = enable;
    f.menu("mnu_Options").enabled = enable;
}

void MainForm::MenuTypeOfPay(TypeOfPay t)
{
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(t);
    SetPageIndex(PageIndexOf(t));
    f.focus = "tab_TypeofPay";
}

EventOutcome MainForm::SetPageIndex(int newIndex)
{
    const int boxes = boxes_;
    if (!IsTypeOfPayPage(newIndex) || newIndex == Page()) return Outcome(boxes);
    tab_TypeofPayChange(TypeOfPayOfPage(newIndex)); // runs while the old page is still the active one
    f["tab_TypeofPay"].itemIndex = newIndex;
    return Outcome(boxes);
}

void MainForm::tab_TypeofPayChange(TypeOfPay newTab)
{
    if (TypeOfPayChangeSeen) {
        ApplyPaygradeCheck("cbx_Years", newTab);
    } else {
        TypeOfPayChangeSeen = true; // the first page change of a run is exempt
    }
    ResetEnableObjects(newTab);
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(newTab);
    ud.CurrentTypeOfPay = PageIndexOf(newTab);
    if (newTab == TypeOfPay::ActiveDuty) {
        if (f["opt_Single"].checked) f["chk_PartialBAQ"].enabled = true;
        bool partial = f["chk_PartialBAQ"].checked && f["chk_PartialBAQ"].enabled;
        f["lbl_BAQName"].text = partial ? "BAQ (Partial)" : "BAQ";
    } else {
        f["lbl_BAQName"].text = "BAQ";
    }
    if (newTab == TypeOfPay::ReserveRetirement && !ReservePointsPrimed) f.timerReserveEnabled = true;
    withholding = &LoadTaxTable(newTab);
    UpdateIncomeDeductionValues(newTab);
    CalcFinalTotals(newTab);
}

} // namespace quendril
