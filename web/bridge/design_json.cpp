// The design table as the page reads it: every control, the menu and the window, one JSON
// document made from the same table the Qt window builds its widgets from.
#include "web/bridge/page_core.h"

#include "app/form_design.h"
#include "help/helpcontext.h"

#include <nlohmann/json.hpp>

namespace quendril::web {

namespace {

using form::Kind;
using nlohmann::json;

// The switch has no default case, so a compiler that checks enum switches can point out a kind
// added without a name here; until it has one, such a kind goes out as "Label".
const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Label: return "Label";
    case Kind::AmountLabel: return "AmountLabel";
    case Kind::Edit: return "Edit";
    case Kind::ReadOnlyEdit: return "ReadOnlyEdit";
    case Kind::MaskedEdit: return "MaskedEdit";
    case Kind::ComboBox: return "ComboBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::RadioButton: return "RadioButton";
    case Kind::RadioGroup: return "RadioGroup";
    case Kind::GlyphButton: return "GlyphButton";
    case Kind::GroupBox: return "GroupBox";
    case Kind::Panel: return "Panel";
    case Kind::PanelHeader: return "PanelHeader";
    case Kind::Bevel: return "Bevel";
    case Kind::Picture: return "Picture";
    case Kind::Notebook: return "Notebook";
    case Kind::Memo: return "Memo";
    case Kind::Timer: return "Timer";
    case Kind::PrintSetupDialog: return "PrintSetupDialog";
    }
    return "Label";
}

// Normal leaves the switch and shares the last return with values not listed. Control leaves the
// key out for Normal, so a missing "buttonKind" means an ordinary button.
const char* ButtonKindName(form::ButtonKind kind)
{
    switch (kind) {
    case form::ButtonKind::OK: return "OK";
    case form::ButtonKind::Cancel: return "Cancel";
    case form::ButtonKind::Help: return "Help";
    case form::ButtonKind::Normal: break;
    }
    return "Normal";
}

const char* FontName(form::FontFace face)
{
    switch (face) {
    case form::FontFace::Arial: return "Arial";
    case form::FontFace::CourierNew: return "CourierNew";
    case form::FontFace::MSSansSerif: return "MSSansSerif";
    case form::FontFace::System: return "System";
    }
    return "Arial";
}

const char* BevelName(form::Bevel bevel)
{
    switch (bevel) {
    case form::Bevel::Raised: return "raised";
    case form::Bevel::Lowered: return "lowered";
    case form::Bevel::None: break;
    }
    return "";
}

// No id becomes -1, since 0 is a real index. RowOf in page_core.cpp numbers controls the same way,
// and qd_event turns such a number back into an id, so the two must stay in step.
int Index(ControlId id) { return id == ctl::none ? -1 : static_cast<int>(id.index()); }
int Index(MenuId id) { return id == ctl::none ? -1 : static_cast<int>(id.index()); }

// Builds the object in two steps: first the keys every control has, then those whose value differs
// from the one tested for. The reader has to supply the tested value for a missing key, so
// changing a test here changes what its absence means. With columns at 1 there is no "columns"
// key; with 3 the object gets "columns": 3.
json Control(const form::ControlSpec& c)
{
    json j = {{"name", std::string(ctl::Name(c.id))},
              {"kind", KindName(c.kind)},
              {"parent", Index(c.parent)},
              {"page", c.page},
              {"left", c.left},
              {"top", c.top},
              {"width", c.width},
              {"height", c.height},
              {"text", c.text.view()},
              {"tabStop", c.tabStop},
              {"style", c.style},
              {"font", FontName(c.font)},
              {"fontPixels", c.fontPixels},
              {"autoSize", c.autoSize}};
    // Settings a row seldom has are left out when they have their usual value.
    if (!c.items.empty()) j["items"] = c.items.list();
    // Compared with -1 and not with 0, because index 0 is the first item and has to be written.
    if (c.itemIndex != -1) j["itemIndex"] = c.itemIndex;
    // For visible, enabled and showHint a missing key means true, while for checked it means
    // false; a reader that took each missing flag as false would hide most controls.
    if (!c.visible) j["visible"] = false;
    if (!c.enabled) j["enabled"] = false;
    if (c.checked) j["checked"] = true;
    if (!c.hint.empty()) j["hint"] = c.hint.view();
    if (!c.showHint) j["showHint"] = false;
    if (c.maxLength) j["maxLength"] = c.maxLength;
    if (c.helpContext) j["helpContext"] = c.helpContext;
    if (c.buttonKind != form::ButtonKind::Normal) j["buttonKind"] = ButtonKindName(c.buttonKind);
    // Both numbers are written for every combo box, whatever their values, and for no other kind,
    // even if its row has them set.
    if (c.kind == Kind::ComboBox) {
        j["dropDownCount"] = c.dropDownCount;
        j["itemHeight"] = c.itemHeight;
    }
    if (!c.inputMask.empty()) j["inputMask"] = c.inputMask.view();
    if (c.glyph != form::Glyph::None) j["glyph"] = GlyphName(c.glyph);
    // A margin of 0 is a setting of its own and is written; only -1 is left out.
    if (c.glyphMargin != -1) j["glyphMargin"] = c.glyphMargin;
    if (c.bevelInner != form::Bevel::None) j["bevelInner"] = BevelName(c.bevelInner);
    if (c.bevelOuter != form::Bevel::None) j["bevelOuter"] = BevelName(c.bevelOuter);
    // The usual bevel width is 1, so a width of 0 is written, whereas a border width of 0 is the
    // usual one and is not.
    if (c.bevelWidth != 1) j["bevelWidth"] = c.bevelWidth;
    if (c.borderWidth) j["borderWidth"] = c.borderWidth;
    if (c.singleBorder) j["singleBorder"] = true;
    if (c.alignTop) j["alignTop"] = true;
    if (c.columns != 1) j["columns"] = c.columns;
    if (c.label != ctl::none) j["label"] = Index(c.label);
    if (!c.accessibleName.empty()) j["accessibleName"] = c.accessibleName.view();
    return j;
}

} // namespace

// Outside the unnamed namespace, unlike the other name functions, so it can be called from other
// files; Control, further up, relies on its earlier declaration.
const char* GlyphName(form::Glyph glyph)
{
    switch (glyph) {
    case form::Glyph::LedOff: return "led-off";
    case form::Glyph::LedOn: return "led-on";
    case form::Glyph::Ok: return "ok";
    case form::Glyph::Cancel: return "cancel";
    case form::Glyph::Help: return "help";
    case form::Glyph::Print: return "print";
    case form::Glyph::Exit: return "exit";
    case form::Glyph::Open: return "open";
    case form::Glyph::Sbp: return "sbp";
    case form::Glyph::None: break;
    }
    return "";
}

// Builds the whole document anew on each call; qd_design keeps the first result in a static
// string, so the pointer it hands out stays valid.
std::string DesignJson()
{
    const form::WindowSpec& w = form::MainWindowDesign();
    // Starting from json::array() makes an empty table come out as [], where a default json value
    // would come out as null.
    json controls = json::array();
    for (const form::ControlSpec& c : form::MainFormControls()) controls.push_back(Control(c));
    json menu = json::array();
    for (const form::MenuSpec& m : form::MainMenuItems()) {
        // The parent is the index of a menu id, not of a control; qd_event likewise reads its
        // number as a MenuId for MenuClick.
        json item = {{"name", std::string(ctl::Name(m.id))}, {"parent", Index(m.parent)}, {"caption", m.caption}};
        if (m.checkable) item["checkable"] = true;
        if (m.helpContext) item["helpContext"] = m.helpContext;
        if (!m.enabled) item["enabled"] = false;
        menu.push_back(item);
    }
    json pageContexts = json::array();
    // One context for each caption, in the same order, so entry i of "pageHelpContexts" belongs to
    // entry i of "pages".
    for (int page = 0; page < static_cast<int>(form::NotebookPageCaptions().size()); ++page)
        pageContexts.push_back(help::PageHelpContext(TypeOfPayOfPage(page)));
    json topics = json::array();
    for (const help::HelpTopic& t : help::HelpTopics())
        topics.push_back({{"context", t.context}, {"page", t.page}, {"title", t.title}});
    const json design = {{"window",
                          {{"caption", w.caption},
                           {"clientWidth", w.clientWidth},
                           {"clientHeight", w.clientHeight},
                           {"helpContext", w.helpContext},
                           {"firstFocus", Index(w.firstFocus)},
                           {"fontPixels", w.fontPixels}}},
                         {"controls", controls},
                         {"menu", menu},
                         {"pages", form::NotebookPageCaptions()},
                         {"pageHelpContexts", pageContexts},
                         {"helpTopics", topics},
                         {"helpOnHelp", help::kHelpOnHelpTopic.page}};
    // The library keeps object keys sorted by name, so they don't come out in the order written
    // above, while arrays keep theirs. Called without an error handler, dump throws on text that
    // is not valid UTF-8, where Reply substitutes the bad bytes.
    return design.dump();
}

} // namespace quendril::web
