// A pick in a drop-down is remembered the moment it is made, before the focus leaves the box:
// the page change, the close and the end of a session read the remembered values.
#include "main_window_fixture.h"

using namespace quendril;

namespace {

struct Pick {
    const char* name;
    int page;
    ControlId box;
    int index;
    int UserData::*field;
};

class PickIsRemembered : public testing::TestWithParam<Pick> {};

} // namespace

TEST_P(PickIsRemembered, WithoutLeavingTheBoxAndAcrossAPageChange)
{
    const Pick& p = GetParam();
    UserData d = Window::SavedOn(p.page);
    Window w(d);
    w.form.SelectItem(p.box, p.index);
    ASSERT_EQ(w[p.box].itemIndex, p.index);
    EXPECT_EQ(w.form.entries.*p.field, p.index);
    // Away and back: the page puts back what was picked.
    w.form.SetPage(p.page == PageIndexOf(TypeOfPay::ActiveDuty) ? TypeOfPay::Idt : TypeOfPay::ActiveDuty);
    w.form.SetPage(TypeOfPayOfPage(p.page));
    EXPECT_EQ(w[p.box].itemIndex, p.index);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PickIsRemembered,
    testing::Values(
        Pick{"PayGrade", PageIndexOf(TypeOfPay::ActiveDuty), ctl::cbx_PayGrade, 8, &UserData::PayGradeIndex},
        Pick{"ActiveDutyYears", PageIndexOf(TypeOfPay::ActiveDuty), ctl::cbx_Years, 8, &UserData::ActiveDutyYearsIndex},
        Pick{"Exemptions", PageIndexOf(TypeOfPay::ActiveDuty), ctl::cbx_Exemptions, 4, &UserData::ExemptionsIndex},
        Pick{"ReserveYears", PageIndexOf(TypeOfPay::Idt), ctl::cbx_Years, 9, &UserData::ReserveYearsIndex},
        Pick{"IDTDrills", PageIndexOf(TypeOfPay::Idt), ctl::cbx_DrillDays, 2, &UserData::IDTDrillIndex},
        Pick{"ADTActiveDutyDays", PageIndexOf(TypeOfPay::Adt), ctl::cbx_ATDays, 3, &UserData::ADTActiveDutyDaysIndex},
        Pick{"RegularMonths", PageIndexOf(TypeOfPay::RegularRetirement), ctl::cbx_Months, 7, &UserData::MonthsIndex},
        Pick{"EarlyYears", PageIndexOf(TypeOfPay::EarlyRetirement), ctl::cbx_Years, 3,
             &UserData::EarlyRetirementYearsIndex},
        Pick{"YearsUntilRetired", PageIndexOf(TypeOfPay::ReserveRetirement), ctl::cbx_Months, 12,
             &UserData::YearsUntilRetiredIndex},
        Pick{"CreditableYears", PageIndexOf(TypeOfPay::ReserveRetirement), ctl::cbx_Years, 20,
             &UserData::CreditableYearsIndex}),
    [](const testing::TestParamInfo<Pick>& info) { return std::string(info.param.name); });

// What is remembered is what the checks leave: a refused grade is put back to its reset item,
// refused reserve years to the corrected ones.
TEST(PickIsRemembered, AsTheChecksLeaveIt)
{
    UserData d = DefaultUserData();
    d.ActiveDutyYearsIndex = 2; // "4"
    Window w(d);
    w.form.SelectItem(ctl::cbx_PayGrade, 9); // E-9 needs 10 years
    EXPECT_EQ(w[ctl::cbx_PayGrade].itemText(), "E-7");
    EXPECT_EQ(w.form.entries.PayGradeIndex, 7);

    d = Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)); // 10 creditable years, 10 until retired
    Window r(d);
    r.form.SelectItem(ctl::cbx_Years, 40); // 50 in all: corrected to 33
    EXPECT_EQ(r[ctl::cbx_Years].itemIndex, 33);
    EXPECT_EQ(r.form.entries.CreditableYearsIndex, 33);
}
