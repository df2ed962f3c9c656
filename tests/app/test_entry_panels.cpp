/*
 * Plays the events a front end would send to the entry panels and lists, then checks three results
 * of the window state: what the controls show, what the entries store and which messages were
 * recorded. A panel is opened by its button, filled with SetText or SelectItem and ended by OK or
 * Cancel; Enter and Exit stand for focus changes, which run checks and store values of their own.
 * The order of the calls therefore matters, as a user's would. The tests share no window, so a
 * message or focus request left by one cannot reach another.
 */
#include "main_window_fixture.h"

using namespace quendril;

namespace {
// Compared as exact text, so the two spaces before "Please" count.
const std::string kInvalid = "Invalid entry. Only numbers and a decimal are allowed.  Please try again.";
}

// Additional pays, allowances and allotments share pnl_Addl and its fields; header, help context
// and position tell which list is open. The withholding at the end works out as 1959.60 + 125.50 =
// 2085.10, taken as 2086, less 212.50 for the exemption; (1873.50 - 219) x 0.15 = 248.175, shown
// as $248.18.
TEST(AddlPanel, OkStoresTheListAndTheTotal)
{
    Window w;
    w.form.Click(ctl::btn_AddlPays);
    EXPECT_TRUE(w[ctl::pnl_Addl].visible);
    EXPECT_EQ(w.text(ctl::pnl_AddlHeader), "       Type of Pay          Amount");
    EXPECT_EQ(w.form.controls.helpContext, 16);
    EXPECT_EQ(w.form.controls.focus, ctl::edt_AddlPay11);
    EXPECT_EQ(w[ctl::pnl_Addl].left, w[ctl::gbx_Entitlements].left);
    EXPECT_EQ(w[ctl::pnl_Addl].top, w[ctl::gbx_Entitlements].top + 2);
    w.form.SetText(ctl::edt_AddlPay11, "Flight pay");
    w.form.SetText(ctl::edt_AddlPay12, "100");
    w.form.SetText(ctl::edt_AddlPay22, "25.5");
    w.form.SetText(ctl::edt_AddlPay32, "0");
    w.form.Click(ctl::btn_OKpnlAddlPays);
    EXPECT_FALSE(w[ctl::pnl_Addl].visible);
    EXPECT_EQ(w.text(ctl::lbl_AddlPays), "$125.50");
    EXPECT_EQ(w.text(ctl::lbl_AddlAllowances), "$0.00");
    EXPECT_EQ(w.form.entries.AddlPayItems[0], "Flight pay");
    // Items 0 to 2 hold the names and 3 to 5 the amounts. The text is stored as typed, "100" and
    // not "100.00"; the two decimals appear in the label's total.
    EXPECT_EQ(w.form.entries.AddlPayItems[3], "100");
    // The allowances go through the same edit fields, so an OK for the pays must leave their list
    // alone.
    EXPECT_EQ(w.form.entries.AllowanceItems[3], "000.00");
    EXPECT_EQ(w.form.controls.helpContext, 4);
    // The additional pays are taxable: 2085.10 wage, whole dollars 2086, less one exemption.
    EXPECT_EQ(w.text(ctl::lbl_FITW), "$248.18");
}

TEST(AddlPanel, CancelKeepsWhatWasStored)
{
    Window w;
    w.form.Click(ctl::btn_AddlDeductions);
    EXPECT_EQ(w.text(ctl::pnl_AddlHeader), "  Type of Allotment      Amount");
    EXPECT_EQ(w.form.controls.helpContext, 17);
    EXPECT_EQ(w[ctl::pnl_Addl].left, w[ctl::gbx_Deductions].left);
    w.form.SetText(ctl::edt_AddlPay12, "50");
    w.form.Click(ctl::btn_CancelpnlAddlPays);
    EXPECT_FALSE(w[ctl::pnl_Addl].visible);
    // An open panel locks the rest of the window; Cancel has to unlock it, or the button could not
    // open the panel again.
    EXPECT_TRUE(w.form.controls.usable(ctl::btn_AddlDeductions));
    w.form.Click(ctl::btn_AddlDeductions);
    // Opening fills the fields from the stored list, so the cancelled "50" must not still be
    // there.
    EXPECT_EQ(w.text(ctl::edt_AddlPay12), "000.00");
}

struct ValidationCase {
    const char* text;
    bool valid;
};
// GoogleTest calls this to show the parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << "'" << c.text << (c.valid ? "' taken" : "' refused"); }

// The amount rule seen through the OK button: a valid text closes the panel silently, a refused
// one leaves the panel open and the entries as they were.
class AmountFieldRule : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(AmountFieldRule, OkRefusesAnInvalidAmountAndStoresNothing)
{
    Window w;
    w.form.Click(ctl::btn_AddlAllowances);
    w.form.SetText(ctl::edt_AddlPay22, GetParam().text);
    w.form.Click(ctl::btn_OKpnlAddlPays);
    if (GetParam().valid) {
        EXPECT_FALSE(w[ctl::pnl_Addl].visible);
        EXPECT_TRUE(w.messages.log.empty());
    } else {
        EXPECT_TRUE(w[ctl::pnl_Addl].visible);
        EXPECT_EQ(w.messages.texts(), std::vector<std::string>{kInvalid});
        // The texts alone do not show what kind of entry was logged, so the beep is checked
        // separately.
        EXPECT_EQ(w.messages.log.front().kind, RecordingMessages::Entry::Beep);
        EXPECT_EQ(w.form.controls.focus, ctl::edt_AddlPay22);
        // Item 4 is the second amount, the one edt_AddlPay22 edits, and it keeps its default.
        EXPECT_EQ(w.form.entries.AllowanceItems[4], "000.00");
        EXPECT_FALSE(w.form.controls.usable(ctl::cbx_PayGrade)); // the window stays locked
    }
}

// A bare fraction such as ".5" is taken. An empty field, a sign, a leading space, a letter or a
// second point is refused, even where a number parser would accept the text or part of it.
INSTANTIATE_TEST_SUITE_P(Texts, AmountFieldRule,
                         ::testing::Values(ValidationCase{"12", true}, ValidationCase{"12.50", true},
                                           ValidationCase{".5", true}, ValidationCase{"", false},
                                           ValidationCase{"12a", false}, ValidationCase{"1.2.3", false},
                                           ValidationCase{"abc", false}, ValidationCase{"-3", false},
                                           ValidationCase{" 4", false}));

// A decimal comma (German settings) is refused with the amount as it should be written; a
// comma that a point would not mend gets the plain refusal.
TEST(AmountField, ADecimalCommaIsNamed)
{
    // The hint is given when changing the comma to a point yields a valid amount. "1,2,3" would
    // become "1.2.3" with two points, and "12,5a" would keep its letter, so both get the plain
    // text.
    const std::pair<const char*, std::string> cases[] = {
        {"12,50", kInvalid + "\n\n'12,50' has a comma: write a decimal point, as in 12.50"},
        {",5", kInvalid + "\n\n',5' has a comma: write a decimal point, as in .5"},
        {"1,2,3", kInvalid},
        {"12,5a", kInvalid},
    };
    for (const auto& [typed, text] : cases) {
        SCOPED_TRACE(typed);
        Window w;
        w.form.Click(ctl::btn_AddlAllowances);
        w.form.SetText(ctl::edt_AddlPay22, typed);
        // Leaving the field is enough to run the check; OK is not pressed here.
        w.form.Exit(ctl::edt_AddlPay22);
        EXPECT_EQ(w.messages.texts(), std::vector<std::string>{text});
        EXPECT_EQ(w.form.controls.focus, ctl::edt_AddlPay22);
    }
}

TEST(AmountField, LeavingTheFieldThenOkShowsTheMessageOnce)
{
    Window w;
    w.form.Click(ctl::btn_SGLI);
    w.form.SetText(ctl::edt_SGLIDDP2, "9x");
    w.form.Exit(ctl::edt_SGLIDDP2); // the click on OK takes the focus first
    // This OK meets the same bad value right after the refused exit: it must stay silent, yet
    // still not close the panel.
    w.form.Click(ctl::btn_OKSGLIDDP);
    EXPECT_EQ(w.messages.texts(), std::vector<std::string>{kInvalid});
    EXPECT_TRUE(w[ctl::pnl_SGLIDDP].visible);
    // The field gets the focus back; pressing OK again tells again.
    w.form.Enter(ctl::edt_SGLIDDP2);
    w.form.Click(ctl::btn_OKSGLIDDP);
    EXPECT_EQ(w.messages.texts().size(), 2u);
}

// DDP and SGLI share one panel. DDP is opened first so that the later SGLI opening has to bring
// back the rows DDP hid and load its own choice.
TEST(SGLIDDPPanel, ModesAndCoverage)
{
    Window w;
    w.form.Click(ctl::btn_DDP);
    EXPECT_EQ(w.form.controls.helpContext, 19);
    EXPECT_EQ(w.text(ctl::pnl_SGLIDDPHeader), " DDP Coverage         Cost/mo.");
    EXPECT_FALSE(w[ctl::edt_SGLIDDP3].visible);
    EXPECT_FALSE(w[ctl::opt_SGLIDDP4].visible);
    EXPECT_EQ(w.text(ctl::opt_SGLIDDP1), "Single");
    EXPECT_TRUE(w[ctl::opt_SGLIDDP1].checked);
    EXPECT_EQ(w.form.controls.focus, ctl::btn_OKSGLIDDP);
    w.form.SetChecked(ctl::opt_SGLIDDP2, true);
    w.form.Click(ctl::btn_OKSGLIDDP);
    EXPECT_EQ(w.text(ctl::lbl_DDP), "$16.92");
    EXPECT_EQ(w.text(ctl::lbl_DDPCoverage), "Family rate");
    EXPECT_EQ(w.form.entries.DDPCoverage, 2);

    w.form.Click(ctl::btn_SGLI);
    EXPECT_EQ(w.form.controls.helpContext, 20);
    EXPECT_TRUE(w[ctl::edt_SGLIDDP4].visible);
    EXPECT_TRUE(w[ctl::opt_SGLIDDP5].visible);
    // The choice is SGLI's own stored one, not the DDP option picked just before on the same radio
    // buttons.
    EXPECT_TRUE(w[ctl::opt_SGLIDDP2].checked);
    w.form.SetText(ctl::edt_SGLIDDP1, "4.5");
    w.form.SetChecked(ctl::opt_SGLIDDP1, true);
    w.form.Click(ctl::btn_OKSGLIDDP);
    EXPECT_EQ(w.text(ctl::lbl_SGLI), "$4.5"); // the cost is shown as typed
    EXPECT_EQ(w.text(ctl::lbl_SGLIcoverage), "$50,000");

    w.form.Click(ctl::btn_SGLI);
    w.form.SetChecked(ctl::opt_SGLIDDP5, true);
    w.form.Click(ctl::btn_OKSGLIDDP);
    // Option 5 means no coverage and shows a zero cost, while the 4.5 typed for the first option
    // stays stored for a later choice.
    EXPECT_EQ(w.text(ctl::lbl_SGLI), "$0.00");
    EXPECT_EQ(w.text(ctl::lbl_SGLIcoverage), "No coverage");
    EXPECT_EQ(w.form.entries.SGLICoverage, 5);
    EXPECT_EQ(w.form.entries.SGLICost50, "4.5");

    // The same after a restart.
    Window again(w.form.entries);
    EXPECT_EQ(again.text(ctl::lbl_SGLIcoverage), "No coverage");
    EXPECT_EQ(again.text(ctl::lbl_SGLI), "$0.00");
    EXPECT_EQ(again.text(ctl::lbl_DDPCoverage), "Family rate");
}

// Entering the grade list stores the typed rates under the grade still selected, before the
// selection moves. Cancel drops what was typed since then but does not undo rates already stored
// that way.
TEST(VHAPanel, RatesTypedForOneGradeAreKeptWhenGoingOnToAnother)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 5); // E-5
    w.form.Click(ctl::btn_VHA);
    EXPECT_EQ(w[ctl::cbx_VHAPaygrade].itemText(), "E-5");
    EXPECT_EQ(w.text(ctl::edt_VHApnl1), "0.00");
    w.form.SetText(ctl::edt_VHApnl1, "123.45");
    w.form.SetText(ctl::edt_VHApnl2, "150");
    // Must come before SelectItem: this event saves 123.45 and 150 for E-5, and after the change
    // the fields belong to E-6.
    w.form.Enter(ctl::cbx_VHAPaygrade);
    w.form.SelectItem(ctl::cbx_VHAPaygrade, 6); // E-6
    w.form.SetText(ctl::edt_VHApnl1, "200");
    w.form.SetText(ctl::edt_VHApnl2, "250");
    w.form.Click(ctl::btn_CancelVHA);
    EXPECT_FLOAT_EQ(w.form.entries.VHARates[5][0], 123.45f);
    EXPECT_FLOAT_EQ(w.form.entries.VHARates[5][1], 150.0f);
    EXPECT_EQ(w.form.entries.VHARates[6][0], 0.0f); // typed, then cancelled
    EXPECT_EQ(w.text(ctl::lbl_VHA), "$0.00");       // Cancel runs no recalculation
    // Any recalculation picks up the stored rate; a change of exemptions serves here. The main
    // window is still on E-5 and single, so the first of the two rates is shown.
    w.form.SelectItem(ctl::cbx_Exemptions, 2);
    EXPECT_EQ(w.text(ctl::lbl_VHA), "$123.45");

    // An invalid rate when the list is entered stores nothing for that field.
    w.form.Click(ctl::btn_VHA);
    w.form.SetText(ctl::edt_VHApnl1, "12a");
    w.form.SetText(ctl::edt_VHApnl2, "160");
    w.form.Enter(ctl::cbx_VHAPaygrade);
    // The two fields are judged separately: "12a" leaves the old first rate, while the valid 160
    // beside it is stored.
    EXPECT_FLOAT_EQ(w.form.entries.VHARates[5][0], 123.45f);
    EXPECT_FLOAT_EQ(w.form.entries.VHARates[5][1], 160.0f);
    w.form.Click(ctl::btn_OKVHA);
    // One box in all, after both the list entry and the OK.
    EXPECT_EQ(w.messages.texts(), std::vector<std::string>{kInvalid});
    EXPECT_TRUE(w[ctl::pnl_VHA].visible);
}

// Picking the days updates the entry and its caption at once, but the amount waits for OK: it
// stays at 30 x 7.15 = 214.50 until then.
TEST(BASPanel, NotDrawnChangesTheAmountOnlyAfterOk)
{
    Window w;
    w.form.Click(ctl::btn_BAS);
    EXPECT_EQ(w.form.controls.helpContext, 22);
    w.form.SelectItem(ctl::gbx_BASDays, 4);
    EXPECT_EQ(w.form.entries.BASDays, 0);
    EXPECT_EQ(w.text(ctl::lbl_BASDays), "Not drawn");
    EXPECT_EQ(w.text(ctl::lbl_BAS), "$214.50");
    w.form.Click(ctl::btn_OKBAS);
    EXPECT_EQ(w.text(ctl::lbl_BAS), "$0.00");
    w.form.Click(ctl::btn_BAS);
    w.form.SelectItem(ctl::gbx_BASDays, 3);
    w.form.SetChecked(ctl::chk_BASNoRations, true);
    w.form.Click(ctl::btn_OKBAS);
    EXPECT_EQ(w.text(ctl::lbl_BASDays), "31 days/mo.");
    EXPECT_EQ(w.text(ctl::lbl_BAS), "$249.86"); // 31 x 8.06
    EXPECT_EQ(w.form.entries.BASNoRationsFlag, 1);
}

// The numbers are list item indexes, not years; corrected is the item cbx_Years must end on.
struct ReserveYearsCase {
    int creditable, untilRetired, corrected;
    bool message;
};
void PrintTo(const ReserveYearsCase& c, std::ostream* os)
{
    *os << "creditable item " << c.creditable << " + until retired item " << c.untilRetired << " gives item "
        << c.corrected << (c.message ? ", with the message" : "");
}

class ReserveYearsRule : public ::testing::TestWithParam<ReserveYearsCase> {};

TEST_P(ReserveYearsRule, SumMustStayWithin20To43)
{
    const auto& c = GetParam();
    Window w;
    w.form.SetPage(TypeOfPay::ReserveRetirement);
    // Set directly so that no handler runs for it; the rule is then triggered once, by the choice
    // in cbx_Years. On this page cbx_Months holds the years until retired.
    w[ctl::cbx_Months].itemIndex = c.untilRetired;
    w.form.SelectItem(ctl::cbx_Years, c.creditable);
    EXPECT_EQ(w[ctl::cbx_Years].itemIndex, c.corrected);
    if (c.message) {
        EXPECT_EQ(w.messages.texts(),
                  std::vector<std::string>{"Creditable years + years until retired must be between 20 - 43 years."});
        EXPECT_EQ(w.form.controls.focus, ctl::cbx_Months);
    } else {
        EXPECT_TRUE(w.messages.texts().empty());
    }
}

// Both corrections bring the item sum to 43, even from below: 30 + 20 gives 23 + 20, and 5 + 10
// gives 33 + 10. The accepted cases sit on the limits, 12 + 8 = 20 and 33 + 10 = 43.
INSTANTIATE_TEST_SUITE_P(Sums, ReserveYearsRule,
                         ::testing::Values(ReserveYearsCase{30, 20, 23, true}, ReserveYearsCase{5, 10, 33, true},
                                           ReserveYearsCase{12, 8, 12, false}, ReserveYearsCase{33, 10, 33, false}));

TEST(YearsRule, ThirtyYearsOfRegularRetirementHaveNoMonths)
{
    Window w;
    w.form.SetPage(TypeOfPay::RegularRetirement);
    // A month other than 0 is needed first, or the final check would pass without the rule.
    w[ctl::cbx_Months].itemIndex = 7;
    w.form.SelectItem(ctl::cbx_Years, 10); // "30"
    EXPECT_EQ(w[ctl::cbx_Months].itemIndex, 0);
}

TEST(PayGradeRule, RefusedGradeIsResetAndTheWindowFollows)
{
    Window w;
    w.form.SelectItem(ctl::cbx_Years, 2); // "3"
    w.form.Exit(ctl::cbx_Years);
    w.form.SelectItem(ctl::cbx_PayGrade, 16); // O-2E needs 4 years
    EXPECT_EQ(w.messages.texts(),
              std::vector<std::string>{"The O-2E paygrade requires a minimum of 4 years of service."});
    EXPECT_EQ(w[ctl::cbx_PayGrade].itemText(), "O-2");
    // The pay must be that of the corrected grade, so the amounts have to be worked out after the
    // reset.
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), "$2532.30");
    EXPECT_FALSE(w[ctl::btn_BAS].enabled); // an officer grade
}

TEST(Exits, StoreTheRememberedIndexes)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 3);
    w.form.Exit(ctl::cbx_PayGrade);
    w.form.SelectItem(ctl::cbx_Exemptions, 4);
    w.form.Exit(ctl::cbx_Exemptions);
    EXPECT_EQ(w.form.entries.PayGradeIndex, 3);
    EXPECT_EQ(w.form.entries.ExemptionsIndex, 4);
    w.form.SetPage(TypeOfPay::Idt);
    w.form.SelectItem(ctl::cbx_DrillDays, 2);
    w.form.SelectItem(ctl::cbx_ATDays, 20);
    // No Exit is sent for these two lists: on this page the choice itself stores the index.
    EXPECT_EQ(w.form.entries.IDTDrillIndex, 2);
    EXPECT_EQ(w.form.entries.IDTActiveDutyDaysIndex, 20);
    // The ADT page remembers its own drill periods, which a choice on the IDT page must not touch.
    EXPECT_EQ(w.form.entries.ADTDrillIndex, 48);
}

// What leaving a field tells the view: a refused value asks for the focus back and drops the
// click that moved it; the request stays pending until the view says it has given the focus.
TEST(AmountFieldRule, LeavingTellsTheViewWhetherTheValueWasRefused)
{
    Window w;
    EventOutcome opened = w.form.Click(ctl::btn_AddlPays);
    EXPECT_FALSE(opened.refused);
    EXPECT_EQ(opened.focus, ctl::edt_AddlPay11);
    // Clears the request made by opening the panel; otherwise the valid exit below would still
    // report edt_AddlPay11 as the wanted focus.
    w.form.FocusRequestCarriedOut();

    w.form.SetText(ctl::edt_AddlPay22, "12.50");
    EventOutcome left = w.form.Exit(ctl::edt_AddlPay22);
    EXPECT_FALSE(left.refused);
    EXPECT_EQ(left.focus, ctl::none);

    w.form.SetText(ctl::edt_AddlPay22, "12a");
    left = w.form.Exit(ctl::edt_AddlPay22);
    EXPECT_TRUE(left.refused);
    EXPECT_EQ(left.focus, ctl::edt_AddlPay22);
    EXPECT_EQ(w.form.Enter(ctl::edt_AddlPay32).focus, ctl::edt_AddlPay22); // not acted on yet
    w.form.FocusRequestCarriedOut();
    EXPECT_EQ(w.form.Enter(ctl::edt_AddlPay32).focus, ctl::none);
    EXPECT_EQ(w.messages.texts(), std::vector<std::string>{kInvalid});
}

// Leaving a field is refused only by its handler's box. A panel's opening asks the focus for a
// field; a front end that has not acted on that yet (a test, a page still drawing) and then
// reports the field left with a valid value has nothing refused.
struct PendingFocus {
    const char* name;
    int page;
    ControlId opens;
    // Has to be the field the panel's opening asks the focus for; the test asserts this before
    // typing.
    ControlId field;
    const char* typed;
    bool refused;
};

class LeavingWithTheFocusRequestPending : public ::testing::TestWithParam<PendingFocus> {};

TEST_P(LeavingWithTheFocusRequestPending, RefusesOnlyWithABox)
{
    const PendingFocus& r = GetParam();
    Window w(Window::SavedOn(r.page));
    ASSERT_EQ(w.form.Click(r.opens).focus, r.field);
    w.form.SetText(r.field, r.typed);
    const EventOutcome left = w.form.Exit(r.field);
    EXPECT_EQ(left.refused, r.refused);
    // The same field is wanted in both outcomes, from the opening or from the refusal, so focus
    // alone cannot tell them apart; refused and the number of boxes do.
    EXPECT_EQ(left.focus, r.field);
    EXPECT_EQ(w.boxes().size(), r.refused ? 1u : 0u);
}

// Two panels with different handlers, each with a valid text and one containing letters; "35o"
// ends in the letter o, not a zero.
INSTANTIATE_TEST_SUITE_P(
    Fields, LeavingWithTheFocusRequestPending,
    ::testing::Values(PendingFocus{"VHARateValid", 0, ctl::btn_VHA, ctl::edt_VHApnl1, "350.00", false},
                      PendingFocus{"VHARateLetters", 0, ctl::btn_VHA, ctl::edt_VHApnl1, "35o", true},
                      PendingFocus{"SBPBaseValid", 3, ctl::btn_SBP, ctl::edt_BaseAmount, "500", false},
                      PendingFocus{"SBPBaseLetters", 3, ctl::btn_SBP, ctl::edt_BaseAmount, "abc", true}),
    [](const auto& info) { return std::string(info.param.name); });
