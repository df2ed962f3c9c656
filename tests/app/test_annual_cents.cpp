// The Active Duty results above $8192 a month, where a 32-bit Month value no longer holds the
// cent: Annual is twelve times the two-decimal Month and Payday half of it, to the cent, for
// the general officer grades with large additional pays, gross and net.
#include "main_window_fixture.h"

#include <cstdlib>
#include <string>

using namespace quendril;

namespace {

// The cents of an AmountText such as "$10875.98" or "$-12.34", counted exactly.
long long Cents(const std::string& amount)
{
    std::string digits;
    for (char c : amount)
        if (c != '$' && c != '.') digits += c;
    EXPECT_EQ(amount.size() - amount.find('.'), 3u) << amount;
    return std::atoll(digits.c_str());
}

struct BigPayCase {
    const char* name;
    int grade;           // item of cbx_PayGrade: 24 "O-7" .. 27 "O-10"
    int years;           // item of cbx_Years: 0 "<2" .. 14 "26"
    const char* pays[3]; // the three additional-pay amounts typed
    bool married;
    bool net;
};

class AnnualIsTwelveMonths : public ::testing::TestWithParam<BigPayCase> {};

TEST_P(AnnualIsTwelveMonths, ToTheCent)
{
    const BigPayCase& c = GetParam();
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, c.grade);
    w.form.SelectItem(ctl::cbx_Years, c.years);
    if (c.married) w.form.Click(ctl::opt_Married);
    w.form.Click(ctl::btn_AddlPays);
    w.form.SetText(ctl::edt_AddlPay12, c.pays[0]);
    w.form.SetText(ctl::edt_AddlPay22, c.pays[1]);
    w.form.SetText(ctl::edt_AddlPay32, c.pays[2]);
    w.form.Click(ctl::btn_OKpnlAddlPays);
    if (c.net) w.form.Click(ctl::opt_Net);
    ASSERT_TRUE(w.messages.log.empty());

    const long long month = Cents(w.text(ctl::pnl_ofPays1));
    ASSERT_GT(month, 819200) << "the case must pass $8192 a month";
    EXPECT_EQ(Cents(w.text(ctl::pnl_ofPays2)), 12 * month) << w.text(ctl::pnl_ofPays1);
    // Half a month: exact for an even number of cents, else one of the two neighbours.
    const long long payday = Cents(w.text(ctl::pnl_ofPays3));
    if (month % 2 == 0)
        EXPECT_EQ(2 * payday, month) << w.text(ctl::pnl_ofPays3);
    else
        EXPECT_LE(std::llabs(2 * payday - month), 1) << w.text(ctl::pnl_ofPays3);
}

INSTANTIATE_TEST_SUITE_P(
    GeneralOfficers, AnnualIsTwelveMonths,
    ::testing::Values(BigPayCase{"O10_26Years", 27, 14, {"500.00", "421.11", "000.00"}, false, false},
                      BigPayCase{"O10_26YearsNet", 27, 14, {"1500.00", "421.11", "000.00"}, false, true},
                      BigPayCase{"O10_Under2Married", 27, 0, {"2500.00", "1250.37", "99.99"}, true, false},
                      BigPayCase{"O9_22YearsNet", 26, 12, {"2800.00", "650.55", "12.34"}, false, true},
                      BigPayCase{"O9_26YearsMarried", 26, 14, {"4000.00", "3333.33", "777.77"}, true, false},
                      BigPayCase{"O8_20Years", 25, 11, {"1500.00", "1000.01", "333.33"}, false, false},
                      BigPayCase{"O8_18YearsMarriedNet", 25, 10, {"3210.98", "1111.11", "0.07"}, true, true},
                      BigPayCase{"O7_16Years", 24, 9, {"2222.22", "1111.11", "999.99"}, false, false},
                      BigPayCase{"O7_Under2MarriedNet", 24, 0, {"5000.00", "2999.99", "1234.56"}, true, true}));

// The figure first seen wrong: O-10 at 26 years with $921.11 of additional pays.
TEST(AnnualIsTwelveMonths, O10At26Years)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 27);
    w.form.SelectItem(ctl::cbx_Years, 14);
    w.form.Click(ctl::btn_AddlPays);
    w.form.SetText(ctl::edt_AddlPay12, "921.11");
    w.form.Click(ctl::btn_OKpnlAddlPays);
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$9016.80");
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$10875.98");
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$130511.76");
    EXPECT_EQ(w.text(ctl::pnl_ofPays3), "$5437.99");
}

} // namespace
