// Delivery of the view's events to the handlers, as the 1996 toolkit delivered them: a check
// box or radio button set from code runs its click handler, a conversion error ends the event
// with the standard error box and the program goes on.
#include "app/main_form.h"
#include "help/helpcontext.h"

namespace quendril {

MainForm::MainForm(MessageSink& messages) : msg_(messages) {}

// The tables are built on the first call and shared by every MainForm. That works because they
// hold member function pointers and no state of a particular window; Run supplies the window.
const MainForm::HandlerTables& MainForm::Handlers()
{
    static const HandlerTables tables = MakeHandlers();
    return tables;
}

// Ties controls and menu items to their methods. Plain handlers work on the form and return
// nothing, while command handlers also produce what the front end is to do. A control that is
// missing from a table simply has no reaction to that event.
MainForm::HandlerTables MainForm::MakeHandlers()
{
    HandlerTables t;
    auto on = [](HandlerMap& map, std::initializer_list<ControlId> names, Handler h) {
        for (ControlId n : names) map[n] = h;
    };
    auto onMenu = [](PerMenuItem<CommandHandler>& map, std::initializer_list<MenuId> items, CommandHandler h) {
        for (MenuId n : items) map[n] = h;
    };
    // Fills the slot for methods without an argument. The other slot is for methods that serve
    // several controls and need to be told which one.
    auto m = [](void (MainForm::*h)()) { return Handler{h, nullptr}; };
    auto menuHandler = [](void (MainForm::*h)()) {
        CommandHandler c;
        // Marks the entry as filled. It is needed because a command made of a kind alone has no
        // function pointer to show that it is there.
        c.set = true;
        c.action = h;
        return c;
    };

    // Buttons, check boxes, radio buttons.
    on(t.click, {ctl::btn_AddlPays}, m(&MainForm::btn_AddlPaysClick_Pays));
    on(t.click, {ctl::btn_AddlAllowances}, m(&MainForm::btn_AddlPaysClick_Allowances));
    on(t.click, {ctl::btn_AddlDeductions}, m(&MainForm::btn_AddlPaysClick_Deductions));
    on(t.click, {ctl::btn_OKpnlAddlPays}, m(&MainForm::btn_OKpnlAddlPaysClick));
    on(t.click, {ctl::btn_CancelpnlAddlPays}, m(&MainForm::btn_CancelpnlAddlPaysClick));
    on(t.click, {ctl::btn_SGLI}, m(&MainForm::btn_SGLIClick_SGLI));
    on(t.click, {ctl::btn_DDP}, m(&MainForm::btn_SGLIClick_DDP));
    on(t.click, {ctl::btn_OKSGLIDDP}, m(&MainForm::btn_OKSGLIDDPClick));
    on(t.click, {ctl::btn_CancelpnlSGLIDDP}, m(&MainForm::btn_CancelpnlSGLIDDPClick));
    on(t.click, {ctl::btn_VHA}, m(&MainForm::btn_VHAClick));
    on(t.click, {ctl::btn_OKVHA}, m(&MainForm::btn_OKVHAClick));
    on(t.click, {ctl::btn_CancelVHA}, m(&MainForm::btn_CancelVHAClick));
    on(t.click, {ctl::btn_BAS}, m(&MainForm::btn_BASClick));
    on(t.click, {ctl::chk_BASNoRations}, m(&MainForm::chk_BASNoRationsClick));
    on(t.click, {ctl::btn_OKBAS}, m(&MainForm::btn_OKBASClick));
    on(t.click, {ctl::chk_PartialBAQ}, m(&MainForm::chk_PartialBAQClick));
    on(t.click, {ctl::chk_Quarters}, m(&MainForm::chk_QuartersClick));
    // The three buttons share one handler, which runs for the button that was checked and not for
    // those cleared by it.
    on(t.click, {ctl::opt_Single, ctl::opt_SinglewithDependents, ctl::opt_Married}, m(&MainForm::opt_SingleClick));
    on(t.click, {ctl::opt_Gross}, m(&MainForm::opt_GrossClick));
    on(t.click, {ctl::opt_Net}, m(&MainForm::opt_NetClick));
    on(t.click, {ctl::btn_Options}, m(&MainForm::btn_OptionsClick));
    on(t.click, {ctl::btn_OKpnlOptions}, m(&MainForm::btn_OKpnlOptionsClick));
    on(t.click, {ctl::btn_CancelpnlOptions}, m(&MainForm::btn_CancelpnlOptionsClick));
    on(t.click, {ctl::chk_Inflation}, m(&MainForm::chk_InflationClick));
    on(t.click, {ctl::chk_BreakYears}, m(&MainForm::chk_BreakYearsClick));
    on(t.click, {ctl::chk_SEP80}, m(&MainForm::chk_SEP80Click));
    on(t.click, {ctl::chk_JUL86}, m(&MainForm::chk_JUL86Click));
    on(t.click, {ctl::btn_SBP}, m(&MainForm::btn_SBPClick));
    on(t.click, {ctl::btn_OKSBP}, m(&MainForm::btn_OKSBPClick));
    on(t.click, {ctl::btn_CancelSBP}, m(&MainForm::btn_CancelSBPClick));
    on(t.click, {ctl::chk_MAR90}, m(&MainForm::chk_MAR90Click));
    on(t.click, {ctl::chk_SBPPremium}, m(&MainForm::chk_SBPPremiumClick));
    on(t.click, {ctl::btn_PayRaise}, m(&MainForm::btn_PayRaiseClick));
    on(t.click, {ctl::btn_OKPayraise}, m(&MainForm::btn_OKPayraiseClick));
    on(t.click, {ctl::btn_AdjustTax}, m(&MainForm::btn_AdjustTaxClick));
    on(t.click, {ctl::btn_OKAdjustTax}, m(&MainForm::btn_OKAdjustTaxClick));
    on(t.click, {ctl::btn_Print}, m(&MainForm::btn_PrintClick));
    on(t.click, {ctl::btn_CancelPrint}, m(&MainForm::btn_CancelPrintClick));
    on(t.click, {ctl::chk_ReduceFont}, m(&MainForm::chk_ReduceFontClick));

    // Item changes of lists and radio groups.
    on(t.change, {ctl::cbx_PayGrade}, m(&MainForm::cbx_PayGradeChange));
    on(t.change, {ctl::cbx_Years}, m(&MainForm::cbx_YearsChange));
    on(t.change, {ctl::cbx_Months}, m(&MainForm::cbx_MonthsChange));
    on(t.change, {ctl::cbx_Exemptions}, m(&MainForm::cbx_ExemptionsChange));
    on(t.change, {ctl::cbx_DrillDays}, m(&MainForm::cbx_DrillDaysChange));
    on(t.change, {ctl::cbx_ATDays}, m(&MainForm::cbx_ATDaysChange));
    on(t.change, {ctl::cbx_VHAPaygrade}, m(&MainForm::cbx_VHAPaygradeChange));
    // The radio group is listed under change although its method is named after a click: a choice
    // in it changes the item index, as in a drop-down list.
    on(t.change, {ctl::gbx_BASDays}, m(&MainForm::gbx_BASDaysClick));
    on(t.change, {ctl::cbx_PointsperYear}, m(&MainForm::cbx_PointsperYearChange));
    on(t.change, {ctl::cbx_InflationPercent}, m(&MainForm::cbx_InflationPercentChange));
    on(t.change, {ctl::cbx_InflationYears}, m(&MainForm::cbx_InflationYearsChange));
    on(t.change, {ctl::cbx_BreakYears}, m(&MainForm::cbx_BreakYearsChange));
    on(t.change, {ctl::cbx_ReductionFactor}, m(&MainForm::cbx_ReductionFactorChange));
    on(t.change, {ctl::cbx_PRBasicPay}, m(&MainForm::cbx_PRBasicPayChange));
    on(t.change, {ctl::cbx_PRBAS}, m(&MainForm::cbx_PRBASChange));
    on(t.change, {ctl::cbx_PRBAQ}, m(&MainForm::cbx_PRBAQChange));
    // Text changes of edits (also when code writes the text).
    on(t.change, {ctl::edt_FuturePoints}, m(&MainForm::edt_FuturePointsChange));
    on(t.change, {ctl::edt_TotalPoints}, m(&MainForm::edt_TotalPointsChange));

    // Focus leaving a control.
    on(t.exit, {ctl::cbx_PayGrade}, m(&MainForm::cbx_PayGradeExit));
    on(t.exit, {ctl::cbx_Years}, m(&MainForm::cbx_YearsExit));
    on(t.exit, {ctl::cbx_Months}, m(&MainForm::cbx_MonthsExit));
    on(t.exit, {ctl::cbx_Exemptions}, m(&MainForm::cbx_ExemptionsExit));
    on(t.exit, {ctl::cbx_DrillDays}, m(&MainForm::cbx_DrillDaysExit));
    on(t.exit, {ctl::cbx_ATDays}, m(&MainForm::cbx_ATDaysExit));
    on(t.exit, {ctl::edt_AddlPay12}, m(&MainForm::edt_AddlPay12Exit));
    for (ControlId field : {ctl::edt_AddlPay22, ctl::edt_AddlPay32, ctl::edt_SGLIDDP1, ctl::edt_SGLIDDP2,
                            ctl::edt_SGLIDDP3, ctl::edt_SGLIDDP4, ctl::edt_VHApnl1, ctl::edt_VHApnl2}) {
        // One method checks all of these fields, so it is registered in the slot that passes the
        // control along.
        t.exit[field] = Handler{nullptr, &MainForm::AmountFieldExit};
    }
    on(t.exit, {ctl::edt_CurrentPoints}, m(&MainForm::edt_CurrentPointsExit));
    on(t.exit, {ctl::edt_BaseAmount}, m(&MainForm::edt_BaseAmountExit));

    // Focus entering a control.
    on(t.enter, {ctl::cbx_VHAPaygrade}, m(&MainForm::cbx_VHAPaygradeEnter));

    // Menu items.
    onMenu(t.menu, {ctl::mnu_ActiveDutyPay}, menuHandler(&MainForm::mnu_ActiveDutyPayClick));
    onMenu(t.menu, {ctl::mnu_IDT}, menuHandler(&MainForm::mnu_IDTClick));
    onMenu(t.menu, {ctl::mnu_ADT}, menuHandler(&MainForm::mnu_ADTClick));
    onMenu(t.menu, {ctl::mnu_RegularRetirement}, menuHandler(&MainForm::mnu_RegularRetirementClick));
    onMenu(t.menu, {ctl::mnu_EarlyRetirement}, menuHandler(&MainForm::mnu_EarlyRetirementClick));
    onMenu(t.menu, {ctl::mnu_ReserveRetirement}, menuHandler(&MainForm::mnu_ReserveRetirementClick));
    // These two menu items run the same methods as the buttons, so a change to the button's method
    // changes the menu item too.
    onMenu(t.menu, {ctl::mnu_SBP}, menuHandler(&MainForm::btn_SBPClick));
    onMenu(t.menu, {ctl::mnu_PrintReport}, menuHandler(&MainForm::btn_PrintClick));

    // What the front end carries out itself: the handler hands back the command.
    auto command = [](FrontEndCommand::Kind kind) {
        CommandHandler c;
        c.set = true;
        c.kind = kind;
        return c;
    };
    t.commandClick[ctl::btn_Exit] = command(FrontEndCommand::Kind::Close);
    t.commandClick[ctl::btn_OKPrint].set = true;
    // This method returns the finished command itself, so its entry needs no kind.
    t.commandClick[ctl::btn_OKPrint].method = &MainForm::btn_OKPrintClick;
    // Help buttons are found through the design instead of being listed, so one added to the
    // design gets its command here without further work.
    for (const form::ControlSpec& c : form::MainFormControls()) {
        if (c.buttonKind != form::ButtonKind::Help) continue;
        t.commandClick[c.id].set = true;
        t.commandClick[c.id].ofControl = &MainForm::HelpCommand;
    }
    t.menu[ctl::mnu_Exit] = command(FrontEndCommand::Kind::Close);
    t.menu[ctl::mnu_PrintSetup] = command(FrontEndCommand::Kind::PrintSetup);
    t.menu[ctl::mnu_Contents] = command(FrontEndCommand::Kind::HelpContents);
    t.menu[ctl::mnu_SearchforHelp] = command(FrontEndCommand::Kind::SearchHelp);
    t.menu[ctl::mnu_HowtouseHelp] = command(FrontEndCommand::Kind::HelpOnHelp);
    t.menu[ctl::mnu_About] = command(FrontEndCommand::Kind::About);
    return t;
}

// An entry uses one of the two slots, and the control is passed to the second. An empty entry does
// nothing.
void MainForm::Run(const Handler& h, ControlId control)
{
    if (h.method)
        (this->*h.method)();
    else if (h.ofControl)
        (this->*h.ofControl)(control);
}

// A method or ofControl entry builds the whole command itself. An action entry runs form code
// first, and then, as for an entry with neither, the kind stored in the table makes up the
// command.
FrontEndCommand MainForm::Run(const CommandHandler& h, ControlId control)
{
    if (h.method) return (this->*h.method)();
    if (h.ofControl) return (this->*h.ofControl)(control);
    if (h.action) (this->*h.action)();
    FrontEndCommand c;
    c.kind = h.kind;
    return c;
}

// For values the form itself turns down. Counting the box in boxes_ is what lets the event that is
// running report a refusal to the view.
void MainForm::Refuse(const std::string& text)
{
    msg_.beep(BeepKind::Question);
    ++boxes_;
    msg_.information(text);
}

// Ends a handler at a conversion error and counts the box like a refusal. Changes the handler made
// before the error are not undone, which is why handlers check their fields before they store.
// Other exceptions pass through.
void MainForm::Guard(const std::function<void()>& h)
{
    try {
        h();
    } catch (const ConversionError& e) {
        ++boxes_;
        msg_.error(e.what());
    }
}

// True means that the control has a handler for this event, even if that handler ended with a
// conversion error.
bool MainForm::Dispatch(const HandlerMap& map, ControlId control)
{
    const Handler& handler = map[control];
    if (!handler) return false;
    Guard([&] { Run(handler, control); });
    return true;
}

// Check boxes and radio buttons go through SetChecked, so their state has changed by the time the
// handler reads it. Other controls are looked up among the commands first and then among the plain
// click handlers; one found as a command does not reach the second table.
EventOutcome MainForm::Click(ControlId control)
{
    const auto& c = controls[control];
    if (c.kind == form::Kind::CheckBox) return SetChecked(control, !c.checked);
    if (c.kind == form::Kind::RadioButton) return SetChecked(control, true);
    // The count from before the handler is taken so that Outcome can tell boxes shown by this
    // event from earlier ones. It has to be read before anything is dispatched.
    const int boxes = boxes_;
    // What the front end does itself (help, print, close) leaves a refusal on leaving a field
    // as it is: the next click on the form's own buttons is still spared its message.
    if (const CommandHandler& command = Handlers().commandClick[control]) {
        FrontEndCommand c;
        // If a conversion error ends the handler, c keeps Kind::None and the front end has nothing
        // to carry out.
        Guard([&] { c = Run(command, control); });
        EventOutcome outcome = Outcome(boxes);
        outcome.command = c;
        return outcome;
    }
    Dispatch(Handlers().click, control);
    refusedOnExit_ = ctl::none; // a refusal on leaving a field only spares the very next click
    return Outcome(boxes);
}

// Changes the state without running a click handler. Radio buttons belong together when they have
// the same parent, so two groups must not share one.
void MainForm::SetCheckedNoEvent(ControlId control, bool checked)
{
    auto& c = controls[control];
    if (c.kind == form::Kind::RadioButton && checked) {
        for (auto& other : controls.all())
            if (other.kind == form::Kind::RadioButton && other.parent == c.parent) other.checked = false;
    }
    // Comes after the loop, which clears the button itself along with its neighbours.
    c.checked = checked;
}

// For the panels, which use it to show a stored choice; the click handler must not run as if the
// user had made it.
void MainForm::CheckRadio(ControlId control) { SetCheckedNoEvent(control, true); }

// Delivers a click on a check box or radio button. A state that is already right runs no handler,
// so clicking the checked radio button again does not recalculate.
EventOutcome MainForm::SetChecked(ControlId control, bool checked)
{
    const int boxes = boxes_;
    auto& c = controls[control];
    if (c.checked == checked) return Outcome(boxes);
    // A radio button is never cleared on its own; checking one clears its neighbours.
    if (c.kind == form::Kind::RadioButton && !checked) return Outcome(boxes);
    // The new state is set before the dispatch because the handlers read it from the control.
    // Neighbours cleared here get no click of their own.
    SetCheckedNoEvent(control, checked);
    Dispatch(Handlers().click, control);
    return Outcome(boxes);
}

EventOutcome MainForm::SelectItem(ControlId combo, int index)
{
    const int boxes = boxes_;
    auto& c = controls[combo];
    // Index -1 clears the selection and is allowed: a list of three items takes -1 to 2. Anything
    // else is ignored without a message.
    if (index < -1 || index >= static_cast<int>(c.items.size())) return Outcome(boxes);
    // Choosing the item that is already chosen is no change, so no handler runs.
    if (c.itemIndex == index) return Outcome(boxes);
    c.itemIndex = index;
    Dispatch(Handlers().change, combo);
    return Outcome(boxes);
}

EventOutcome MainForm::SetText(ControlId edit, std::string text)
{
    const int boxes = boxes_;
    auto& c = controls[edit];
    // New typing makes the remembered refusal out of date. Without this, the next OK could turn
    // down a different text without saying why.
    refusedOnExit_ = ctl::none;
    if (c.text == text) return Outcome(boxes);
    c.text = std::move(text);
    Dispatch(Handlers().change, edit);
    return Outcome(boxes);
}

// Reports that the focus is leaving. If an amount field holds "abc", AmountFieldExit shows the
// refusal, asks for the focus and remembers the field, and the outcome carries the refusal back to
// the view.
EventOutcome MainForm::Exit(ControlId control)
{
    const int boxes = boxes_;
    Dispatch(Handlers().exit, control);
    // A handler that refuses the value asks for the focus back and shows its box.
    return Outcome(boxes);
}

// Has to be delivered before the selection changes: for cbx_VHAPaygrade it stores the typed rates
// under the grade that is still chosen.
EventOutcome MainForm::Enter(ControlId control)
{
    const int boxes = boxes_;
    Dispatch(Handlers().enter, control);
    return Outcome(boxes);
}

// Two edits react to keys and are named here directly, since the handler tables have no map for
// keys. Keys in other controls have no effect.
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
    // The index is tested first, so an item outside the table is turned away before it is used for
    // the lookup.
    if (item.index() >= ctl::MenuItemCount || !Handlers().menu[item]) return Outcome(boxes);
    const CommandHandler& handler = Handlers().menu[item];
    // An item can be chosen only while it and every menu above it are enabled (a locked
    // window disables the File and Options menus).
    for (const form::MenuSpec* m = form::FindMenuItem(item); m; m = form::FindMenuItem(m->parent)) {
        // The walk goes from the item up to its top menu, and one disabled entry on the way is
        // enough to ignore the click.
        if (!controls.menu(m->id).enabled) return Outcome(boxes);
        if (m->parent == ctl::none) break;
    }
    FrontEndCommand c;
    // A menu item has no control of its own, so the handler is given ctl::none.
    Guard([&] { c = Run(handler, ctl::none); });
    EventOutcome outcome = Outcome(boxes);
    outcome.command = c;
    return outcome;
}

// Help for the focused control, found in the same way as for a Help button. The help is not opened
// here; the topic goes back to the front end as a command.
EventOutcome MainForm::ContextHelp(ControlId control)
{
    const int boxes = boxes_;
    EventOutcome outcome = Outcome(boxes);
    outcome.command = HelpCommand(control);
    return outcome;
}

// Searches from the control outward and returns the first context that is not 0. A control with 0
// in a panel with 7 gives 7; if the panel has 0 as well, the search goes on to its parent.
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
    // The window's own context comes last. The entry panels set it while they are open, so a
    // control without a nearer context leads to the topic of the open panel.
    return controls.helpContext;
}

FrontEndCommand MainForm::HelpCommand(ControlId control) const
{
    FrontEndCommand c;
    c.control = control;
    c.helpContext = HelpContextOf(control);
    // Without a context the kind stays None, so the front end is not asked to open topic 0.
    if (c.helpContext != 0) c.kind = FrontEndCommand::Kind::Help;
    return c;
}

EventOutcome MainForm::TimerReserve()
{
    const int boxes = boxes_;
    // A tick that arrives while the timer is switched off is ignored.
    if (controls.timerReserveEnabled) Guard([this] { tmr_ReserveTimer(); });
    return Outcome(boxes);
}

// Reads an amount back from the text on show and returns it as a Single. It works for edits as
// well as labels; edt_SBPPremium is read this way.
Single MainForm::LabelValue(ControlId label) const { return AmountValue(controls[label].text); }

} // namespace quendril
