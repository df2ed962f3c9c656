// The names of the main window's controls and menu items as identifiers the compiler checks:
// `ctl::lbl_BasicPay` is the control the 1996 window called lbl_BasicPay, and a name missing
// from the lists below does not compile. The design table (form_design.cpp) names each row by
// one of these, and a test holds the lists and the table to the same set. Each identifier is
// an index, so the window's state finds its control without a search. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

// Every control of the main window, in the design table's order.
// clang-format off
#define QUENDRIL_FORM_CONTROLS(X) \
    X(img_LEDOFF) \
    X(img_LEDON) \
    X(tab_TypeofPay) \
    X(gbx_YearMonthExempt) \
    X(gbx_MaritalStatus) \
    X(gbx_Entitlements) \
    X(gbx_Deductions) \
    X(chk_Quarters) \
    X(chk_SBPPremium) \
    X(edt_SBPPremium) \
    X(chk_PartialBAQ) \
    X(lbl_DrillDaysIDT) \
    X(lbl_ActiveDutyDaysIDT) \
    X(lbl_DrillDaysADT) \
    X(lbl_ActiveDutyDaysADT) \
    X(cbx_PointsperYear) \
    X(lbl_PointsperYear1) \
    X(edt_CurrentPoints) \
    X(lbl_CurrentPoints) \
    X(edt_FuturePoints) \
    X(lbl_FuturePoints) \
    X(edt_TotalPoints) \
    X(lbl_TotalPoints) \
    X(btn_SBP) \
    X(btn_Options) \
    X(cbx_DrillDays) \
    X(cbx_ATDays) \
    X(pnl_ofButtons) \
    X(pnl_ofPays) \
    X(mmo_PrintReport) \
    X(tmr_Reserve) \
    X(dlg_PrintSetup) \
    X(cbx_PayGrade) \
    X(lbl_PayGrade) \
    X(cbx_Years) \
    X(lbl_Years) \
    X(cbx_Months) \
    X(lbl_Months) \
    X(cbx_Exemptions) \
    X(lbl_Exemptions) \
    X(opt_Single) \
    X(opt_SinglewithDependents) \
    X(opt_Married) \
    X(lbl_BasicPayName) \
    X(lbl_BasicPay) \
    X(lbl_BAQName) \
    X(lbl_BAQ) \
    X(btn_VHA) \
    X(lbl_VHA) \
    X(btn_BAS) \
    X(lbl_BASDays) \
    X(lbl_BAS) \
    X(btn_AddlPays) \
    X(lbl_AddlPays) \
    X(btn_AddlAllowances) \
    X(lbl_AddlAllowances) \
    X(bvl_IncomeLine) \
    X(lbl_TotalEntitlementsName) \
    X(lbl_TotalIncome) \
    X(lbl_FITWName) \
    X(lbl_FITW) \
    X(lbl_FICAName) \
    X(lbl_FICA) \
    X(btn_SGLI) \
    X(lbl_SGLIcoverage) \
    X(lbl_SGLI) \
    X(btn_DDP) \
    X(lbl_DDPCoverage) \
    X(lbl_DDP) \
    X(btn_AddlDeductions) \
    X(lbl_AddlDeductions) \
    X(bvl_DeductionLine) \
    X(lbl_TotalDeductionsName) \
    X(lbl_TotalDeductions) \
    X(btn_Help) \
    X(btn_AdjustTax) \
    X(btn_Print) \
    X(btn_PayRaise) \
    X(btn_Exit) \
    X(opt_Gross) \
    X(opt_Net) \
    X(pnl_ofPays1) \
    X(lbl_ofPays1) \
    X(pnl_ofPays2) \
    X(lbl_ofPays2) \
    X(pnl_ofPays3) \
    X(lbl_ofPays3) \
    X(pnl_Addl) \
    X(pnl_AddlHeader) \
    X(edt_AddlPay11) \
    X(edt_AddlPay12) \
    X(edt_AddlPay21) \
    X(edt_AddlPay22) \
    X(edt_AddlPay31) \
    X(edt_AddlPay32) \
    X(btn_OKpnlAddlPays) \
    X(btn_CancelpnlAddlPays) \
    X(pnl_SGLIDDP) \
    X(pnl_SGLIDDPHeader) \
    X(opt_SGLIDDP1) \
    X(opt_SGLIDDP2) \
    X(opt_SGLIDDP3) \
    X(opt_SGLIDDP4) \
    X(opt_SGLIDDP5) \
    X(edt_SGLIDDP1) \
    X(edt_SGLIDDP2) \
    X(edt_SGLIDDP3) \
    X(edt_SGLIDDP4) \
    X(btn_OKSGLIDDP) \
    X(btn_CancelpnlSGLIDDP) \
    X(pnl_VHA) \
    X(pnl_VHAHeader) \
    X(cbx_VHAPaygrade) \
    X(lbl_VHApnl2) \
    X(edt_VHApnl1) \
    X(lbl_VHApnl3) \
    X(edt_VHApnl2) \
    X(lbl_VHApnl4) \
    X(btn_OKVHA) \
    X(btn_CancelVHA) \
    X(pnl_BAS) \
    X(pnl_BASHeader) \
    X(gbx_BASDays) \
    X(chk_BASNoRations) \
    X(btn_OKBAS) \
    X(btn_HelpBAS) \
    X(pnl_SBP) \
    X(gbx_SBP) \
    X(gbx_MAR1990) \
    X(btn_OKSBP) \
    X(btn_CancelSBP) \
    X(btn_HelpSBP) \
    X(edt_MonthlyRetirePay) \
    X(lbl_MonthlyPay) \
    X(edt_BaseAmount) \
    X(lbl_BaseAmount) \
    X(lbl_BaseAmtInfo) \
    X(edt_SBPPremiumpnl) \
    X(lbl_SBPPremium) \
    X(edt_SBPBenefit) \
    X(lbl_SBPBenefit) \
    X(chk_MAR90) \
    X(lbl_Mar90) \
    X(lbl_Reservists) \
    X(pnl_Options) \
    X(gbx_Options) \
    X(gbx_ReductionFactor) \
    X(btn_OKpnlOptions) \
    X(btn_CancelpnlOptions) \
    X(chk_Inflation) \
    X(cbx_InflationPercent) \
    X(cbx_InflationYears) \
    X(chk_BreakYears) \
    X(cbx_BreakYears) \
    X(chk_SEP80) \
    X(chk_JUL86) \
    X(lbl_ReductionFactor) \
    X(cbx_ReductionFactor) \
    X(pnl_Payraise) \
    X(pnl_PayraiseHeader) \
    X(lbl_PRBasicPay) \
    X(cbx_PRBasicPay) \
    X(lbl_Percent1) \
    X(lbl_PRBAS) \
    X(cbx_PRBAS) \
    X(lbl_Percent2) \
    X(lbl_PRBAQ) \
    X(cbx_PRBAQ) \
    X(lbl_Percent3) \
    X(chk_Payraise) \
    X(btn_OKPayraise) \
    X(btn_HelpPayRaise) \
    X(pnl_AdjustTax) \
    X(pnl_AdjustTaxHeader) \
    X(chk_AdjustTax) \
    X(btn_OKAdjustTax) \
    X(btn_HelpAdjustTax) \
    X(pnl_Print) \
    X(pnl_PrintHeader) \
    X(lbl_Printpnl2) \
    X(opt_Print3) \
    X(lbl_Printpnl1) \
    X(opt_Print1) \
    X(opt_Print2) \
    X(chk_ReduceFont) \
    X(btn_OKPrint) \
    X(btn_CancelPrint)
// clang-format on

// Every item of the main menu, in the menu's order.
// clang-format off
#define QUENDRIL_FORM_MENU_ITEMS(X) \
    X(mnu_File) \
    X(mnu_PrintReport) \
    X(mnu_PrintSetup) \
    X(mnu_FileLine) \
    X(mnu_Exit) \
    X(mnu_Options) \
    X(mnu_ActiveDuty) \
    X(mnu_ActiveDutyPay) \
    X(mnu_EarlyRetirement) \
    X(mnu_RegularRetirement) \
    X(mnu_Reserve) \
    X(mnu_IDT) \
    X(mnu_ADT) \
    X(mnu_ReserveRetirement) \
    X(mnu_SBP) \
    X(mnu_Help) \
    X(mnu_Contents) \
    X(mnu_SearchforHelp) \
    X(mnu_HowtouseHelp) \
    X(mnu_HelpLine) \
    X(mnu_About)
// clang-format on

namespace quendril {

namespace ctl {
// "No control": a control without a container (the window holds it), no focus request.
struct None {
    explicit constexpr None() = default;
};
inline constexpr None none{};
} // namespace ctl

// A control of the main window. Made only from the `ctl::` names (or ctl::none), never from
// a string.
class ControlId {
public:
    constexpr ControlId() = default;
    constexpr ControlId(ctl::None) {}
    constexpr explicit ControlId(std::uint16_t index) : index_(index) {}
    // The position in the lists above; past the end for none.
    constexpr std::size_t index() const { return index_; }
    friend constexpr bool operator==(ControlId, ControlId) = default;
    friend constexpr auto operator<=>(ControlId, ControlId) = default;

private:
    std::uint16_t index_ = 0xFFFF;
};

// An item of the main menu, made only from the `ctl::mnu_` names (or ctl::none).
class MenuId {
public:
    constexpr MenuId() = default;
    constexpr MenuId(ctl::None) {}
    constexpr explicit MenuId(std::uint16_t index) : index_(index) {}
    constexpr std::size_t index() const { return index_; }
    friend constexpr bool operator==(MenuId, MenuId) = default;
    friend constexpr auto operator<=>(MenuId, MenuId) = default;

private:
    std::uint16_t index_ = 0xFFFF;
};

namespace ctl {

namespace detail {
enum ControlIndex : std::uint16_t {
#define QUENDRIL_X(n) n,
    QUENDRIL_FORM_CONTROLS(QUENDRIL_X)
#undef QUENDRIL_X
        ControlIndexCount
};
enum MenuIndex : std::uint16_t {
#define QUENDRIL_X(n) n,
    QUENDRIL_FORM_MENU_ITEMS(QUENDRIL_X)
#undef QUENDRIL_X
        MenuIndexCount
};
} // namespace detail

inline constexpr std::size_t ControlCount = detail::ControlIndexCount;
inline constexpr std::size_t MenuItemCount = detail::MenuIndexCount;

#define QUENDRIL_X(n) inline constexpr ControlId n{detail::n};
QUENDRIL_FORM_CONTROLS(QUENDRIL_X)
#undef QUENDRIL_X
#define QUENDRIL_X(n) inline constexpr MenuId n{detail::n};
QUENDRIL_FORM_MENU_ITEMS(QUENDRIL_X)
#undef QUENDRIL_X

// Every control and every menu item, in order.
inline constexpr std::array<ControlId, ControlCount> AllControls = {
#define QUENDRIL_X(n) n,
    QUENDRIL_FORM_CONTROLS(QUENDRIL_X)
#undef QUENDRIL_X
};
inline constexpr std::array<MenuId, MenuItemCount> AllMenuItems = {
#define QUENDRIL_X(n) n,
    QUENDRIL_FORM_MENU_ITEMS(QUENDRIL_X)
#undef QUENDRIL_X
};

namespace detail {
inline constexpr std::array<std::string_view, ControlCount> ControlNames = {
#define QUENDRIL_X(n) #n,
    QUENDRIL_FORM_CONTROLS(QUENDRIL_X)
#undef QUENDRIL_X
};
inline constexpr std::array<std::string_view, MenuItemCount> MenuNames = {
#define QUENDRIL_X(n) #n,
    QUENDRIL_FORM_MENU_ITEMS(QUENDRIL_X)
#undef QUENDRIL_X
};
} // namespace detail

// The 1996 name ("lbl_BasicPay"); "" for none. Each ends in a NUL (see CString).
constexpr std::string_view Name(ControlId id)
{
    return id.index() < ControlCount ? detail::ControlNames[id.index()] : std::string_view("");
}
constexpr std::string_view Name(MenuId id)
{
    return id.index() < MenuItemCount ? detail::MenuNames[id.index()] : std::string_view("");
}

// The same name as a C string (for Qt's object names and JSON keys).
constexpr const char* CString(ControlId id) { return Name(id).data(); }
constexpr const char* CString(MenuId id) { return Name(id).data(); }

// The control or menu item of that 1996 name, for names that come from outside the program
// (a widget's object name); nothing when there is none.
constexpr std::optional<ControlId> ControlNamed(std::string_view name)
{
    for (ControlId id : AllControls)
        if (Name(id) == name) return id;
    return std::nullopt;
}
constexpr std::optional<MenuId> MenuItemNamed(std::string_view name)
{
    for (MenuId id : AllMenuItems)
        if (Name(id) == name) return id;
    return std::nullopt;
}

} // namespace ctl

inline std::ostream& operator<<(std::ostream& os, ControlId id) { return os << ctl::Name(id); }
inline std::ostream& operator<<(std::ostream& os, MenuId id) { return os << ctl::Name(id); }

// One value for every control or menu item, found by its index (ctl::none has none: it throws).
template <class Id, std::size_t Count, class T> class PerIdentifier {
public:
    T& operator[](Id id) { return values_.at(id.index()); }
    const T& operator[](Id id) const { return values_.at(id.index()); }
    // The value of `id`, or `otherwise` for none.
    T valueOr(Id id, T otherwise) const { return id.index() < Count ? values_[id.index()] : otherwise; }
    // The values in the identifiers' order (a control's identifier is its design row).
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

private:
    std::array<T, Count> values_{};
};
template <class T> using PerControl = PerIdentifier<ControlId, ctl::ControlCount, T>;
template <class T> using PerMenuItem = PerIdentifier<MenuId, ctl::MenuItemCount, T>;

} // namespace quendril

template <> struct std::hash<quendril::ControlId> {
    std::size_t operator()(quendril::ControlId id) const noexcept { return id.index(); }
};
template <> struct std::hash<quendril::MenuId> {
    std::size_t operator()(quendril::MenuId id) const noexcept { return id.index(); }
};
