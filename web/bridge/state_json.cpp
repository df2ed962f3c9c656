// The changes of the window's state since the page last showed it: only what differs goes
// to the page, so a click that changes a few captions sends a few captions (the longest lists
// hold 180 items, and are sent only when their items change).
#include "web/bridge/page_core.h"

#include "files/utf8.h"

namespace quendril::web {

using nlohmann::json;

ShownState::ShownState()
{
    const FormState designed;
    controls_ = designed.all();
    menu_ = designed.menuItems();
}

json ShownState::Changes(const FormState& now)
{
    json controls = json::array();
    const auto& all = now.all();
    for (size_t row = 0; row < all.size(); ++row) {
        const ControlState& c = all[row];
        ControlState& shown = controls_[row];
        json d = json::object();
        if (c.text != shown.text) d["text"] = c.text;
        if (c.items != shown.items) d["items"] = c.items.list();
        if (c.itemIndex != shown.itemIndex) d["itemIndex"] = c.itemIndex;
        if (c.visible != shown.visible) d["visible"] = c.visible;
        if (c.enabled != shown.enabled) d["enabled"] = c.enabled;
        if (c.checked != shown.checked) d["checked"] = c.checked;
        if (c.hint != shown.hint) d["hint"] = c.hint;
        if (c.fontColor != shown.fontColor) d["fontColor"] = c.fontColor == 0xFFFFFFFF ? -1 : int(c.fontColor);
        if (c.glyph != shown.glyph) d["glyph"] = GlyphName(c.glyph);
        if (c.left != shown.left || c.top != shown.top) {
            d["left"] = c.left;
            d["top"] = c.top;
        }
        if (!d.empty()) {
            controls.push_back(json::array({row, std::move(d)}));
            shown = c;
        }
    }
    json menu = json::array();
    const auto& items = now.menuItems();
    for (size_t row = 0; row < items.size(); ++row) {
        const MenuItemState& m = items[row];
        MenuItemState& shown = menu_[row];
        json d = json::object();
        if (m.checked != shown.checked) d["checked"] = m.checked;
        if (m.enabled != shown.enabled) d["enabled"] = m.enabled;
        if (!d.empty()) {
            menu.push_back(json::array({row, std::move(d)}));
            shown = m;
        }
    }
    return {{"controls", std::move(controls)}, {"menu", std::move(menu)}};
}

std::string BytesAsCodePoints(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char b : bytes) AppendUtf8(out, b);
    return out;
}

} // namespace quendril::web
