/*
 * Drives the reserve retirement page through its controls and checks that the total equals current
 * plus future points and is brought back to 9999 when it would exceed that. A test selects list
 * items or sets a text, raises the event a user would cause (Exit, KeyUp or TimerReserve) and then
 * reads the controls, the stored entries and the recorded messages. A window built from a record
 * saved on this page opens with its points computed, while a new user's window needs SetPage
 * followed by TimerReserve. The default figures are 1460 current points and 10 years at 72 points.
 */
#include "main_window_fixture.h"

#include "engine/points.h"
#include "report/form_snapshot.h"
#include "report/pay_report.h"

using namespace quendril;

namespace {

// Held as a std::string so that it compares by content with the logged entries and with the list
// from boxes().
const std::string kLimit(TotalPointsMessage);

} // namespace

TEST(ReservePoints, FirstVisitTimerPrimesOncePerRun)
{
    Window w; // new user: Active Duty
    // The timer must be off before the visit, otherwise the check after SetPage would not show
    // that the visit started it.
    ASSERT_FALSE(w.form.controls.timerReserveEnabled);
    w.form.SetPage(TypeOfPay::ReserveRetirement);
    EXPECT_TRUE(w.form.controls.timerReserveEnabled);
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "1000"); // the design text until the timer fires

    w.form.TimerReserve();
    EXPECT_FALSE(w.form.controls.timerReserveEnabled);
    EXPECT_TRUE(w.form.ReservePointsPrimed);
    // 10 years until retired x 72 + 1460.
    EXPECT_EQ(w.shown(ctl::edt_FuturePoints), "720");
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "2180");
    EXPECT_EQ(w.form.controls.focus, ctl::cbx_PointsperYear);
    // 2180 points are 6.06 years: multiplier 0.1515 of E-7 basic pay at 10 + 10 years, $2261.40.
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$342.60");

    // ReservePointsPrimed is now true, so coming back to the page must not start the timer again.
    w.form.SetPage(TypeOfPay::RegularRetirement);
    w.form.SetPage(TypeOfPay::ReserveRetirement);
    EXPECT_FALSE(w.form.controls.timerReserveEnabled);
    EXPECT_TRUE(w.boxes().empty());
}

TEST(ReservePoints, TimerThatFiresOnAnotherPageWaitsForTheNextVisit)
{
    Window w;
    w.form.SetPage(TypeOfPay::ReserveRetirement);
    w.form.SetPage(TypeOfPay::RegularRetirement); // before the 10 ms have passed
    const std::string future = w.text(ctl::edt_FuturePoints);
    // Away from the reserve page the tick stops the timer but computes nothing.
    // ReservePointsPrimed stays false, and that is what lets the next visit start the timer again.
    w.form.TimerReserve();
    EXPECT_FALSE(w.form.controls.timerReserveEnabled);
    EXPECT_FALSE(w.form.ReservePointsPrimed);
    EXPECT_EQ(w.text(ctl::edt_FuturePoints), future);

    w.form.SetPage(TypeOfPay::ReserveRetirement);
    EXPECT_TRUE(w.form.controls.timerReserveEnabled);
    w.form.TimerReserve();
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "2180");
}

TEST(ReservePoints, SavedReservePageSettlesAtStartUp)
{
    // With the reserve page as the saved page there is no SetPage and no TimerReserve call here:
    // construction alone must leave the points primed and the timer stopped.
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    EXPECT_TRUE(w.form.ReservePointsPrimed);
    EXPECT_FALSE(w.form.controls.timerReserveEnabled);
    EXPECT_EQ(w.shown(ctl::edt_CurrentPoints), "1460");
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "2180");
    EXPECT_EQ(w.text(ctl::pnl_ofPays1), "$342.60");
}

// One row gives the list choices, the text typed and the state expected once the focus has left
// the field. On this page cbx_Months holds the years until retired, so future points are
// yearsUntilRetired x pointsPerYear.
struct PointsCase {
    const char* name;
    int yearsUntilRetired;
    int pointsPerYear;
    const char* typed;   // into edt_CurrentPoints, then the focus leaves it
    const char* current; // edt_CurrentPoints afterwards (blanks dropped)
    int stored;          // CurrentPoints
    const char* future;
    const char* total;
    bool limitMessage;
};

class PointsEntry : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsEntry, TotalStaysCurrentPlusFutureWithinTheLimit)
{
    const PointsCase& c = GetParam();
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    w.form.SelectItem(ctl::cbx_Years, 20); // creditable years: keeps 20..43 with any row
    w.form.SelectItem(ctl::cbx_Months, c.yearsUntilRetired);
    w.form.SelectItem(ctl::cbx_PointsperYear, c.pointsPerYear);
    // Drops whatever the list changes above may have logged, so the checks below see only what
    // leaving the field causes.
    w.messages.log.clear();

    w.form.SetText(ctl::edt_CurrentPoints, c.typed);
    // SetText alone accepts nothing; Exit filters the text, stores the number and recomputes the
    // total.
    w.form.Exit(ctl::edt_CurrentPoints);
    EXPECT_EQ(w.shown(ctl::edt_CurrentPoints), c.current);
    EXPECT_EQ(w.form.entries.CurrentPoints, c.stored);
    EXPECT_EQ(w.shown(ctl::edt_FuturePoints), c.future);
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), c.total);
    // Focus moves on to the SBP button in the limit case too: unlike a refused entry, the value
    // has already been lowered to one that fits.
    EXPECT_EQ(w.form.controls.focus, ctl::btn_SBP);
    if (c.limitMessage) {
        using E = RecordingMessages::Entry;
        // The whole log is compared, so the beep must come first and the message must appear
        // exactly once.
        EXPECT_EQ(w.messages.log, (std::vector<E>{{E::Beep, "beep"}, {E::Information, kLimit}}));
    } else {
        EXPECT_TRUE(w.messages.log.empty());
    }
}

// AboveTheLimit: 20 x 60 = 1200 future points, and 9000 + 1200 = 10200 exceeds 9999, so current
// points drop to 9999 - 1200 = 8799. ExactlyTheLimit types that 8799 and gets no message, which
// pins the limit as inclusive. In OnlyDigitsCount the other characters are skipped, leaving 123,
// and 123 + 720 = 843.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointsEntry,
    ::testing::Values(PointsCase{"TenYearsAt72", 10, 72, "1460", "1460", 1460, "720", "2180", false},
                      PointsCase{"AboveTheLimit", 20, 60, "9000", "8799", 8799, "1200", "9999", true},
                      PointsCase{"ExactlyTheLimit", 20, 60, "8799", "8799", 8799, "1200", "9999", false},
                      PointsCase{"NoYearsUntilRetired", 0, 72, "1460", "1460", 1460, "0", "1460", false},
                      PointsCase{"EmptyIsZero", 10, 72, "", "0", 0, "720", "720", false},
                      PointsCase{"BlankIsZero", 10, 72, "    ", "0", 0, "720", "720", false},
                      PointsCase{"OnlyDigitsCount", 10, 72, "1a2-3", "123", 123, "720", "843", false},
                      PointsCase{"AtMostFourDigits", 10, 72, "123456", "1234", 1234, "720", "1954", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReservePoints, EnterAcceptsTheFieldAndMovesOnToSBP)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    w.form.SetText(ctl::edt_CurrentPoints, "5");
    w.form.KeyUp(ctl::edt_CurrentPoints, 'A');
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "2180"); // only Enter accepts
    w.form.KeyUp(ctl::edt_CurrentPoints, ReturnKey);
    EXPECT_EQ(w.text(ctl::edt_CurrentPoints), "      5"); // six blanks take the width of three digits
    EXPECT_EQ(w.form.entries.CurrentPoints, 5);
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "725");
    // Padding is two blanks for each digit missing from four, so a three-digit total gets two.
    EXPECT_EQ(w.text(ctl::edt_TotalPoints), "  725");
    EXPECT_EQ(w.form.controls.focus, ctl::btn_SBP);
}

TEST(ReservePoints, ListChangesRecomputeFutureAndTotal)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    // 10 years x 60 = 600 future points, and 1460 + 600 = 2060. The item index is itself the
    // number of points per year, which is why the stored index is 60.
    w.form.SelectItem(ctl::cbx_PointsperYear, 60);
    EXPECT_EQ(w.text(ctl::edt_FuturePoints), "  600");
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "2060");
    EXPECT_EQ(w.form.entries.PointsPerYearIndex, 60);
    EXPECT_EQ(w.form.controls.focus, ctl::cbx_PointsperYear);
    const std::string month = w.text(ctl::pnl_ofPays1);

    // 12 years x 60 gives 720 again, so the total returns to 2180 by way of the other list.
    w.form.SelectItem(ctl::cbx_Months, 12); // years until retired
    EXPECT_EQ(w.shown(ctl::edt_FuturePoints), "720");
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "2180");
    EXPECT_NE(w.text(ctl::pnl_ofPays1), month); // the retired pay follows the total
    EXPECT_TRUE(w.boxes().empty());
}

TEST(ReservePoints, ListChangeAboveTheLimitLowersCurrentPointsOnce)
{
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    w.form.SetText(ctl::edt_CurrentPoints, "9000");
    w.form.Exit(ctl::edt_CurrentPoints); // 9000 + 720
    ASSERT_TRUE(w.boxes().empty());
    // 10 x 179 = 1790, and 9000 + 1790 = 10790 is over the limit. Current points give way, not the
    // list choice: 9999 - 1790 = 8209. The earlier total of 9720 still fitted, hence a single box.
    w.form.SelectItem(ctl::cbx_PointsperYear, 179); // future 1790
    EXPECT_EQ(w.boxes(), std::vector<std::string>{kLimit});
    EXPECT_EQ(w.shown(ctl::edt_CurrentPoints), "8209");
    EXPECT_EQ(w.form.entries.CurrentPoints, 8209);
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "9999");
}

TEST(ReservePoints, TheTotalAboveTheLimitIsShownWhileTheMessageIsUp)
{
    // Notes what the total field shows when the box opens.
    struct Watching : RecordingMessages {
        // Null until the form exists; information() dereferences it, so no message may arrive
        // before it is set.
        const FormState* f = nullptr;
        std::vector<std::string> totals;
        void information(const std::string& text) override
        {
            // Read before the call is passed on, while the form is still inside its limit handling
            // and has not yet lowered the fields.
            totals.push_back(ShownText(*f, ctl::edt_TotalPoints));
            RecordingMessages::information(text);
        }
    } messages;
    MainForm form(messages);
    // The form takes the recorder in its constructor, so the pointer back can only be set
    // afterwards. It has to be set before StartUp, which may already report something.
    messages.f = &form.controls;
    StartUp(form, Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    form.SelectItem(ctl::cbx_Years, 20);
    form.SelectItem(ctl::cbx_Months, 20);
    form.SelectItem(ctl::cbx_PointsperYear, 60); // future 1200
    ASSERT_TRUE(messages.totals.empty());

    form.SetText(ctl::edt_CurrentPoints, "9000");
    form.Exit(ctl::edt_CurrentPoints);
    // 9000 + 1200 = 10200 is on display during the message; the two checks below see the lowered
    // figures once Exit has returned.
    EXPECT_EQ(messages.totals, std::vector<std::string>{"10200"});
    EXPECT_EQ(ShownText(form.controls, ctl::edt_TotalPoints), "9999");
    EXPECT_EQ(ShownText(form.controls, ctl::edt_CurrentPoints), "8799");
}

// A saved current points value the four-digit field cannot hold (a damaged file) opens as 0:
// the field, every figure, the record saved at close and the printed report are those of a
// file that holds 0.
class DamagedCurrentPoints : public ::testing::TestWithParam<int> {};

TEST_P(DamagedCurrentPoints, OpenAsZeroEverywhere)
{
    UserData zero = Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement));
    zero.CurrentPoints = 0;
    // The two records differ in CurrentPoints alone, so any difference between the two windows
    // comes from the damaged value.
    UserData damaged = zero;
    damaged.CurrentPoints = GetParam();
    Window w(damaged), expected(zero);
    EXPECT_EQ(w.shown(ctl::edt_CurrentPoints), "0");
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), "720");
    EXPECT_EQ(w.form.entries.CurrentPoints, 0);
    for (ControlId name : ShownTextControls()) EXPECT_EQ(w.shown(name), expected.shown(name)) << name;

    auto reportOf = [](const MainForm& form) {
        // A fixed date text keeps the two reports comparable line by line.
        return report::ComposePayReport(report::SnapshotOf(form.controls, form.Page()), std::string("3/5/96"));
    };
    const std::vector<std::string> report = reportOf(w.form);
    EXPECT_EQ(report, reportOf(expected.form));
    auto line = [&](const std::string& start) {
        for (const std::string& l : report)
            if (l.find(start) != std::string::npos) return l;
        // A missing line yields a text that fails ends_with and names what was searched for in the
        // failure output.
        return std::string("<no line " + start + ">");
    };
    EXPECT_TRUE(line("Currently earned points").ends_with(":          0")) << line("Currently earned points");
    EXPECT_TRUE(line("Total retirement points:").ends_with(" 720")) << line("Total retirement points:");
}

// 10000 is the first value too long for four digits, 12345 lies further out, -5 is a plain
// negative and -32768 is the lowest 16-bit value.
INSTANTIATE_TEST_SUITE_P(SavedValues, DamagedCurrentPoints, ::testing::Values(-5, 12345, 10000, -32768));
