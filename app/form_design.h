// The design of the main window as data: every control with its kind, container, place,
// size, texts, item lists and settings at design time, and the main menu. The window's
// state model (app/) starts from this table and the Qt window (ui/) builds its widgets
// from the same table, so the two can never disagree about a control. Plain C++, no Qt.
#pragma once

#include <string>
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
    RadioGroup,   // gbx_BASDays: a box of radio items (items hold their captions)
    GlyphButton,  // picture at the left of a caption; see ButtonKind
    GroupBox,     // blue caption
    Panel,        // plain panel (bevels), also the pop-up panels and pnl_ofPays1..3
    PanelHeader,  // top-aligned, lowered bevels, blue bold caption
    Bevel,        // a line along the bottom edge
    Picture,      // img_LEDOFF / img_LEDON
    Notebook,     // tab_TypeofPay
    Memo,         // mmo_PrintReport (hidden line list)
    Timer,        // tmr_Reserve (no place)
};

enum class ButtonKind { Normal, OK, Cancel, Help };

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
};

struct ControlSpec {
    std::string name;                // control name, e.g. "lbl_BasicPay"
    Kind kind = Kind::Label;
    std::string parent;              // container's name; "" for the window itself
    int page = -1;                   // notebook page index when parent is "tab_TypeofPay"
    int left = 0, top = 0, width = 0, height = 0;
    std::string text;                // initial text or caption (with '&' access letters)
    std::vector<std::string> items;  // design-time items (combo boxes, radio groups)
    int itemIndex = -1;              // design-time selection
    bool visible = true;
    bool enabled = true;
    bool checked = false;            // check boxes and radio buttons checked at design
    bool tabStop = true;
    std::string hint;                // tool tip; empty when none is shown
    int maxLength = 0;               // edits: at most this many characters (0 = no limit)
    int tag = 0;
    int helpContext = 0;
    ButtonKind buttonKind = ButtonKind::Normal;
    unsigned style = StyleNone;
    int dropDownCount = 8;           // items shown when dropped down
    int interval = 0;                // timers, in milliseconds
};

struct MenuSpec {
    std::string name;     // e.g. "mnu_ActiveDutyPay"; separators are named "mnu_Sep<n>"
    std::string parent;   // "" for a top-level item of mnu_MainMenu
    std::string caption;  // with '&' access letter; "-" for a separator
    bool checked = false;
    bool enabled = true;
    bool radioItem = false;
    int helpContext = 0;
    std::string shortcut; // e.g. "F1"; empty when none
};

// The window: caption, client size, design help context.
struct WindowSpec {
    std::string caption;
    int clientWidth = 0, clientHeight = 0;
    int helpContext = 0;
    std::string firstFocus;
};

const WindowSpec& MainWindowDesign();
// Every control of the main window in creation order (a container before its contents).
const std::vector<ControlSpec>& MainFormControls();
// The main menu, in order (a menu before its items).
const std::vector<MenuSpec>& MainMenuItems();
// The six notebook page captions, in page order.
const std::vector<std::string>& NotebookPageCaptions();

} // namespace quendril::form
