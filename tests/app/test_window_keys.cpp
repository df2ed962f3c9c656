// Working the window from the keyboard, as scripts of keys and clicks: the focus and the layer
// on top after every step. The Tab orders are the Qt window's (tests/web/window_probe records
// them; tests/web/test_layout.py compares the page with them).
#include "app/window_keys.h"
#include "main_window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace quendril;

namespace quendril {
void PrintTo(ControlId id, std::ostream* os) { *os << (id == ctl::none ? "none" : ctl::CString(id)); }
void PrintTo(Layer layer, std::ostream* os)
{
    static const char* const kNames[] = {"Window", "EntryPanel", "MessageBox", "PrintView", "AboutBox", "Menu"};
    *os << kNames[static_cast<int>(layer)];
}
void PrintTo(KeyTaker taker, std::ostream* os)
{
    static const char* const kNames[] = {"Model", "Control", "Layer", "Nobody"};
    *os << kNames[static_cast<int>(taker)];
}
} // namespace quendril

namespace {

using namespace quendril::ctl;

// One step of a script: what the user (or the front end) does, and what then holds.
struct Step {
    std::string what;
    std::function<KeyAnswer(Window&, WindowKeys&)> act;
    ControlId focus;
    Layer layer = Layer::Window;
    std::optional<KeyTaker> taker;
};

Step Down(KeyPress key, std::string what, ControlId focus, Layer layer = Layer::Window,
          std::optional<KeyTaker> taker = {})
{
    return {std::move(what), [key](Window&, WindowKeys& k) { return k.KeyDown(key); }, focus, layer, taker};
}
Step Up(KeyPress key, std::string what, ControlId focus, KeyTaker taker, Layer layer = Layer::Window)
{
    return {std::move(what), [key](Window&, WindowKeys& k) { return k.KeyUp(key); }, focus, layer, taker};
}
Step Typed(ControlId edit, std::string text)
{
    return {"typed " + text,
            [edit, text](Window& w, WindowKeys& k) {
                w.form.SetText(edit, text);
                return k.ShowLayer(Layer::Window, true);
            },
            edit,
            Layer::Window,
            {}};
}
Step TabTo(ControlId focus, Layer layer = Layer::Window) { return Down({Key::Tab}, "Tab", focus, layer); }
Step BacktabTo(ControlId focus, Layer layer = Layer::Window)
{
    return Down({Key::Tab, ShiftModifier}, "Shift+Tab", focus, layer);
}
Step Arrow(Key key, ControlId focus, Layer layer = Layer::EntryPanel)
{
    return Down({key},
                key == Key::Down   ? "Down"
                : key == Key::Up   ? "Up"
                : key == Key::Left ? "Left"
                                   : "Right",
                focus, layer, KeyTaker::Model);
}
Step Click(ControlId control, ControlId focus, Layer layer = Layer::Window)
{
    return {std::string("click ") + CString(control),
            [control](Window&, WindowKeys& k) { return k.Press(control); },
            focus,
            layer,
            {}};
}
Step Shows(Layer shown, bool up, ControlId focus, Layer layer)
{
    return {up ? "a layer comes up" : "the layer goes",
            [shown, up](Window&, WindowKeys& k) { return k.ShowLayer(shown, up); },
            focus,
            layer,
            {}};
}

struct Script {
    const char* name;
    int page; // the type of pay the window was saved on
    ControlId start;
    std::vector<Step> steps;
    std::vector<std::pair<ControlId, std::string>> shownAtEnd = {};
    std::vector<ControlId> checkedAtEnd = {};
};

class KeyScriptTest : public ::testing::TestWithParam<Script> {};

TEST_P(KeyScriptTest, FocusAndLayerAfterEachStep)
{
    const Script& s = GetParam();
    Window w(Window::SavedOn(s.page));
    WindowKeys keys(w.form);
    keys.FocusShown(s.start);
    for (size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.what);
        const KeyAnswer a = step.act(w, keys);
        EXPECT_EQ(a.focus, step.focus);
        EXPECT_EQ(keys.focus(), step.focus);
        EXPECT_EQ(a.layer, step.layer);
        if (step.taker) {
            EXPECT_EQ(a.taker, *step.taker);
        }
    }
    for (const auto& [control, text] : s.shownAtEnd) EXPECT_EQ(w.shown(control), text) << CString(control);
    for (ControlId c : s.checkedAtEnd) EXPECT_TRUE(w[c].checked) << CString(c);
    EXPECT_EQ(w.boxes(), std::vector<std::string>{});
}

// What the front end does when the state asks it to print: the print view comes up over the
// window once the print operation has ended (the panel closed).
Step PrintViewComesUp(ControlId focus)
{
    return {"the print view comes up",
            [](Window& w, WindowKeys& k) {
                w.form.EndPrinting();
                return k.ShowLayer(Layer::PrintView, true);
            },
            focus,
            Layer::PrintView,
            {}};
}

const Script kScripts[] = {
    // The current points pass the focus on to the SBP button when Tab leaves them; Shift+Tab
    // goes back to the points per year (following that request would bounce between the SBP
    // button and the points for ever).
    {"BacktabFromThePendingExitOfTheCurrentPoints",
     5,
     edt_CurrentPoints,
     {BacktabTo(cbx_PointsperYear), BacktabTo(chk_SBPPremium), TabTo(cbx_PointsperYear), TabTo(edt_CurrentPoints),
      TabTo(btn_SBP), BacktabTo(edt_CurrentPoints), BacktabTo(cbx_PointsperYear)}},
    // A key's release counts only on the control it went down on with no box shown since: the
    // Enter that closes a box comes up on the points field and takes nothing there.
    {"KeyReleasePairsWithItsPress",
     5,
     edt_CurrentPoints,
     {Typed(edt_CurrentPoints, "50"), Down({Key::Return}, "Enter", edt_CurrentPoints),
      Up({Key::Return}, "Enter up", btn_SBP, KeyTaker::Model), Click(edt_CurrentPoints, edt_CurrentPoints),
      Down({Key::Return}, "Enter", edt_CurrentPoints),
      Shows(Layer::MessageBox, true, edt_CurrentPoints, Layer::MessageBox),
      Shows(Layer::MessageBox, false, edt_CurrentPoints, Layer::Window),
      Up({Key::Return}, "Enter up after the box", edt_CurrentPoints, KeyTaker::Nobody),
      Down({Key::Other}, "5", edt_CurrentPoints), Up({Key::Return}, "Enter up", edt_CurrentPoints, KeyTaker::Nobody),
      TabTo(btn_SBP), Down({Key::Space}, "Space", btn_SBP, Layer::Window, KeyTaker::Control),
      Up({Key::Space}, "Space up", btn_SBP, KeyTaker::Control)},
     {{edt_CurrentPoints, "50"}}},
    // While the print view is up no key reaches the window behind it: neither Tab nor the arrow
    // keys into the pay grade, nor Alt+X, nor F1; Esc closes the view.
    {"PrintViewTakesEveryKey",
     0,
     cbx_PayGrade,
     {Click(btn_Print, btn_OKPrint, Layer::EntryPanel), Click(opt_Print1, opt_Print1, Layer::EntryPanel),
      Click(btn_OKPrint, btn_OKPrint, Layer::EntryPanel), PrintViewComesUp(tab_TypeofPay),
      Down({Key::Tab}, "Tab", tab_TypeofPay, Layer::PrintView, KeyTaker::Layer),
      Down({Key::Tab, ShiftModifier}, "Shift+Tab", tab_TypeofPay, Layer::PrintView, KeyTaker::Layer),
      Down({Key::Down}, "Down", tab_TypeofPay, Layer::PrintView, KeyTaker::Layer),
      Down({Key::Other, AltModifier}, "Alt+X", tab_TypeofPay, Layer::PrintView, KeyTaker::Nobody),
      Down({Key::F1}, "F1", tab_TypeofPay, Layer::PrintView, KeyTaker::Nobody),
      Down({Key::Escape}, "Esc", tab_TypeofPay, Layer::Window, KeyTaker::Model), TabTo(chk_Quarters)},
     {{cbx_PayGrade, "E-7"}}},
    // An entry panel locks the rest of the window: Tab goes round the panel's controls, Esc
    // presses its Cancel button, Enter its OK button.
    {"EntryPanelKeepsTabInside",
     0,
     cbx_PayGrade,
     {Click(btn_VHA, edt_VHApnl1, Layer::EntryPanel), TabTo(edt_VHApnl2, Layer::EntryPanel),
      TabTo(btn_OKVHA, Layer::EntryPanel), TabTo(btn_CancelVHA, Layer::EntryPanel),
      TabTo(cbx_VHAPaygrade, Layer::EntryPanel), TabTo(edt_VHApnl1, Layer::EntryPanel),
      BacktabTo(cbx_VHAPaygrade, Layer::EntryPanel), Down({Key::Escape}, "Esc", tab_TypeofPay),
      Click(btn_SGLI, btn_OKSGLIDDP, Layer::EntryPanel), TabTo(btn_CancelpnlSGLIDDP, Layer::EntryPanel),
      BacktabTo(btn_OKSGLIDDP, Layer::EntryPanel), BacktabTo(edt_SGLIDDP4, Layer::EntryPanel),
      Down({Key::Return}, "Enter", tab_TypeofPay)}},
    // "$200,000" is no Tab stop: the arrow keys reach it, and check each choice they reach.
    {"TwoHundredThousandByArrowKeys",
     0,
     cbx_PayGrade,
     {Click(btn_SGLI, btn_OKSGLIDDP, Layer::EntryPanel), TabTo(btn_CancelpnlSGLIDDP, Layer::EntryPanel),
      TabTo(opt_SGLIDDP1, Layer::EntryPanel), Arrow(Key::Down, opt_SGLIDDP2), Arrow(Key::Right, opt_SGLIDDP3),
      Arrow(Key::Down, opt_SGLIDDP4), Arrow(Key::Down, opt_SGLIDDP5), Arrow(Key::Down, opt_SGLIDDP1),
      Arrow(Key::Up, opt_SGLIDDP5), Arrow(Key::Left, opt_SGLIDDP4), TabTo(opt_SGLIDDP5, Layer::EntryPanel),
      Down({Key::Return}, "Enter", tab_TypeofPay)},
     {{lbl_SGLIcoverage, "$200,000"}, {lbl_SGLI, "$18.00"}},
     {opt_SGLIDDP4}},
    // The dental plan's panel shows three choices: the arrow keys go round those three.
    {"DentalPlanChoicesGoRound",
     0,
     cbx_PayGrade,
     {Click(btn_DDP, btn_OKSGLIDDP, Layer::EntryPanel), Click(opt_SGLIDDP3, opt_SGLIDDP3, Layer::EntryPanel),
      Arrow(Key::Down, opt_SGLIDDP1), Arrow(Key::Up, opt_SGLIDDP3), Down({Key::Return}, "Enter", tab_TypeofPay)},
     {{lbl_DDPCoverage, "No coverage"}}},
    // The radio buttons of the window itself.
    {"GrossAndNetByArrowKeys",
     0,
     opt_Gross,
     {Arrow(Key::Right, opt_Net, Layer::Window), Arrow(Key::Left, opt_Gross, Layer::Window),
      Arrow(Key::Down, opt_Net, Layer::Window)},
     {},
     {opt_Net}},
    // A message box, the About box and the menu take the keys while they are up.
    {"BoxesAndTheMenuTakeTheKeys",
     0,
     cbx_PayGrade,
     {Shows(Layer::MessageBox, true, cbx_PayGrade, Layer::MessageBox),
      Down({Key::Tab}, "Tab", cbx_PayGrade, Layer::MessageBox, KeyTaker::Layer),
      Down({Key::Down}, "Down", cbx_PayGrade, Layer::MessageBox, KeyTaker::Layer),
      Down({Key::Other, AltModifier}, "Alt+X", cbx_PayGrade, Layer::MessageBox, KeyTaker::Nobody),
      Down({Key::Return}, "Enter", cbx_PayGrade, Layer::MessageBox, KeyTaker::Layer),
      Shows(Layer::MessageBox, false, cbx_PayGrade, Layer::Window),
      Shows(Layer::AboutBox, true, cbx_PayGrade, Layer::AboutBox),
      Down({Key::Escape}, "Esc", cbx_PayGrade, Layer::AboutBox, KeyTaker::Layer),
      Shows(Layer::AboutBox, false, cbx_PayGrade, Layer::Window), Shows(Layer::Menu, true, cbx_PayGrade, Layer::Menu),
      Down({Key::Down}, "Down", cbx_PayGrade, Layer::Menu, KeyTaker::Layer),
      Down({Key::Tab}, "Tab", cbx_PayGrade, Layer::Menu, KeyTaker::Layer),
      Shows(Layer::Menu, false, cbx_PayGrade, Layer::Window), TabTo(cbx_Years),
      Down({Key::Down}, "Down", cbx_Years, Layer::Window, KeyTaker::Control)}},
};

INSTANTIATE_TEST_SUITE_P(WindowKeys, KeyScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// F1 asks for the help of the focused control's part of the window; with Shift, Ctrl or Alt,
// or while the print view is up, it asks for nothing.
TEST(WindowKeysTest, F1AsksForTheHelpOfTheFocusedControl)
{
    Window w;
    WindowKeys keys(w.form);
    keys.FocusShown(cbx_PayGrade);
    KeyAnswer a = keys.KeyDown({Key::F1});
    EXPECT_EQ(a.taker, KeyTaker::Model);
    EXPECT_EQ(a.outcome.command.kind, FrontEndCommand::Kind::Help);
    EXPECT_NE(a.outcome.command.helpContext, 0);
    EXPECT_EQ(a.outcome.command.helpContext, w.form.HelpContextOf(cbx_PayGrade));
    for (unsigned modifier : {ShiftModifier, ControlModifier, AltModifier}) {
        a = keys.KeyDown({Key::F1, modifier});
        EXPECT_EQ(a.taker, KeyTaker::Nobody) << modifier;
        EXPECT_EQ(a.outcome.command.kind, FrontEndCommand::Kind::None) << modifier;
    }
    keys.ShowLayer(Layer::PrintView, true);
    a = keys.KeyDown({Key::F1});
    EXPECT_EQ(a.taker, KeyTaker::Nobody);
    EXPECT_EQ(a.outcome.command.kind, FrontEndCommand::Kind::None);
}

// Alt with a button's access letter presses that button ("&Adjust tax"), else opens the menu
// with that letter; a letter nobody has, or a menu the open panel locks, does nothing.
TEST(WindowKeysTest, AccessLetters)
{
    Window w;
    WindowKeys keys(w.form);
    keys.FocusShown(cbx_PayGrade);
    auto alt = [&keys](char letter) { return keys.KeyDown({Key::Other, AltModifier, false, letter}); };
    KeyAnswer a = alt('f');
    EXPECT_EQ(a.openMenu, MenuId(mnu_File));
    EXPECT_EQ(alt('h').openMenu, MenuId(mnu_Help));
    a = alt('q');
    EXPECT_EQ(a.taker, KeyTaker::Model);
    EXPECT_EQ(a.openMenu, MenuId(ctl::none));
    EXPECT_EQ(a.focus, cbx_PayGrade);
    a = alt('a');
    EXPECT_EQ(a.layer, Layer::EntryPanel);
    EXPECT_TRUE(w[pnl_AdjustTax].visible);
    EXPECT_EQ(a.focus, chk_AdjustTax);
    // The open panel's "&OK" and "&Help" come before the menus with those letters; "&File" is locked.
    EXPECT_EQ(alt('f').openMenu, MenuId(ctl::none));
    EXPECT_EQ(alt('h').openMenu, MenuId(ctl::none));
    a = alt('o');
    EXPECT_EQ(a.layer, Layer::Window);
    EXPECT_FALSE(w[pnl_AdjustTax].visible);
    EXPECT_EQ(AccessLetter("Save user&95.dat..."), '9');
    EXPECT_EQ(AccessLetter("Tom && &Jerry"), 'j');
    EXPECT_EQ(AccessLetter("None &&"), 0);
}

// In the box of days without rations the arrow keys go round the items and choose each.
TEST(WindowKeysTest, RadioGroupItemsGoRound)
{
    Window w;
    WindowKeys keys(w.form);
    keys.FocusShown(cbx_PayGrade);
    keys.Press(btn_BAS);
    keys.KeyDown({Key::Tab});
    ASSERT_EQ(keys.KeyDown({Key::Tab}).focus, gbx_BASDays);
    const int n = static_cast<int>(w[gbx_BASDays].items.size());
    ASSERT_EQ(n, 5);
    int want = std::max(0, w[gbx_BASDays].itemIndex);
    for (Key key : {Key::Down, Key::Down, Key::Right, Key::Down, Key::Up, Key::Left, Key::Left, Key::Up}) {
        want = (want + (key == Key::Down || key == Key::Right ? 1 : n - 1)) % n;
        const KeyAnswer a = keys.KeyDown({key});
        EXPECT_EQ(a.taker, KeyTaker::Model);
        EXPECT_EQ(a.focus, gbx_BASDays);
        EXPECT_EQ(w[gbx_BASDays].itemIndex, want);
    }
    EXPECT_EQ(w.boxes(), std::vector<std::string>{});
}

// Tab from the first control goes round every control the user can reach on the page, in the
// window's order, and Shift+Tab goes the same way back.
struct TabRound {
    const char* name;
    int page;
    std::vector<ControlId> order;
};

class TabRoundTest : public ::testing::TestWithParam<TabRound> {};

TEST_P(TabRoundTest, TabAndShiftTabGoRoundThePage)
{
    const TabRound& r = GetParam();
    Window w(Window::SavedOn(r.page));
    WindowKeys keys(w.form);
    keys.FocusShown(r.order.front());
    const size_t n = r.order.size();
    for (size_t i = 1; i <= n; ++i) {
        keys.KeyDown({Key::Tab});
        EXPECT_EQ(keys.focus(), r.order[i % n]) << "Tab " << i;
    }
    for (size_t i = 1; i <= n; ++i) {
        keys.KeyDown({Key::Tab, ShiftModifier});
        EXPECT_EQ(keys.focus(), r.order[(n - i) % n]) << "Shift+Tab " << i;
    }
    EXPECT_EQ(w.boxes(), std::vector<std::string>{});
}

// clang-format off
const TabRound kTabRounds[] = {
    {"ActiveDuty", 0, {cbx_PayGrade, cbx_Years, cbx_Exemptions, opt_Single, opt_SinglewithDependents, opt_Married,
                       btn_VHA, btn_BAS, btn_AddlPays, btn_AddlAllowances, btn_SGLI, btn_DDP, btn_AddlDeductions,
                       btn_Help, btn_AdjustTax, btn_Print, btn_PayRaise, btn_Exit, opt_Gross, opt_Net, tab_TypeofPay,
                       chk_Quarters, chk_PartialBAQ}},
    {"IDT", 1, {cbx_PayGrade, cbx_Years, cbx_Exemptions, opt_Single, opt_SinglewithDependents, opt_Married,
                btn_AddlPays, btn_AddlAllowances, btn_SGLI, btn_AddlDeductions, btn_Help, btn_AdjustTax, btn_Print,
                btn_PayRaise, btn_Exit, opt_Gross, opt_Net, tab_TypeofPay, cbx_DrillDays, cbx_ATDays}},
    {"ADT", 2, {cbx_PayGrade, cbx_Years, cbx_Exemptions, opt_Single, opt_SinglewithDependents, opt_Married,
                btn_BAS, btn_AddlPays, btn_AddlAllowances, btn_SGLI, btn_AddlDeductions, btn_Help, btn_AdjustTax,
                btn_Print, btn_PayRaise, btn_Exit, opt_Gross, opt_Net, tab_TypeofPay, chk_Quarters, cbx_DrillDays,
                cbx_ATDays}},
    {"RegularRetirement", 3, {cbx_PayGrade, cbx_Years, cbx_Months, cbx_Exemptions, opt_Single,
                              opt_SinglewithDependents, opt_Married, btn_AddlDeductions, btn_Help, btn_AdjustTax,
                              btn_Print, btn_PayRaise, btn_Exit, opt_Gross, opt_Net, tab_TypeofPay, chk_SBPPremium,
                              btn_SBP, btn_Options}},
    {"EarlyRetirement", 4, {cbx_PayGrade, cbx_Years, cbx_Months, cbx_Exemptions, opt_Single,
                            opt_SinglewithDependents, opt_Married, btn_AddlDeductions, btn_Help, btn_AdjustTax,
                            btn_Print, btn_PayRaise, btn_Exit, opt_Gross, opt_Net, tab_TypeofPay, chk_SBPPremium,
                            btn_SBP, btn_Options}},
    {"ReserveRetirement", 5, {cbx_PointsperYear, edt_CurrentPoints, btn_SBP, btn_Options, cbx_PayGrade, cbx_Years,
                              cbx_Months, cbx_Exemptions, opt_Single, opt_SinglewithDependents, opt_Married,
                              btn_AddlDeductions, btn_Help, btn_AdjustTax, btn_Print, btn_PayRaise, btn_Exit,
                              opt_Gross, opt_Net, tab_TypeofPay, chk_SBPPremium}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(WindowKeys, TabRoundTest, ::testing::ValuesIn(kTabRounds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
