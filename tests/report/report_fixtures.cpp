/*
 * Builds the form snapshots from one hand-filled active duty snapshot: the other builders copy it,
 * switch the page and overwrite some combos, labels and check boxes. A value they leave alone
 * comes through from the base, so a change there reaches the other pages' reports too. The label
 * texts are fixed strings, not computed, so amounts that belong together must be kept consistent
 * by hand.
 */
#include "report_fixtures.h"

#include <algorithm>

namespace quendril::report::test {

namespace {

// Index and text are given separately because they need not agree: Years 6 reads 10. An existing
// entry is overwritten, so derived snapshots can reset the base's combos.
void SetCombo(FormSnapshot& f, ControlId name, int index, const std::string& text)
{
    f.itemIndex[name] = index;
    f.itemText[name] = text;
}

} // namespace

FormSnapshot ActiveDutySnapshot()
{
    FormSnapshot f;
    f.page = TypeOfPay::ActiveDuty;
    // The totals add up: 1959.60 + 214.50 + 375.00 + 96.12 = 2645.22, and 283.00 + 149.91 + 9.00 +
    // 6.77 = 448.68.
    f.text = {{ctl::lbl_BasicPay, "$1959.60"},
              {ctl::lbl_BAS, "$214.50"},
              {ctl::lbl_BAQ, "$375.00"},
              {ctl::lbl_VHA, "$96.12"},
              {ctl::lbl_AddlPays, "$0.00"},
              {ctl::lbl_AddlAllowances, "$0.00"},
              {ctl::lbl_TotalIncome, "$2645.22"},
              {ctl::lbl_FITW, "$283.00"},
              {ctl::lbl_FICA, "$149.91"},
              {ctl::lbl_SGLI, "$9.00"},
              {ctl::lbl_DDP, "$6.77"},
              {ctl::lbl_AddlDeductions, "$0.00"},
              {ctl::lbl_TotalDeductions, "$448.68"},
              {ctl::lbl_SGLIcoverage, "$100,000"},
              {ctl::lbl_DDPCoverage, "Single rate"},
              {ctl::pnl_ofPays1, "$2645.22"},
              {ctl::edt_SBPPremium, "$0.00"},
              {ctl::edt_CurrentPoints, "1460"}};
    f.checked = {{ctl::opt_Married, false},    {ctl::opt_Single, true},      {ctl::chk_Quarters, false},
                 {ctl::chk_PartialBAQ, false}, {ctl::chk_SBPPremium, false}, {ctl::chk_Payraise, false}};
    SetCombo(f, ctl::cbx_PayGrade, 7, "E-7");
    SetCombo(f, ctl::cbx_Exemptions, 1, "1");
    SetCombo(f, ctl::cbx_Years, 6, "10");
    SetCombo(f, ctl::cbx_Months, 0, "0");
    SetCombo(f, ctl::cbx_DrillDays, 4, "4");
    SetCombo(f, ctl::cbx_ATDays, 15, "15");
    SetCombo(f, ctl::cbx_PointsperYear, 72, "72");
    SetCombo(f, ctl::cbx_PRBasicPay, 19, "2.0");
    return f;
}

FormSnapshot IdtSnapshot(int drillPeriods)
{
    FormSnapshot f = ActiveDutySnapshot();
    f.page = TypeOfPay::Idt;
    SetCombo(f, ctl::cbx_DrillDays, drillPeriods, std::to_string(drillPeriods));
    f.text[ctl::lbl_FITW] = "$12.00";
    f.text[ctl::lbl_FICA] = "$19.99";
    f.text[ctl::lbl_AddlDeductions] = "$25.00";
    // 12.00 + 19.99 + 25.00, plus the base's 9.00 SGLI and 6.77 DDP.
    f.text[ctl::lbl_TotalDeductions] = "$72.76";
    return f;
}

FormSnapshot AdtSnapshot(int trainingDays)
{
    FormSnapshot f = ActiveDutySnapshot();
    f.page = TypeOfPay::Adt;
    SetCombo(f, ctl::cbx_ATDays, trainingDays, std::to_string(trainingDays));
    f.text[ctl::lbl_FITW] = "$40.00";
    f.text[ctl::lbl_FICA] = "$34.97";
    f.text[ctl::lbl_TotalDeductions] = "$90.74";
    return f;
}

FormSnapshot RetirementSnapshot(int page, bool sbpEnrolled)
{
    FormSnapshot f = ActiveDutySnapshot();
    f.page = TypeOfPayOfPage(page);
    SetCombo(f, ctl::cbx_Years, 0, "20");
    SetCombo(f, ctl::cbx_Months, 3, "3");
    f.text[ctl::lbl_BasicPay] = "$2261.40";
    f.text[ctl::pnl_ofPays1] = "$1500.00";
    f.text[ctl::lbl_FITW] = "$120.00";
    f.text[ctl::lbl_AddlDeductions] = "$30.00";
    // The premium stays filled in when sbpEnrolled is false, so the check box alone has to keep it
    // out of the report.
    f.text[ctl::edt_SBPPremium] = "$97.50";
    f.checked[ctl::chk_SBPPremium] = sbpEnrolled;
    return f;
}

FormSnapshot ReserveRetirementSnapshot()
{
    FormSnapshot f = RetirementSnapshot(5, false);
    // On this page Years holds the creditable years and Months the years still to go, 12 + 8 = 20.
    SetCombo(f, ctl::cbx_Years, 12, "12");
    SetCombo(f, ctl::cbx_Months, 8, "8");
    SetCombo(f, ctl::cbx_PointsperYear, 50, "50");
    f.text[ctl::lbl_BasicPay] = "$2261.40";
    f.text[ctl::edt_CurrentPoints] = "1460";
    return f;
}

std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& from)
{
    // With no match the range is empty, so callers check the size before indexing.
    auto it = std::find(lines.begin(), lines.end(), from);
    return {it, lines.end()};
}

} // namespace quendril::report::test
