// Delivery of the view's events to the handlers, as the 1996 toolkit delivered them: a check
// box or radio button set from code runs its click handler, a conversion error ends the event
// with the standard error box and the program goes on.
#include "app/main_form.h"
#include "app/window_commands.h"

namespace quendril {

MainForm::MainForm(MessageSink& messages, WindowCommands* commands) : msg_(messages), commands_(commands)
{
    RegisterHandlers();
}

void MainForm::RegisterHandlers()
{
    auto on = [](auto& map, std::initializer_list<const char*> names, std::function<void()> h) {
        for (const char* n : names) map[n] = h;
    };
    auto m = [this](void (MainForm::*h)()) { return [this, h] { (this->*h)(); }; };

    // Buttons, check boxes, radio buttons.
    on(click_, {"btn_AddlPays"}, m(&MainForm::btn_AddlPaysClick_Pays));
    on(click_, {"btn_AddlAllowances"}, m(&MainForm::btn_AddlPaysClick_Allowances));
    on(click_, {"btn_AddlDeductions"}, m(&MainForm::btn_AddlPaysClick_Deductions));
    on(click_, {"btn_OKpnlAddlPays"}, m(&MainForm::btn_OKpnlAddlPaysClick));
    on(click_, {"btn_CancelpnlAddlPays"}, m(&MainForm::btn_CancelpnlAddlPaysClick));
    on(click_, {"btn_SGLI"}, m(&MainForm::btn_SGLIClick_SGLI));
    on(click_, {"btn_DDP"}, m(&MainForm::btn_SGLIClick_DDP));
    on(click_, {"btn_OKSGLIDDP"}, m(&MainForm::btn_OKSGLIDDPClick));
    on(click_, {"btn_CancelpnlSGLIDDP"}, m(&MainForm::btn_CancelpnlSGLIDDPClick));
    on(click_, {"btn_VHA"}, m(&MainForm::btn_VHAClick));
    on(click_, {"btn_OKVHA"}, m(&MainForm::btn_OKVHAClick));
    on(click_, {"btn_CancelVHA"}, m(&MainForm::btn_CancelVHAClick));
    on(click_, {"btn_BAS"}, m(&MainForm::btn_BASClick));
    on(click_, {"chk_BASNoRations"}, m(&MainForm::chk_BASNoRationsClick));
    on(click_, {"btn_OKBAS"}, m(&MainForm::btn_OKBASClick));
    on(click_, {"chk_PartialBAQ"}, m(&MainForm::chk_PartialBAQClick));
    on(click_, {"chk_Quarters"}, m(&MainForm::chk_QuartersClick));
    on(click_, {"opt_Single", "opt_SinglewithDependents", "opt_Married"}, m(&MainForm::opt_SingleClick));
    on(click_, {"opt_Gross"}, m(&MainForm::opt_GrossClick));
    on(click_, {"opt_Net"}, m(&MainForm::opt_NetClick));
    on(click_, {"btn_Options"}, m(&MainForm::btn_OptionsClick));
    on(click_, {"btn_OKpnlOptions"}, m(&MainForm::btn_OKpnlOptionsClick));
    on(click_, {"btn_CancelpnlOptions"}, m(&MainForm::btn_CancelpnlOptionsClick));
    on(click_, {"chk_Inflation"}, m(&MainForm::chk_InflationClick));
    on(click_, {"chk_BreakYears"}, m(&MainForm::chk_BreakYearsClick));
    on(click_, {"chk_SEP80"}, m(&MainForm::chk_SEP80Click));
    on(click_, {"chk_JUL86"}, m(&MainForm::chk_JUL86Click));
    on(click_, {"btn_SBP"}, m(&MainForm::btn_SBPClick));
    on(click_, {"btn_OKSBP"}, m(&MainForm::btn_OKSBPClick));
    on(click_, {"btn_CancelSBP"}, m(&MainForm::btn_CancelSBPClick));
    on(click_, {"chk_MAR90"}, m(&MainForm::chk_MAR90Click));
    on(click_, {"chk_SBPPremium"}, m(&MainForm::chk_SBPPremiumClick));
    on(click_, {"btn_PayRaise"}, m(&MainForm::btn_PayRaiseClick));
    on(click_, {"btn_OKPayraise"}, m(&MainForm::btn_OKPayraiseClick));
    on(click_, {"btn_AdjustTax"}, m(&MainForm::btn_AdjustTaxClick));
    on(click_, {"btn_OKAdjustTax"}, m(&MainForm::btn_OKAdjustTaxClick));
    on(click_, {"btn_Print"}, m(&MainForm::btn_PrintClick));
    on(click_, {"btn_CancelPrint"}, m(&MainForm::btn_CancelPrintClick));
    on(click_, {"chk_ReduceFont"}, m(&MainForm::chk_ReduceFontClick));

    // Item changes of lists and radio groups.
    on(change_, {"cbx_PayGrade"}, m(&MainForm::cbx_PayGradeChange));
    on(change_, {"cbx_Years"}, m(&MainForm::cbx_YearsChange));
    on(change_, {"cbx_Months"}, m(&MainForm::cbx_MonthsChange));
    on(change_, {"cbx_Exemptions"}, m(&MainForm::cbx_ExemptionsChange));
    on(change_, {"cbx_DrillDays"}, m(&MainForm::cbx_DrillDaysChange));
    on(change_, {"cbx_ATDays"}, m(&MainForm::cbx_ATDaysChange));
    on(change_, {"cbx_VHAPaygrade"}, m(&MainForm::cbx_VHAPaygradeChange));
    on(change_, {"gbx_BASDays"}, m(&MainForm::gbx_BASDaysClick));
    on(change_, {"cbx_PointsperYear"}, m(&MainForm::cbx_PointsperYearChange));
    on(change_, {"cbx_InflationPercent"}, m(&MainForm::cbx_InflationPercentChange));
    on(change_, {"cbx_InflationYears"}, m(&MainForm::cbx_InflationYearsChange));
    on(change_, {"cbx_BreakYears"}, m(&MainForm::cbx_BreakYearsChange));
    on(change_, {"cbx_ReductionFactor"}, m(&MainForm::cbx_ReductionFactorChange));
    on(change_, {"cbx_PRBasicPay"}, m(&MainForm::cbx_PRBasicPayChange));
    on(change_, {"cbx_PRBAS"}, m(&MainForm::cbx_PRBASChange));
    on(change_, {"cbx_PRBAQ"}, m(&MainForm::cbx_PRBAQChange));
    // Text changes of edits (also when code writes the text).
    on(change_, {"edt_FuturePoints"}, m(&MainForm::edt_FuturePointsChange));
    on(change_, {"edt_TotalPoints"}, m(&MainForm::edt_TotalPointsChange));

    // Focus leaving a control.
    on(exit_, {"cbx_PayGrade"}, m(&MainForm::cbx_PayGradeExit));
    on(exit_, {"cbx_Years"}, m(&MainForm::cbx_YearsExit));
    on(exit_, {"cbx_Months"}, m(&MainForm::cbx_MonthsExit));
    on(exit_, {"cbx_Exemptions"}, m(&MainForm::cbx_ExemptionsExit));
    on(exit_, {"cbx_DrillDays"}, m(&MainForm::cbx_DrillDaysExit));
    on(exit_, {"cbx_ATDays"}, m(&MainForm::cbx_ATDaysExit));
    on(exit_, {"edt_AddlPay12"}, m(&MainForm::edt_AddlPay12Exit));
    for (const char* field : {"edt_AddlPay22", "edt_AddlPay32", "edt_SGLIDDP1", "edt_SGLIDDP2", "edt_SGLIDDP3",
                              "edt_SGLIDDP4", "edt_VHApnl1", "edt_VHApnl2"}) {
        std::string name = field;
        exit_[name] = [this, name] { AmountFieldExit(name); };
    }
    on(exit_, {"edt_CurrentPoints"}, m(&MainForm::edt_CurrentPointsExit));
    on(exit_, {"edt_BaseAmount"}, m(&MainForm::edt_BaseAmountExit));

    // Focus entering a control.
    on(enter_, {"cbx_VHAPaygrade"}, m(&MainForm::cbx_VHAPaygradeEnter));

    // Menu items.
    on(menu_, {"mnu_ActiveDutyPay"}, m(&MainForm::mnu_ActiveDutyPayClick));
    on(menu_, {"mnu_IDT"}, m(&MainForm::mnu_IDTClick));
    on(menu_, {"mnu_ADT"}, m(&MainForm::mnu_ADTClick));
    on(menu_, {"mnu_RegularRetirement"}, m(&MainForm::mnu_RegularRetirementClick));
    on(menu_, {"mnu_EarlyRetirement"}, m(&MainForm::mnu_EarlyRetirementClick));
    on(menu_, {"mnu_ReserveRetirement"}, m(&MainForm::mnu_ReserveRetirementClick));
    on(menu_, {"mnu_SBP"}, m(&MainForm::btn_SBPClick));
    on(menu_, {"mnu_PrintReport"}, m(&MainForm::btn_PrintClick));

    // What the front end carries out itself.
    auto command = [this](void (WindowCommands::*c)()) {
        return [this, c] {
            if (commands_) (commands_->*c)();
        };
    };
    on(command_, {"btn_Exit"}, command(&WindowCommands::closeWindow));
    on(command_, {"btn_OKPrint"}, command(&WindowCommands::print));
    for (const form::ControlSpec& c : form::MainFormControls()) {
        if (c.buttonKind != form::ButtonKind::Help) continue;
        std::string name = c.name;
        command_[name] = [this, name] {
            if (commands_) commands_->showHelpFor(name);
        };
    }
    on(menu_, {"mnu_Exit"}, command(&WindowCommands::closeWindow));
    on(menu_, {"mnu_PrintSetup"}, command(&WindowCommands::printSetup));
    on(menu_, {"mnu_Contents"}, command(&WindowCommands::helpContents));
    on(menu_, {"mnu_SearchforHelp"}, command(&WindowCommands::searchHelp));
    on(menu_, {"mnu_HowtouseHelp"}, command(&WindowCommands::helpOnHelp));
    on(menu_, {"mnu_About"}, command(&WindowCommands::about));
}

void MainForm::Refuse(const std::string& text)
{
    msg_.beep(BeepKind::Question);
    ++boxes_;
    msg_.information(text);
}

void MainForm::Guard(const std::function<void()>& h)
{
    try {
        h();
    } catch (const ConversionError& e) {
        ++boxes_;
        msg_.error(e.what());
    }
}

bool MainForm::Dispatch(const HandlerMap& map, std::string_view control)
{
    auto it = map.find(std::string(control));
    if (it == map.end()) return false;
    Guard(it->second);
    return true;
}

EventOutcome MainForm::Click(std::string_view control)
{
    const auto& c = f[control];
    if (c.kind == form::Kind::CheckBox) return SetChecked(control, !c.checked);
    if (c.kind == form::Kind::RadioButton) return SetChecked(control, true);
    const int boxes = boxes_;
    // What the front end does itself (help, print, close) leaves a refusal on leaving a field
    // as it is: the next click on the form's own buttons is still spared its message.
    if (Dispatch(command_, control)) return Outcome(boxes);
    Dispatch(click_, control);
    refusedOnExit_.clear(); // a refusal on leaving a field only spares the very next click
    return Outcome(boxes);
}

void MainForm::SetCheckedNoEvent(std::string_view control, bool checked)
{
    auto& c = f[control];
    if (c.kind == form::Kind::RadioButton && checked) {
        for (auto& other : f.controls())
            if (other.kind == form::Kind::RadioButton && other.parent == c.parent) other.checked = false;
    }
    c.checked = checked;
}

void MainForm::CheckRadio(std::string_view control) { SetCheckedNoEvent(control, true); }

EventOutcome MainForm::SetChecked(std::string_view control, bool checked)
{
    const int boxes = boxes_;
    auto& c = f[control];
    if (c.checked == checked) return Outcome(boxes);
    // A radio button is never cleared on its own; checking one clears its neighbours.
    if (c.kind == form::Kind::RadioButton && !checked) return Outcome(boxes);
    SetCheckedNoEvent(control, checked);
    Dispatch(click_, control);
    return Outcome(boxes);
}

EventOutcome MainForm::SelectItem(std::string_view combo, int index)
{
    const int boxes = boxes_;
    auto& c = f[combo];
    if (index < -1 || index >= static_cast<int>(c.items.size())) return Outcome(boxes);
    if (c.itemIndex == index) return Outcome(boxes);
    c.itemIndex = index;
    Dispatch(change_, combo);
    return Outcome(boxes);
}

EventOutcome MainForm::SetText(std::string_view edit, std::string text)
{
    const int boxes = boxes_;
    auto& c = f[edit];
    refusedOnExit_.clear();
    if (c.text == text) return Outcome(boxes);
    c.text = std::move(text);
    Dispatch(change_, edit);
    return Outcome(boxes);
}

EventOutcome MainForm::Exit(std::string_view control)
{
    const int boxes = boxes_;
    Dispatch(exit_, control);
    EventOutcome outcome = Outcome(boxes);
    // A control that asks for the focus back has refused the value it was left with.
    outcome.refused = outcome.refused || outcome.focus == control;
    return outcome;
}

EventOutcome MainForm::Enter(std::string_view control)
{
    const int boxes = boxes_;
    Dispatch(enter_, control);
    return Outcome(boxes);
}

EventOutcome MainForm::KeyUp(std::string_view control, int key)
{
    const int boxes = boxes_;
    if (control == "edt_CurrentPoints") Guard([this, key] { edt_CurrentPointsKeyUp(key); });
    if (control == "edt_BaseAmount") Guard([this, key] { edt_BaseAmountKeyUp(key); });
    return Outcome(boxes);
}

EventOutcome MainForm::MenuClick(std::string_view item)
{
    const int boxes = boxes_;
    if (!menu_.count(std::string(item))) return Outcome(boxes);
    // An item can be chosen only while it and every menu above it are enabled (a locked
    // window disables the File and Options menus).
    for (const form::MenuSpec* m = form::FindMenuItem(std::string(item)); m; m = form::FindMenuItem(m->parent)) {
        if (!f.menu(m->name).enabled) return Outcome(boxes);
        if (m->parent.empty()) break;
    }
    Dispatch(menu_, item);
    return Outcome(boxes);
}

EventOutcome MainForm::TimerReserve()
{
    const int boxes = boxes_;
    if (f.timerReserveEnabled) Guard([this] { tmr_ReserveTimer(); });
    return Outcome(boxes);
}

Single MainForm::LabelValue(std::string_view label) const { return AmountValue(f[label].text); }

} // namespace quendril
