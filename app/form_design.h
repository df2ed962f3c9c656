// The design of the main window as data: every control with its kind, container, place,
// size, texts, item lists and settings at design time, and the main menu. The window's
// state model (app/) starts from this table and the Qt window (ui/) builds its widgets
// from the same table, so the two can never disagree about a control. The tables are
// constant data, made by the compiler: a start builds none of them. Plain C++, no Qt.
#pragma once

#include "app/item_list.h"
#include "names/form_names.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quendril::form {

enum class Kind {
    Label,        // black (or white) text
    AmountLabel,  // right-aligned "$0.00" label
    Edit,         // edit, entry: green bold
    ReadOnlyEdit, // cannot be changed, skipped by Tab
    MaskedEdit,   // edt_CurrentPoints: four optional digits
    ComboBox,     // fixed drop-down list, green bold
    CheckBox,
    RadioButton,
    RadioGroup,       // gbx_BASDays: a box of radio items (items hold their captions)
    GlyphButton,      // picture at the left of a caption; see ButtonKind
    GroupBox,         // blue caption
    Panel,            // plain panel (bevels), also the pop-up panels and pnl_ofPays1..3
    PanelHeader,      // top-aligned, lowered bevels, blue bold caption
    Bevel,            // a line along the bottom edge
    Picture,          // img_LEDOFF / img_LEDON
    Notebook,         // tab_TypeofPay
    Memo,             // mmo_PrintReport (hidden line list)
    Timer,            // tmr_Reserve (no place)
    PrintSetupDialog, // dlg_PrintSetup (no place; made by the print pipeline)
};

enum class ButtonKind { Normal, OK, Cancel, Help };

// Font faces of the design. Arial and Courier New are metric twins of Liberation Sans and
// Liberation Mono; MS Sans Serif and System (Windows bitmap fonts) map to a close sans-serif.
enum class FontFace { Arial, CourierNew, MSSansSerif, System };

// Panel bevels (inner and outer ring of a panel).
enum class Bevel { None, Raised, Lowered };

// The pictures of glyph buttons and picture controls. Two-cell pictures (normal, disabled)
// except Sbp, which has a single cell.
enum class Glyph { None, LedOff, LedOn, Ok, Cancel, Help, Print, Exit, Open, Sbp };
// The last of them: the pictures drawn at build time run up to it (a new glyph goes before it
// or becomes it).
inline constexpr Glyph LastGlyph = Glyph::Sbp;

// Text styles (bit flags). Colours other than the kind's default, weight, alignment.
enum Style : unsigned {
    StyleNone = 0,
    StyleBold = 1u << 0,
    StyleBlue = 1u << 1,
    StyleRed = 1u << 2,
    StyleGreen = 1u << 3,
    StyleWhite = 1u << 4,
    StyleBlack = 1u << 5,
    StyleRightAligned = 1u << 6,
    StyleLeftAligned = 1u << 7,
    StyleCourier = 1u << 8,   // Courier New (Liberation Mono)
    StyleSmallTabs = 1u << 9, // MS Sans Serif 11 px (the notebook tabs)
    StyleLoweredBevels = 1u << 10,
    StyleCentered = 1u << 11,        // panel captions (the default of a panel)
    StyleWhiteBackground = 1u << 12, // drop-down lists with a white field
    StyleWordWrap = 1u << 13,
    StyleWholeText = 1u << 14, // amounts: a caption too wide for its place is drawn smaller, never cut
};

// A text of the design table. The finished rows hold no pointers: a text is its place in the
// table's one block of texts, so the rows lie in the program's read-only data and the loader
// has nothing to relocate in them. (While the compiler builds the table, a text still points
// at its literal.)
class DesignText {
public:
    constexpr DesignText() = default;
    constexpr DesignText(std::string_view s) : literal_(s.data()), size_(static_cast<uint32_t>(s.size())) {}
    constexpr DesignText(const char* s) : DesignText(std::string_view(s)) {}
    // The text in the block of texts `at` (what the finished table holds).
    static constexpr DesignText InBlock(uint32_t at, uint32_t size)
    {
        DesignText t;
        t.at_ = at;
        t.size_ = size;
        return t;
    }

    std::string_view view() const;
    operator std::string_view() const { return view(); }
    constexpr bool empty() const { return size_ == 0; }
    constexpr size_t size() const { return size_; }
    // The literal while the table is built; nullptr once the text is in the block.
    constexpr const char* literal() const { return literal_; }
    friend bool operator==(DesignText a, std::string_view b) { return a.view() == b; }

private:
    const char* literal_ = nullptr;
    uint32_t at_ = 0;
    uint32_t size_ = 0;
};

// The design's item lists.
enum class DesignList : uint8_t {
    None,
    NotebookPages,   // the six page captions
    PayGrades,       // "E-1<4" to "O-10"
    Numbers0To179,   // points per year, active duty days
    Numbers0To30,    // exemptions
    Numbers1To30,    // inflation percent and years
    ServiceBrackets, // "<2" "2" "3" "4" "6" ... "26"
    Tenths,          // "0.1" to "9.9"
    BasDays,         // gbx_BASDays
};

// A design-time item list (combo boxes, radio groups, the notebook's pages): made on first
// use, then shared by every form state that starts from the design.
class DesignItems {
public:
    constexpr DesignItems() = default;
    constexpr DesignItems(DesignList list) : list_(list) {}

    const ItemList& shared() const;
    const std::vector<std::string>& list() const { return shared().list(); }
    operator const std::vector<std::string>&() const { return list(); }
    size_t size() const { return shared().size(); }
    bool empty() const { return list_ == DesignList::None || shared().empty(); }
    const std::string& operator[](size_t k) const { return shared()[k]; }
    std::vector<std::string>::const_iterator begin() const { return shared().begin(); }
    std::vector<std::string>::const_iterator end() const { return shared().end(); }

private:
    DesignList list_ = DesignList::None;
};

struct ControlSpec {
    ControlId id; // e.g. ctl::lbl_BasicPay; its 1996 name, ctl::Name(id), is its Qt object name
    Kind kind = Kind::Label;
    ControlId parent; // the container; ctl::none for the window itself
    int page = -1;    // notebook page index when parent is tab_TypeofPay
    int left = 0, top = 0, width = 0, height = 0;
    DesignText text;    // initial text or caption (with '&' access letters)
    DesignItems items;  // design-time items (combo boxes, radio groups)
    int itemIndex = -1; // design-time selection
    bool visible = true;
    bool enabled = true;
    bool checked = false; // check boxes and radio buttons checked at design
    bool tabStop = true;
    DesignText hint;   // tool tip; empty when the control has none (see showHint)
    int maxLength = 0; // edits: at most this many characters (0 = no limit)
    int tag = 0;
    int helpContext = 0;
    ButtonKind buttonKind = ButtonKind::Normal;
    unsigned style = StyleNone;
    int dropDownCount = 8;           // items shown when dropped down
    int interval = 0;                // timers, in milliseconds
    bool showHint = true;            // false: the hint is kept but never shown as a tool tip
    FontFace font = FontFace::Arial; // the window font unless the row says otherwise
    int fontPixels = 13;             // font height in pixels
    int itemHeight = 0;              // drop-down lists: height of one item in pixels
    DesignText inputMask;            // masked edits, in the original notation "9999;0; "
    bool autoSize = false;           // labels: the width follows the caption; edits: not "fixed size"
    Glyph glyph = Glyph::None;       // glyph buttons and pictures
    int glyphMargin = -1;            // pixels from the left edge to the picture; -1: centred with the caption
    Bevel bevelInner = Bevel::None;  // panels
    Bevel bevelOuter = Bevel::None;
    int bevelWidth = 1;
    int borderWidth = 0;       // gap between the outer and inner bevel
    bool singleBorder = false; // a one-pixel frame around the panel; contents are placed inside it
    bool alignTop = false;     // panel headers: fill the width at the top of their panel
    int columns = 1;           // radio groups
    bool wantReturns = true;   // memos: false means Enter is not taken
    // What a screen reader calls the control. `label`: the control whose caption names it (the
    // label or button beside it; the name follows that caption at run time). `accessibleName`:
    // a fixed name, or with `label` a pattern in which %1 stands for that caption and %2 for
    // the control's own (an amount: "%1 %2", "Basic Pay $1959.60"). Neither: the control's own
    // caption names it.
    ControlId label;
    DesignText accessibleName;
};

struct MenuSpec {
    MenuId id;                // e.g. ctl::mnu_ActiveDutyPay; separators have names too (mnu_FileLine)
    MenuId parent;            // ctl::none for a top-level item of mnu_MainMenu
    std::string_view caption; // with '&' access letter; "-" for a separator
    bool checked = false;
    bool enabled = true;
    bool radioItem = false;
    bool checkable = false; // the type-of-pay items, which carry the check mark
    int helpContext = 0;
    std::string_view shortcut; // e.g. "F1"; empty when none
};

// The window: caption, client size, design help context.
struct WindowSpec {
    std::string_view caption;
    int clientWidth = 0, clientHeight = 0;
    int helpContext = 0;
    ControlId firstFocus;
    FontFace font = FontFace::Arial;
    int fontPixels = 13;
    bool resizable = false;      // single fixed border
    bool maximizeButton = false; // title bar: system menu and minimize only
    bool minimizeButton = true;
    int shownTop = 2; // first shown at left (screen width - window width) div 2, top 2
};

const WindowSpec& MainWindowDesign();
// Every control of the main window in creation order (a container before its contents), which
// is the order of the names: row k is the control whose identifier has index k.
std::span<const ControlSpec> MainFormControls();
// The main menu, in order (a menu before its items), likewise in the names' order.
std::span<const MenuSpec> MainMenuItems();
// The six notebook page captions, in page order.
const std::vector<std::string>& NotebookPageCaptions();
// The menu item of each page, in page order (mnu_ActiveDutyPay, ...).
const std::vector<MenuId>& NotebookPageMenuItems();

// The row of that control or menu item; nullptr for none.
const ControlSpec* FindControl(ControlId id);
const MenuSpec* FindMenuItem(MenuId id);

} // namespace quendril::form
