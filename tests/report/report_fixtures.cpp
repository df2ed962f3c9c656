#include "report_fixtures.h"

#include <algorithm>

namespace quendril::report::test {

namespace {

void SetCombo(FormSnapshot& f, const std::string& name, int index, const std::string& text)
{
    f.itemIndex[name] = index;
    f.itemText[name] = text;
}

} // namespace

FormSnapshot ActiveDutySnapshot()
{
    FormSnapshot f;
    f.page = 0;
    f.text = {{"lbl_BasicPay", "$1959.60"},       {"lbl_BAS", "$214.50"},
              {"lbl_BAQ", "$375.00"},            {"lbl_VHA", "$96.12"},
              {"lbl_AddlPays", "$0.00"},         {"lbl_AddlAllowances", "$0.00"},
              {"lbl_TotalIncome", "$2645.22"},   {"lbl_FITW", "$283.00"},
              {"lbl_FICA", "$149.91"},           {"lbl_SGLI", "$9.00"},
              {"lbl_DDP", "$6.77"},              {"lbl_AddlDeductions", "$0.00"},
              {"lbl_TotalDeductions", "$448.68"}, {"lbl_SGLIcoverage", "$100,000"},
              {"lbl_DDPCoverage", "Single rate"}, {"pnl_ofPays1", "$2645.22"},
              {"edt_SBPPremium", "$0.00"},       {"edt_CurrentPoints", "1460"}};
    f.checked = {{"opt_Married", false},   {"opt_Single", true},      {"chk_Quarters", false},
                 {"chk_PartialBAQ", false}, {"chk_SBPPremium", false}, {"chk_Payraise", false}};
    SetCombo(f, "cbx_PayGrade", 7, "E-7");
    SetCombo(f, "cbx_Exemptions", 1, "1");
    SetCombo(f, "cbx_Years", 6, "10");
    SetCombo(f, "cbx_Months", 0, "0");
    SetCombo(f, "cbx_DrillDays", 4, "4");
    SetCombo(f, "cbx_ATDays", 15, "15");
    SetCombo(f, "cbx_PointsperYear", 72, "72");
    SetCombo(f, "cbx_PRBasicPay", 19, "2.0");
    return f;
}

FormSnapshot IdtSnapshot(int drillPeriods)
{
    FormSnapshot f = ActiveDutySnapshot();
    f.page = 1;
    SetCombo(f, "cbx_DrillDays", drillPeriods, std::to_string(drillPeriods));
    f.text["lbl_FITW"] = "$12.00";
    f.text["lbl_FICA"] = "$19.99";
    f.text["lbl_AddlDeductions"] = "$25.00";
    f.text["lbl_TotalDeductions"] = "$72.76";
    return f;
}

FormSnapshot AdtSnapshot(int trainingDays)
{
    FormSnapshot f = ActiveDutySnapshot();
    f.page = 2;
    SetCombo(f, "cbx_ATDays", trainingDays, std::to_string(trainingDays));
    f.text["lbl_FITW"] = "$40.00";
    f.text["lbl_FICA"] = "$34.97";
    f.text["lbl_TotalDeductions"] = "$90.74";
    return f;
}

FormSnapshot RetirementSnapshot(int page, bool sbpEnrolled)
{
    FormSnapshot f = ActiveDutySnapshot();
    f.page = page;
    SetCombo(f, "cbx_Years", 0, "20");
    SetCombo(f, "cbx_Months", 3, "3");
    f.text["lbl_BasicPay"] = "$2261.40";
    f.text["pnl_ofPays1"] = "$1500.00";
    f.text["lbl_FITW"] = "$120.00";
    f.text["lbl_AddlDeductions"] = "$30.00";
    f.text["edt_SBPPremium"] = "$97.50";
    f.checked["chk_SBPPremium"] = sbpEnrolled;
    return f;
}

FormSnapshot ReserveRetirementSnapshot()
{
    FormSnapshot f = RetirementSnapshot(5, false);
    SetCombo(f, "cbx_Years", 12, "12");
    SetCombo(f, "cbx_Months", 8, "8");
    SetCombo(f, "cbx_PointsperYear", 50, "50");
    f.text["lbl_BasicPay"] = "$2261.40";
    f.text["edt_CurrentPoints"] = "1460";
    return f;
}

std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& from)
{
    auto it = std::find(lines.begin(), lines.end(), from);
    return {it, lines.end()};
}

} // namespace quendril::report::test
