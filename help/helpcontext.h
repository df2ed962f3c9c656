// Help contexts: the numbers by which the program opens topics of its help file, the topic
// behind each number, and the rule that picks the context of a place in the window.
// Plain C++ (no Qt), so the main window's state model can use it too.
//
// How the window uses them:
// - The window carries a help context of its own that follows the type of pay (page context
//   4, 12, 13, 2, 3, 11) and, while a pop-up panel is open, the panel's (16 to 22, 5, 7, 10,
//   14, 15). Every panel that closes puts the page's context back (PageHelpContext).
// - A few controls and menu items have fixed contexts of their own (the six notebook pages,
//   pnl_SBP 14, pnl_Payraise 5, pnl_AdjustTax 7, pnl_Print 10, btn_HelpBAS 22,
//   btn_HelpAdjustTax 7, btn_HelpPayRaise 5, and the menu items mnu_PrintReport 10,
//   mnu_ActiveDutyPay 4, mnu_EarlyRetirement 3, mnu_RegularRetirement 2, mnu_IDT 12, mnu_ADT 13,
//   mnu_ReserveRetirement 11, mnu_SBP 14); every other control has 0, "none of its own".
// - A Help button, and F1 on the focused control, walk outward from the control through its
//   containers to the window and open the first nonzero context (FirstHelpContext).
#pragma once

#include "engine/type_of_pay.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace quendril::help {

// The context numbers of the help file. 6, 8 and 9 are not used.
enum HelpContext : int {
    NoHelpContext = 0,
    ContentsContext = 1,
    RegularRetirementContext = 2,
    EarlyRetirementContext = 3,
    ActiveDutyContext = 4,
    PayRaiseContext = 5,
    TaxAdjustmentContext = 7,
    PrintingContext = 10,
    ReserveRetirementContext = 11,
    IdtContext = 12,
    AdtContext = 13,
    SbpContext = 14,
    RetirementOptionsContext = 15,
    AdditionalPaysContext = 16,
    AllotmentsContext = 17,
    AllowancesContext = 18,
    DentalPlanContext = 19,
    LifeInsuranceContext = 20,
    VhaRatesContext = 21,
    BasDaysContext = 22,
};

// One topic of the help file: its context number, its page inside the compiled help
// (relative to the help's virtual folder) and the title the page carries.
struct HelpTopic {
    int context;
    std::string_view page;
    std::string_view title;
};

// Every context number of the help file with its topic, in ascending context order.
std::span<const HelpTopic> HelpTopics();

// The topic of a context number; nullptr when the help file has no topic with that number.
const HelpTopic* TopicForContext(int context);

// The help viewer's own topic ("How to use Help"); it has no context number.
inline constexpr HelpTopic kHelpOnHelpTopic{0, "using-help.html", "How to Use Help"};

// The first nonzero context of a chain of contexts ordered from the control outward: the
// control itself, each container that holds it, the panel or notebook page, the window
// last. 0 when every link of the chain is 0 (then no help opens).
int FirstHelpContext(std::span<const int> chainFromControlOutward);
inline int FirstHelpContext(std::initializer_list<int> chain)
{
    return FirstHelpContext(std::span<const int>(chain.begin(), chain.size()));
}

// The window's help context while no panel is open, by page of the type-of-pay notebook
// (0 Active Duty 4, 1 IDT 12, 2 ADT 13, 3 Regular 2, 4 Early 3, 5 Reserve Retirement 11);
// 0 for any other page index, which leaves the window's context as it was.
int PageHelpContext(TypeOfPay page);

} // namespace quendril::help
