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
    const char* firstColumn;   // the first pay column: the drills of a month or of a year
    TypeOfPay type;            // the page's type of pay (its drill periods list)
    bool paysBAS;              // false: the page has no BAS (button, days, amount)
    const char* quartersText;  // the quarters question of the page; nullptr: not asked
    int UserData::*drillIndex; // the remembered picks of the page
    int UserData::*atDaysIndex;
};

constexpr TrainingPage kIDTPage = {"IDT/mo", TypeOfPay::Idt,           false,
                                   nullptr,  &UserData::IDTDrillIndex, &UserData::IDTActiveDutyDaysIndex};
constexpr TrainingPage kADTPage = {"IDT/yr",
                                   TypeOfPay::Adt,
                                   true,
                                   "Living in gov't quarters. (Does NOT apply to temporary quarters)",
                                   &UserData::ADTDrillIndex,
                                   &UserData::ADTActiveDutyDaysIndex};

// The IDT or ADT page over what every type of pay shares; `quarters`: the quarters box is ticked.
void SetUpTrainingPage(FormState& controls, const UserData& entries, const TrainingPage& page, bool quarters)
{
    for (ControlId n : {ctl::btn_DDP, ctl::btn_VHA, ctl::cbx_Months}) controls[n].enabled = false;
    for (ControlId n : {ctl::lbl_DDP, ctl::lbl_DDPCoverage}) controls[n].visible = false;
    if (!page.paysBAS) {
        controls[ctl::btn_BAS].enabled = false;
        for (ControlId n : {ctl::lbl_BAS, ctl::lbl_BASDays}) controls[n].visible = false;
    }
    if (page.quartersText) {
        controls[ctl::chk_Quarters].text = page.quartersText;
        controls[ctl::chk_Quarters].visible = true;
        controls[ctl::lbl_BAQ].visible = !quarters;
    }
    controls[ctl::cbx_DrillDays].items = ItemList::Static(DrillItemsFor(page.type));
    for (ControlId n : {ctl::cbx_DrillDays, ctl::cbx_ATDays}) controls[n].visible = true;
    controls[ctl::lbl_ofPays1].text = page.firstColumn;
    controls[ctl::lbl_ofPays2].text = "ADT/yr";
    controls[ctl::lbl_ofPays3].text = "Annual";
    for (ControlId n : {ctl::lbl_ofPays3, ctl::pnl_ofPays3, ctl::lbl_SGLIcoverage}) controls[n].visible = true;
    controls[ctl::cbx_Years].itemIndex = entries.ReserveYearsIndex;
    controls[ctl::cbx_DrillDays].itemIndex = entries.*page.drillIndex;
    controls[ctl::cbx_ATDays].itemIndex = entries.*page.atDaysIndex;
}

} // namespace

void MainForm::ClearMenuItemChecks()
{
    for (MenuId m : form::NotebookPageMenuItems()) controls.menu(m).checked = false;
}

void MainForm::SelectTypeOfPayMenu(TypeOfPay t)
{
    if (!IsTypeOfPayPage(PageIndexOf(t))) return;
    controls.menu(form::NotebookPageMenuItems()[static_cast<size_t>(PageIndexOf(t))]).checked = true;
    controls.helpContext = help::PageHelpContext(t);
    controls.menu(ctl::mnu_SBP).enabled = IsRetirement(t);
}

// The page's context; a page index outside the six leaves the window's context as it was.
void MainForm::RestorePageHelpContext()
{
    if (int context = help::PageHelpContext(Page())) controls.helpContext = context;
}

void MainForm::ResetEnableObjects(TypeOfPay t)
{
    auto show = [this](std::initializer_list<ControlId> names, bool v) {
        for (ControlId n : names) controls[n].visible = v;
    };
    auto enable = [this](std::initializer_list<ControlId> names, bool v) {
        for (ControlId n : names) controls[n].enabled = v;
    };

    // Common to every type of pay.
    enable({ctl::btn_AddlAllowances, ctl::btn_AddlDeductions, ctl::btn_AddlPays}, true);
    // No grade selected (a pay grade the file cannot name) shows the enlisted BAS controls.
    const int grade = controls[ctl::cbx_PayGrade].itemIndex;
    bool enlisted = grade < 0 || IsEnlistedGrade(grade);
    controls[ctl::lbl_BASDays].visible = enlisted;
    controls[ctl::btn_BAS].enabled = enlisted;
    enable({ctl::btn_DDP, ctl::btn_SGLI, ctl::cbx_Months}, true);
    show({ctl::btn_Options, ctl::btn_SBP, ctl::cbx_ATDays, ctl::cbx_DrillDays, ctl::chk_Quarters, ctl::chk_SBPPremium,
          ctl::edt_SBPPremium},
         false);
    show({ctl::lbl_AddlAllowances, ctl::lbl_AddlDeductions, ctl::lbl_AddlPays, ctl::lbl_BAS, ctl::lbl_DDP,
          ctl::lbl_FICA, ctl::lbl_SGLI},
         true);
    show({ctl::lbl_BAQ, ctl::lbl_DDPCoverage, ctl::lbl_SGLIcoverage, ctl::lbl_VHA, ctl::lbl_ofPays3, ctl::pnl_ofPays3},
         false);
    controls[ctl::lbl_BasicPayName].text = "Basic Pay";
    controls[ctl::lbl_Months].text = "Not used";
    controls[ctl::lbl_ofPays1].text = "Month";
    controls[ctl::lbl_ofPays2].text = "Annual";
    controls[ctl::lbl_ofPays3].text = "Payday";
    controls[ctl::lbl_Years].text = "Years of service";
    controls[ctl::cbx_Years].items = ItemList::Static(YearsItemsFor(t));
    controls[ctl::cbx_Months].items = ItemList::Static(MonthsItemsFor(t));
    controls[ctl::cbx_Months].itemIndex = entries.MonthsIndex;

    bool quarters = controls[ctl::chk_Quarters].checked;
    switch (t) {
    case TypeOfPay::ActiveDuty:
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
    case TypeOfPay::Idt: SetUpTrainingPage(controls, entries, kIDTPage, quarters); break;
    case TypeOfPay::Adt: SetUpTrainingPage(controls, entries, kADTPage, quarters); break;
    default: { // the retirement types
        enable({ctl::btn_AddlAllowances, ctl::btn_AddlPays, ctl::btn_BAS, ctl::btn_DDP, ctl::btn_SGLI, ctl::btn_VHA},
               false);
        show({ctl::btn_Options, ctl::btn_SBP, ctl::chk_SBPPremium, ctl::edt_SBPPremium}, true);
        show({ctl::lbl_AddlAllowances, ctl::lbl_AddlPays, ctl::lbl_BAS, ctl::lbl_BASDays, ctl::lbl_DDP,
              ctl::lbl_DDPCoverage, ctl::lbl_FICA, ctl::lbl_SGLI, ctl::lbl_SGLIcoverage},
             false);
        controls[ctl::lbl_Months].text = "Months of service";
        bool anyOption = controls[ctl::chk_Inflation].checked || controls[ctl::chk_BreakYears].checked ||
                         controls[ctl::chk_SEP80].checked || controls[ctl::chk_JUL86].checked;
        controls[ctl::btn_Options].glyph = anyOption ? Glyph::LedOn : Glyph::LedOff;
        if (t == TypeOfPay::RegularRetirement) {
            controls[ctl::cbx_Years].itemIndex = entries.RegularRetirementYearsIndex;
        } else if (t == TypeOfPay::EarlyRetirement) {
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
    static constexpr ControlId kLocked[] = {ctl::btn_Options,       ctl::btn_SBP,          ctl::cbx_DrillDays,
                                            ctl::cbx_ATDays,        ctl::chk_PartialBAQ,   ctl::chk_Quarters,
                                            ctl::chk_SBPPremium,    ctl::edt_SBPPremium,   ctl::gbx_YearMonthExempt,
                                            ctl::gbx_MaritalStatus, ctl::gbx_Entitlements, ctl::gbx_Deductions,
                                            ctl::pnl_ofPays,        ctl::pnl_ofButtons,    ctl::tab_TypeofPay};
    for (ControlId n : kLocked) controls[n].enabled = enable;
    if (enable)
        controls[ctl::chk_PartialBAQ].enabled = controls[ctl::opt_Single].checked && Page() == TypeOfPay::ActiveDuty;
    controls.menu(ctl::mnu_File).enabled = enable;
    controls.menu(ctl::mnu_Options).enabled = enable;
}

void MainForm::MenuTypeOfPay(TypeOfPay t)
{
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(t);
    SetPage(t);
    controls.focus = ctl::tab_TypeofPay;
}

EventOutcome MainForm::SetPage(TypeOfPay newPage)
{
    const int boxes = boxes_;
    if (!IsTypeOfPayPage(PageIndexOf(newPage)) || newPage == Page()) return Outcome(boxes);
    // The change runs while the old page is still the active one. A conversion error in it
    // gives its box; the switch still completes, since the controls, the menu mark and the saved
    // type of pay already belong to the new page.
    Guard([this, newPage] { tab_TypeofPayChange(newPage); });
    controls[ctl::tab_TypeofPay].itemIndex = PageIndexOf(newPage);
    return Outcome(boxes);
}

void MainForm::tab_TypeofPayChange(TypeOfPay newTab)
{
    if (TypeOfPayChangeSeen) {
        ApplyPaygradeCheck(ctl::cbx_Years, newTab);
    } else {
        TypeOfPayChangeSeen = true; // the first page change of a run is exempt
    }
    ResetEnableObjects(newTab);
    ClearMenuItemChecks();
    SelectTypeOfPayMenu(newTab);
    entries.CurrentTypeOfPay = PageIndexOf(newTab);
    if (newTab == TypeOfPay::ActiveDuty) {
        if (controls[ctl::opt_Single].checked) controls[ctl::chk_PartialBAQ].enabled = true;
        bool partial = controls[ctl::chk_PartialBAQ].checked && controls[ctl::chk_PartialBAQ].enabled;
        controls[ctl::lbl_BAQName].text = partial ? "BAQ (Partial)" : "BAQ";
    } else {
        controls[ctl::lbl_BAQName].text = "BAQ";
    }
    if (newTab == TypeOfPay::ReserveRetirement && !ReservePointsPrimed) controls.timerReserveEnabled = true;
    withholding = &LoadTaxTable(newTab);
    UpdateIncomeDeductionValues(newTab);
    CalcFinalTotals(newTab);
}

} // namespace quendril
