// The control and menu item identifiers and the design table name the same controls and menu
// items, each once, and a name leads back to its identifier.
#include "app/form_design.h"
#include "app/form_state.h"
#include "names/form_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace quendril;

TEST(FormNames, TheControlListAndTheDesignTableAreTheSameSet)
{
    std::set<std::string> table, list;
    for (const auto& c : form::MainFormControls())
        EXPECT_TRUE(table.insert(std::string(ctl::Name(c.id))).second) << "twice in the table: " << c.id;
    for (ControlId id : ctl::AllControls)
        EXPECT_TRUE(list.insert(std::string(ctl::Name(id))).second) << "twice in the list: " << id;
    EXPECT_EQ(table, list);
}

TEST(FormNames, TheMenuListAndTheDesignedMenuAreTheSameSet)
{
    std::set<std::string> table, list;
    for (const auto& m : form::MainMenuItems())
        EXPECT_TRUE(table.insert(std::string(ctl::Name(m.id))).second) << "twice in the menu: " << m.id;
    for (MenuId id : ctl::AllMenuItems)
        EXPECT_TRUE(list.insert(std::string(ctl::Name(id))).second) << "twice in the list: " << id;
    EXPECT_EQ(table, list);
}

// The window's state, the web page and the builder take a control's identifier as its row.
// A row moved in the table moves in the list too.
TEST(FormNames, TheDesignTableIsInTheIdentifiersOrder)
{
    const auto& controls = form::MainFormControls();
    for (size_t row = 0; row < controls.size(); ++row) EXPECT_EQ(controls[row].id.index(), row) << controls[row].id;
    const auto& menu = form::MainMenuItems();
    for (size_t row = 0; row < menu.size(); ++row) EXPECT_EQ(menu[row].id.index(), row) << menu[row].id;
}

TEST(FormNames, EachIdentifierFindsTheControlOfItsName)
{
    FormState state;
    for (ControlId id : ctl::AllControls) {
        EXPECT_EQ(state[id].id, id);
        EXPECT_EQ(ctl::ControlNamed(ctl::Name(id)), id);
    }
    for (MenuId id : ctl::AllMenuItems) {
        EXPECT_EQ(state.menu(id).id, id);
        EXPECT_EQ(ctl::MenuItemNamed(ctl::Name(id)), id);
    }
    EXPECT_EQ(ctl::Name(ctl::lbl_BasicPay), "lbl_BasicPay");
    EXPECT_EQ(ctl::Name(ctl::mnu_ActiveDutyPay), "mnu_ActiveDutyPay");
    EXPECT_FALSE(ctl::ControlNamed("lbl_BasicPays"));
    EXPECT_FALSE(ctl::MenuItemNamed("lbl_BasicPay"));
    EXPECT_THROW(state[ControlId(ctl::none)], std::out_of_range);
    EXPECT_THROW(state.menu(MenuId(ctl::none)), std::out_of_range);
}
