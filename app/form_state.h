// The state of the main window's controls, without widgets: the window shows this state and
// the handlers change it. The calculator, its tests and quendril-cli all run on it, so the
// window and the command line always agree. Plain C++, no Qt.
#pragma once

#include "app/form_design.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quendril {

// Font colours the handlers set at run time (0xRRGGBB).
constexpr unsigned ColorBlack = 0x000000;
constexpr unsigned ColorBlue = 0x0000FF;
constexpr unsigned ColorRed = 0xFF0000;

// The picture a glyph button shows (state buttons switch between the two LEDs).
using Glyph = form::Glyph;

struct ControlState {
    std::string name;
    form::Kind kind = form::Kind::Label;
    std::string parent;
    int page = -1;
    int left = 0, top = 0;           // panels are placed at run time
    std::string text;                // caption or edit text
    std::vector<std::string> items;  // combo box items, radio group items
    int itemIndex = -1;              // -1: no item selected; notebook: page index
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
    std::string name;
    bool checked = false;
    bool enabled = true;
    int helpContext = 0;
};

class FormState {
public:
    FormState(); // every control and menu item as designed

    ControlState& operator[](std::string_view name);
    const ControlState& operator[](std::string_view name) const;
    bool has(std::string_view name) const;
    MenuItemState& menu(std::string_view name);
    const MenuItemState& menu(std::string_view name) const;

    std::vector<ControlState>& controls() { return controls_; }
    const std::vector<ControlState>& controls() const { return controls_; }
    const std::vector<MenuItemState>& menuItems() const { return menus_; }

    // A control can be used when it and every container around it are enabled and shown.
    bool usable(std::string_view name) const;

    int helpContext = 0;          // the window's help context
    std::string focus;            // control that has (or is to get) the focus
    bool timerReserveEnabled = false;

private:
    std::vector<ControlState> controls_;
    std::vector<MenuItemState> menus_;
    // Found by string_view without building a std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> menuIndex_;
    // The handlers name controls by string literals: one slot per literal's address remembers
    // its control. A hit is confirmed against the control's own name, so any string is safe.
    struct NameSlot {
        const char* key = nullptr;
        size_t index = 0;
    };
    mutable std::array<NameSlot, 512> slots_{};
};

} // namespace quendril
