// Handlers of the User Data and Marital Status boxes, the page check boxes and Gross / Net.
#include "app/main_form.h"
#include "engine/paytable.h"

namespace quendril {

void MainForm::ApplyPaygradeCheck(std::string_view sender, TypeOfPay t)
{
    PaygradeYearInputs in;
    in.sender = sender == "cbx_PayGrade" ? PaygradeBox::PayGrade : PaygradeBox::Years;
    in.payGrade = f["cbx_PayGrade"].itemIndex;
    in.typeOfPay = t;
    in.typeOfPayShown = TypeOfPayShown();
    in.yearsIndex = f["cbx_Years"].itemIndex;
    in.yearsText = f["cbx_Years"].itemText();
    in.monthsText = f["cbx_Months"].itemText();
    for (const auto& refusal : CheckValidPaygradeYear(in)) {
        Refuse(refusal.message);
        f[refusal.reset == PaygradeBox::PayGrade ? "cbx_PayGrade" : "cbx_Years"].itemIndex = refusal.resetIndex;
    }
}

// A pick is remembered the moment it is made (after the checks have had their say), and
// again when the focus leaves the box: closing the window, ending the session or clicking a
// tab leaves no focus-out to wait for.
void MainForm::StoreYearsPick()
{
    int i = f["cbx_Years"].itemIndex;
    switch (TypeOfPayShown()) {
    case TypeOfPay::ActiveDuty: ud.ActiveDutyYearsIndex = i; break;
    case TypeOfPay::Idt:
    case TypeOfPay::Adt: ud.ReserveYearsIndex = i; break;
    case TypeOfPay::RegularRetirement: ud.RegularRetirementYearsIndex = i; break;
    case TypeOfPay::EarlyRetirement: ud.EarlyRetirementYearsIndex = i; break;
    case TypeOfPay::ReserveRetirement: ud.CreditableYearsIndex = i; break;
    default: break;
    }
}

void MainForm::StoreMonthsPick()
{
    if (TypeOfPayShown() == TypeOfPay::ReserveRetirement)
        ud.YearsUntilRetiredIndex = f["cbx_Months"].itemIndex;
    else
        ud.MonthsIndex = f["cbx_Months"].itemIndex;
}

void MainForm::cbx_PayGradeChange()
{
    ApplyPaygradeCheck("cbx_PayGrade", TypeOfPayShown());
    ud.PayGradeIndex = f["cbx_PayGrade"].itemIndex;
    ResetEnableObjects(TypeOfPayShown());
    Recalculate();
}

void MainForm::cbx_PayGradeExit() { ud.PayGradeIndex = f["cbx_PayGrade"].itemIndex; }

void MainForm::cbx_YearsChange()
{
    ApplyPaygradeCheck("cbx_Years", TypeOfPayShown());
    auto& years = f["cbx_Years"];
    auto& months = f["cbx_Months"];
    if (TypeOfPayShown() == TypeOfPay::RegularRetirement && years.itemText() == "30") {
        months.itemIndex = 0;
        StoreMonthsPick();
    }
    if (TypeOfPayShown() == TypeOfPay::ReserveRetirement) {
        int32_t untilRetired = 0, creditable = 0;
        bool ok = TryStrToInt(months.itemText(), untilRetired) && TryStrToInt(years.itemText(), creditable);
        int sum = untilRetired + creditable;
        if (ok && (sum > 43 || sum < 20)) {
            Refuse("Creditable years + years until retired must be between 20 - 43 years.");
            // The reserve years list starts at "0", so the item index is the number of years.
            years.itemIndex = 43 - untilRetired;
            f.focus = "cbx_Months";
        }
    }
    StoreYearsPick();
    Recalculate();
}

void MainForm::cbx_YearsExit() { StoreYearsPick(); }

void MainForm::cbx_MonthsChange()
{
    StoreMonthsPick();
    if (TypeOfPayShown() == TypeOfPay::RegularRetirement || TypeOfPayShown() == TypeOfPay::EarlyRetirement) {
        cbx_YearsChange();
    } else if (TypeOfPayShown() == TypeOfPay::ReserveRetirement) {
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
    ud.ExemptionsIndex = f["cbx_Exemptions"].itemIndex;
    Recalculate();
}
void MainForm::cbx_ExemptionsExit() { ud.ExemptionsIndex = f["cbx_Exemptions"].itemIndex; }

void MainForm::cbx_DrillDaysChange()
{
    cbx_DrillDaysExit();
    Recalculate();
}

void MainForm::cbx_DrillDaysExit()
{
    if (TypeOfPayShown() == TypeOfPay::Idt)
        ud.IDTDrillIndex = f["cbx_DrillDays"].itemIndex;
    else
        ud.ADTDrillIndex = f["cbx_DrillDays"].itemIndex;
}

void MainForm::cbx_ATDaysChange()
{
    cbx_ATDaysExit();
    Recalculate();
}

void MainForm::cbx_ATDaysExit()
{
    if (TypeOfPayShown() == TypeOfPay::Idt)
        ud.IDTActiveDutyDaysIndex = f["cbx_ATDays"].itemIndex;
    else
        ud.ADTActiveDutyDaysIndex = f["cbx_ATDays"].itemIndex;
}

void MainForm::chk_PartialBAQClick()
{
    bool checked = f["chk_PartialBAQ"].checked;
    f["lbl_BAQName"].text = checked ? "BAQ (Partial)" : "BAQ";
    ud.PartialBAQFlag = checked ? 1 : 0;
    Recalculate();
}

void MainForm::chk_QuartersClick()
{
    if (f["chk_Quarters"].checked) {
        ud.QuartersFlag = 1;
        f["lbl_BAQ"].visible = false;
        f["lbl_VHA"].visible = false;
        f["btn_VHA"].enabled = false;
    } else {
        ud.QuartersFlag = 0;
        f["lbl_BAQ"].visible = true;
        if (TypeOfPayShown() == TypeOfPay::ActiveDuty) {
            f["lbl_VHA"].visible = true;
            f["btn_VHA"].enabled = true;
        }
    }
    Recalculate();
}

void MainForm::opt_SingleClick()
{
    if (f["opt_Single"].checked) {
        f["chk_PartialBAQ"].enabled = true;
        ud.MaritalStatus = 1;
        if (f["chk_PartialBAQ"].checked) f["lbl_BAQName"].text = "BAQ (Partial)";
    } else if (f["opt_SinglewithDependents"].checked) {
        f["chk_PartialBAQ"].enabled = false;
        ud.MaritalStatus = 2;
        f["lbl_BAQName"].text = "BAQ";
    } else if (f["opt_Married"].checked) {
        f["chk_PartialBAQ"].enabled = false;
        ud.MaritalStatus = 3;
        f["lbl_BAQName"].text = "BAQ";
    }
    if (TypeOfPayShown() != TypeOfPay::ActiveDuty) f["lbl_BAQName"].text = "BAQ";
    Recalculate();
}

void MainForm::opt_GrossClick()
{
    if (f["opt_Gross"].checked) {
        for (const char* l : {"lbl_ofPays1", "lbl_ofPays2", "lbl_ofPays3"}) f[l].fontColor = ColorBlue;
        ud.GrossFlag = 1;
    }
    Recalculate();
}

void MainForm::opt_NetClick()
{
    if (f["opt_Net"].checked) {
        for (const char* l : {"lbl_ofPays1", "lbl_ofPays2", "lbl_ofPays3"}) f[l].fontColor = ColorRed;
        ud.GrossFlag = 0;
    }
    Recalculate();
}

} // namespace quendril
