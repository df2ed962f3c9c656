#include "help/helpcontext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace quendril::help;

TEST(HelpContext, EveryContextNumberOfTheHelpFileHasOneTopic)
{
    const std::vector<int> numbers{1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    std::set<std::string> pages;
    for (int n : numbers) {
        const HelpTopic* t = TopicForContext(n);
        ASSERT_NE(t, nullptr) << "context " << n;
        EXPECT_EQ(t->context, n);
        EXPECT_FALSE(t->title.empty()) << "context " << n;
        pages.insert(std::string(t->page));
    }
    EXPECT_EQ(pages.size(), numbers.size()) << "two contexts share a page";
    EXPECT_EQ(HelpTopics().size(), numbers.size());
    EXPECT_EQ(pages.count(std::string(kHelpOnHelpTopic.page)), 0u);
}

TEST(HelpContext, NumbersOutsideTheTableHaveNoTopic)
{
    for (int n : {0, 6, 8, 9, 23, -1}) EXPECT_EQ(TopicForContext(n), nullptr) << "context " << n;
}

struct WalkCase {
    const char* name;
    std::vector<int> chain; // control first, window last
    int expected;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class ContextWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ContextWalk, OpensTheFirstNonzeroContextOutward)
{
    EXPECT_EQ(FirstHelpContext(GetParam().chain), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ContextWalk,
    testing::Values(
        // field of pnl_Addl, the panel (none of its own), the window set to allotments
        WalkCase{"AllotmentsPanelField", {0, 0, AllotmentsContext}, AllotmentsContext},
        // btn_HelpSBP has none, pnl_SBP has 14
        WalkCase{"SbpHelpButton", {0, SbpContext, SbpContext}, SbpContext},
        // btn_HelpBAS's own context wins over the window's
        WalkCase{"BasHelpButton", {BasDaysContext, 0, BasDaysContext}, BasDaysContext},
        // edt_CurrentPoints: the Reserve Retirement page, the notebook, the window
        WalkCase{
            "ControlOnAPage", {0, ReserveRetirementContext, 0, ReserveRetirementContext}, ReserveRetirementContext},
        // a page's own context beats the window's panel context
        WalkCase{"PageBeforeWindow", {0, ActiveDutyContext, 0, PrintingContext}, ActiveDutyContext},
        // cbx_DrillDays lies on the window itself
        WalkCase{"ControlOnTheWindow", {0, IdtContext}, IdtContext}, WalkCase{"NoContextAnywhere", {0, 0, 0}, 0},
        WalkCase{"EmptyChain", {}, 0}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(HelpContext, PageContextsFollowTheTypeOfPay)
{
    const int expected[] = {4, 12, 13, 2, 3, 11};
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(PageHelpContext(quendril::TypeOfPayOfPage(page)), expected[page]) << "page " << page;
    EXPECT_EQ(PageHelpContext(quendril::TypeOfPayOfPage(-1)), 0);
    EXPECT_EQ(PageHelpContext(quendril::TypeOfPayOfPage(6)), 0);
}
