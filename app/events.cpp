// Delivery of the view's events to the handlers, as the 1996 toolkit delivered them: a check
// box or radio button set from code runs its click handler, a conversion error ends the event
// with the standard error box and the program goes on.
#include "app/main_form.h"
#include "help/helpcontext.h"

namespace quendril {

MainForm::MainForm(MessageSink& messages) : msg_(messages) { RegisterHandlers(); }

void MainForm::RegisterHandlers()
{
    auto on = [](auto& map, std::initializer_list<ControlId> names, std::function<void()> h) {
        for (ControlId n : names) map[n] = h;
    };
    auto onMenu = [](auto& map, std::initializer_list<MenuId> items, std::function<FrontEndCommand()> h) {
        for (MenuId n : items) map[n] = h;
    };
    auto m = [this](void (MainForm::*h)()) { return [this, h] { (this->*h)(); }; };
    auto menuHandler = [this](void (MainForm::*h)()) {
        return [this, h] {
            (this->*h)();
            return FrontEndCommand{};
        };
    };

    // Buttons, check boxes, radio buttons.
    on(click_, {ctl::btn_AddlPays}, m(&MainForm::btn_AddlPaysClick_Pays));
    on(click_, {ctl::btn_AddlAllowances}, m(&MainForm::btn_AddlPaysClick_Allowances));
    on(click_, {ctl::btn_AddlDeductions}, m(&MainForm::btn_AddlPaysClick_Deductions));
    on(click_, {ctl::btn_OKpnlAddlPays}, m(&MainForm::btn_OKpnlAddlPaysClick));
    on(click_, {ctl::btn_CancelpnlAddlPays}, m(&MainForm::btn_CancelpnlAddlPaysClick));
    on(click_, {ctl::btn_SGLI}, m(&MainForm::btn_SGLIClick_SGLI));
    on(click_, {ctl::btn_DDP}, m(&MainForm::btn_SGLIClick_DDP));
    on(click_, {ctl::btn_OKSGLIDDP}, m(&MainForm::btn_OKSGLIDDPClick));
    on(click_, {ctl::btn_CancelpnlSGLIDDP}, m(&MainForm::btn_CancelpnlSGLIDDPClick));
    on(click_, {ctl::btn_VHA}, m(&MainForm::btn_VHAClick));
    on(click_, {ctl::btn_OKVHA}, m(&MainForm::btn_OKVHAClick));
    on(click_, {ctl::btn_CancelVHA}, m(&MainForm::btn_CancelVHAClick));
    on(click_, {ctl::btn_BAS}, m(&MainForm::btn_BASClick));
    on(click_, {ctl::chk_BASNoRations}, m(&MainForm::chk_BASNoRationsClick));
    on(click_, {ctl::btn_OKBAS}, m(&MainForm::btn_OKBASClick));
    on(click_, {ctl::chk_PartialBAQ}, m(&MainForm::chk_PartialBAQClick));
    on(click_, {ctl::chk_Quarters}, m(&MainForm::chk_QuartersClick));
    on(click_, {ctl::opt_Single, ctl::opt_SinglewithDependents, ctl::opt_Married}, m(&MainForm::opt_SingleClick));
    on(click_, {ctl::opt_Gross}, m(&MainForm::opt_GrossClick));
    on(click_, {ctl::opt_Net}, m(&MainForm::opt_NetClick));
    on(click_, {ctl::btn_Options}, m(&MainForm::btn_OptionsClick));
    on(click_, {ctl::btn_OKpnlOptions}, m(&MainForm::btn_OKpnlOptionsClick));
    on(click_, {ctl::btn_CancelpnlOptions}, m(&MainForm::btn_CancelpnlOptionsClick));
    on(click_, {ctl::chk_Inflation}, m(&MainForm::chk_InflationClick));
    on(click_, {ctl::chk_BreakYears}, m(&MainForm::chk_BreakYearsClick));
    on(click_, {ctl::chk_SEP80}, m(&MainForm::chk_SEP80Click));
    on(click_, {ctl::chk_JUL86}, m(&MainForm::chk_JUL86Click));
    on(click_, {ctl::btn_SBP}, m(&MainForm::btn_SBPClick));
    on(click_, {ctl::btn_OKSBP}, m(&MainForm::btn_OKSBPClick));
    on(click_, {ctl::btn_CancelSBP}, m(&MainForm::btn_CancelSBPClick));
    on(click_, {ctl::chk_MAR90}, m(&MainForm::chk_MAR90Click));
    on(click_, {ctl::chk_SBPPremium}, m(&MainForm::chk_SBPPremiumClick));
    on(click_, {ctl::btn_PayRaise}, m(&MainForm::btn_PayRaiseClick));
    on(click_, {ctl::btn_OKPayraise}, m(&MainForm::btn_OKPayraiseClick));
    on(click_, {ctl::btn_AdjustTax}, m(&MainForm::btn_AdjustTaxClick));
    on(click_, {ctl::btn_OKAdjustTax}, m(&MainForm::btn_OKAdjustTaxClick));
    on(click_, {ctl::btn_Print}, m(&MainForm::btn_PrintClick));
    on(click_, {ctl::btn_CancelPrint}, m(&MainForm::btn_CancelPrintClick));
    on(click_, {ctl::chk_ReduceFont}, m(&MainForm::chk_ReduceFontClick));

    // Item changes of lists and radio groups.
    on(change_, {ctl::cbx_PayGrade}, m(&MainForm::cbx_PayGradeChange));
    on(change_, {ctl::cbx_Years}, m(&MainForm::cbx_YearsChange));
    on(change_, {ctl::cbx_Months}, m(&MainForm::cbx_MonthsChange));
    on(change_, {ctl::cbx_Exemptions}, m(&MainForm::cbx_ExemptionsChange));
    on(change_, {ctl::cbx_DrillDays}, m(&MainForm::cbx_DrillDaysChange));
    on(change_, {ctl::cbx_ATDays}, m(&MainForm::cbx_ATDaysChange));
    on(change_, {ctl::cbx_VHAPaygrade}, m(&MainForm::cbx_VHAPaygradeChange));
    on(change_, {ctl::gbx_BASDays}, m(&MainForm::gbx_BASDaysClick));
    on(change_, {ctl::cbx_PointsperYear}, m(&MainForm::cbx_PointsperYearChange));
    on(change_, {ctl::cbx_InflationPercent}, m(&MainForm::cbx_InflationPercentChange));
    on(change_, {ctl::cbx_InflationYears}, m(&MainForm::cbx_InflationYearsChange));
    on(change_, {ctl::cbx_BreakYears}, m(&MainForm::cbx_BreakYearsChange));
    on(change_, {ctl::cbx_ReductionFactor}, m(&MainForm::cbx_ReductionFactorChange));
    on(change_, {ctl::cbx_PRBasicPay}, m(&MainForm::cbx_PRBasicPayChange));
    on(change_, {ctl::cbx_PRBAS}, m(&MainForm::cbx_PRBASChange));
    on(change_, {ctl::cbx_PRBAQ}, m(&MainForm::cbx_PRBAQChange));
    // Text changes of edits (also when code writes the text).
    on(change_, {ctl::edt_FuturePoints}, m(&MainForm::edt_FuturePointsChange));
    on(change_, {ctl::edt_TotalPoints}, m(&MainForm::edt_TotalPointsChange));

    // Focus leaving a control.
    on(exit_, {ctl::cbx_PayGrade}, m(&MainForm::cbx_PayGradeExit));
    on(exit_, {ctl::cbx_Years}, m(&MainForm::cbx_YearsExit));
    on(exit_, {ctl::cbx_Months}, m(&MainForm::cbx_MonthsExit));
    on(exit_, {ctl::cbx_Exemptions}, m(&MainForm::cbx_ExemptionsExit));
    on(exit_, {ctl::cbx_DrillDays}, m(&MainForm::cbx_DrillDaysExit));
    on(exit_, {ctl::cbx_ATDays}, m(&MainForm::cbx_ATDaysExit));
    on(exit_, {ctl::edt_AddlPay12}, m(&MainForm::edt_AddlPay12Exit));
    for (ControlId field : {ctl::edt_AddlPay22, ctl::edt_AddlPay32, ctl::edt_SGLIDDP1, ctl::edt_SGLIDDP2,
                            ctl::edt_SGLIDDP3, ctl::edt_SGLIDDP4, ctl::edt_VHApnl1, ctl::edt_VHApnl2}) {
        exit_[field] = [this, field] { AmountFieldExit(field); };
    }
    on(exit_, {ctl::edt_CurrentPoints}, m(&MainForm::edt_CurrentPointsExit));
    on(exit_, {ctl::edt_BaseAmount}, m(&MainForm::edt_BaseAmountExit));

    // Focus entering a control.
    on(enter_, {ctl::cbx_VHAPaygrade}, m(&MainForm::cbx_VHAPaygradeEnter));

    // Menu items.
    onMenu(menu_, {ctl::mnu_ActiveDutyPay}, menuHandler(&MainForm::mnu_ActiveDutyPayClick));
    onMenu(menu_, {ctl::mnu_IDT}, menuHandler(&MainForm::mnu_IDTClick));
    onMenu(menu_, {ctl::mnu_ADT}, menuHandler(&MainForm::mnu_ADTClick));
    onMenu(menu_, {ctl::mnu_RegularRetirement}, menuHandler(&MainForm::mnu_RegularRetirementClick));
    onMenu(menu_, {ctl::mnu_EarlyRetirement}, menuHandler(&MainForm::mnu_EarlyRetirementClick));
    onMenu(menu_, {ctl::mnu_ReserveRetirement}, menuHandler(&MainForm::mnu_ReserveRetirementClick));
    onMenu(menu_, {ctl::mnu_SBP}, menuHandler(&MainForm::btn_SBPClick));
    onMenu(menu_, {ctl::mnu_PrintReport}, menuHandler(&MainForm::btn_PrintClick));

    // What the front end carries out itself: the handler hands back the command.
    auto command = [](FrontEndCommand::Kind kind) {
        return [kind] {
            FrontEndCommand c;
            c.kind = kind;
            return c;
        };
    };
    commandClick_[ctl::btn_Exit] = command(FrontEndCommand::Kind::Close);
    commandClick_[ctl::btn_OKPrint] = [this] { return btn_OKPrintClick(); };
    for (const form::ControlSpec& c : form::MainFormControls()) {
        if (c.buttonKind != form::ButtonKind::Help) continue;
        const ControlId button = c.id;
        commandClick_[button] = [this, button] { return HelpCommand(button); };
    }
    menu_[ctl::mnu_Exit] = command(FrontEndCommand::Kind::Close);
    menu_[ctl::mnu_PrintSetup] = command(FrontEndCommand::Kind::PrintSetup);
    menu_[ctl::mnu_Contents] = command(FrontEndCommand::Kind::HelpContents);
    menu_[ctl::mnu_SearchforHelp] = command(FrontEndCommand::Kind::SearchHelp);
    menu_[ctl::mnu_HowtouseHelp] = command(FrontEndCommand::Kind::HelpOnHelp);
    menu_[ctl::mnu_About] = command(FrontEndCommand::Kind::About);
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

bool MainForm::Dispatch(const HandlerMap& map, ControlId control)
{
    const auto& handler = map[control];
    if (!handler) return false;
    Guard(handler);
    return true;
}

EventOutcome MainForm::Click(ControlId control)
{
    const auto& c = controls[control];
    if (c.kind == form::Kind::CheckBox) return SetChecked(control, !c.checked);
    if (c.kind == form::Kind::RadioButton) return SetChecked(control, true);
    const int boxes = boxes_;
    // What the front end does itself (help, print, close) leaves a refusal on leaving a field
    // as it is: the next click on the form's own buttons is still spared its message.
    if (const auto& command = commandClick_[control]) {
        FrontEndCommand c;
        Guard([&] { c = command(); });
        EventOutcome outcome = Outcome(boxes);
        outcome.command = c;
        return outcome;
    }
    Dispatch(click_, control);
    refusedOnExit_ = ctl::none; // a refusal on leaving a field only spares the very next click
    return Outcome(boxes);
}

void MainForm::SetCheckedNoEvent(ControlId control, bool checked)
{
    auto& c = controls[control];
    if (c.kind == form::Kind::RadioButton && checked) {
        for (auto& other : controls.all())
            if (other.kind == form::Kind::RadioButton && other.parent == c.parent) other.checked = false;
    }
    c.checked = checked;
}

void MainForm::CheckRadio(ControlId control) { SetCheckedNoEvent(control, true); }

EventOutcome MainForm::SetChecked(ControlId control, bool checked)
{
    const int boxes = boxes_;
    auto& c = controls[control];
    if (c.checked == checked) return Outcome(boxes);
    // A radio button is never cleared on its own; checking one clears its neighbours.
    if (c.kind == form::Kind::RadioButton && !checked) return Outcome(boxes);
    SetCheckedNoEvent(control, checked);
    Dispatch(click_, control);
    return Outcome(boxes);
}

EventOutcome MainForm::SelectItem(ControlId combo, int index)
{
    const int boxes = boxes_;
    auto& c = controls[combo];
    if (index < -1 || index >= static_cast<int>(c.items.size())) return Outcome(boxes);
    if (c.itemIndex == index) return Outcome(boxes);
    c.itemIndex = index;
    Dispatch(change_, combo);
    return Outcome(boxes);
}

EventOutcome MainForm::SetText(ControlId edit, std::string text)
{
    const int boxes = boxes_;
    auto& c = controls[edit];
    refusedOnExit_ = ctl::none;
    if (c.text == text) return Outcome(boxes);
    c.text = std::move(text);
    Dispatch(change_, edit);
    return Outcome(boxes);
}

EventOutcome MainForm::Exit(ControlId control)
{
    const int boxes = boxes_;
    Dispatch(exit_, control);
    // A handler that refuses the value asks for the focus back and shows its box.
    return Outcome(boxes);
}

EventOutcome MainForm::Enter(ControlId control)
{
    const int boxes = boxes_;
    Dispatch(enter_, control);
    return Outcome(boxes);
}

EventOutcome MainForm::KeyUp(ControlId control, int key)
{
    const int boxes = boxes_;
    if (control == ctl::edt_CurrentPoints) Guard([this, key] { edt_CurrentPointsKeyUp(key); });
    if (control == ctl::edt_BaseAmount) Guard([this, key] { edt_BaseAmountKeyUp(key); });
    return Outcome(boxes);
}

EventOutcome MainForm::MenuClick(MenuId item)
{
    const int boxes = boxes_;
    auto handler = menu_.find(item);
    if (handler == menu_.end()) return Outcome(boxes);
    // An item can be chosen only while it and every menu above it are enabled (a locked
    // window disables the File and Options menus).
    for (const form::MenuSpec* m = form::FindMenuItem(item); m; m = form::FindMenuItem(m->parent)) {
        if (!controls.menu(m->id).enabled) return Outcome(boxes);
        if (m->parent == ctl::none) break;
    }
    FrontEndCommand c;
    Guard([&] { c = handler->second(); });
    EventOutcome outcome = Outcome(boxes);
    outcome.command = c;
    return outcome;
}

EventOutcome MainForm::ContextHelp(ControlId control)
{
    const int boxes = boxes_;
    EventOutcome outcome = Outcome(boxes);
    outcome.command = HelpCommand(control);
    return outcome;
}

int MainForm::HelpContextOf(ControlId control) const
{
    for (ControlId c = control; c != ctl::none;) {
        const ControlState& s = controls[c];
        if (s.helpContext != 0) return s.helpContext;
        // A control on a notebook page: the page's context comes before the notebook's.
        if (s.parent == ctl::tab_TypeofPay)
            if (int page = help::PageHelpContext(TypeOfPayOfPage(s.page))) return page;
        c = s.parent;
    }
    return controls.helpContext;
}

FrontEndCommand MainForm::HelpCommand(ControlId control) const
{
    FrontEndCommand c;
    c.control = control;
    c.helpContext = HelpContextOf(control);
    if (c.helpContext != 0) c.kind = FrontEndCommand::Kind::Help;
    return c;
}

EventOutcome MainForm::TimerReserve()
{
    const int boxes = boxes_;
    if (controls.timerReserveEnabled) Guard([this] { tmr_ReserveTimer(); });
    return Outcome(boxes);
}

Single MainForm::LabelValue(ControlId label) const { return AmountValue(controls[label].text); }

} // namespace quendril
