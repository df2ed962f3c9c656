#include "app/form_state.h"
#include "engine/numeric.h"

#include <cstdint>
#include <stdexcept>

namespace quendril {

std::string ControlState::itemText() const
{
    return hasSelection() ? items[static_cast<size_t>(itemIndex)] : std::string();
}

int ControlState::selectedInt() const
{
    int32_t v = 0;
    return hasSelection() && TryStrToInt(itemText(), v) ? v : 0;
}

FormState::FormState()
{
    const auto& design = form::MainFormControls();
    controls_.reserve(design.size());
    for (const auto& d : design) {
        ControlState c;
        c.name = d.name;
        c.kind = d.kind;
        c.parent = d.parent;
        c.page = d.page;
        c.left = d.left;
        c.top = d.top;
        c.text = d.text;
        c.items = d.items;
        c.itemIndex = d.itemIndex;
        c.visible = d.visible;
        c.enabled = d.enabled;
        c.checked = d.checked;
        c.helpContext = d.helpContext;
        c.hint = d.hint;
        c.glyph = d.glyph;
        if (c.kind == form::Kind::Notebook && c.itemIndex < 0) c.itemIndex = 0;
        index_.emplace(c.name, controls_.size());
        controls_.push_back(std::move(c));
    }
    for (const auto& m : form::MainMenuItems()) {
        MenuItemState s{m.name, m.checked, m.enabled, m.helpContext};
        menuIndex_.emplace(s.name, menus_.size());
        menus_.push_back(std::move(s));
    }
    helpContext = form::MainWindowDesign().helpContext;
    focus = form::MainWindowDesign().firstFocus;
}

ControlState& FormState::operator[](std::string_view name)
{
    NameSlot& slot = slots_[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % slots_.size()];
    if (slot.key == name.data() && controls_[slot.index].name == name) return controls_[slot.index];
    auto it = index_.find(name);
    if (it == index_.end()) throw std::out_of_range("no control named " + std::string(name));
    slot = {name.data(), it->second};
    return controls_[it->second];
}

const ControlState& FormState::operator[](std::string_view name) const
{
    return const_cast<FormState&>(*this)[name];
}

bool FormState::has(std::string_view name) const { return index_.count(name) != 0; }

MenuItemState& FormState::menu(std::string_view name)
{
    auto it = menuIndex_.find(name);
    if (it == menuIndex_.end()) throw std::out_of_range("no menu item named " + std::string(name));
    return menus_[it->second];
}

const MenuItemState& FormState::menu(std::string_view name) const
{
    return const_cast<FormState&>(*this).menu(name);
}

bool FormState::usable(std::string_view name) const
{
    const ControlState* c = &(*this)[name];
    while (true) {
        if (!c->visible || !c->enabled) return false;
        if (c->parent.empty()) return true;
        c = &(*this)[c->parent];
    }
}

} // namespace quendril
