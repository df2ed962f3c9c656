/*
 * Builds the state of the window's controls and menu items from the design tables, and puts a used
 * state back to a prepared one without building it again. The constructor fills both lists in
 * table order, so an identifier doubles as an index, and the lookups through the operators rely on
 * that. The selection readers turn a picked list item into a text or a number, while usable climbs
 * the parent links.
 */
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
    // Item text that is not an integer gives 0 too: v is returned only when both tests succeed.
    int32_t v = 0;
    return hasSelection() && TryStrToInt(itemText(), v) ? v : 0;
}

FormState::FormState()
{
    const auto design = form::MainFormControls();
    controls_.reserve(design.size());
    for (const auto& d : design) {
        ControlState& c = controls_.emplace_back(); // its row is its identifier (the compiler checks the table's order)
        c.id = d.id;
        c.kind = d.kind;
        c.parent = d.parent;
        c.page = d.page;
        c.left = d.left;
        c.top = d.top;
        c.text = d.text;
        c.items = d.items.shared();
        c.itemIndex = d.itemIndex;
        c.visible = d.visible;
        c.enabled = d.enabled;
        c.checked = d.checked;
        c.helpContext = d.helpContext;
        c.hint = d.hint;
        c.glyph = d.glyph;
        // MainForm::Page reads the notebook's itemIndex as the page shown, so a design without a
        // selection (-1) starts on page 0.
        if (c.kind == form::Kind::Notebook && c.itemIndex < 0) c.itemIndex = 0;
    }
    menus_.reserve(ctl::MenuItemCount);
    for (const auto& m : form::MainMenuItems()) {
        menus_.push_back(MenuItemState{m.id, m.checked, m.enabled, m.helpContext});
    }
    // position() and menuPosition() compare an identifier with these counts, not with the list
    // sizes, so equal sizes keep their indexing in bounds.
    if (controls_.size() != ctl::ControlCount || menus_.size() != ctl::MenuItemCount)
        throw std::logic_error("the design table and the control names differ");
    helpContext = form::MainWindowDesign().helpContext;
    focus = form::MainWindowDesign().firstFocus;
}

void FormState::NoSuchControl(ControlId id)
{
    throw std::out_of_range("no control numbered " + std::to_string(id.index()));
}

void FormState::NoSuchMenuItem(MenuId id)
{
    throw std::out_of_range("no menu item numbered " + std::to_string(id.index()));
}

void FormState::ResetTo(const FormState& made)
{
    // Rows are paired by index, which needs lists of equal length in both states; the
    // constructor's size check gives that.
    for (size_t k = 0; k < controls_.size(); ++k) {
        ControlState& c = controls_[k];
        const ControlState& m = made.controls_[k];
        // id, name, kind and parent are the design's and never change.
        c.page = m.page;
        c.left = m.left;
        c.top = m.top;
        c.text = m.text;
        // A handler gives a list a new list, never changes one: where c still holds made's
        // list (nearly always) nothing is copied or compared item by item.
        if (!c.items.sameList(m.items)) c.items = m.items;
        c.itemIndex = m.itemIndex;
        c.visible = m.visible;
        c.enabled = m.enabled;
        c.checked = m.checked;
        c.helpContext = m.helpContext;
        if (c.hint != m.hint) c.hint = m.hint;
        c.fontColor = m.fontColor;
        c.glyph = m.glyph;
    }
    for (size_t k = 0; k < menus_.size(); ++k) {
        menus_[k].checked = made.menus_[k].checked;
        menus_[k].enabled = made.menus_[k].enabled;
        menus_[k].helpContext = made.menus_[k].helpContext;
    }
    helpContext = made.helpContext;
    focus = made.focus;
    timerReserveEnabled = made.timerReserveEnabled;
}

bool FormState::usable(ControlId id) const
{
    const ControlState* c = &(*this)[id];
    while (true) {
        if (!c->visible || !c->enabled) return false;
        // The climb must end here, since looking up ctl::none would throw. An enabled button in a
        // hidden panel passes the first round and gives false on the second.
        if (c->parent == ctl::none) return true;
        c = &(*this)[c->parent];
    }
}

} // namespace quendril
