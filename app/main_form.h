// Tfrm_Main without widgets: the window's controls (FormState), the remembered entries
// (UserData) and every handler of the main window. The Qt window (ui/) forwards its widgets'
// events here and shows the state; quendril-cli runs the same start-up on it.
#pragma once

#include "app/event_outcome.h"
#include "app/form_state.h"
#include "app/messages.h"
#include "engine/numeric.h"
#include "engine/pay_panels.h"
#include "engine/points.h"
#include "engine/retirement.h"
#include "engine/tax.h"
#include "engine/type_of_pay.h"
#include "userdata/userdata.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quendril {

class Explainer;

// The key code KeyUp receives for Return (and the keypad's Enter).
constexpr int ReturnKey = 13;

// What a close of the window came to (MainForm::FormClose).
struct CloseOutcome {
    EventOutcome shown; // what the view shows first (the focus the points field passes on)
    // The run ends: the front end goes, and the page file of its last printed report and
    // its help window with it. False: the window stays open.
    bool ends = false;
};

class MainForm {
public:
    explicit MainForm(MessageSink& messages);

    FormState controls; // the state of the window's controls
    UserData entries;   // the remembered entries (the user data file)

    // ---- Start-up and close -------------------------------------------------------------
    // Takes the user data read (or the defaults of a new file) and fills the years and months
    // lists for the saved type of pay.
    EventOutcome FormCreate(const UserData& data);
    // Puts the remembered values into the controls, selects the saved page and runs the cycle.
    EventOutcome FormShow();
    // What settles after FormShow without the user: the first-visit timer of the reserve
    // retirement page when it is the saved page.
    void SettleStartup();
    // The user data file the entries are written to when the run ends; empty: nothing is
    // written (a second window in the folder, a file that could not be set aside, a
    // read-only run such as quendril-cli's).
    std::filesystem::path UserDataFile;
    // Where those saves go, settled when the file was found (the session's place); null:
    // settled at each save.
    std::shared_ptr<UserDataPlace> userDataPlace;
    // The user closes the window (FormClose). `focused` is the control that has the focus:
    // current points typed there and not yet taken are taken as leaving the field takes
    // them, so the number on the screen is the number saved (drop-down picks are stored when
    // made, a panel's fields only by its OK button). Then the entries are saved. A failed
    // save keeps the window open the first time, with the error box, so that the user can
    // mend the cause and close again; a later close that still cannot save asks whether to
    // close without saving. The front end delivers its pending focus-out first.
    CloseOutcome FormClose(ControlId focused);
    // The session ends without the user (a signal, the desktop logging out): the typed points
    // taken and the entries saved as FormClose does, nothing asked. False when the save
    // failed; its error went to the messages.
    bool EndSession(ControlId focused);
    // Writes the entries to UserDataFile; the error's text when that failed (the previous
    // file is intact), else nothing. Holds saveLock while it writes.
    std::optional<std::string> SaveEntries() const;
    // Held by every write of UserDataFile when set: a front end that may also write the file
    // from another thread (the window answering a quit signal that its event loop does not
    // take) shares it, so that two writes never overlap.
    std::mutex* saveLock = nullptr;
    // The entries a close would save now, asking and showing nothing: as they are, with the
    // current points typed and not yet taken when the close would take them, from the
    // focused control or from `leaving`, the control whose focus-out the front end is still
    // to deliver (it delivers that first at a close).
    UserData EntriesAtClose(ControlId leaving, ControlId focused) const;
    // Their User.dat text (UserDataText); made again only when they changed since the last call.
    const std::string& UserDataTextAtClose(ControlId leaving, ControlId focused);

    // ---- Events from the view (or a test) -----------------------------------------------
    // Each runs the control's handler; a conversion error ends the event with the error box.
    // Each returns what the view is to do about it (the focus asked for, a refusal).
    EventOutcome Click(ControlId control);                    // buttons, check boxes, radio buttons
    EventOutcome SelectItem(ControlId combo, int index);      // user picks an item: Change handler
    EventOutcome SetChecked(ControlId control, bool checked); // runs the click handler on a change
    EventOutcome SetText(ControlId edit, std::string text);   // typing: Change handler if any
    // Focus leaves the control; refused when the handler refused its value.
    EventOutcome Exit(ControlId control);
    EventOutcome Enter(ControlId control);          // focus enters the control
    EventOutcome KeyUp(ControlId control, int key); // key released (ReturnKey = Enter)
    EventOutcome MenuClick(MenuId item);
    // The notebook asks to show another page: the page-change event runs before the switch. A
    // conversion error in it gives the error box, and the switch completes.
    EventOutcome SetPage(TypeOfPay newPage);
    EventOutcome TimerReserve(); // tmr_Reserve fired
    // F1 on the control that has the focus: the help of the first control outward with a
    // help context of its own, as a Help command (none when no context is found).
    EventOutcome ContextHelp(ControlId control);
    // That walk: the control's own help context, else that of the nearest container (a
    // control on a notebook page: the page's), else the window's current one; 0 for none.
    int HelpContextOf(ControlId control) const;
    // The view has acted on the focus an outcome asked for (given it, or found the control
    // unable to take it): the request is no longer pending.
    void FocusRequestCarriedOut() { controls.focus = ctl::none; }

    // The page the notebook shows: the type of pay shown.
    TypeOfPay Page() const { return TypeOfPayOfPage(controls[ctl::tab_TypeofPay].itemIndex); }

    // ---- The recalculation cycle ----------------------------------------------------------
    void Recalculate()
    {
        UpdateIncomeDeductionValues(Page());
        CalcFinalTotals(Page());
    }
    void UpdateIncomeDeductionValues(TypeOfPay t);
    void CalcFinalTotals(TypeOfPay t);
    std::string TotalEntitlementsText(Explainer* ex = nullptr) const;
    std::string TotalDeductionsText(Explainer* ex = nullptr) const;
    // When set, the cycle records how it reaches every amount it writes, and how the amounts
    // the panels wrote (the entered lists, SGLI, DDP, the SBP premium) come from the entries;
    // nullptr (the window's normal run) records nothing.
    Explainer* explainer = nullptr;

    // ---- Switching -------------------------------------------------------------------------
    void ResetEnableObjects(TypeOfPay t);
    void ResetEnableForm(bool enable);
    void ClearMenuItemChecks();
    void SelectTypeOfPayMenu(TypeOfPay t);
    void tab_TypeofPayChange(TypeOfPay newTab);
    void RestorePageHelpContext();

    bool TypeOfPayChangeSeen = false;
    bool ReservePointsPrimed = false;

    // Values other routines read that the 1996 program kept in the window.
    const WithholdingTable* withholding = nullptr;

private:
    // The sum of the visible labels of the list as a number text (GeneralAmount).
    std::string ShownSumText(std::span<const ControlId> labels, Explainer* ex) const;
    MessageSink& msg_;
    // The handler of a control's event: a method of the form, or one told which control.
    struct Handler {
        void (MainForm::*method)() = nullptr;
        void (MainForm::*ofControl)(ControlId) = nullptr;
        explicit operator bool() const { return method || ofControl; }
    };
    using HandlerMap = PerControl<Handler>;
    // Menu items and the buttons whose click the front end carries out: the handler says what
    // the front end is to do (Kind::None for nothing), as a fixed command, a method that returns
    // it, or a method of the form after which there is nothing to do.
    struct CommandHandler {
        bool set = false;
        FrontEndCommand::Kind kind = FrontEndCommand::Kind::None;
        FrontEndCommand (MainForm::*method)() = nullptr;
        FrontEndCommand (MainForm::*ofControl)(ControlId) const = nullptr;
        void (MainForm::*action)() = nullptr;
        explicit operator bool() const { return set; }
    };
    // Every form has the same handlers: one table, made once.
    struct HandlerTables {
        HandlerMap click, change, exit, enter;
        PerControl<CommandHandler> commandClick;
        PerMenuItem<CommandHandler> menu;
    };
    static const HandlerTables& Handlers();
    static HandlerTables MakeHandlers();
    void Run(const Handler& h, ControlId control);
    FrontEndCommand Run(const CommandHandler& h, ControlId control);
    FrontEndCommand HelpCommand(ControlId control) const;
    bool saveFailed_ = false; // a close could not save: the next one may close without saving
    void TakeTypedEntries(ControlId focused, EventOutcome& shown);
    std::optional<UserData> textEntries_; // the entries closingText_ was made of
    std::string closingText_;
    // Runs the control's handler in map; false when it has none.
    bool Dispatch(const HandlerMap& map, ControlId control);

    void Refuse(const std::string& text);       // question beep + information box
    void Guard(const std::function<void()>& h); // a conversion error becomes the error box
    int boxes_ = 0;                             // the refusal and error boxes shown so far
    // The outcome of an event that began when boxesBefore boxes had been shown.
    EventOutcome Outcome(int boxesBefore) const
    {
        EventOutcome o;
        o.refused = boxes_ != boxesBefore;
        o.focus = controls.focus;
        return o;
    }
    void SetCheckedNoEvent(ControlId control, bool checked);
    void CheckRadio(ControlId control);
    void ApplyPaygradeCheck(ControlId sender, TypeOfPay t);
    // The item index of cbx_Years / cbx_Months into the remembered value of the page.
    void StoreYearsPick();
    void StoreMonthsPick();
    // The amount-field rule: on OK, refuses an invalid field (message once, focus back).
    bool ValidateAmountField(ControlId edit);
    // The same rule when the focus leaves an amount field.
    void AmountFieldExit(ControlId edit);
    ControlId refusedOnExit_;
    void PlacePanel(ControlId panel, ControlId groupBox);
    void ClosePanel(ControlId panel);
    // Places a pop-up panel, locks the rest of the window and sets the panel's help context.
    void OpenPanel(ControlId panel, int left, int top, int helpContext);
    std::array<std::string, 6>& AddlList(ControlId sender);
    void ShowVHARates();
    Single LabelValue(ControlId label) const;
    // Code writes an edit's text: its change handler runs when the text differs, as in 1996.
    void WriteText(ControlId edit, std::string text);
    void RightAlignPointsField(ControlId edit);
    // edt_BaseAmountExit's check: true when accepted (CalcSBP has run); quiet: no message.
    bool ValidateBaseAmount(bool quiet);
    RetirementInputs RetirementState() const; // what retired pay reads from the window
    // The steps of the amounts the panels write from the entries, for the explainer.
    void ExplainEnteredAmounts(Explainer& ex) const;
    DutyPanelInputs DutyPanelState() const; // what the duty pages' result panels read
    // What withholding reads from the window (with ex, the steps of the retired pay it reads).
    WithholdingInputs WithholdingState(TypeOfPay t, Explainer* ex = nullptr) const;

public:
    // ---- Handlers (Tfrm_Main methods) -------------------------------------------------------
    // User data and marital status
    void cbx_PayGradeChange();
    void cbx_PayGradeExit();
    void cbx_YearsChange();
    void cbx_YearsExit();
    void cbx_MonthsChange();
    void cbx_MonthsExit();
    void cbx_ExemptionsChange();
    void cbx_ExemptionsExit();
    void cbx_DrillDaysChange();
    void cbx_DrillDaysExit();
    void cbx_ATDaysChange();
    void cbx_ATDaysExit();
    void chk_PartialBAQClick();
    void chk_QuartersClick();
    void opt_SingleClick();
    void opt_GrossClick();
    void opt_NetClick();
    // Entry panels
    void btn_AddlPaysClick(ControlId sender);
    void btn_AddlPaysClick_Pays() { btn_AddlPaysClick(ctl::btn_AddlPays); }
    void btn_AddlPaysClick_Allowances() { btn_AddlPaysClick(ctl::btn_AddlAllowances); }
    void btn_AddlPaysClick_Deductions() { btn_AddlPaysClick(ctl::btn_AddlDeductions); }
    void btn_OKpnlAddlPaysClick();
    void btn_CancelpnlAddlPaysClick();
    void edt_AddlPay12Exit();
    void btn_SGLIClick(ControlId sender);
    void btn_SGLIClick_SGLI() { btn_SGLIClick(ctl::btn_SGLI); }
    void btn_SGLIClick_DDP() { btn_SGLIClick(ctl::btn_DDP); }
    void btn_OKSGLIDDPClick();
    void btn_CancelpnlSGLIDDPClick();
    void btn_VHAClick();
    void cbx_VHAPaygradeEnter();
    void cbx_VHAPaygradeChange();
    void btn_OKVHAClick();
    void btn_CancelVHAClick();
    void btn_BASClick();
    void gbx_BASDaysClick();
    void chk_BASNoRationsClick();
    void btn_OKBASClick();
    void GetAddlPayValues(ControlId sender);
    void SaveAddlPayValues(ControlId sender);
    // Reserve retirement points
    void cbx_PointsperYearChange();
    void edt_FuturePointsChange();
    void edt_TotalPointsChange();
    void edt_CurrentPointsExit();
    void edt_CurrentPointsKeyUp(int key);
    void tmr_ReserveTimer();
    // Total = years until retired x points per year + current points, at most 9999; the focus
    // then goes to btn_SBP when sender is edt_CurrentPoints, else to cbx_PointsperYear.
    void CalcTotalPoints(ControlId sender);
    // What CalcTotalPoints reads from the window.
    TotalPointsInputs TotalPointsState() const;
    // The current points edt_CurrentPointsExit would store for what the field holds now.
    int CurrentPointsAtExit() const;
    // Retirement options
    void btn_OptionsClick();
    void btn_OKpnlOptionsClick();
    void btn_CancelpnlOptionsClick();
    void chk_InflationClick();
    void chk_BreakYearsClick();
    void chk_SEP80Click();
    void chk_JUL86Click();
    void cbx_InflationPercentChange();
    void cbx_InflationYearsChange();
    void cbx_BreakYearsChange();
    void cbx_ReductionFactorChange();
    // Survivor Benefit Plan
    void btn_SBPClick();
    void btn_OKSBPClick();
    void btn_CancelSBPClick();
    void edt_BaseAmountExit();
    void edt_BaseAmountKeyUp(int key);
    void chk_MAR90Click();
    void chk_SBPPremiumClick();
    // Premium and benefit of the base amount into the panel and edt_SBPPremium.
    void CalcSBP();
    // Pay raise and tax adjustment
    void btn_PayRaiseClick();
    void btn_OKPayraiseClick();
    void cbx_PRBasicPayChange();
    void cbx_PRBASChange();
    void cbx_PRBAQChange();
    void btn_AdjustTaxClick();
    void btn_OKAdjustTaxClick();
    // Printing panel (the print operation itself is the front end's)
    void btn_PrintClick();
    void btn_CancelPrintClick();
    void chk_ReduceFontClick();
    // Print pressed: the state made ready for what the panel chose (BeginPrinting), and the
    // Print command that names it for the front end.
    FrontEndCommand btn_OKPrintClick();
    // What the print panel has chosen: opt_Print1 the active duty chart, opt_Print2 the
    // reserve drill chart, else the pay report of the page.
    PrintChoice ChosenPrint() const;
    // Around the front end's print operation. BeginPrinting: the report restates gross
    // amounts, so Net switches the window to Gross first (its click handler recalculates); a
    // chart leaves the window as it is. EndPrinting, the event that tells the state the
    // print operation is over, printed or not: the print panel closes as its Cancel button
    // closes it (hidden, the window unlocked, the page's help context).
    void BeginPrinting(PrintChoice what);
    EventOutcome EndPrinting();
    // Menu
    void mnu_ActiveDutyPayClick() { MenuTypeOfPay(TypeOfPay::ActiveDuty); }
    void mnu_IDTClick() { MenuTypeOfPay(TypeOfPay::Idt); }
    void mnu_ADTClick() { MenuTypeOfPay(TypeOfPay::Adt); }
    void mnu_RegularRetirementClick() { MenuTypeOfPay(TypeOfPay::RegularRetirement); }
    void mnu_EarlyRetirementClick() { MenuTypeOfPay(TypeOfPay::EarlyRetirement); }
    void mnu_ReserveRetirementClick() { MenuTypeOfPay(TypeOfPay::ReserveRetirement); }
    void MenuTypeOfPay(TypeOfPay t);
};

} // namespace quendril
