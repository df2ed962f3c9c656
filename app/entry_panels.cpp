// The four entry panels over the Entitlements and Deductions boxes: additional pays,
// allowances and allotments; SGLI and DDP; VHA rates; BAS days.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/paytable.h"
#include "help/helpcontext.h"

#include <algorithm>
#include <array>

namespace quendril {

namespace {

// The headers are also the panel's memory. The OK handlers compare the caption with these
// constants to learn what the shared panel is editing, so they must differ from one another and be
// written to the caption unchanged, spaces included.
const std::string kPayHeader = "       Type of Pay          Amount";
const std::string kAllowanceHeader = "  Type of Allowance     Amount";
const std::string kAllotmentHeader = "  Type of Allotment      Amount";
const std::string kSGLIHeader = " SGLI Coverage        Cost/mo.";
const std::string kDDPHeader = " DDP Coverage         Cost/mo.";
const std::string kInvalidEntry = "Invalid entry. Only numbers and a decimal are allowed.  Please try again.";

// Field i belongs to item i of the stored list. The first three are the descriptions and the last
// three the amounts, which the OK handler checks and adds up; a new order here would mix up saved
// entries.
constexpr std::array<ControlId, 6> kAddlFields = {ctl::edt_AddlPay11, ctl::edt_AddlPay21, ctl::edt_AddlPay31,
                                                  ctl::edt_AddlPay12, ctl::edt_AddlPay22, ctl::edt_AddlPay32};
// In the order of the SGLI costs from $50,000 to $200,000. The dental plan uses the first two and
// hides the others.
constexpr std::array<ControlId, 4> kCostFields = {ctl::edt_SGLIDDP1, ctl::edt_SGLIDDP2, ctl::edt_SGLIDDP3,
                                                  ctl::edt_SGLIDDP4};
// Coverage k is the button at position k - 1. The last button in use means no coverage: the fifth
// for SGLI, the third for DDP.
constexpr std::array<ControlId, 5> kCoverageRadios = {ctl::opt_SGLIDDP1, ctl::opt_SGLIDDP2, ctl::opt_SGLIDDP3,
                                                      ctl::opt_SGLIDDP4, ctl::opt_SGLIDDP5};

// The refusal of an amount; a comma where the point belongs (a decimal comma, typed under
// German settings) is named, with the amount as it should be written.
std::string InvalidEntryText(const std::string& typed)
{
    // For "12,50" the trial text is "12.50"; if that is a valid amount, the advice is added. "abc"
    // has no comma, so the trial equals what was typed and the plain refusal is returned.
    std::string pointed = typed;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    if (pointed == typed || !IsValidAmountEntry(pointed)) return kInvalidEntry;
    return kInvalidEntry + "\n\n" + DecimalCommaAdvice(typed);
}

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

} // namespace

// Lays the panel over the group box, level with its left edge and 2 below its top: a box with its
// top at 100 puts the panel at 102. The panel's size is not changed.
void MainForm::PlacePanel(ControlId panel, ControlId groupBox)
{
    controls[panel].left = controls[groupBox].left;
    controls[panel].top = controls[groupBox].top + 2;
    controls[panel].visible = true;
}

// The check made by the OK buttons. On false the focus is already asked for, and the caller has to
// return before it unlocks the window or stores anything.
bool MainForm::ValidateAmountField(ControlId edit)
{
    if (IsValidAmountEntry(controls[edit].text)) return true;
    // A refusal the user has just seen when leaving this field is not shown a second time
    // by the OK button that the same click pressed.
    if (refusedOnExit_ != edit) Refuse(InvalidEntryText(controls[edit].text));
    // Forgotten after one use, so a second press of OK with the same bad text does show the
    // message.
    refusedOnExit_ = ctl::none;
    controls.focus = edit;
    return false;
}

// The check made when the focus leaves an amount field. It remembers the refused field in
// refusedOnExit_, which ValidateAmountField consults when the click that moved the focus was on
// OK.
void MainForm::AmountFieldExit(ControlId edit)
{
    // On the dental plan the third and fourth cost fields are hidden but keep their text, which
    // must not hold the user up.
    if (!controls[edit].visible) return;
    if (!IsValidAmountEntry(controls[edit].text)) {
        Refuse(InvalidEntryText(controls[edit].text));
        controls.focus = edit;
        refusedOnExit_ = edit;
    }
}

// ---- Additional pays, allowances, allotments ----------------------------------------------

std::array<std::string, 6>& MainForm::AddlList(ControlId sender)
{
    // Returns a reference into entries, so SaveAddlPayValues writes to the stored list directly. A
    // sender that is neither of the first two buttons means the allotments.
    if (sender == ctl::btn_AddlPays) return entries.AddlPayItems;
    if (sender == ctl::btn_AddlAllowances) return entries.AllowanceItems;
    return entries.AllotmentItems;
}

void MainForm::GetAddlPayValues(ControlId sender)
{
    auto& list = AddlList(sender);
    for (size_t i = 0; i < kAddlFields.size(); ++i) controls[kAddlFields[i]].text = list[i];
}

void MainForm::SaveAddlPayValues(ControlId sender)
{
    auto& list = AddlList(sender);
    // The stored items hold at most 15 characters; the field itself keeps what was typed.
    for (size_t i = 0; i < kAddlFields.size(); ++i) list[i] = Cut(controls[kAddlFields[i]].text, 15);
}

// One panel serves three lists. The sender decides the header, the help topic and the box to
// cover, and the header is what the OK handler later goes by.
void MainForm::btn_AddlPaysClick(ControlId sender)
{
    ResetEnableForm(false);
    std::string header = kAllotmentHeader;
    ControlId box = ctl::gbx_Deductions;
    if (sender == ctl::btn_AddlPays) {
        controls.helpContext = help::AdditionalPaysContext;
        header = kPayHeader;
        box = ctl::gbx_Entitlements;
    } else if (sender == ctl::btn_AddlAllowances) {
        controls.helpContext = help::AllowancesContext;
        header = kAllowanceHeader;
        box = ctl::gbx_Entitlements;
    } else {
        controls.helpContext = help::AllotmentsContext;
    }
    // Refills the six fields from entries on each opening, so text left behind by Cancel or by
    // another of the three lists does not show up.
    GetAddlPayValues(sender);
    controls[ctl::pnl_AddlHeader].text = header;
    PlacePanel(ctl::pnl_Addl, box);
    controls.focus = ctl::edt_AddlPay11;
}

void MainForm::btn_OKpnlAddlPaysClick()
{
    // The three amounts are checked before anything changes. A refusal leaves the panel open, the
    // window locked and the entries as they were.
    for (ControlId field : {ctl::edt_AddlPay12, ctl::edt_AddlPay22, ctl::edt_AddlPay32})
        if (!ValidateAmountField(field)) return;
    // Added up from the fields as typed, not from the stored items, which are cut to 15
    // characters.
    const std::string total = AmountText(AddlItemsTotalText(
        {controls[ctl::edt_AddlPay12].text, controls[ctl::edt_AddlPay22].text, controls[ctl::edt_AddlPay32].text}));
    ResetEnableForm(true);
    const std::string& header = controls[ctl::pnl_AddlHeader].text;
    // The OK button does not know who opened the panel, so the sender is recovered from the
    // header; allotments are what remains when neither of the other two matches.
    ControlId sender = ctl::btn_AddlDeductions;
    if (header == kPayHeader) {
        controls[ctl::lbl_AddlPays].text = total;
        sender = ctl::btn_AddlPays;
    } else if (header == kAllowanceHeader) {
        controls[ctl::lbl_AddlAllowances].text = total;
        sender = ctl::btn_AddlAllowances;
    } else {
        controls[ctl::lbl_AddlDeductions].text = total;
    }
    SaveAddlPayValues(sender);
    controls[ctl::pnl_Addl].visible = false;
    // Comes after the new caption is written, because the totals are read from the labels.
    Recalculate();
    RestorePageHelpContext();
}

// The way out for the Cancel buttons: the window is unlocked and the panel hidden, without reading
// its fields or recalculating.
void MainForm::ClosePanel(ControlId panel)
{
    ResetEnableForm(true);
    controls[panel].visible = false;
    RestorePageHelpContext();
}

void MainForm::btn_CancelpnlAddlPaysClick() { ClosePanel(ctl::pnl_Addl); }

void MainForm::edt_AddlPay12Exit() { AmountFieldExit(ctl::edt_AddlPay12); }

// ---- SGLI and DDP ----------------------------------------------------------------------

void MainForm::btn_SGLIClick(ControlId sender)
{
    // Any sender other than btn_SGLI opens the panel for the dental plan.
    if (sender == ctl::btn_SGLI) {
        controls.helpContext = help::LifeInsuranceContext;
        // The dental plan hides these four, so they have to be shown again here. The OK handler
        // relies on their visibility to decide which costs it checks.
        for (ControlId c : {ctl::edt_SGLIDDP3, ctl::edt_SGLIDDP4, ctl::opt_SGLIDDP4, ctl::opt_SGLIDDP5})
            controls[c].visible = true;
        const std::array<std::string*, 4> costs = {&entries.SGLICost50, &entries.SGLICost100, &entries.SGLICost150,
                                                   &entries.SGLICost200};
        for (size_t i = 0; i < 4; ++i) controls[kCostFields[i]].text = *costs[i];
        controls[ctl::pnl_SGLIDDPHeader].text = kSGLIHeader;
        controls[ctl::opt_SGLIDDP1].text = "$50,000";
        controls[ctl::opt_SGLIDDP2].text = "$100,000";
        controls[ctl::opt_SGLIDDP3].text = "$150,000";
        // A stored coverage outside 1 to 4 selects the fifth button, no coverage: 0 gives k = 5
        // and so position 4, while 2 gives position 1, $100,000.
        int k = entries.SGLICoverage >= 1 && entries.SGLICoverage <= 4 ? entries.SGLICoverage : 5;
        CheckRadio(kCoverageRadios[static_cast<size_t>(k - 1)]);
    } else {
        controls.helpContext = help::DentalPlanContext;
        for (ControlId c : {ctl::edt_SGLIDDP3, ctl::edt_SGLIDDP4, ctl::opt_SGLIDDP4, ctl::opt_SGLIDDP5})
            controls[c].visible = false;
        controls[ctl::edt_SGLIDDP1].text = entries.DDPSingleCost;
        controls[ctl::edt_SGLIDDP2].text = entries.DDPFamilyCost;
        controls[ctl::pnl_SGLIDDPHeader].text = kDDPHeader;
        controls[ctl::opt_SGLIDDP1].text = "Single";
        controls[ctl::opt_SGLIDDP2].text = "Family";
        controls[ctl::opt_SGLIDDP3].text = "No coverage";
        // Here the third button means no coverage, so a stored value other than 1 or 2 leads to
        // position 2.
        int k = entries.DDPCoverage == 1 || entries.DDPCoverage == 2 ? entries.DDPCoverage : 3;
        CheckRadio(kCoverageRadios[static_cast<size_t>(k - 1)]);
    }
    ResetEnableForm(false);
    PlacePanel(ctl::pnl_SGLIDDP, ctl::gbx_Deductions);
    controls.focus = ctl::btn_OKSGLIDDP;
}

void MainForm::btn_OKSGLIDDPClick()
{
    // Hidden fields are passed over, so on the dental plan the leftover SGLI costs cannot block
    // the OK button.
    for (ControlId field : kCostFields)
        if (controls[field].visible && !ValidateAmountField(field)) return;
    ResetEnableForm(true);
    // The checked radio button; the last one (no coverage) when none of the others is.
    auto checkedRow = [this](int rows) {
        // For the dental plan rows is 3: buttons 1 and 2 are tested, and 3 is the answer if
        // neither is checked. For SGLI it tests 1 to 4 and falls back to 5.
        for (int k = 1; k < rows; ++k)
            if (controls[kCoverageRadios[static_cast<size_t>(k - 1)]].checked) return k;
        return rows;
    };
    // The header written by btn_SGLIClick tells which plan is on the panel.
    if (controls[ctl::pnl_SGLIDDPHeader].text == kDDPHeader) {
        entries.DDPSingleCost = Cut(controls[ctl::edt_SGLIDDP1].text, 5);
        entries.DDPFamilyCost = Cut(controls[ctl::edt_SGLIDDP2].text, 5);
        entries.DDPCoverage = checkedRow(3);
        // The caption shows the cost as typed.
        const CoverageTexts ddp =
            DdpTexts(entries.DDPCoverage, controls[ctl::edt_SGLIDDP1].text, controls[ctl::edt_SGLIDDP2].text);
        controls[ctl::lbl_DDP].text = ddp.amount;
        controls[ctl::lbl_DDPCoverage].text = ddp.coverage;
    } else {
        const std::array<std::string*, 4> costs = {&entries.SGLICost50, &entries.SGLICost100, &entries.SGLICost150,
                                                   &entries.SGLICost200};
        // Keeps the full texts for the captions, while the entries get the first five characters.
        std::array<std::string, 4> typed;
        for (size_t i = 0; i < 4; ++i) {
            typed[i] = controls[kCostFields[i]].text;
            *costs[i] = Cut(typed[i], 5);
        }
        entries.SGLICoverage = checkedRow(5);
        const CoverageTexts sgli = SgliTexts(entries.SGLICoverage, typed);
        controls[ctl::lbl_SGLI].text = sgli.amount;
        controls[ctl::lbl_SGLIcoverage].text = sgli.coverage;
    }
    controls[ctl::pnl_SGLIDDP].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

void MainForm::btn_CancelpnlSGLIDDPClick() { ClosePanel(ctl::pnl_SGLIDDP); }

// ---- VHA rates -------------------------------------------------------------------------

void MainForm::ShowVHARates()
{
    // With no grade chosen both fields keep their text. Otherwise the first shows the rate without
    // dependents and the second the rate with them.
    int g = controls[ctl::cbx_VHAPaygrade].itemIndex;
    if (g < 0 || g >= PayGradeCount) return;
    controls[ctl::edt_VHApnl1].text = FormatCents(entries.VHARates[static_cast<size_t>(g)][0]);
    controls[ctl::edt_VHApnl2].text = FormatCents(entries.VHARates[static_cast<size_t>(g)][1]);
}

void MainForm::btn_VHAClick()
{
    ResetEnableForm(false);
    controls.helpContext = help::VhaRatesContext;
    PlacePanel(ctl::pnl_VHA, ctl::gbx_Entitlements);
    // The index is set directly, which runs no change handler, so the rates have to be shown by
    // the call that follows. The index must be set first because ShowVHARates reads it.
    controls[ctl::cbx_VHAPaygrade].itemIndex = controls[ctl::cbx_PayGrade].itemIndex;
    ShowVHARates();
    controls.focus = ctl::edt_VHApnl1;
}

void MainForm::cbx_VHAPaygradeEnter()
{
    // Rates typed for one grade are kept when the user goes on to another; a field that
    // does not hold a number keeps the grade's stored rate.
    int g = controls[ctl::cbx_VHAPaygrade].itemIndex;
    // This runs as the focus enters the list, before another item is chosen, so the index is still
    // that of the grade the typed rates belong to.
    if (g < 0 || g >= PayGradeCount) return;
    ControlId fields[2] = {ctl::edt_VHApnl1, ctl::edt_VHApnl2};
    for (size_t k = 0; k < 2; ++k) {
        // The two fields are judged separately: a bad first rate does not keep a good second one
        // from being stored.
        Extended v = 0;
        if (IsValidAmountEntry(controls[fields[k]].text) && TryTextToFloat(controls[fields[k]].text, v))
            entries.VHARates[static_cast<size_t>(g)][k] = toSingle(v);
    }
}

// The fields now take the rates of the new grade. Those typed for the old one were stored when the
// focus entered the list.
void MainForm::cbx_VHAPaygradeChange() { ShowVHARates(); }

void MainForm::btn_OKVHAClick()
{
    // The second field is checked after the first has passed, so the user gets one message at a
    // time.
    if (!ValidateAmountField(ctl::edt_VHApnl1) || !ValidateAmountField(ctl::edt_VHApnl2)) return;
    int g = controls[ctl::cbx_VHAPaygrade].itemIndex;
    // Stores the rates of the grade on show; those of grades visited earlier were stored by
    // cbx_VHAPaygradeEnter.
    if (g >= 0 && g < PayGradeCount) {
        entries.VHARates[static_cast<size_t>(g)][0] = toSingle(StrToFloat(controls[ctl::edt_VHApnl1].text));
        entries.VHARates[static_cast<size_t>(g)][1] = toSingle(StrToFloat(controls[ctl::edt_VHApnl2].text));
    }
    ResetEnableForm(true);
    controls[ctl::pnl_VHA].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

void MainForm::btn_CancelVHAClick() { ClosePanel(ctl::pnl_VHA); }

// ---- BAS days ----------------------------------------------------------------------------

void MainForm::btn_BASClick()
{
    ResetEnableForm(false);
    controls.helpContext = help::BasDaysContext;
    PlacePanel(ctl::pnl_BAS, ctl::gbx_Entitlements);
    controls.focus = ctl::btn_OKBAS;
}

// Stores the choice as soon as it is made, so btn_OKBASClick has nothing left to read from the
// panel and just recalculates.
void MainForm::gbx_BASDaysClick()
{
    int i = controls[ctl::gbx_BASDays].itemIndex;
    if (i < 0 || i > 4) return;
    if (i == 4) {
        entries.BASDays = 0;
        controls[ctl::lbl_BASDays].text = "Not drawn";
    } else {
        // Items 0 to 3 stand for 28 to 31 days: item 2 stores 30 and shows "30 days/mo.". Item 4
        // was handled above and stores 0.
        entries.BASDays = 28 + i;
        controls[ctl::lbl_BASDays].text = std::to_string(28 + i) + " days/mo.";
    }
}

// The flag is for the saved entries; the recalculation reads the check box itself.
void MainForm::chk_BASNoRationsClick() { entries.BASNoRationsFlag = controls[ctl::chk_BASNoRations].checked ? 1 : 0; }

void MainForm::btn_OKBASClick()
{
    ResetEnableForm(true);
    controls[ctl::pnl_BAS].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

} // namespace quendril
