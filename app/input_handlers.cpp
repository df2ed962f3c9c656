// Handlers of the User Data and Marital Status boxes, the page check boxes and Gross / Net.
#include "app/main_form.h"
#include "engine/paytable.h"

namespace quendril {

void MainForm::ApplyPaygradeCheck(ControlId sender, int t)
{
    PaygradeYearInputs in;
    in.sender = sender == ctl::cbx_PayGrade ? PaygradeBox::PayGrade : PaygradeBox::Years;
    in.payGrade = f[ctl::cbx_PayGrade].itemIndex;
    in.typeOfPay = t;
    in.pageShown = Page();
    in.yearsIndex = f[ctl::cbx_Years].itemIndex;
    in.yearsText = f[ctl::cbx_Years].itemText();
    in.monthsText = f[ctl::cbx_Months].itemText();
    for (const auto& refusal : CheckValidPaygradeYear(in)) {
        Refuse(refusal.message);
        f[refusal.reset == PaygradeBox::PayGrade ? ctl::cbx_PayGrade : ctl::cbx_Years].itemIndex = refusal.resetIndex;
    }
}

// A pick is remembered the moment it is made (after the checks have had their say), and
// again when the focus leaves the box: closing the window, ending the session or clicking a
// tab leaves no focus-out to wait for.
void MainForm::StoreYearsPick()
{
    int i = f[ctl::cbx_Years].itemIndex;
    switch (Page()) {
    case ActiveDuty: ud.ActiveDutyYearsIndex = i; break;
    case IDT:
    case ADT: ud.ReserveYearsIndex = i; break;
    case RegularRetirement: ud.RegularRetirementYearsIndex = i; break;
    case EarlyRetirement: ud.EarlyRetirementYearsIndex = i; break;
    case ReserveRetirement: ud.CreditableYearsIndex = i; break;
    default: break;
    }
}

void MainForm::StoreMonthsPick()
{
    if (Page() == ReserveRetirement)
        ud.YearsUntilRetiredIndex = f[ctl::cbx_Months].itemIndex;
    else
        ud.MonthsIndex = f[ctl::cbx_Months].itemIndex;
}

void MainForm::cbx_PayGradeChange()
{
    ApplyPaygradeCheck(ctl::cbx_PayGrade, Page());
    ud.PayGradeIndex = f[ctl::cbx_PayGrade].itemIndex;
    ResetEnableObjects(Page());
    Recalculate();
}

void MainForm::cbx_PayGradeExit() { ud.PayGradeIndex = f[ctl::cbx_PayGrade].itemIndex; }

void MainForm::cbx_YearsChange()
{
    ApplyPaygradeCheck(ctl::cbx_Years, Page());
    auto& years = f[ctl::cbx_Years];
    auto& months = f[ctl::cbx_Months];
    if (Page() == RegularRetirement && years.itemText() == "30") {
        months.itemIndex = 0;
        StoreMonthsPick();
    }
    if (Page() == ReserveRetirement) {
        int32_t untilRetired = 0, creditable = 0;
        bool ok = TryStrToInt(months.itemText(), untilRetired) && TryStrToInt(years.itemText(), creditable);
        int sum = untilRetired + creditable;
        if (ok && (sum > 43 || sum < 20)) {
            Refuse("Creditable years + years until retired must be between 20 - 43 years.");
            // The reserve years list starts at "0", so the item index is the number of years.
            years.itemIndex = 43 - untilRetired;
            f.focus = ctl::cbx_Months;
        }
    }
    StoreYearsPick();
    Recalculate();
}

void MainForm::cbx_YearsExit() { StoreYearsPick(); }

void MainForm::cbx_MonthsChange()
{
    StoreMonthsPick();
    if (Page() == RegularRetirement || Page() == EarlyRetirement) {
        cbx_YearsChange();
    } else if (Page() == ReserveRetirement) {
        cbx_YearsChange();
        cbx_PointsperYearChange();
    }
    Recalculate();
}

void MainForm::cbx_MonthsExit()
{
    cbx_YearsChange();
    StoreMonthsPick();
}

void MainForm::cbx_ExemptionsChange()
{
    ud.ExemptionsIndex = f[ctl::cbx_Exemptions].itemIndex;
    Recalculate();
}
void MainForm::cbx_ExemptionsExit() { ud.ExemptionsIndex = f[ctl::cbx_Exemptions].itemIndex; }

void MainForm::cbx_DrillDaysChange()
{
    cbx_DrillDaysExit();
    Recalculate();
}

void MainForm::cbx_DrillDaysExit()
{
    if (Page() == IDT)
        ud.IDTDrillIndex = f[ctl::cbx_DrillDays].itemIndex;
    else
        ud.ADTDrillIndex = f[ctl::cbx_DrillDays].itemIndex;
}

void MainForm::cbx_ATDaysChange()
{
    cbx_ATDaysExit();
    Recalculate();
}

void MainForm::cbx_ATDaysExit()
{
    if (Page() == IDT)
        ud.IDTActiveDutyDaysIndex = f[ctl::cbx_ATDays].itemIndex;
    else
        ud.ADTActiveDutyDaysIndex = f[ctl::cbx_ATDays].itemIndex;
}

void MainForm::chk_PartialBAQClick()
{
    bool checked = f[ctl::chk_PartialBAQ].checked;
    f[ctl::lbl_BAQName].text = checked ? "BAQ (Partial)" : "BAQ";
    ud.PartialBAQFlag = checked ? 1 : 0;
    Recalculate();
}

void MainForm::chk_QuartersClick()
{
    if (f[ctl::chk_Quarters].checked) {
        ud.QuartersFlag = 1;
        f[ctl::lbl_BAQ].visible = false;
        f[ctl::lbl_VHA].visible = false;
        f[ctl::btn_VHA].enabled = false;
    } else {
        ud.QuartersFlag = 0;
        f[ctl::lbl_BAQ].visible = true;
        if (Page() == ActiveDuty) {
            f[ctl::lbl_VHA].visible = true;
            f[ctl::btn_VHA].enabled = true;
        }
    }
    Recalculate();
}

void MainForm::opt_SingleClick()
{
    if (f[ctl::opt_Single].checked) {
        f[ctl::chk_PartialBAQ].enabled = true;
        ud.MaritalStatus = 1;
        if (f[ctl::chk_PartialBAQ].checked) f[ctl::lbl_BAQName].text = "BAQ (Partial)";
    } else if (f[ctl::opt_SinglewithDependents].checked) {
        f[ctl::chk_PartialBAQ].enabled = false;
        ud.MaritalStatus = 2;
        f[ctl::lbl_BAQName].text = "BAQ";
    } else if (f[ctl::opt_Married].checked) {
        f[ctl::chk_PartialBAQ].enabled = false;
        ud.MaritalStatus = 3;
        f[ctl::lbl_BAQName].text = "BAQ";
    }
    if (Page() != ActiveDuty) f[ctl::lbl_BAQName].text = "BAQ";
    Recalculate();
}

void MainForm::opt_GrossClick()
{
    if (f[ctl::opt_Gross].checked) {
        for (ControlId l : {ctl::lbl_ofPays1, ctl::lbl_ofPays2, ctl::lbl_ofPays3}) f[l].fontColor = ColorBlue;
        ud.GrossFlag = 1;
    }
    Recalculate();
}

void MainForm::opt_NetClick()
{
    if (f[ctl::opt_Net].checked) {
        for (ControlId l : {ctl::lbl_ofPays1, ctl::lbl_ofPays2, ctl::lbl_ofPays3}) f[l].fontColor = ColorRed;
        ud.GrossFlag = 0;
    }
    Recalculate();
}

} // namespace quendril
