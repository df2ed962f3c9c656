/*
 * Tests the SBP panel, where a base amount is checked against the monthly retired pay and turned
 * into a premium and a benefit. Opening the panel works the retired pay out from the Month panel
 * and loads the saved base. Leaving the field, Enter, OK and the rule box each lead to a check or
 * a new computation, and the form remembers a refusal so that the click that caused it brings no
 * second message. OK stores the base and premium and recalculates the pay, while Cancel leaves the
 * stored values alone.
 */
#include "main_window_fixture.h"

#include "engine/sbp.h"
#include "engine/tax.h"

using namespace quendril;

namespace {

// The case table below keeps c_str() pointers into these three strings, so they must outlive the
// tests and stay unchanged.
const std::string kWhole(SBPWholeNumbersMessage);
const std::string kKind1 = "Invalid base amount entry.  Base amount must equal monthly retired pay"
                           " when retired pay is less than $300.";
const std::string kKind2 = "Invalid base amount entry.  Base amount must be between 0300 and monthly retired pay.";

// Regular Retirement of a new user: E-7 at 20 years, retired pay $1130.
struct SBPWindow : Window {
    SBPWindow() : Window(SavedOn(PageIndexOf(TypeOfPay::RegularRetirement))) {}
    // Opens the panel over a Month panel showing the given gross retired pay.
    void OpenOver(const char* month)
    {
        // Written before the click because opening the panel reads the retired pay from this text.
        // That lets a test choose a pay without finding a grade and years that produce it.
        form.controls[ctl::pnl_ofPays1].text = month;
        form.Click(ctl::btn_SBP);
        // Leaves the log with nothing but what the test itself provokes after opening.
        messages.log.clear();
    }
    void Type(const char* base)
    {
        // Setting the text does not check it; the Exit call does, as when the focus leaves the
        // field.
        form.SetText(ctl::edt_BaseAmount, base);
        form.Exit(ctl::edt_BaseAmount);
    }
};

} // namespace

TEST(SBPPanel, OpensWithRetiredPayAndSavedBase)
{
    SBPWindow w;
    w.form.Click(ctl::btn_SBP);
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);
    EXPECT_EQ(w[ctl::pnl_SBP].left, 180);
    EXPECT_EQ(w[ctl::pnl_SBP].top, 208);
    EXPECT_EQ(w.form.controls.helpContext, 14);
    EXPECT_TRUE(w.locked());
    EXPECT_EQ(w.text(ctl::edt_MonthlyRetirePay), "$1130");
    // The saved base of 300 is shown as four digits behind one blank. The same form is used when
    // the panel replaces a refused entry.
    EXPECT_EQ(w.text(ctl::edt_BaseAmount), " 0300");
    EXPECT_EQ(w.form.controls.focus, ctl::edt_BaseAmount);
    EXPECT_TRUE(w.boxes().empty());
}

struct Recovery {
    const char* name;
    bool enrolled;
    bool net;
};

class SBPRecovery : public ::testing::TestWithParam<Recovery> {};

// The Month panel may already have the premium, the tax or both taken off, so opening the panel
// has to add them back. For EnrolledGross it shows 1130 - 65 = $1065, yet the retired pay field
// must read $1130 again.
TEST_P(SBPRecovery, MonthPanelGivesBackTheRetiredPay)
{
    SBPWindow w;
    w.form.Click(ctl::btn_SBP);
    w.Type("1000"); // premium $65.00
    // OK stores the $65.00 premium first, so that ticking the enrolment afterwards deducts that
    // amount.
    w.form.Click(ctl::btn_OKSBP);
    w.form.SetChecked(ctl::chk_SBPPremium, GetParam().enrolled);
    w.form.SetChecked(GetParam().net ? ctl::opt_Net : ctl::opt_Gross, true);

    w.form.Click(ctl::btn_SBP);
    EXPECT_EQ(w.text(ctl::edt_MonthlyRetirePay), "$1130");
    EXPECT_EQ(w.text(ctl::edt_BaseAmount), " 1000");
}

INSTANTIATE_TEST_SUITE_P(Cases, SBPRecovery,
                         ::testing::Values(Recovery{"Gross", false, false}, Recovery{"Net", false, true},
                                           Recovery{"EnrolledGross", true, false}, Recovery{"EnrolledNet", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty message marks an accepted base. An empty premium means the premium and benefit must
// keep the values they had before typing.
struct BaseCase {
    const char* name;
    const char* month; // pnl_ofPays1, gross, not enrolled
    const char* typed;
    bool mar90;
    const char* message; // "" when accepted
    const char* field;   // edt_BaseAmount afterwards
    const char* premium; // edt_SBPPremiumpnl and edt_SBPPremium; "" when left as they were
    const char* benefit;
};

class SBPBaseAmount : public ::testing::TestWithParam<BaseCase> {};

TEST_P(SBPBaseAmount, CheckedWhenTheFocusLeaves)
{
    const BaseCase& c = GetParam();
    SBPWindow w;
    // Set before the panel opens, so the rule is in force for the first check.
    w.form.SetChecked(ctl::chk_MAR90, c.mar90);
    w.OpenOver(c.month);
    // Captured after opening and before typing, so a refused entry is compared with what the panel
    // itself displayed.
    const std::string premiumBefore = w.text(ctl::edt_SBPPremium);
    const std::string benefitBefore = w.text(ctl::edt_SBPBenefit);
    w.Type(c.typed);
    if (*c.message) {
        using E = RecordingMessages::Entry;
        EXPECT_EQ(w.messages.log, (std::vector<E>{{E::Beep, "beep"}, {E::Information, c.message}}));
        // A refusal asks for the focus back, whichever of the three messages it gave.
        EXPECT_EQ(w.form.controls.focus, ctl::edt_BaseAmount);
    } else {
        EXPECT_TRUE(w.messages.log.empty());
    }
    // An accepted text stays as typed, blanks included, and so does one that is no whole number. A
    // number out of range is replaced by the retired pay, for instance 1300 by " 1200".
    EXPECT_EQ(w.text(ctl::edt_BaseAmount), c.field);
    if (*c.premium) {
        EXPECT_EQ(w.text(ctl::edt_SBPPremiumpnl), c.premium);
        EXPECT_EQ(w.text(ctl::edt_SBPPremium), c.premium);
        EXPECT_EQ(w.text(ctl::edt_SBPBenefit), c.benefit);
    } else {
        EXPECT_EQ(w.text(ctl::edt_SBPPremium), premiumBefore);
        EXPECT_EQ(w.text(ctl::edt_SBPBenefit), benefitBefore);
    }
}

// The benefit is 55 % of the base. With the rule box ticked, the premiums fit 2.5 % of the first
// 421 plus 10 % of the rest, but no more than 6.5 % of the base: 800 gives 10.525 + 37.90 =
// 48.425, shown as $48.43. For 1000 that sum would be 68.425, so the flat $65.00 applies.
// Unticked, 800 costs a flat $52.00. A retired pay below 300 admits just one base, the pay itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SBPBaseAmount,
    ::testing::Values(BaseCase{"Minimum", "$1200.00", "300", true, "", "300", "$7.50", "$165.00"},
                      BaseCase{"LowRate", "$1200.00", "400", true, "", "400", "$10.00", "$220.00"},
                      BaseCase{"Threshold800", "$1200.00", "800", true, "", "800", "$48.43", "$440.00"},
                      BaseCase{"FlatRate800", "$1200.00", "800", false, "", "800", "$52.00", "$440.00"},
                      BaseCase{"JustAboveThreshold", "$1200.00", "422", true, "", "422", "$10.62", "$232.10"},
                      BaseCase{"Crossover", "$1200.00", "1000", true, "", "1000", "$65.00", "$550.00"},
                      BaseCase{"BlanksAround", "$1200.00", " 0300 ", true, "", " 0300 ", "$7.50", "$165.00"},
                      BaseCase{"AboveRetiredPay", "$1200.00", "1300", true, kKind2.c_str(), " 1200", "", ""},
                      BaseCase{"BelowMinimum", "$1200.00", "299", true, kKind2.c_str(), " 1200", "", ""},
                      BaseCase{"LowRetiredPay", "$250.00", "300", true, kKind1.c_str(), " 0250", "", ""},
                      BaseCase{"LowRetiredPayEqual", "$250.00", "250", true, "", "250", "$6.25", "$137.50"},
                      BaseCase{"RetiredPayExactly300", "$300.00", "300", true, "", "300", "$7.50", "$165.00"},
                      BaseCase{"Letters", "$1200.00", "3oo", true, kWhole.c_str(), "3oo", "", ""},
                      BaseCase{"Empty", "$1200.00", "", true, kWhole.c_str(), "", "", ""},
                      BaseCase{"Decimal", "$1200.00", "300.5", true, kWhole.c_str(), "300.5", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SBPPanel, OKStoresAndRecalculates)
{
    SBPWindow w;
    // Enrolling stores its flag at once, without OK; the premium at this point is still that of
    // the saved record.
    w.form.SetChecked(ctl::chk_SBPPremium, true);
    EXPECT_EQ(w.form.entries.SBPEnrolledFlag, 1);
    w.form.Click(ctl::btn_SBP);
    w.Type("300");
    w.form.Click(ctl::btn_OKSBP);
    EXPECT_FALSE(w[ctl::pnl_SBP].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 2);
    EXPECT_EQ(w.form.entries.SBPBaseAmount, 300);
    EXPECT_FLOAT_EQ(w.form.entries.SBPPremiumAmount, 7.5f);
    // The premium comes off the retired pay and off the taxable amount.
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1122.50");
    // The yearly figure is twelve months of the reduced pay: 1122.50 x 12 = 13470.
    EXPECT_EQ(w.text(ctl::pnl_ofPays2), "$13470.00");
    // The expected caption is computed by the tax engine instead of being written out. Retired pay
    // goes in gross, with the premium passed separately for the engine to deduct.
    WithholdingInputs wi;
    wi.typeOfPay = TypeOfPay::RegularRetirement;
    wi.exemptions = 1;
    wi.retiredPay = 1130;
    wi.sbpEnrolled = true;
    wi.sbpPremium = 7.5f;
    const std::string fitw =
        FitwCaption(TypeOfPay::RegularRetirement, WithholdingText(LoadTaxTable(TypeOfPay::RegularRetirement), wi));
    EXPECT_EQ(w.text(ctl::lbl_FITW), fitw);

    // Ending the enrolment recalculates at once: the premium returns to the pay and the withheld
    // tax changes with it.
    w.form.SetChecked(ctl::chk_SBPPremium, false);
    EXPECT_EQ(w.form.entries.SBPEnrolledFlag, 0);
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$1130.00");
    EXPECT_NE(w.text(ctl::lbl_FITW), fitw);
    EXPECT_TRUE(w.boxes().empty());
}

TEST(SBPPanel, RefusalOnLeavingIsShownOnceAndKeepsThePanelOpen)
{
    SBPWindow w;
    w.OpenOver("$1200.00");
    w.Type("1300"); // the click on OK took the focus from the field
    // Belongs to the same user action as the Exit inside Type, so it must neither repeat the
    // message nor close the panel, although the field already holds an acceptable 1200.
    w.form.Click(ctl::btn_OKSBP);
    EXPECT_EQ(w.boxes(), std::vector<std::string>{kKind2});
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);
    EXPECT_EQ(w.form.controls.focus, ctl::edt_BaseAmount);
    EXPECT_EQ(w.form.entries.SBPBaseAmount, 300);

    // The field now holds the retired pay: the next OK takes it.
    w.form.Exit(ctl::edt_BaseAmount);
    w.form.Click(ctl::btn_OKSBP);
    EXPECT_EQ(w.boxes().size(), 1u);
    EXPECT_FALSE(w[ctl::pnl_SBP].visible);
    EXPECT_EQ(w.form.entries.SBPBaseAmount, 1200);
    // 1200 x 0.065 = 78.00.
    EXPECT_FLOAT_EQ(w.form.entries.SBPPremiumAmount, 78.0f); // 6.5 % from 903 on
    EXPECT_EQ(w.text(ctl::edt_SBPPremium), "$78.00");
}

// The window drops the click whose leaving of the field was refused and gives the field the
// focus back (it takes the focus request): the user's next click on OK is a click of its own.
struct NextClick {
    // The boxes count includes the refusal that Type caused, so 1 means nothing further was shown.
    const char* name;
    const char* typed;
    bool leavesFieldAgain; // the field had the focus back when OK was clicked
    bool closes;
    size_t boxes;
};

class SBPNextClick : public ::testing::TestWithParam<NextClick> {};

TEST_P(SBPNextClick, IsNotSparedOnceTheFieldHasTheFocusBack)
{
    const NextClick& c = GetParam();
    SBPWindow w;
    w.OpenOver("$1200.00");
    w.Type(c.typed);
    ASSERT_EQ(w.boxes().size(), 1u);
    // Clearing the request is what ends the sparing: from here on the form must treat a click on
    // OK as a new one.
    w.form.controls.focus = ctl::none; // the view has put the focus back into the field
    // Leaving the field again runs a check of its own before the click.
    if (c.leavesFieldAgain) w.form.Exit(ctl::edt_BaseAmount);
    w.form.Click(ctl::btn_OKSBP);
    EXPECT_EQ(w.boxes().size(), c.boxes);
    EXPECT_EQ(w[ctl::pnl_SBP].visible, !c.closes);
    EXPECT_EQ(w.form.entries.SBPBaseAmount, c.closes ? 1200 : 300);
}

// 1300 was replaced by 1200, so either route passes and closes with one box. The text abc stays in
// the field and is refused once more, by Exit in the first case and by OK itself in the second;
// the total is 2 each time because a click right after a refused Exit stays silent.
INSTANTIATE_TEST_SUITE_P(Cases, SBPNextClick,
                         ::testing::Values(NextClick{"ReplacedBaseFromTheField", "1300", true, true, 1},
                                           NextClick{"ReplacedBaseFromAnotherControl", "1300", false, true, 1},
                                           NextClick{"LettersStillRefused", "abc", true, false, 2},
                                           NextClick{"LettersRefusedByOK", "abc", false, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SBPPanel, LettersAreRefusedOnceWithoutAnErrorBox)
{
    SBPWindow w;
    w.OpenOver("$1200.00");
    w.Type("abc"); // the click on OK took the focus from the field
    w.form.Click(ctl::btn_OKSBP);
    using E = RecordingMessages::Entry;
    EXPECT_EQ(w.messages.log, (std::vector<E>{{E::Beep, "beep"}, {E::Information, kWhole}}));
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);
    EXPECT_TRUE(w.locked());

    // OK pressed without leaving the field (its access key): checked there and then.
    w.form.Click(ctl::btn_OKSBP);
    // Only one click was spared. The second OK checks the field itself and adds its own message,
    // even though the focus request was never cleared.
    EXPECT_EQ(w.boxes(), (std::vector<std::string>{kWhole, kWhole}));
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);
    // The text never became a number, so neither the premium shown nor the saved base has moved.
    EXPECT_EQ(w.text(ctl::edt_SBPPremium), "$0.00");
    EXPECT_EQ(w.form.entries.SBPBaseAmount, 300);
}

TEST(SBPPanel, RuleCheckBoxRecomputes)
{
    SBPWindow w;
    w.OpenOver("$1200.00");
    w.Type("800");
    ASSERT_EQ(w.text(ctl::edt_SBPPremiumpnl), "$48.43");
    // The box starts ticked for this user, so the first click turns the rule off and gives 800 x
    // 0.065 = $52.00; the second brings the tiered premium back.
    w.form.Click(ctl::chk_MAR90);
    EXPECT_EQ(w.text(ctl::edt_SBPPremiumpnl), "$52.00");
    w.form.Click(ctl::chk_MAR90);
    EXPECT_EQ(w.text(ctl::edt_SBPPremiumpnl), "$48.43");

    // After a refusal on leaving, the rule box shows no second message but computes the
    // retired pay the field was given.
    w.Type("1300");
    // Works on the 1200 that replaced 1300, giving 1200 x 0.065 = $78.00, and the single box shows
    // that the refusal was not repeated.
    w.form.Click(ctl::chk_MAR90);
    EXPECT_EQ(w.boxes(), std::vector<std::string>{kKind2});
    EXPECT_EQ(w.text(ctl::edt_SBPPremiumpnl), "$78.00");
}

TEST(SBPPanel, EnterChecksAndMovesToOK)
{
    SBPWindow w;
    w.OpenOver("$1200.00");
    w.form.SetText(ctl::edt_BaseAmount, "400");
    w.form.KeyUp(ctl::edt_BaseAmount, ReturnKey);
    // Enter puts the focus on OK but does not press it, so the panel stays open with the new
    // premium displayed.
    EXPECT_EQ(w.form.controls.focus, ctl::btn_OKSBP);
    EXPECT_EQ(w.text(ctl::edt_SBPPremiumpnl), "$10.00");
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);

    w.form.SetText(ctl::edt_BaseAmount, "x");
    w.form.KeyUp(ctl::edt_BaseAmount, ReturnKey);
    EXPECT_EQ(w.boxes(), std::vector<std::string>{kWhole});
    // A refused text overrides the move to OK and keeps the user in the field.
    EXPECT_EQ(w.form.controls.focus, ctl::edt_BaseAmount);
}

TEST(SBPPanel, CancelShowsTheNewPremiumButKeepsTheSavedBase)
{
    SBPWindow w;
    w.form.SetChecked(ctl::chk_SBPPremium, true);
    const std::string month = w.text(ctl::pnl_ofPays1);
    w.form.Click(ctl::btn_SBP);
    w.Type("400");
    w.form.Click(ctl::btn_CancelSBP);
    EXPECT_FALSE(w[ctl::pnl_SBP].visible);
    EXPECT_FALSE(w.locked());
    EXPECT_EQ(w.form.controls.helpContext, 2);
    // The premium display is not rolled back by Cancel: 400 x 0.025 = $10.00 stays visible, while
    // the stored premium is still 0 and the Month panel still shows the old figure.
    EXPECT_EQ(w.text(ctl::edt_SBPPremium), "$10.00");
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), month); // no recalculation yet
    EXPECT_EQ(w.form.entries.SBPBaseAmount, 300);
    EXPECT_FLOAT_EQ(w.form.entries.SBPPremiumAmount, 0.0f);

    w.form.MenuClick(ctl::mnu_SBP);
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);
    // Reopening loads the base from the entries, not the 400 left in the field.
    EXPECT_EQ(w.text(ctl::edt_BaseAmount), " 0300");
    EXPECT_TRUE(w.boxes().empty());
}

TEST(SBPPanel, MenuOnlyOnRetirementPages)
{
    Window w; // Active Duty
    // On Active Duty the menu item must do nothing, so the same item is tried again after moving
    // to a retirement page.
    w.form.MenuClick(ctl::mnu_SBP);
    EXPECT_FALSE(w[ctl::pnl_SBP].visible);
    w.form.SetPage(TypeOfPay::EarlyRetirement);
    w.form.MenuClick(ctl::mnu_SBP);
    EXPECT_TRUE(w[ctl::pnl_SBP].visible);
    EXPECT_EQ(w.form.controls.helpContext, 14);
}
