// The close of the window as the state rules it, for every front end: what the focused points
// field holds typed is taken, the entries are saved, and a save that fails keeps the window
// open once with the error before a later close asks whether to close without saving.
#include "main_window_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace quendril;
namespace fs = std::filesystem;

namespace {

class ClosingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "quendril-closing-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "User.dat";
    }
    void TearDown() override { fs::remove_all(dir); }
    UserData Saved() const { return LoadUserDataReadOnly(file).data; }

    fs::path dir, file;
};

using Entry = RecordingMessages::Entry;
const std::string kCannotWrite = "Cannot write User.dat: Is a directory.";
const std::string kAsk = kCannotWrite + "\n\nYour entries could not be saved. Close without saving them?";

} // namespace

TEST_F(ClosingTest, SavesTheEntriesAndEnds)
{
    Window w;
    w.form.UserDataFile = file;
    w.form.SelectItem(ctl::cbx_PayGrade, 8);
    const CloseOutcome close = w.form.FormClose(ctl::cbx_PayGrade);
    EXPECT_TRUE(close.ends);
    EXPECT_EQ(Saved().PayGradeIndex, 8);
    EXPECT_TRUE(w.messages.log.empty());
}

TEST_F(ClosingTest, AStateWithoutAFileWritesNothing)
{
    Window w;
    w.form.SelectItem(ctl::cbx_PayGrade, 8);
    EXPECT_TRUE(w.form.FormClose(ctl::none).ends);
    EXPECT_TRUE(w.form.EndSession(ctl::none));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(w.messages.log.empty());
}

// Points typed and the field never left: with the focus still in it, the number on the
// screen is taken and saved (the total follows); with the focus elsewhere nothing typed is
// taken, as the field was never left with it.
struct TypedPoints {
    const char* name;
    bool sessionEnds; // a signal instead of the user's close
    ControlId focused;
    int saved;
};

class TypedPointsAtClose : public ClosingTest, public ::testing::WithParamInterface<TypedPoints> {};

TEST_P(TypedPointsAtClose, AreTakenFromTheFocusedField)
{
    const TypedPoints& r = GetParam();
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    w.form.UserDataFile = file;
    w.form.SetText(ctl::edt_CurrentPoints, "2000");
    if (r.sessionEnds)
        EXPECT_TRUE(w.form.EndSession(r.focused));
    else
        EXPECT_TRUE(w.form.FormClose(r.focused).ends);
    EXPECT_EQ(Saved().CurrentPoints, r.saved);
    EXPECT_EQ(w.shown(ctl::edt_TotalPoints), r.saved == 2000 ? "2720" : "2180");
    EXPECT_TRUE(w.messages.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedPointsAtClose,
                         ::testing::Values(TypedPoints{"CloseInTheField", false, ctl::edt_CurrentPoints, 2000},
                                           TypedPoints{"SignalInTheField", true, ctl::edt_CurrentPoints, 2000},
                                           TypedPoints{"CloseFromAnotherControl", false, ctl::cbx_PayGrade, 1460}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a close would save, asked before the close and asking or showing nothing (the window
// keeps it for a signal its event loop cannot answer): the very bytes the close then writes,
// typed points included as the close takes them.
struct PendingPoints {
    const char* name;
    const char* typed;
    ControlId leaving; // the control whose focus-out is still to be delivered
    ControlId focused;
    int saved;
};

class TextAtClose : public ClosingTest, public ::testing::WithParamInterface<PendingPoints> {};

TEST_P(TextAtClose, IsWhatTheCloseWrites)
{
    const PendingPoints& r = GetParam();
    Window w(Window::SavedOn(PageIndexOf(TypeOfPay::ReserveRetirement)));
    w.form.UserDataFile = file;
    EXPECT_EQ(w.form.UserDataTextAtClose(ctl::none, ctl::none), UserDataText(w.form.entries));
    w.form.SetText(ctl::edt_CurrentPoints, r.typed);
    const std::string text = w.form.UserDataTextAtClose(r.leaving, r.focused);
    EXPECT_TRUE(w.messages.log.empty());
    EXPECT_FALSE(fs::exists(file));

    if (r.leaving != ctl::none) w.form.Exit(r.leaving); // the front end delivers it first
    EXPECT_TRUE(w.form.FormClose(r.focused).ends);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(Saved().CurrentPoints, r.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextAtClose,
    ::testing::Values(PendingPoints{"TypedInTheField", "2000", ctl::none, ctl::edt_CurrentPoints, 2000},
                      PendingPoints{"FieldLeftNotYetTold", "2000", ctl::edt_CurrentPoints, ctl::cbx_PayGrade, 2000},
                      PendingPoints{"FocusElsewhere", "2000", ctl::none, ctl::cbx_PayGrade, 1460},
                      PendingPoints{"FieldEmptied", "", ctl::none, ctl::edt_CurrentPoints, 0},
                      PendingPoints{"TotalOverTheLimit", "9999", ctl::none, ctl::edt_CurrentPoints, 9279}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClosingTest, FailedSaveKeepsTheWindowOpenOnceThenAsks)
{
    Window w;
    w.form.UserDataFile = file;
    fs::create_directory(file); // every save fails, and nothing replaces it
    w.form.SelectItem(ctl::cbx_PayGrade, 8);

    EXPECT_FALSE(w.form.FormClose(ctl::none).ends);
    EXPECT_EQ(w.messages.log, (std::vector<Entry>{{Entry::Error, kCannotWrite}}));

    w.messages.answer = false; // No: the window stays
    EXPECT_FALSE(w.form.FormClose(ctl::none).ends);
    w.messages.answer = true; // Yes: it closes unsaved
    EXPECT_TRUE(w.form.FormClose(ctl::none).ends);
    EXPECT_EQ(w.messages.log,
              (std::vector<Entry>{{Entry::Error, kCannotWrite}, {Entry::Question, kAsk}, {Entry::Question, kAsk}}));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(ClosingTest, CauseMendedAfterAFailedSaveSavesWithoutAsking)
{
    Window w;
    w.form.UserDataFile = file;
    fs::create_directory(file);
    w.form.SelectItem(ctl::cbx_PayGrade, 8);
    EXPECT_FALSE(w.form.FormClose(ctl::none).ends);
    fs::remove(file);
    EXPECT_TRUE(w.form.FormClose(ctl::none).ends);
    EXPECT_EQ(w.messages.texts(), std::vector<std::string>{kCannotWrite});
    EXPECT_EQ(Saved().PayGradeIndex, 8);
}

TEST_F(ClosingTest, SessionEndThatCannotSaveTellsAndAsksNothing)
{
    Window w;
    w.form.UserDataFile = file;
    fs::create_directory(file);
    EXPECT_FALSE(w.form.EndSession(ctl::none));
    EXPECT_EQ(w.messages.log, (std::vector<Entry>{{Entry::Error, kCannotWrite}}));
}
