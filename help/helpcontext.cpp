/*
 * Maps help context numbers to topics through a constant table and picks the number that applies
 * to a place in the window. PageHelpContext gives the number of a notebook page, FirstHelpContext
 * takes the nearest nonzero number on the way outward, and TopicForContext turns a number into its
 * page and title. Nothing here changes at run time, so no order of calls is needed.
 */
#include "help/helpcontext.h"

#include <algorithm>
#include <array>

namespace quendril::help {

namespace {

// The page names are those of the topic sources in help/topics; the titles are the pages'
// <title> texts (the help tests compare both against the compiled help).
constexpr std::array<HelpTopic, 19> kTopics{{
    {ContentsContext, "index.html", "Quendril Help Contents"},
    {RegularRetirementContext, "regular-retirement.html", "Regular Retirement"},
    {EarlyRetirementContext, "early-retirement.html", "Early Retirement"},
    {ActiveDutyContext, "active-duty.html", "Active Duty Pay"},
    {PayRaiseContext, "pay-raise.html", "Pay Raise"},
    {TaxAdjustmentContext, "tax-adjustment.html", "Tax Adjustment"},
    {PrintingContext, "printing.html", "Printing Reports and Pay Charts"},
    {ReserveRetirementContext, "reserve-retirement.html", "Reserve Retirement"},
    {IdtContext, "idt.html", "IDT: Drill Pay by the Month"},
    {AdtContext, "adt.html", "ADT: Drill Pay by the Year"},
    {SbpContext, "sbp.html", "Survivor Benefit Plan (SBP)"},
    {RetirementOptionsContext, "retirement-options.html", "Retirement Options"},
    {AdditionalPaysContext, "additional-pays.html", "Additional Pays"},
    {AllotmentsContext, "allotments.html", "Allotments"},
    {AllowancesContext, "allowances.html", "Allowances"},
    {DentalPlanContext, "dental-plan.html", "Dental Plan (DDP)"},
    {LifeInsuranceContext, "sgli.html", "Life Insurance (SGLI)"},
    {VhaRatesContext, "vha-rates.html", "VHA Rates"},
    {BasDaysContext, "bas-days.html", "BAS Days"},
}};

// Indexed by the number PageIndexOf returns, so the order must follow the notebook's pages: entry
// 0 is Active Duty, entry 3 Regular Retirement.
constexpr std::array<int, 6> kPageContexts{
    ActiveDutyContext,        IdtContext, AdtContext, RegularRetirementContext, EarlyRetirementContext,
    ReserveRetirementContext,
};

} // namespace

std::span<const HelpTopic> HelpTopics() { return kTopics; }

const HelpTopic* TopicForContext(int context)
{
    const auto it =
        std::find_if(kTopics.begin(), kTopics.end(), [context](const HelpTopic& t) { return t.context == context; });
    // The pointer leads into the static table: it stays valid for the whole run and the caller
    // must not delete it.
    return it == kTopics.end() ? nullptr : &*it;
}

int FirstHelpContext(std::span<const int> chainFromControlOutward)
{
    // The chain 0, 0, 14, 4 gives 14: the nearer panel wins over the window's own 4.
    const auto it =
        std::find_if(chainFromControlOutward.begin(), chainFromControlOutward.end(), [](int c) { return c != 0; });
    return it == chainFromControlOutward.end() ? 0 : *it;
}

int PageHelpContext(TypeOfPay page)
{
    const int index = PageIndexOf(page);
    // Both ends are tested before the cast, since a negative index would become a huge unsigned
    // one. Index 3 gives context 2, index 6 gives 0.
    if (index < 0 || index >= static_cast<int>(kPageContexts.size())) return 0;
    return kPageContexts[static_cast<std::size_t>(index)];
}

} // namespace quendril::help
