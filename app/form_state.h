// The state of the main window's controls, without widgets: the window shows this state and
// the handlers change it. The calculator, its tests and quendril-cli all run on it, so the
// window and the command line always agree. Plain C++, no Qt.
#pragma once

#include "app/form_design.h"
#include "app/item_list.h"
#include "names/form_names.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quendril {

// Font colours the handlers set at run time (0xRRGGBB).
constexpr unsigned ColorBlack = 0x000000;
constexpr unsigned ColorBlue = 0x0000FF;
constexpr unsigned ColorRed = 0xFF0000;

// The picture a glyph button shows (state buttons switch between the two LEDs).
using Glyph = form::Glyph;

// A field the handlers change is put back by FormState::ResetTo too.
struct ControlState {
    ControlId id; // its 1996 name is ctl::Name(id)
    form::Kind kind = form::Kind::Label;
    ControlId parent; // ctl::none: the window holds it
    int page = -1;
    int left = 0, top = 0; // panels are placed at run time
    std::string text;      // caption or edit text
    ItemList items;        // combo box items, radio group items (shared, never changed in place)
    int itemIndex = -1;    // -1: no item selected; notebook: page index
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    int helpContext = 0;
    std::string hint;                // tool tip ("" for none)
    unsigned fontColor = 0xFFFFFFFF; // 0xFFFFFFFF: the design colour
    Glyph glyph = Glyph::None;       // state buttons show an LED picture

    // The text of the selected item, "" when no item is selected.
    std::string itemText() const;
    // The integer of the selected item text; 0 when no item is selected (a remembered index
    // outside the list), so an amount that needs the missing selection comes out as 0.00.
    int selectedInt() const;
    bool hasSelection() const { return itemIndex >= 0 && itemIndex < static_cast<int>(items.size()); }
};

struct MenuItemState {
    MenuId id;
    bool checked = false;
    bool enabled = true;
    int helpContext = 0;
};

class FormState {
public:
    FormState(); // every control and menu item as designed

    // The state of a control or menu item: an index into the lists, no search.
    ControlState& operator[](ControlId id) { return controls_[position(id)]; }
    const ControlState& operator[](ControlId id) const { return controls_[position(id)]; }
    MenuItemState& menu(MenuId id) { return menus_[menuPosition(id)]; }
    const MenuItemState& menu(MenuId id) const { return menus_[menuPosition(id)]; }

    // Every control in the design table's order (a container before its contents).
    std::vector<ControlState>& all() { return controls_; }
    const std::vector<ControlState>& all() const { return controls_; }
    const std::vector<MenuItemState>& menuItems() const { return menus_; }

    // A control can be used when it and every container around it are enabled and shown.
    bool usable(ControlId id) const;

    // Puts every control and menu item back as it is in made (a state of the same design),
    // copying only what the handlers can change, and a list only where it is not made's list; for
    // quendril-cli's sweeps, which start each state from one prepared form. A field added to
    // ControlState or MenuItemState that the handlers change is reset here too.
    void ResetTo(const FormState& made);

    int helpContext = 0; // the window's help context
    ControlId focus;     // control that has (or is to get) the focus; ctl::none: none
    bool timerReserveEnabled = false;

private:
    // Where a control or menu item sits in controls_ / menus_ (its identifier: the lists are
    // in the design table's order); throws for none.
    size_t position(ControlId id) const
    {
        if (id.index() >= ctl::ControlCount) NoSuchControl(id);
        return id.index();
    }
    size_t menuPosition(MenuId id) const
    {
        if (id.index() >= ctl::MenuItemCount) NoSuchMenuItem(id);
        return id.index();
    }
    [[noreturn]] static void NoSuchControl(ControlId id);
    [[noreturn]] static void NoSuchMenuItem(MenuId id);
    std::vector<ControlState> controls_;
    std::vector<MenuItemState> menus_;
};

} // namespace quendril
