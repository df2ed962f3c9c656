// Handlers of the User Data and Marital Status boxes, the page check boxes and Gross / Net.
#include "app/main_form.h"
#include "engine/paytable.h"

namespace quendril {

// Hands the check a snapshot of the boxes, then carries out its refusals in order: each shows its
// message and puts one box back to the index it names. These are plain writes to the state that
// run no Change handler, so the callers store the corrected index themselves.
void MainForm::ApplyPaygradeCheck(ControlId sender, TypeOfPay t)
{
    PaygradeYearInputs in;
    // Any sender but the pay grade box counts as the years box.
    in.sender = sender == ctl::cbx_PayGrade ? PaygradeBox::PayGrade : PaygradeBox::Years;
    in.payGrade = controls[ctl::cbx_PayGrade].itemIndex;
    in.typeOfPay = t;
    in.typeOfPayShown = Page();
    in.yearsIndex = controls[ctl::cbx_Years].itemIndex;
    in.yearsText = controls[ctl::cbx_Years].itemText();
    in.monthsText = controls[ctl::cbx_Months].itemText();
    for (const auto& refusal : CheckValidPaygradeYear(in)) {
        Refuse(refusal.message);
        controls[refusal.reset == PaygradeBox::PayGrade ? ctl::cbx_PayGrade : ctl::cbx_Years].itemIndex =
            refusal.resetIndex;
    }
}

// A pick is remembered the moment it is made (after the checks have had their say), and
// again when the focus leaves the box: closing the window, ending the session or clicking a
// tab leaves no focus-out to wait for.
void MainForm::StoreYearsPick()
{
    // One box serves several pages, each with its own remembered index, except that Idt and Adt
    // share one. With no item selected, -1 is stored.
    int i = controls[ctl::cbx_Years].itemIndex;
    switch (Page()) {
    case TypeOfPay::ActiveDuty: entries.ActiveDutyYearsIndex = i; break;
    case TypeOfPay::Idt:
    case TypeOfPay::Adt: entries.ReserveYearsIndex = i; break;
    case TypeOfPay::RegularRetirement: entries.RegularRetirementYearsIndex = i; break;
    case TypeOfPay::EarlyRetirement: entries.EarlyRetirementYearsIndex = i; break;
    case TypeOfPay::ReserveRetirement: entries.CreditableYearsIndex = i; break;
    default: break;
    }
}

void MainForm::StoreMonthsPick()
{
    // On the reserve retirement page this box holds the years until retired, which cbx_YearsChange
    // adds to the creditable years.
    if (Page() == TypeOfPay::ReserveRetirement)
        entries.YearsUntilRetiredIndex = controls[ctl::cbx_Months].itemIndex;
    else
        entries.MonthsIndex = controls[ctl::cbx_Months].itemIndex;
}

void MainForm::cbx_PayGradeChange()
{
    ApplyPaygradeCheck(ctl::cbx_PayGrade, Page());
    // Read after the check, which may have put the pick back; an index read earlier could be a
    // refused one.
    entries.PayGradeIndex = controls[ctl::cbx_PayGrade].itemIndex;
    ResetEnableObjects(Page());
    Recalculate();
}

void MainForm::cbx_PayGradeExit() { entries.PayGradeIndex = controls[ctl::cbx_PayGrade].itemIndex; }

void MainForm::cbx_YearsChange()
{
    ApplyPaygradeCheck(ctl::cbx_Years, Page());
    auto& years = controls[ctl::cbx_Years];
    auto& months = controls[ctl::cbx_Months];
    // At 30 years of regular retirement the months go back to the first item. Writing the index
    // runs no handler, so it has to be stored here.
    if (Page() == TypeOfPay::RegularRetirement && years.itemText() == "30") {
        months.itemIndex = 0;
        StoreMonthsPick();
    }
    if (Page() == TypeOfPay::ReserveRetirement) {
        int32_t untilRetired = 0, creditable = 0;
        // When either text is not a number, ok is false and the sum is ignored.
        bool ok = TryStrToInt(months.itemText(), untilRetired) && TryStrToInt(years.itemText(), creditable);
        int sum = untilRetired + creditable;
        // Sums of exactly 20 and 43 pass. With 25 years until retired and 20 creditable the sum is
        // 45, so the years index becomes 18 and the new sum 43. A sum below 20 is moved to 43 as
        // well.
        if (ok && (sum > 43 || sum < 20)) {
            Refuse("Creditable years + years until retired must be between 20 - 43 years.");
            // The reserve years list starts at "0", so the item index is the number of years.
            years.itemIndex = 43 - untilRetired;
            // Outcome passes this request to the view, which is to move the focus to the other
            // part of the sum.
            controls.focus = ctl::cbx_Months;
        }
    }
    // Stored after the corrections above, so that the index remembered is the one the box now
    // shows.
    StoreYearsPick();
    Recalculate();
}

void MainForm::cbx_YearsExit() { StoreYearsPick(); }

void MainForm::cbx_MonthsChange()
{
    StoreMonthsPick();
    // New months can conflict with the years, so the years handler runs its checks again. With 30
    // years of regular retirement it undoes the months pick at once.
    if (Page() == TypeOfPay::RegularRetirement || Page() == TypeOfPay::EarlyRetirement) {
        cbx_YearsChange();
    } else if (Page() == TypeOfPay::ReserveRetirement) {
        cbx_YearsChange();
        cbx_PointsperYearChange();
    }
    Recalculate();
}

void MainForm::cbx_MonthsExit()
{
    // Leaving the box repeats the years checks and the recalculation even without a new pick. They
    // can change the months, so the index is stored afterwards.
    cbx_YearsChange();
    StoreMonthsPick();
}

void MainForm::cbx_ExemptionsChange()
{
    entries.ExemptionsIndex = controls[ctl::cbx_Exemptions].itemIndex;
    Recalculate();
}
void MainForm::cbx_ExemptionsExit() { entries.ExemptionsIndex = controls[ctl::cbx_Exemptions].itemIndex; }

void MainForm::cbx_DrillDaysChange()
{
    // The Exit handler does the storing, so a pick and a loss of focus remember the index in the
    // same way.
    cbx_DrillDaysExit();
    Recalculate();
}

void MainForm::cbx_DrillDaysExit()
{
    // Pages other than Idt all store to the ADT entry.
    if (Page() == TypeOfPay::Idt)
        entries.IDTDrillIndex = controls[ctl::cbx_DrillDays].itemIndex;
    else
        entries.ADTDrillIndex = controls[ctl::cbx_DrillDays].itemIndex;
}

void MainForm::cbx_ATDaysChange()
{
    cbx_ATDaysExit();
    Recalculate();
}

void MainForm::cbx_ATDaysExit()
{
    if (Page() == TypeOfPay::Idt)
        entries.IDTActiveDutyDaysIndex = controls[ctl::cbx_ATDays].itemIndex;
    else
        entries.ADTActiveDutyDaysIndex = controls[ctl::cbx_ATDays].itemIndex;
}

void MainForm::chk_PartialBAQClick()
{
    bool checked = controls[ctl::chk_PartialBAQ].checked;
    controls[ctl::lbl_BAQName].text = checked ? "BAQ (Partial)" : "BAQ";
    entries.PartialBAQFlag = checked ? 1 : 0;
    Recalculate();
}

void MainForm::chk_QuartersClick()
{
    if (controls[ctl::chk_Quarters].checked) {
        entries.QuartersFlag = 1;
        controls[ctl::lbl_BAQ].visible = false;
        controls[ctl::lbl_VHA].visible = false;
        controls[ctl::btn_VHA].enabled = false;
    } else {
        entries.QuartersFlag = 0;
        controls[ctl::lbl_BAQ].visible = true;
        // BAQ comes back on whatever page is shown, VHA only on the active duty page; elsewhere
        // its label and button stay as they are.
        if (Page() == TypeOfPay::ActiveDuty) {
            controls[ctl::lbl_VHA].visible = true;
            controls[ctl::btn_VHA].enabled = true;
        }
    }
    Recalculate();
}

// Finds the checked button of the three itself, as it is told no sender. The two statuses other
// than single disable the partial BAQ box but keep its tick, so going back to single can show the
// partial name again.
void MainForm::opt_SingleClick()
{
    if (controls[ctl::opt_Single].checked) {
        controls[ctl::chk_PartialBAQ].enabled = true;
        entries.MaritalStatus = 1;
        if (controls[ctl::chk_PartialBAQ].checked) controls[ctl::lbl_BAQName].text = "BAQ (Partial)";
    } else if (controls[ctl::opt_SinglewithDependents].checked) {
        controls[ctl::chk_PartialBAQ].enabled = false;
        entries.MaritalStatus = 2;
        controls[ctl::lbl_BAQName].text = "BAQ";
    } else if (controls[ctl::opt_Married].checked) {
        controls[ctl::chk_PartialBAQ].enabled = false;
        entries.MaritalStatus = 3;
        controls[ctl::lbl_BAQName].text = "BAQ";
    }
    // Off the active duty page the plain name replaces whatever the branches above chose, so this
    // has to follow them.
    if (Page() != TypeOfPay::ActiveDuty) controls[ctl::lbl_BAQName].text = "BAQ";
    Recalculate();
}

void MainForm::opt_GrossClick()
{
    // The colour and the flag change only when this button is the checked one; the recalculation
    // runs either way.
    if (controls[ctl::opt_Gross].checked) {
        for (ControlId l : {ctl::lbl_ofPays1, ctl::lbl_ofPays2, ctl::lbl_ofPays3}) controls[l].fontColor = ColorBlue;
        entries.GrossFlag = 1;
    }
    Recalculate();
}

void MainForm::opt_NetClick()
{
    // The counterpart of opt_GrossClick: red labels and a GrossFlag of 0 mark net amounts.
    if (controls[ctl::opt_Net].checked) {
        for (ControlId l : {ctl::lbl_ofPays1, ctl::lbl_ofPays2, ctl::lbl_ofPays3}) controls[l].fontColor = ColorRed;
        entries.GrossFlag = 0;
    }
    Recalculate();
}

} // namespace quendril
