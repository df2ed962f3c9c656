// A conversion error inside the window's handlers (a state the file reader no longer gives, made
// here directly) gives the error box and the program goes on: at start on the saved page, on a
// page change by the notebook or the menu. And the lines whose item text is converted hold only
// their list's indexes.
#include "main_window_fixture.h"

#include "app/drop_down_lists.h"

using namespace quendril;

namespace {

const std::string kNoNumber = "'' is not a valid floating point value";

// No reduction factor selected: the retirement pages convert the item's empty text.
UserData WithoutAReductionFactor(TypeOfPay saved)
{
    UserData d = DefaultUserData();
    d.ReductionFactorIndex = -1;
    d.CurrentTypeOfPay = PageIndexOf(saved);
    return d;
}

} // namespace

TEST(ConversionError, AtStartOnTheSavedPageGivesItsBox)
{
    for (TypeOfPay t : {TypeOfPay::RegularRetirement, TypeOfPay::EarlyRetirement, TypeOfPay::ReserveRetirement}) {
        RecordingMessages messages;
        MainForm form(messages);
        StartUp(form, WithoutAReductionFactor(t));
        EXPECT_EQ(form.Page(), t);
        ASSERT_FALSE(messages.texts().empty()) << PageIndexOf(t);
        EXPECT_EQ(messages.texts().front(), kNoNumber);
        for (const auto& e : messages.log) EXPECT_NE(e.kind, RecordingMessages::Entry::Question);
    }
}

TEST(ConversionError, InAPageChangeGivesItsBoxAndTheSwitchCompletes)
{
    Window w(WithoutAReductionFactor(TypeOfPay::ActiveDuty));
    ASSERT_TRUE(w.boxes().empty());
    const std::string pay = w.text(ctl::lbl_BasicPay);

    EventOutcome o = w.form.SetPage(TypeOfPay::RegularRetirement); // the notebook's tab
    EXPECT_TRUE(o.refused);
    EXPECT_EQ(w.boxes(), std::vector<std::string>{kNoNumber});
    EXPECT_EQ(w.form.Page(), TypeOfPay::RegularRetirement);
    EXPECT_EQ(w.form.entries.CurrentTypeOfPay, PageIndexOf(TypeOfPay::RegularRetirement));
    EXPECT_TRUE(w.form.controls.menu(ctl::mnu_RegularRetirement).checked);

    w.messages.log.clear();
    w.form.MenuClick(ctl::mnu_EarlyRetirement);
    EXPECT_EQ(w.boxes(), std::vector<std::string>{kNoNumber});
    EXPECT_EQ(w.form.Page(), TypeOfPay::EarlyRetirement);

    // Back on a page that converts no factor: no box, the figures as before.
    w.messages.log.clear();
    w.form.SetPage(TypeOfPay::ActiveDuty);
    EXPECT_TRUE(w.boxes().empty());
    EXPECT_EQ(w.text(ctl::lbl_BasicPay), pay);
}

TEST(SavedValues, ConvertedItemLinesHoldTheIndexesOfTheirLists)
{
    for (const UserDataField& f : UserDataFields()) {
        if (f.kind != UserDataField::Integer || (f.low == -32768 && f.high == 32767)) continue;
        ASSERT_EQ(f.accepts->rule, FieldAccepts::ItemIndex) << f.name;
        EXPECT_EQ(f.low, 0) << f.name;
        EXPECT_EQ(f.high + 1, static_cast<int>(DropDownItems(f.accepts->list, f.accepts->listPage).size())) << f.name;
    }
}
