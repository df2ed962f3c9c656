// The four entry panels over the Entitlements and Deductions boxes: additional pays,
// allowances and allotments; SGLI and DDP; VHA rates; BAS days.
#include "app/main_form.h"
#include "engine/entitlements.h"
#include "engine/paytable.h"
#include "help/helpcontext.h"

#include <array>

namespace quendril {

namespace {

const std::string kPayHeader = "       Type of Pay          Amount";
const std::string kAllowanceHeader = "  Type of Allowance     Amount";
const std::string kAllotmentHeader = "  Type of Allotment      Amount";
const std::string kSGLIHeader = " SGLI Coverage        Cost/mo.";
const std::string kDDPHeader = " DDP Coverage         Cost/mo.";
const std::string kInvalidEntry = "Invalid entry. Only numbers and a decimal are allowed.  Please try again.";

constexpr std::array<const char*, 6> kAddlFields = {"edt_AddlPay11", "edt_AddlPay21", "edt_AddlPay31",
                                                    "edt_AddlPay12", "edt_AddlPay22", "edt_AddlPay32"};
constexpr std::array<const char*, 4> kCostFields = {"edt_SGLIDDP1", "edt_SGLIDDP2", "edt_SGLIDDP3", "edt_SGLIDDP4"};
constexpr std::array<const char*, 5> kCoverageRadios = {"opt_SGLIDDP1", "opt_SGLIDDP2", "opt_SGLIDDP3", "opt_SGLIDDP4",
                                                        "opt_SGLIDDP5"};

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

} // namespace

void MainForm::PlacePanel(std::string_view panel, std::string_view groupBox)
{
    f[panel].left = f[groupBox].left;
    f[panel].top = f[groupBox].top + 2;
    f[panel].visible = true;
}

bool MainForm::ValidateAmountField(std::string_view edit)
{
    if (IsValidAmountEntry(f[edit].text)) return true;
    // A refusal the user has just seen when leaving this field is not shown a second time
    // by the OK button that the same click pressed.
    if (refusedOnExit_ != edit) Refuse(kInvalidEntry);
    refusedOnExit_.clear();
    f.focus = std::string(edit);
    return false;
}

void MainForm::AmountFieldExit(std::string_view edit)
{
    if (!f[edit].visible) return;
    if (!IsValidAmountEntry(f[edit].text)) {
        Refuse(kInvalidEntry);
        f.focus = std::string(edit);
        refusedOnExit_ = std::string(edit);
    }
}

// ---- Additional pays, allowances, allotments ----------------------------------------------

std::array<std::string, 6>& MainForm::AddlList(std::string_view sender)
{
    if (sender == "btn_AddlPays") return ud.AddlPayItems;
    if (sender == "btn_AddlAllowances") return ud.AllowanceItems;
    return ud.AllotmentItems;
}

void MainForm::GetAddlPayValues(std::string_view sender)
{
    auto& list = AddlList(sender);
    for (size_t i = 0; i < kAddlFields.size(); ++i) f[kAddlFields[i]].text = list[i];
}

void MainForm::SaveAddlPayValues(std::string_view sender)
{
    auto& list = AddlList(sender);
    for (size_t i = 0; i < kAddlFields.size(); ++i) list[i] = Cut(f[kAddlFields[i]].text, 15);
}

void MainForm::btn_AddlPaysClick(std::string_view sender)
{
    ResetEnableForm(false);
    std::string header = kAllotmentHeader;
    const char* box = "gbx_Deductions";
    if (sender == "btn_AddlPays") {
        f.helpContext = help::AdditionalPaysContext;
        header = kPayHeader;
        box = "gbx_Entitlements";
    } else if (sender == "btn_AddlAllowances") {
        f.helpContext = help::AllowancesContext;
        header = kAllowanceHeader;
        box = "gbx_Entitlements";
    } else {
        f.helpContext = help::AllotmentsContext;
    }
    GetAddlPayValues(sender);
    f["pnl_AddlHeader"].text = header;
    PlacePanel("pnl_Addl", box);
    f.focus = "edt_AddlPay11";
}

void MainForm::btn_OKpnlAddlPaysClick()
{
    for (const char* field : {"edt_AddlPay12", "edt_AddlPay22", "edt_AddlPay32"})
        if (!ValidateAmountField(field)) return;
    const std::string total =
        AmountText(AddlItemsTotalText({f["edt_AddlPay12"].text, f["edt_AddlPay22"].text, f["edt_AddlPay32"].text}));
    ResetEnableForm(true);
    const std::string& header = f["pnl_AddlHeader"].text;
    std::string sender = "btn_AddlDeductions";
    if (header == kPayHeader) {
        f["lbl_AddlPays"].text = total;
        sender = "btn_AddlPays";
    } else if (header == kAllowanceHeader) {
        f["lbl_AddlAllowances"].text = total;
        sender = "btn_AddlAllowances";
    } else {
        f["lbl_AddlDeductions"].text = total;
    }
    SaveAddlPayValues(sender);
    f["pnl_Addl"].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

void MainForm::ClosePanel(std::string_view panel)
{
    ResetEnableForm(true);
    f[panel].visible = false;
    RestorePageHelpContext();
}

void MainForm::btn_CancelpnlAddlPaysClick() { ClosePanel("pnl_Addl"); }

void MainForm::edt_AddlPay12Exit() { AmountFieldExit("edt_AddlPay12"); }

// ---- SGLI and DDP ----------------------------------------------------------------------

void MainForm::btn_SGLIClick(std::string_view sender)
{
    if (sender == "btn_SGLI") {
        f.helpContext = help::LifeInsuranceContext;
        for (const char* c : {"edt_SGLIDDP3", "edt_SGLIDDP4", "opt_SGLIDDP4", "opt_SGLIDDP5"}) f[c].visible = true;
        const std::array<std::string*, 4> costs = {&ud.SGLICost50, &ud.SGLICost100, &ud.SGLICost150, &ud.SGLICost200};
        for (size_t i = 0; i < 4; ++i) f[kCostFields[i]].text = *costs[i];
        f["pnl_SGLIDDPHeader"].text = kSGLIHeader;
        f["opt_SGLIDDP1"].text = "$50,000";
        f["opt_SGLIDDP2"].text = "$100,000";
        f["opt_SGLIDDP3"].text = "$150,000";
        int k = ud.SGLICoverage >= 1 && ud.SGLICoverage <= 4 ? ud.SGLICoverage : 5;
        CheckRadio(kCoverageRadios[static_cast<size_t>(k - 1)]);
    } else {
        f.helpContext = help::DentalPlanContext;
        for (const char* c : {"edt_SGLIDDP3", "edt_SGLIDDP4", "opt_SGLIDDP4", "opt_SGLIDDP5"}) f[c].visible = false;
        f["edt_SGLIDDP1"].text = ud.DDPSingleCost;
        f["edt_SGLIDDP2"].text = ud.DDPFamilyCost;
        f["pnl_SGLIDDPHeader"].text = kDDPHeader;
        f["opt_SGLIDDP1"].text = "Single";
        f["opt_SGLIDDP2"].text = "Family";
        f["opt_SGLIDDP3"].text = "No coverage";
        int k = ud.DDPCoverage == 1 || ud.DDPCoverage == 2 ? ud.DDPCoverage : 3;
        CheckRadio(kCoverageRadios[static_cast<size_t>(k - 1)]);
    }
    ResetEnableForm(false);
    PlacePanel("pnl_SGLIDDP", "gbx_Deductions");
    f.focus = "btn_OKSGLIDDP";
}

void MainForm::btn_OKSGLIDDPClick()
{
    for (const char* field : kCostFields)
        if (f[field].visible && !ValidateAmountField(field)) return;
    ResetEnableForm(true);
    // The checked radio button; the last one (no coverage) when none of the others is.
    auto checkedRow = [this](int rows) {
        for (int k = 1; k < rows; ++k)
            if (f[kCoverageRadios[static_cast<size_t>(k - 1)]].checked) return k;
        return rows;
    };
    if (f["pnl_SGLIDDPHeader"].text == kDDPHeader) {
        ud.DDPSingleCost = Cut(f["edt_SGLIDDP1"].text, 5);
        ud.DDPFamilyCost = Cut(f["edt_SGLIDDP2"].text, 5);
        ud.DDPCoverage = checkedRow(3);
        // The caption shows the cost as typed.
        const CoverageTexts ddp = DdpTexts(ud.DDPCoverage, f["edt_SGLIDDP1"].text, f["edt_SGLIDDP2"].text);
        f["lbl_DDP"].text = ddp.amount;
        f["lbl_DDPCoverage"].text = ddp.coverage;
    } else {
        const std::array<std::string*, 4> costs = {&ud.SGLICost50, &ud.SGLICost100, &ud.SGLICost150, &ud.SGLICost200};
        std::array<std::string, 4> typed;
        for (size_t i = 0; i < 4; ++i) {
            typed[i] = f[kCostFields[i]].text;
            *costs[i] = Cut(typed[i], 5);
        }
        ud.SGLICoverage = checkedRow(5);
        const CoverageTexts sgli = SgliTexts(ud.SGLICoverage, typed);
        f["lbl_SGLI"].text = sgli.amount;
        f["lbl_SGLIcoverage"].text = sgli.coverage;
    }
    f["pnl_SGLIDDP"].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

void MainForm::btn_CancelpnlSGLIDDPClick() { ClosePanel("pnl_SGLIDDP"); }

// ---- VHA rates -------------------------------------------------------------------------

void MainForm::ShowVHARates()
{
    int g = f["cbx_VHAPaygrade"].itemIndex;
    if (g < 0 || g >= PayGradeCount) return;
    f["edt_VHApnl1"].text = FormatCents(ud.VHARates[static_cast<size_t>(g)][0]);
    f["edt_VHApnl2"].text = FormatCents(ud.VHARates[static_cast<size_t>(g)][1]);
}

void MainForm::btn_VHAClick()
{
    ResetEnableForm(false);
    f.helpContext = help::VhaRatesContext;
    PlacePanel("pnl_VHA", "gbx_Entitlements");
    f["cbx_VHAPaygrade"].itemIndex = f["cbx_PayGrade"].itemIndex;
    ShowVHARates();
    f.focus = "edt_VHApnl1";
}

void MainForm::cbx_VHAPaygradeEnter()
{
    // Rates typed for one grade are kept when the user goes on to another; a field that
    // does not hold a number keeps the grade's stored rate.
    int g = f["cbx_VHAPaygrade"].itemIndex;
    if (g < 0 || g >= PayGradeCount) return;
    const char* fields[2] = {"edt_VHApnl1", "edt_VHApnl2"};
    for (size_t k = 0; k < 2; ++k) {
        Extended v = 0;
        if (IsValidAmountEntry(f[fields[k]].text) && TryTextToFloat(f[fields[k]].text, v))
            ud.VHARates[static_cast<size_t>(g)][k] = toSingle(v);
    }
}

void MainForm::cbx_VHAPaygradeChange() { ShowVHARates(); }

void MainForm::btn_OKVHAClick()
{
    if (!ValidateAmountField("edt_VHApnl1") || !ValidateAmountField("edt_VHApnl2")) return;
    int g = f["cbx_VHAPaygrade"].itemIndex;
    if (g >= 0 && g < PayGradeCount) {
        ud.VHARates[static_cast<size_t>(g)][0] = toSingle(StrToFloat(f["edt_VHApnl1"].text));
        ud.VHARates[static_cast<size_t>(g)][1] = toSingle(StrToFloat(f["edt_VHApnl2"].text));
    }
    ResetEnableForm(true);
    f["pnl_VHA"].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

void MainForm::btn_CancelVHAClick() { ClosePanel("pnl_VHA"); }

// ---- BAS days ----------------------------------------------------------------------------

void MainForm::btn_BASClick()
{
    ResetEnableForm(false);
    f.helpContext = help::BasDaysContext;
    PlacePanel("pnl_BAS", "gbx_Entitlements");
    f.focus = "btn_OKBAS";
}

void MainForm::gbx_BASDaysClick()
{
    int i = f["gbx_BASDays"].itemIndex;
    if (i < 0 || i > 4) return;
    if (i == 4) {
        ud.BASDays = 0;
        f["lbl_BASDays"].text = "Not drawn";
    } else {
        ud.BASDays = 28 + i;
        f["lbl_BASDays"].text = std::to_string(28 + i) + " days/mo.";
    }
}

void MainForm::chk_BASNoRationsClick() { ud.BASNoRationsFlag = f["chk_BASNoRations"].checked ? 1 : 0; }

void MainForm::btn_OKBASClick()
{
    ResetEnableForm(true);
    f["pnl_BAS"].visible = false;
    Recalculate();
    RestorePageHelpContext();
}

} // namespace quendril
