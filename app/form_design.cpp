// The main window as it is designed: every control, the pop-up panels and the main menu. One
// file for the whole table (it is longer than our other files): the rows read as the window does,
// container by container, and the window, its state and the tests all build from it. The
// builders below run in the compiler (constexpr): the program holds the finished rows as
// constant data, and a row out of place or a control named twice does not compile.
// Places are (left, top) within the container in pixels; a single-border panel places its
// contents inside its one-pixel frame. Texts are the program's own, blanks included.
#include "app/form_design.h"
#include "engine/paytable.h"
#include "help/helpcontext.h"

#include <array>
#include <span>
#include <stdexcept>
#include <utility>

namespace quendril::form {
namespace {

// The fields of the additional pays panel (type, amount per row) and of the SGLI/DDP panel.
constexpr ControlId kAddlPayFields[3][2] = {{ctl::edt_AddlPay11, ctl::edt_AddlPay12},
                                            {ctl::edt_AddlPay21, ctl::edt_AddlPay22},
                                            {ctl::edt_AddlPay31, ctl::edt_AddlPay32}};
// Parallel arrays: the cost field at index i belongs to the coverage option at index i, which
// AddAccessibleNames uses to name the field after the option. The fifth option, opt_SGLIDDP5 ("No
// coverage"), has no cost field and so no place here.
constexpr ControlId kCostFields[4] = {ctl::edt_SGLIDDP1, ctl::edt_SGLIDDP2, ctl::edt_SGLIDDP3, ctl::edt_SGLIDDP4};
constexpr ControlId kCoverageOptions[4] = {ctl::opt_SGLIDDP1, ctl::opt_SGLIDDP2, ctl::opt_SGLIDDP3, ctl::opt_SGLIDDP4};

// The design's item lists, each made once, when a form first needs it.

// "0.1" to "9.9" in steps of 0.1, one decimal each (built from integers, so no binary
// fractions creep into the texts).
const ItemList& TenthsList()
{
    // A static local is built on the first call and shared by later ones, so the reference
    // returned stays valid until the program exits.
    static const ItemList list = [] {
        std::vector<std::string> items;
        items.reserve(99);
        // The quotient gives the digit before the point and the remainder the one after: 7 gives
        // "0.7", 42 gives "4.2". Going past 99 would break this, as '0' + 10 is no longer a digit.
        for (int i = 1; i <= 99; ++i)
            items.push_back({static_cast<char>('0' + i / 10), '.', static_cast<char>('0' + i % 10)});
        return ItemList(std::move(items));
    }();
    return list;
}
// Rows are compile-time constants and cannot hold a list of allocated strings, so they carry only
// a DesignList value. DesignItems::shared() turns it into the list at run time. PayGradeItems,
// NumberItems and ServiceBracketItems work the same way.
constexpr DesignItems Tenths() { return DesignList::Tenths; }

// The 28 pay grades, "E-1<4" to "O-10".
const ItemList& PayGradeList()
{
    static const ItemList list(std::vector<std::string>(PayGradeTexts.begin(), PayGradeTexts.end()));
    return list;
}
constexpr DesignItems PayGradeItems() { return DesignList::PayGrades; }

// The item texts "first" to "last", one per whole number.
template <int First, int Last> const ItemList& NumberList()
{
    // The qualified name picks the function of the enclosing namespace; the template NumberItems
    // below shares the name but yields only a DesignList value.
    static const ItemList list(quendril::NumberItems(First, Last));
    return list;
}
// Maps the bounds to a DesignList value at compile time. A new range needs a DesignList value, a
// branch here and a case in DesignItems::shared(), with the same bounds in both places, or a
// control would offer another list than its row asks for.
template <int First, int Last> constexpr DesignItems NumberItems()
{
    if constexpr (First == 0 && Last == 179)
        return DesignList::Numbers0To179;
    else if constexpr (First == 0 && Last == 30)
        return DesignList::Numbers0To30;
    else {
        static_assert(First == 1 && Last == 30, "a number list the design has no DesignList for");
        return DesignList::Numbers1To30;
    }
}

const ItemList& ServiceBracketList()
{
    static const ItemList list = ItemList::Static(quendril::ServiceBracketItems());
    return list;
}
constexpr DesignItems ServiceBracketItems() { return DesignList::ServiceBrackets; }

const ItemList& PageCaptionList()
{
    static const ItemList list = ItemList::Static(NotebookPageCaptions());
    return list;
}

const ItemList& BasDaysList()
{
    // The order counts: AddVhaAndBasPanels selects item 2, counted from 0, which is "30 days" and
    // agrees with the "30 days/mo." note beside the BAS button.
    static const ItemList list{"28 days", "29 days", "30 days", "31 days", "Not drawn"};
    return list;
}

using ControlRows = std::array<ControlSpec, ctl::ControlCount>;

// The texts of every row, one after another (the rows' DesignText say where).
constexpr size_t kTextBlockSize = 4096;
// Rows and characters travel together, because after Table::take() a row's texts are offsets into
// this block and mean nothing without it.
struct ControlTable {
    ControlRows rows{};
    std::array<char, kTextBlockSize> texts{};
};

// Builds the rows one by one in a fixed array. The adding methods return a reference to the stored
// row, so a caller can change settings after the defaults are in; the array does not grow or move,
// so the reference stays good while the Table lives. Errors are thrown as exceptions, which stop
// the build during constant evaluation.
class Table {
public:
    // The row of that name (added before).
    constexpr ControlSpec& row(ControlId name)
    {
        // Only the rows added so far are searched, so a control must be added before it can be
        // named.
        for (size_t k = 0; k < count_; ++k)
            if (rows_[k].id == name) return rows_[k];
        throw std::logic_error("the design has no such control");
    }

    // `control` is named by the caption of `label` (a pattern: %1 is that caption).
    constexpr void namedBy(ControlId control, ControlId label, std::string_view pattern = {})
    {
        ControlSpec& c = row(control);
        c.label = label;
        c.accessibleName = pattern;
    }
    constexpr void named(ControlId control, std::string_view accessible) { row(control).accessibleName = accessible; }

    // One row with the settings every control of its kind has unless the row says otherwise.
    constexpr ControlSpec& add(Kind kind, ControlId name, ControlId parent, int left, int top, int width, int height,
                               std::string_view text = {})
    {
        ControlSpec c;
        c.id = name;
        c.kind = kind;
        c.parent = parent;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        c.text = text;
        switch (kind) {
        case Kind::Label:
            c.autoSize = true;
            c.tabStop = false;
            break;
        case Kind::AmountLabel:
            c.autoSize = true;
            c.tabStop = false;
            c.style = StyleRightAligned | StyleWholeText;
            break;
        case Kind::Edit:
        case Kind::MaskedEdit:
            c.autoSize = true;
            c.style = StyleGreen | StyleBold;
            break;
        case Kind::ReadOnlyEdit:
            c.autoSize = true;
            c.tabStop = false;
            break;
        case Kind::ComboBox:
            // These flags are a starting value. A plain assignment by the caller drops them, while
            // cbx_VHAPaygrade adds its white background with |= and stays green and bold.
            c.style = StyleGreen | StyleBold;
            c.itemHeight = 16;
            break;
        case Kind::GroupBox:
        case Kind::RadioGroup:
            c.tabStop = false;
            c.style = StyleBlue;
            break;
        case Kind::Panel:
            c.tabStop = false;
            c.style = StyleCentered;
            c.bevelOuter = Bevel::Raised;
            break;
        case Kind::PanelHeader:
            c.tabStop = false;
            c.style = StyleBlue | StyleBold | StyleLoweredBevels | StyleCentered;
            c.bevelInner = Bevel::Lowered;
            c.bevelOuter = Bevel::Lowered;
            c.alignTop = true;
            break;
        case Kind::Bevel:
        case Kind::Picture:
        case Kind::Timer:
        case Kind::PrintSetupDialog: c.tabStop = false; break;
        default: break;
        }
        // A row in the names' order: its identifier is its place in the table.
        if (name.index() != count_) throw std::logic_error("a design row out of the names' order");
        // The caller gets a reference to the stored copy, not to the local c, so its later changes
        // reach the table. count_ moves on only here, after the order check, so it is both the
        // number of rows and the index the next name must have.
        rows_[count_] = c;
        return rows_[count_++];
    }

    // The page counts from 0 in the order of NotebookPageCaptions(): 0 is "Active Duty", 1 "IDT",
    // 2 "ADT" and 5 "Reserve Retirement". Moving a caption there would put these controls on the
    // wrong page.
    constexpr ControlSpec& onPage(int page, Kind kind, ControlId name, int left, int top, int width, int height,
                                  std::string_view text = {})
    {
        ControlSpec& c = add(kind, name, ctl::tab_TypeofPay, left, top, width, height, text);
        c.page = page;
        return c;
    }

    constexpr ControlSpec& button(ControlId name, ControlId parent, int left, int top, int width, int height,
                                  std::string_view caption, ButtonKind buttonKind, Glyph glyph)
    {
        ControlSpec& c = add(Kind::GlyphButton, name, parent, left, top, width, height, caption);
        c.buttonKind = buttonKind;
        c.glyph = glyph;
        return c;
    }

    constexpr ControlSpec& ok(ControlId name, ControlId parent, int l, int t, int w, int h)
    {
        return button(name, parent, l, t, w, h, "&OK", ButtonKind::OK, Glyph::Ok);
    }
    constexpr ControlSpec& cancel(ControlId name, ControlId parent, int l, int t, int w, int h)
    {
        return button(name, parent, l, t, w, h, "&Cancel", ButtonKind::Cancel, Glyph::Cancel);
    }
    constexpr ControlSpec& help(ControlId name, ControlId parent, int l, int t, int w, int h)
    {
        return button(name, parent, l, t, w, h, "&Help", ButtonKind::Help, Glyph::Help);
    }

    // Without an items argument the row names no list. cbx_Years, cbx_Months and cbx_DrillDays are
    // made that way, so the design gives them no choices.
    constexpr ControlSpec& combo(ControlId name, ControlId parent, int l, int t, int w, int h, DesignItems items = {})
    {
        ControlSpec& c = add(Kind::ComboBox, name, parent, l, t, w, h);
        c.items = items;
        return c;
    }

    // Starts hidden, with no parent control. The room inside follows from the widths: a panel 215
    // wide loses 1 pixel of frame, 2 of bevel and a border width of 2 on each side, leaving 215 -
    // 10 = 205, the header width used in those panels. With a border width of 0, a panel 167 wide
    // leaves 167 - 6 = 161.
    constexpr ControlSpec& popUpPanel(ControlId name, int l, int t, int w, int h, int borderWidth, int helpContext)
    {
        ControlSpec& c = add(Kind::Panel, name, ctl::none, l, t, w, h);
        c.visible = false;
        c.singleBorder = true;
        c.borderWidth = borderWidth;
        c.bevelWidth = 2;
        c.helpContext = helpContext;
        return c;
    }

    // Every row, once the table holds one for every name, with its texts moved into the block.
    constexpr ControlTable take() const
    {
        if (count_ != rows_.size()) throw std::logic_error("the design table and the control names differ");
        ControlTable table{rows_, {}};
        size_t used = 0;
        // Appends one text to the block and replaces it by its offset and length. The first text
        // that is not empty is the notebook's accessible name, "Type of pay", 11 characters at
        // offset 0; "User Data" then gets offset 11 and length 9, and "Marital Status" starts at
        // 20.
        auto place = [&](DesignText& text) {
            if (text.empty()) {
                text = DesignText();
                return;
            }
            // Checked before any character is copied. A text that ends exactly at the last of the
            // 4096 characters still fits; one character more stops the build, and kTextBlockSize
            // has to grow.
            if (used + text.size() > table.texts.size()) throw std::logic_error("the design's texts outgrow the block");
            // Must come before the assignment below, after which the text no longer has a literal
            // to copy from.
            for (size_t k = 0; k < text.size(); ++k) table.texts[used + k] = text.literal()[k];
            text = DesignText::InBlock(static_cast<uint32_t>(used), static_cast<uint32_t>(text.size()));
            used += text.size();
        };
        // Places the four texts of a row together, the accessible name last. AddAccessibleNames
        // has to be done by now, because a name given after this point would not be in the table
        // returned.
        for (ControlSpec& c : table.rows) {
            place(c.text);
            place(c.hint);
            place(c.inputMask);
            place(c.accessibleName);
        }
        return table;
    }

private:
    ControlRows rows_{};
    size_t count_ = 0;
};

// The calls here, as in the functions after it, follow the order of the control names and not the
// layout. Moving a line, or adding a control out of turn, makes add() throw and the build fail.
constexpr void AddTopLevel(Table& t)
{
    auto& ledOff = t.add(Kind::Picture, ctl::img_LEDOFF, ctl::none, 136, 26, 32, 16);
    ledOff.visible = false;
    ledOff.glyph = Glyph::LedOff;
    auto& ledOn = t.add(Kind::Picture, ctl::img_LEDON, ctl::none, 15, 4, 32, 16);
    ledOn.visible = false;
    ledOn.glyph = Glyph::LedOn;

    auto& tab = t.add(Kind::Notebook, ctl::tab_TypeofPay, ctl::none, 178, 168, 440, 236);
    tab.items = DesignList::NotebookPages;
    tab.itemIndex = 0;
    tab.style = StyleSmallTabs;

    t.add(Kind::GroupBox, ctl::gbx_YearMonthExempt, ctl::none, 6, 0, 167, 164, "User Data");
    t.add(Kind::GroupBox, ctl::gbx_MaritalStatus, ctl::none, 6, 165, 167, 86, "Marital Status");
    t.add(Kind::GroupBox, ctl::gbx_Entitlements, ctl::none, 180, 0, 215, 164, "Entitlements");
    t.add(Kind::GroupBox, ctl::gbx_Deductions, ctl::none, 402, 0, 215, 164, "Deductions");

    t.add(Kind::CheckBox, ctl::chk_Quarters, ctl::none, 189, 224, 410, 17, "Living in Government Quarters.");
    t.add(Kind::CheckBox, ctl::chk_SBPPremium, ctl::none, 189, 222, 225, 20, "Enroll in SBP program. Premium =");
    auto& premium = t.add(Kind::ReadOnlyEdit, ctl::edt_SBPPremium, ctl::none, 411, 220, 62, 21, "$0.00");
    premium.maxLength = 7;
    premium.style = StyleBlack;
}

constexpr void AddPages(Table& t)
{
    t.onPage(0, Kind::CheckBox, ctl::chk_PartialBAQ, 6, 38, 97, 17, "Partial BAQ");

    t.onPage(1, Kind::Label, ctl::lbl_DrillDaysIDT, 59, 39, 108, 16, "Drill periods/month");
    t.onPage(1, Kind::Label, ctl::lbl_ActiveDutyDaysIDT, 60, 73, 96, 16, "Active duty days");

    t.onPage(2, Kind::Label, ctl::lbl_DrillDaysADT, 60, 39, 97, 16, "Drill periods/year");
    t.onPage(2, Kind::Label, ctl::lbl_ActiveDutyDaysADT, 61, 73, 96, 16, "Active duty days");

    // Points/year comes before the current points in Tab order: the current points field is
    // the page's last stop before btn_SBP (see AddOverPages).
    auto& perYear = t.onPage(5, Kind::ComboBox, ctl::cbx_PointsperYear, 137, 114, 48, 24);
    perYear.items = NumberItems<0, 179>();
    t.onPage(5, Kind::Label, ctl::lbl_PointsperYear1, 192, 118, 66, 16, "Points/year");
    auto& current = t.onPage(5, Kind::MaskedEdit, ctl::edt_CurrentPoints, 6, 80, 43, 24, "0000");
    // The four mask places, maxLength 4 and the four-character start text go together; widening
    // the field means changing all three.
    current.inputMask = "9999;0; ";
    current.maxLength = 4;
    t.onPage(5, Kind::Label, ctl::lbl_CurrentPoints, 54, 84, 81, 16, "Current points");
    t.onPage(5, Kind::ReadOnlyEdit, ctl::edt_FuturePoints, 6, 111, 43, 24, "720").maxLength = 4;
    t.onPage(5, Kind::Label, ctl::lbl_FuturePoints, 54, 117, 76, 16, "Future points");
    auto& total = t.onPage(5, Kind::ReadOnlyEdit, ctl::edt_TotalPoints, 6, 143, 43, 24, "1000");
    total.maxLength = 4;
    total.style = StyleBlack;
    t.onPage(5, Kind::Label, ctl::lbl_TotalPoints, 53, 147, 67, 16, "Total points");
}

// The window's own controls that follow the page contents in Tab order (creation order is
// Tab order): leaving the current points field moves the focus on to btn_SBP, so nothing
// usable may lie between the two, or Tab would never reach it.
constexpr void AddOverPages(Table& t)
{
    // These controls have no parent control, though they lie over the notebook, which covers 178
    // to 618 across and 168 to 404 down. They therefore take places in the window, and no page
    // number ties them to a page.
    t.button(ctl::btn_SBP, ctl::none, 511, 219, 88, 22, "&SBP", ButtonKind::Normal, Glyph::Sbp).hint = "Open SBP panel";
    auto& options =
        t.button(ctl::btn_Options, ctl::none, 511, 247, 88, 22, "Optio&ns", ButtonKind::Normal, Glyph::LedOff);
    options.visible = false;
    options.hint = "Red LED (NO options selected)    Green LED (Options are selected)";
    t.combo(ctl::cbx_DrillDays, ctl::none, 188, 248, 48, 24);
    t.combo(ctl::cbx_ATDays, ctl::none, 188, 281, 48, 24, NumberItems<0, 179>());

    auto& buttons = t.add(Kind::Panel, ctl::pnl_ofButtons, ctl::none, 6, 257, 167, 145);
    buttons.bevelInner = Bevel::Raised;
    buttons.bevelOuter = Bevel::Lowered;
    auto& pays = t.add(Kind::Panel, ctl::pnl_ofPays, ctl::none, 446, 275, 153, 120);
    pays.bevelWidth = 4;
    pays.borderWidth = 1;
    pays.singleBorder = true;

    auto& memo = t.add(Kind::Memo, ctl::mmo_PrintReport, ctl::none, 60, 3, 27, 23);
    memo.visible = false;
    memo.font = FontFace::CourierNew;
    memo.fontPixels = 16;
    memo.style = StyleCourier;
    memo.wantReturns = false;

    auto& timer = t.add(Kind::Timer, ctl::tmr_Reserve, ctl::none, 0, 0, 0, 0);
    // The timer is off until something enables it; the row only sets its interval. The timer and
    // the print setup dialog take no room on the window, hence the zeros, but they still need rows
    // because take() expects one for every name.
    timer.enabled = false;
    timer.interval = 10;
    t.add(Kind::PrintSetupDialog, ctl::dlg_PrintSetup, ctl::none, 0, 0, 0, 0);
}

constexpr void AddUserData(Table& t)
{
    const ControlId box = ctl::gbx_YearMonthExempt;
    t.combo(ctl::cbx_PayGrade, box, 9, 19, 60, 24, PayGradeItems()).dropDownCount = 9;
    t.add(Kind::Label, ctl::lbl_PayGrade, box, 79, 24, 59, 16, "Pay grade");
    t.combo(ctl::cbx_Years, box, 9, 55, 40, 24);
    t.add(Kind::Label, ctl::lbl_Years, box, 58, 59, 94, 16, "Years of Service");
    t.combo(ctl::cbx_Months, box, 9, 92, 40, 24);
    t.add(Kind::Label, ctl::lbl_Months, box, 58, 96, 103, 16, "Months of Service");
    t.combo(ctl::cbx_Exemptions, box, 9, 128, 40, 24, NumberItems<0, 30>());
    t.add(Kind::Label, ctl::lbl_Exemptions, box, 58, 132, 69, 16, "Exemptions");

    const ControlId marital = ctl::gbx_MaritalStatus;
    // The one button of the group that starts checked. The next one, opt_SinglewithDependents,
    // carries the caption "Married (single tax rate)", so code that uses that name has to be read
    // by the caption.
    t.add(Kind::RadioButton, ctl::opt_Single, marital, 6, 17, 113, 17, "Single").checked = true;
    t.add(Kind::RadioButton, ctl::opt_SinglewithDependents, marital, 6, 39, 155, 17, "Married (single tax rate)");
    t.add(Kind::RadioButton, ctl::opt_Married, marital, 6, 60, 113, 17, "Married");
}

// An amount label starts as "$0.00"; the cycle writes it.
constexpr void Amount(Table& t, ControlId box, ControlId name, int left, int top)
{
    t.add(Kind::AmountLabel, name, box, left, top, 32, 16, "$0.00");
}

// The buttons that open an entry panel: a picture 3 pixels from the left edge.
constexpr ControlSpec& OpenButton(Table& t, ControlId box, ControlId name, int l, int tp, int w, const char* caption,
                                  const char* hint)
{
    auto& b = t.button(name, box, l, tp, w, 22, caption, ButtonKind::Normal, Glyph::Open);
    b.hint = hint;
    b.glyphMargin = 3;
    return b;
}

// One line of the Entitlements or Deductions group, left to right: what names the amount (a
// caption, or the button that opens the amount's panel when the line has a hint), a white note
// beside it where there is one, and the amount in the group's right column.
struct AmountLine {
    // Left out as {} in a line without a note; the name then stays ctl::none, which is what
    // AddAmountLine tests.
    struct Note {
        ControlId name = ctl::none; // ctl::none: the line has no note
        int left = 0, top = 0, width = 0;
        const char* text = nullptr;
    };
    ControlId name;
    int left, top, width;
    const char* caption;
    const char* hint; // a button's hint; nullptr: the name is a caption
    bool enabled;     // false: a button that starts disabled
    Note note;
    ControlId amount;
    int amountTop;
};

// Adds two or three rows in a fixed order: what names the amount, the note if there is one, the
// amount. The control names must run in that same order for every line, or add() stops the build.
constexpr void AddAmountLine(Table& t, ControlId box, const AmountLine& l)
{
    // The hint decides the kind of row. Only a button takes l.enabled; for a caption the flag has
    // no effect, so those lines simply pass true.
    if (l.hint) {
        OpenButton(t, box, l.name, l.left, l.top, l.width, l.caption, l.hint).enabled = l.enabled;
    } else {
        t.add(Kind::Label, l.name, box, l.left, l.top, l.width, 16, l.caption);
    }
    if (l.note.name != ctl::none)
        t.add(Kind::Label, l.note.name, box, l.note.left, l.note.top, l.note.width, 16, l.note.text).style = StyleWhite;
    Amount(t, box, l.amount, 176, l.amountTop);
}

// The lines of a group, the rule under them and the total line.
constexpr void AddAmountGroup(Table& t, ControlId box, std::span<const AmountLine> lines, ControlId rule, int ruleLeft,
                              const AmountLine& total)
{
    for (const AmountLine& l : lines) AddAmountLine(t, box, l);
    // The rule ends at 135 + 8 = 143 and both total lines start at 144, so the two do not touch.
    // In Entitlements it runs from 10 to 10 + 198 = 208, which is also the right edge of the
    // amounts, 176 + 32.
    t.add(Kind::Bevel, rule, box, ruleLeft, 135, 198, 8);
    AddAmountLine(t, box, total);
}

constexpr void AddEntitlements(Table& t)
{
    // Values go by position in AmountLine, so a member added in the middle there shifts every line
    // here. The VHA and BAS buttons start disabled. On the button lines the amount lies 4 pixels
    // below the button's top, such as 49 and 53 for VHA, which sets it about level with the
    // caption.
    constexpr AmountLine lines[] = {
        {ctl::lbl_BasicPayName, 8, 16, 60, "Basic Pay", nullptr, true, {}, ctl::lbl_BasicPay, 16},
        {ctl::lbl_BAQName, 8, 32, 28, "BAQ", nullptr, true, {}, ctl::lbl_BAQ, 34},
        {ctl::btn_VHA, 7, 49, 58, "VHA", "View/Update VHA rates", false, {}, ctl::lbl_VHA, 53},
        {ctl::btn_BAS,
         7,
         71,
         58,
         "BAS",
         "Change BAS days/month",
         false,
         {ctl::lbl_BASDays, 75, 74, 72, "30 days/mo."},
         ctl::lbl_BAS,
         75},
        {ctl::btn_AddlPays,
         7,
         93,
         101,
         "Add'l Pays",
         "View/Update additional pays (taxable)",
         true,
         {},
         ctl::lbl_AddlPays,
         97},
        {ctl::btn_AddlAllowances,
         7,
         115,
         101,
         "Allowances",
         "View/Update allowances (non-taxable)",
         true,
         {},
         ctl::lbl_AddlAllowances,
         119},
    };
    AddAmountGroup(t, ctl::gbx_Entitlements, lines, ctl::bvl_IncomeLine, 10,
                   {ctl::lbl_TotalEntitlementsName,
                    11,
                    144,
                    105,
                    "Total Entitlements",
                    nullptr,
                    true,
                    {},
                    ctl::lbl_TotalIncome,
                    144});
}

constexpr void AddDeductions(Table& t)
{
    // The starting notes must agree with the panels: "$100,000" is the option that
    // AddAddlAndSgliPanels checks at first. Changing one without the other would show a coverage
    // that the panel does not select.
    constexpr AmountLine lines[] = {
        {ctl::lbl_FITWName, 8, 19, 70, "FITW Taxes", nullptr, true, {}, ctl::lbl_FITW, 19},
        {ctl::lbl_FICAName, 8, 41, 68, "FICA Taxes", nullptr, true, {}, ctl::lbl_FICA, 44},
        {ctl::btn_SGLI,
         7,
         64,
         65,
         "SGLI",
         "Servicemen's Group Life Insurance",
         true,
         {ctl::lbl_SGLIcoverage, 83, 68, 53, "$100,000"},
         ctl::lbl_SGLI,
         68},
        {ctl::btn_DDP,
         7,
         89,
         65,
         "DDP",
         "Delta Dental Plan",
         true,
         {ctl::lbl_DDPCoverage, 83, 92, 62, "Single rate"},
         ctl::lbl_DDP,
         93},
        {ctl::btn_AddlDeductions,
         7,
         114,
         104,
         "Allotments",
         "View/Update allotments",
         true,
         {},
         ctl::lbl_AddlDeductions,
         117},
    };
    AddAmountGroup(t, ctl::gbx_Deductions, lines, ctl::bvl_DeductionLine, 9,
                   {ctl::lbl_TotalDeductionsName,
                    11,
                    144,
                    97,
                    "Total Deductions",
                    nullptr,
                    true,
                    {},
                    ctl::lbl_TotalDeductions,
                    144});
}

constexpr void AddButtonsAndTotals(Table& t)
{
    const ControlId buttons = ctl::pnl_ofButtons;
    struct Row {
        ControlId name;
        int top;
        const char* caption;
        const char* hint;
        ButtonKind kind;
        Glyph glyph;
    };
    const Row rows[] = {
        {ctl::btn_Help, 6, "H&elp", "Open help file", ButtonKind::Help, Glyph::Help},
        {ctl::btn_AdjustTax, 33, "&Adjust tax",
         "Red LED (Tax adjustment NOTapplied)    Green LED (Tax adjustment applied)", ButtonKind::Normal,
         Glyph::LedOff},
        {ctl::btn_Print, 61, "&Print", "Print report", ButtonKind::Normal, Glyph::Print},
        {ctl::btn_PayRaise, 88, "Pay &raise", "Red LED (Pay raise NOT applied)    Green LED (Pay raise applied)",
         ButtonKind::Normal, Glyph::LedOff},
        {ctl::btn_Exit, 115, "E&xit", "Exit program", ButtonKind::Normal, Glyph::Exit},
    };
    for (const Row& r : rows) t.button(r.name, buttons, 9, r.top, 148, 24, r.caption, r.kind, r.glyph).hint = r.hint;

    const ControlId pays = ctl::pnl_ofPays;
    auto& gross = t.add(Kind::RadioButton, ctl::opt_Gross, pays, 27, 9, 58, 17, "Gross");
    gross.checked = true;
    gross.style = StyleBlue | StyleBold;
    gross.hint = "Display gross income";
    gross.showHint = false;
    auto& net = t.add(Kind::RadioButton, ctl::opt_Net, pays, 88, 9, 45, 17, "Net");
    net.style = StyleRed | StyleBold;
    net.hint = "Display net income";
    net.showHint = false;
    struct Result {
        ControlId panel;
        ControlId label;
        int top;
        int labelWidth;
        const char* caption;
    };
    // Each result is a value panel and the caption to its right, added as a pair because their
    // names alternate. AmountCaptionName reads these captions to name the results in an
    // explanation, so changing "Month" here changes the starting name there too.
    const Result results[] = {
        {ctl::pnl_ofPays1, ctl::lbl_ofPays1, 29, 39, "Month"},
        {ctl::pnl_ofPays2, ctl::lbl_ofPays2, 58, 45, "Annual"},
        {ctl::pnl_ofPays3, ctl::lbl_ofPays3, 86, 51, "Pay day"},
    };
    for (const Result& r : results) {
        auto& p = t.add(Kind::Panel, r.panel, pays, 11, r.top, 72, 22, "0.00");
        // Replaces the centred style that add() gives a panel, as the lines below replace its
        // raised bevel, so that the amounts line up at the right in a sunken field.
        p.style = StyleRightAligned | StyleBlack | StyleBold | StyleLoweredBevels | StyleWholeText;
        p.bevelInner = Bevel::Lowered;
        p.bevelOuter = Bevel::Lowered;
        t.add(Kind::Label, r.label, pays, 88, r.top + 3, r.labelWidth, 16, r.caption).style = StyleBlue | StyleBold;
    }
}

// A header starts at bevel width plus border width: 2 + 2 = 4 in the panels with a border width of
// 2, and 2 + 0 = 2 in the pay raise and tax panels. A change of borderWidth therefore calls for
// new header numbers.
constexpr ControlSpec& Header(Table& t, ControlId name, ControlId panel, int l, int tp, int w, int h,
                              const char* caption)
{
    return t.add(Kind::PanelHeader, name, panel, l, tp, w, h, caption);
}

constexpr ControlSpec& LeftAligned(ControlSpec& c)
{
    // Clears the centred flag first; otherwise both alignments would be set at once. The other
    // header flags stay.
    c.style = (c.style & ~StyleCentered) | StyleLeftAligned;
    return c;
}

// maxLength counts characters, the decimal point included, so 5 has room for "99.99" and 7 for
// "9999.99". The tag is stored as given and has no effect on the layout.
constexpr ControlSpec& Entry(Table& t, ControlId name, ControlId panel, int l, int tp, int w, const char* text,
                             int maxLength, int tag)
{
    auto& e = t.add(Kind::Edit, name, panel, l, tp, w, 24, text);
    e.maxLength = maxLength;
    e.tag = tag;
    return e;
}

constexpr void AddAddlAndSgliPanels(Table& t)
{
    const ControlId addl = ctl::pnl_Addl;
    t.popUpPanel(addl, 179, 0, 215, 162, 2, help::NoHelpContext);
    // The blanks place the two titles over the columns at 10 and 147, so the header cannot be
    // centred and its blanks must not be trimmed.
    LeftAligned(Header(t, ctl::pnl_AddlHeader, addl, 4, 4, 205, 23, "       Type of Pay          Amount"));
    const int rowTops[] = {33, 60, 86};
    for (int i = 0; i < 3; ++i) {
        Entry(t, kAddlPayFields[i][0], addl, 10, rowTops[i], 121, "", 15, 0);
        Entry(t, kAddlPayFields[i][1], addl, 147, rowTops[i], 56, "00.00", 7, 5);
    }
    t.ok(ctl::btn_OKpnlAddlPays, addl, 22, 129, 75, 26);
    t.cancel(ctl::btn_CancelpnlAddlPays, addl, 118, 129, 75, 26);

    const ControlId sgli = ctl::pnl_SGLIDDP;
    t.popUpPanel(sgli, 401, 3, 215, 162, 2, help::NoHelpContext);
    LeftAligned(Header(t, ctl::pnl_SGLIDDPHeader, sgli, 4, 4, 205, 17, " SGLI Coverage        Cost/mo."));
    struct Option {
        ControlId name;
        int top, width;
        const char* caption;
    };
    const Option options[] = {
        {ctl::opt_SGLIDDP1, 28, 76, "$50,000"},       {ctl::opt_SGLIDDP2, 49, 83, "$100,000"},
        {ctl::opt_SGLIDDP3, 70, 123, "$150,000"},     {ctl::opt_SGLIDDP4, 90, 87, "$200,000"},
        {ctl::opt_SGLIDDP5, 111, 104, "No coverage"},
    };
    for (const Option& o : options) {
        auto& r = t.add(Kind::RadioButton, o.name, sgli, 9, o.top, o.width, 17, o.caption);
        r.checked = r.id == ctl::opt_SGLIDDP2;
        r.tabStop = r.id != ctl::opt_SGLIDDP4;
    }
    const int costTops[] = {25, 46, 68, 89};
    // Four cost fields for five options, since "No coverage" has none. The tag runs from 1 to 4,
    // the number that ends the field's name. The fields follow all the options, as their names do,
    // instead of alternating with them.
    for (int i = 0; i < 4; ++i) Entry(t, kCostFields[i], sgli, 143, costTops[i], 48, "00.00", 5, i + 1);
    t.ok(ctl::btn_OKSGLIDDP, sgli, 21, 129, 75, 26);
    t.cancel(ctl::btn_CancelpnlSGLIDDP, sgli, 118, 129, 75, 26);
}

constexpr void AddVhaAndBasPanels(Table& t)
{
    const ControlId vha = ctl::pnl_VHA;
    t.popUpPanel(vha, 179, 0, 215, 162, 2, help::NoHelpContext);
    Header(t, ctl::pnl_VHAHeader, vha, 4, 4, 205, 24, "VHA Rates");
    auto& grade = t.combo(ctl::cbx_VHAPaygrade, vha, 22, 36, 60, 24, PayGradeItems());
    grade.style |= StyleWhiteBackground;
    grade.dropDownCount = 9;
    t.add(Kind::Label, ctl::lbl_VHApnl2, vha, 95, 40, 63, 16, "Pay grade");
    Entry(t, ctl::edt_VHApnl1, vha, 22, 65, 52, "00.00", 7, 5);
    t.add(Kind::Label, ctl::lbl_VHApnl3, vha, 87, 68, 91, 16, "w/o dependents");
    Entry(t, ctl::edt_VHApnl2, vha, 22, 93, 52, "00.00", 7, 6);
    t.add(Kind::Label, ctl::lbl_VHApnl4, vha, 87, 95, 94, 16, "with dependents");
    t.ok(ctl::btn_OKVHA, vha, 21, 127, 75, 26);
    t.cancel(ctl::btn_CancelVHA, vha, 119, 127, 75, 26);

    const ControlId bas = ctl::pnl_BAS;
    t.popUpPanel(bas, 178, 0, 215, 162, 2, help::NoHelpContext);
    Header(t, ctl::pnl_BASHeader, bas, 4, 4, 205, 24, "Days in month");
    auto& days = t.add(Kind::RadioGroup, ctl::gbx_BASDays, bas, 15, 30, 183, 69);
    days.items = DesignList::BasDays;
    days.itemIndex = 2;
    days.columns = 2;
    // add() turns the tab stop off for radio groups along with group boxes. This group holds the
    // choices itself, so it has to be reachable by Tab.
    days.tabStop = true;
    t.add(Kind::CheckBox, ctl::chk_BASNoRations, bas, 16, 104, 183, 17, "Rations in kind not available");
    t.ok(ctl::btn_OKBAS, bas, 15, 126, 75, 26);
    t.help(ctl::btn_HelpBAS, bas, 123, 126, 75, 26).helpContext = help::BasDaysContext;
}

// The read-only fields of the SBP panel use the System font and keep their size.
constexpr ControlSpec& SbpField(Table& t, Kind kind, ControlId name, int tp, int w, const char* text, int maxLength,
                                int pixels)
{
    auto& e = t.add(kind, name, ctl::gbx_SBP, 8, tp, w, 24, text);
    e.maxLength = maxLength;
    e.font = FontFace::System;
    e.fontPixels = pixels;
    e.style = kind == Kind::Edit ? StyleGreen : StyleBlack;
    // add() turns autoSize on for edits. It is turned off again so that the System font does not
    // change the height of the field.
    e.autoSize = false;
    return e;
}

constexpr void AddSbpPanel(Table& t)
{
    const ControlId sbp = ctl::pnl_SBP;
    t.popUpPanel(sbp, 468, 399, 428, 194, 2, help::SbpContext);
    t.add(Kind::GroupBox, ctl::gbx_SBP, sbp, 9, 4, 309, 132);
    t.add(Kind::GroupBox, ctl::gbx_MAR1990, sbp, 9, 136, 309, 48);
    t.ok(ctl::btn_OKSBP, sbp, 328, 11, 88, 27).glyphMargin = 2;
    t.cancel(ctl::btn_CancelSBP, sbp, 328, 43, 88, 27).glyphMargin = 2;
    t.help(ctl::btn_HelpSBP, sbp, 328, 75, 88, 27).glyphMargin = 2;

    const ControlId box = ctl::gbx_SBP;
    SbpField(t, Kind::ReadOnlyEdit, ctl::edt_MonthlyRetirePay, 15, 50, "$0000", 5, 13);
    t.add(Kind::Label, ctl::lbl_MonthlyPay, box, 64, 20, 111, 16, "Monthly retired pay");
    // The start value 0300 is the lowest base amount that lbl_BaseAmtInfo names, "from $300".
    SbpField(t, Kind::Edit, ctl::edt_BaseAmount, 44, 48, "0300", 5, 13).tag = 1;
    t.add(Kind::Label, ctl::lbl_BaseAmount, box, 64, 49, 77, 16, "Base amount").hint =
        "This determines your SBP premium and benefit";
    auto& info = t.add(Kind::Label, ctl::lbl_BaseAmtInfo, box, 154, 50, 145, 29, "(from $300 to monthly retired pay)");
    info.font = FontFace::MSSansSerif;
    info.fontPixels = 11;
    info.style = StyleBold | StyleWordWrap;
    SbpField(t, Kind::ReadOnlyEdit, ctl::edt_SBPPremiumpnl, 73, 69, "   $0.00", 7, 13);
    t.add(Kind::Label, ctl::lbl_SBPPremium, box, 85, 77, 81, 16, "SBP premium");
    SbpField(t, Kind::ReadOnlyEdit, ctl::edt_SBPBenefit, 102, 69, "   $0.00", 8, 16);
    t.add(Kind::Label, ctl::lbl_SBPBenefit, box, 85, 106, 153, 16, "SBP benefit (Spouse only)");

    const ControlId mar = ctl::gbx_MAR1990;
    t.add(Kind::CheckBox, ctl::chk_MAR90, mar, 7, 12, 254, 18, "Entered service prior to 1 Mar 1990").checked = true;
    t.add(Kind::Label, ctl::lbl_Mar90, mar, 31, 14, 184, 16, "(Reservists - always check this)");
    t.add(Kind::Label, ctl::lbl_Reservists, mar, 23, 28, 184, 16, "(Reservists - always check this)");
}

constexpr void AddOptionsPanel(Table& t)
{
    const ControlId panel = ctl::pnl_Options;
    // The designed place starts at -252, so with a width of 428 the panel ends at 176 and lies
    // partly left of the window. The SBP panel, from 468 to 896, runs past the client width of
    // 641. Both start hidden and have to be moved before they can be seen whole.
    t.popUpPanel(panel, -252, 401, 428, 194, 2, help::NoHelpContext);
    t.add(Kind::GroupBox, ctl::gbx_Options, panel, 9, 4, 328, 130);
    t.add(Kind::GroupBox, ctl::gbx_ReductionFactor, panel, 9, 134, 328, 48);
    t.ok(ctl::btn_OKpnlOptions, panel, 343, 11, 73, 26);
    t.cancel(ctl::btn_CancelpnlOptions, panel, 343, 47, 73, 26);

    // The drop-down lists lie in the gaps that the blanks leave in the captions.
    const ControlId box = ctl::gbx_Options;
    t.add(Kind::CheckBox, ctl::chk_Inflation, box, 9, 17, 303, 17,
          "Assume inflation of             % for             years.");
    // The caption's blanks and these places belong together: the lists cover 144 to 184 and 224 to
    // 264, where the two runs of blanks fall. Changing the words, the blanks or the font calls for
    // new places. The service break list and the reduction factor list are laid over their
    // captions in the same way.
    t.combo(ctl::cbx_InflationPercent, box, 144, 13, 40, 24, NumberItems<1, 30>());
    t.combo(ctl::cbx_InflationYears, box, 224, 13, 40, 24, NumberItems<1, 30>());
    t.add(Kind::CheckBox, ctl::chk_BreakYears, box, 9, 48, 313, 17,
          "Service break.  Use             years for calculations.");
    t.combo(ctl::cbx_BreakYears, box, 144, 44, 40, 24, ServiceBracketItems());
    t.add(Kind::CheckBox, ctl::chk_SEP80, box, 9, 76, 226, 17, "Entered service after 7 Sep 1980.");
    t.add(Kind::CheckBox, ctl::chk_JUL86, box, 9, 105, 216, 17, "Entered service after 31 Jul 1986.").enabled = false;

    const ControlId factor = ctl::gbx_ReductionFactor;
    t.add(Kind::Label, ctl::lbl_ReductionFactor, factor, 7, 20, 166, 16, "Reduction factor               %");
    t.combo(ctl::cbx_ReductionFactor, factor, 109, 16, 50, 24, Tenths());
}

constexpr void AddPayRaiseAndTaxPanels(Table& t)
{
    const ControlId raise = ctl::pnl_Payraise;
    t.popUpPanel(raise, 7, 167, 167, 231, 0, help::PayRaiseContext);
    Header(t, ctl::pnl_PayraiseHeader, raise, 2, 2, 161, 25, "Pay raise");
    struct Row {
        ControlId label;
        int labelLeft, labelWidth;
        const char* caption;
        ControlId combo;
        int top;
        ControlId percent;
        int percentTop;
    };
    // Every row adds a caption, a list and a percent sign in turn, which is the order of the
    // names: the three controls of Basic Pay, then those of BAS, then those of BAQ.
    const Row rows[] = {
        {ctl::lbl_PRBasicPay, 14, 60, "Basic Pay", ctl::cbx_PRBasicPay, 45, ctl::lbl_Percent1, 49},
        {ctl::lbl_PRBAS, 47, 27, "BAS", ctl::cbx_PRBAS, 81, ctl::lbl_Percent2, 85},
        {ctl::lbl_PRBAQ, 46, 28, "BAQ", ctl::cbx_PRBAQ, 116, ctl::lbl_Percent3, 121},
    };
    for (const Row& r : rows) {
        t.add(Kind::Label, r.label, raise, r.labelLeft, r.top + 4, r.labelWidth, 16, r.caption);
        // The choices start at 0.1, so a raise of zero is not in the list; having no raise at all
        // is what an unchecked chk_Payraise is for.
        t.combo(r.combo, raise, 84, r.top, 48, 24, Tenths());
        t.add(Kind::Label, r.percent, raise, 138, r.percentTop, 12, 16, "%");
    }
    t.add(Kind::CheckBox, ctl::chk_Payraise, raise, 10, 156, 123, 17, "Apply pay raise");
    t.ok(ctl::btn_OKPayraise, raise, 9, 188, 70, 28);
    t.help(ctl::btn_HelpPayRaise, raise, 85, 188, 70, 28).helpContext = help::PayRaiseContext;

    const ControlId tax = ctl::pnl_AdjustTax;
    t.popUpPanel(tax, 5, 174, 167, 146, 0, help::TaxAdjustmentContext);
    Header(t, ctl::pnl_AdjustTaxHeader, tax, 2, 2, 161, 25, "Tax Adjustment");
    t.add(Kind::CheckBox, ctl::chk_AdjustTax, tax, 12, 59, 143, 17, "Apply tax adjustment");
    t.ok(ctl::btn_OKAdjustTax, tax, 10, 108, 68, 28);
    t.help(ctl::btn_HelpAdjustTax, tax, 84, 108, 70, 28).helpContext = help::TaxAdjustmentContext;
}

constexpr void AddPrintPanel(Table& t)
{
    const ControlId print = ctl::pnl_Print;
    t.popUpPanel(print, 6, 170, 167, 231, 2, help::PrintingContext);
    Header(t, ctl::pnl_PrintHeader, print, 4, 4, 157, 23, "Type of Report");
    // Blue, as a heading over the button below it. The numbers in the names do not follow the
    // screen: opt_Print3 comes first, under the report, and opt_Print1 and opt_Print2 follow under
    // the chart.
    t.add(Kind::Label, ctl::lbl_Printpnl2, print, 22, 36, 96, 16, "Print Pay Report").style = StyleBlue;
    t.add(Kind::RadioButton, ctl::opt_Print3, print, 20, 53, 132, 17, "Regular Retirement").checked = true;
    t.add(Kind::Label, ctl::lbl_Printpnl1, print, 22, 86, 89, 16, "Print Pay Chart").style = StyleBlue;
    t.add(Kind::RadioButton, ctl::opt_Print1, print, 20, 104, 97, 17, "Active Duty");
    t.add(Kind::RadioButton, ctl::opt_Print2, print, 20, 122, 81, 17, "Reserve");
    t.add(Kind::CheckBox, ctl::chk_ReduceFont, print, 21, 154, 118, 17, "Reduce font size");
    t.button(ctl::btn_OKPrint, print, 8, 187, 70, 30, "&Print", ButtonKind::Normal, Glyph::Print);
    t.cancel(ctl::btn_CancelPrint, print, 86, 187, 70, 30);
}

// What a screen reader calls the controls that no caption of their own names: the caption of
// the label (or button) beside them, or a name of their own where no caption beside says it.
constexpr void AddAccessibleNames(Table& t)
{
    // Here the order is free, since rows are looked up by name and changed in place, but every row
    // must exist already.
    t.named(ctl::tab_TypeofPay, "Type of pay");
    t.named(ctl::edt_SBPPremium, "SBP premium");
    t.named(ctl::cbx_DrillDays, "Drill periods");
    t.named(ctl::cbx_ATDays, "Active duty days");
    t.named(ctl::mmo_PrintReport, "Report lines");
    t.namedBy(ctl::edt_CurrentPoints, ctl::lbl_CurrentPoints);
    t.namedBy(ctl::edt_FuturePoints, ctl::lbl_FuturePoints);
    t.namedBy(ctl::cbx_PointsperYear, ctl::lbl_PointsperYear1);
    t.namedBy(ctl::edt_TotalPoints, ctl::lbl_TotalPoints);
    t.namedBy(ctl::cbx_PayGrade, ctl::lbl_PayGrade);
    t.namedBy(ctl::cbx_Years, ctl::lbl_Years);
    t.namedBy(ctl::cbx_Months, ctl::lbl_Months);
    t.namedBy(ctl::cbx_Exemptions, ctl::lbl_Exemptions);
    // Each pair is an amount and the control whose caption names it, which is a label or the
    // button of the line. In the pattern used below, %1 is that caption and %2 the amount's own
    // text, so with the starting texts Basic Pay is read as "Basic Pay $0.00".
    ControlId amounts[][2] = {
        {ctl::lbl_BasicPay, ctl::lbl_BasicPayName},
        {ctl::lbl_BAQ, ctl::lbl_BAQName},
        {ctl::lbl_VHA, ctl::btn_VHA},
        {ctl::lbl_BAS, ctl::btn_BAS},
        {ctl::lbl_AddlPays, ctl::btn_AddlPays},
        {ctl::lbl_AddlAllowances, ctl::btn_AddlAllowances},
        {ctl::lbl_TotalIncome, ctl::lbl_TotalEntitlementsName},
        {ctl::lbl_FITW, ctl::lbl_FITWName},
        {ctl::lbl_FICA, ctl::lbl_FICAName},
        {ctl::lbl_SGLI, ctl::btn_SGLI},
        {ctl::lbl_DDP, ctl::btn_DDP},
        {ctl::lbl_AddlDeductions, ctl::btn_AddlDeductions},
        {ctl::lbl_TotalDeductions, ctl::lbl_TotalDeductionsName},
        {ctl::pnl_ofPays1, ctl::lbl_ofPays1},
        {ctl::pnl_ofPays2, ctl::lbl_ofPays2},
        {ctl::pnl_ofPays3, ctl::lbl_ofPays3},
    };
    // An amount is heard with the caption that names it: "Basic Pay $1959.60".
    for (const auto& a : amounts) t.namedBy(a[0], a[1], "%1 %2");
    // The white notes beside a button likewise: "BAS 30 days/mo.", "SGLI coverage $100,000".
    t.namedBy(ctl::lbl_BASDays, ctl::btn_BAS, "%1 %2");
    t.namedBy(ctl::lbl_SGLIcoverage, ctl::btn_SGLI, "%1 coverage %2");
    t.namedBy(ctl::lbl_DDPCoverage, ctl::btn_DDP, "%1 coverage %2");
    // Written out in full because the rows keep pointing at literals until take() copies them; a
    // name put together inside the loop would be gone by then.
    constexpr std::string_view payTypeNames[3] = {"Type of pay 1", "Type of pay 2", "Type of pay 3"};
    constexpr std::string_view amountNames[3] = {"Amount 1", "Amount 2", "Amount 3"};
    for (int row = 1; row <= 3; ++row) {
        t.named(kAddlPayFields[row - 1][0], payTypeNames[row - 1]);
        t.named(kAddlPayFields[row - 1][1], amountNames[row - 1]);
    }
    // Row 1 pairs kCostFields[0] with kCoverageOptions[0] and gives "$50,000 cost/mo.". The name
    // follows the option's caption, so it need not be changed with it.
    for (int row = 1; row <= 4; ++row) t.namedBy(kCostFields[row - 1], kCoverageOptions[row - 1], "%1 cost/mo.");
    t.namedBy(ctl::cbx_VHAPaygrade, ctl::lbl_VHApnl2, "VHA %1");
    t.namedBy(ctl::edt_VHApnl1, ctl::lbl_VHApnl3, "VHA %1");
    t.namedBy(ctl::edt_VHApnl2, ctl::lbl_VHApnl4, "VHA %1");
    t.namedBy(ctl::edt_MonthlyRetirePay, ctl::lbl_MonthlyPay);
    t.namedBy(ctl::edt_BaseAmount, ctl::lbl_BaseAmount);
    t.namedBy(ctl::edt_SBPPremiumpnl, ctl::lbl_SBPPremium);
    t.namedBy(ctl::edt_SBPBenefit, ctl::lbl_SBPBenefit);
    // The print panel's choices say which printout they are: "Print Pay Report, Active Duty",
    // "Print Pay Chart, Active Duty".
    t.namedBy(ctl::opt_Print3, ctl::lbl_Printpnl2, "%1, %2");
    t.namedBy(ctl::opt_Print1, ctl::lbl_Printpnl1, "%1, %2");
    t.namedBy(ctl::opt_Print2, ctl::lbl_Printpnl1, "%1, %2");
    // No label stands beside these three lists. They lie in the blanks of a check box caption,
    // which names the whole sentence and not the list.
    t.named(ctl::cbx_InflationPercent, "Inflation percent");
    t.named(ctl::cbx_InflationYears, "Inflation years");
    t.named(ctl::cbx_BreakYears, "Service break years");
    t.namedBy(ctl::cbx_ReductionFactor, ctl::lbl_ReductionFactor);
    t.namedBy(ctl::cbx_PRBasicPay, ctl::lbl_PRBasicPay, "%1 raise %");
    t.namedBy(ctl::cbx_PRBAS, ctl::lbl_PRBAS, "%1 raise %");
    t.namedBy(ctl::cbx_PRBAQ, ctl::lbl_PRBAQ, "%1 raise %");
}

// The calls must run in the names' order, since add() accepts only the next name.
// AddAccessibleNames adds no rows and comes last, after the rows it names and before take() fixes
// the texts.
constexpr ControlTable BuildControls()
{
    Table t;
    AddTopLevel(t);
    AddPages(t);
    AddOverPages(t);
    AddUserData(t);
    AddEntitlements(t);
    AddDeductions(t);
    AddButtonsAndTotals(t);
    AddAddlAndSgliPanels(t);
    AddVhaAndBasPanels(t);
    AddSbpPanel(t);
    AddOptionsPanel(t);
    AddPayRaiseAndTaxPanels(t);
    AddPrintPanel(t);
    AddAccessibleNames(t);
    return t.take();
}

// The array has one place for each menu name, so an item too many does not compile. The order of
// the items is not checked here but by InNamesOrder below.
constexpr std::array<MenuSpec, ctl::MenuItemCount> BuildMenu()
{
    auto item = [](MenuId name, MenuId parent, std::string_view caption, int context = help::NoHelpContext) {
        MenuSpec m;
        m.id = name;
        m.parent = parent;
        m.caption = caption;
        m.helpContext = context;
        return m;
    };
    // For the six items that choose a type of pay, the same six that NotebookPageMenuItems()
    // lists. Being checkable lets the menu mark the current one.
    auto payType = [&](MenuId name, MenuId parent, std::string_view caption, int context) {
        MenuSpec m = item(name, parent, caption, context);
        m.checkable = true;
        return m;
    };
    return {{
        item(ctl::mnu_File, ctl::none, "&File"),
        item(ctl::mnu_PrintReport, ctl::mnu_File, "&Print...", help::PrintingContext),
        item(ctl::mnu_PrintSetup, ctl::mnu_File, "Print &Setup..."),
        item(ctl::mnu_FileLine, ctl::mnu_File, "-"),
        item(ctl::mnu_Exit, ctl::mnu_File, "E&xit"),
        item(ctl::mnu_Options, ctl::none, "&Options"),
        item(ctl::mnu_ActiveDuty, ctl::mnu_Options, "&Active Duty"),
        payType(ctl::mnu_ActiveDutyPay, ctl::mnu_ActiveDuty, "&Active Duty Pay", help::ActiveDutyContext),
        payType(ctl::mnu_EarlyRetirement, ctl::mnu_ActiveDuty, "&Early Retirement", help::EarlyRetirementContext),
        payType(ctl::mnu_RegularRetirement, ctl::mnu_ActiveDuty, "&Regular Retirement", help::RegularRetirementContext),
        item(ctl::mnu_Reserve, ctl::mnu_Options, "&Reserve"),
        payType(ctl::mnu_IDT, ctl::mnu_Reserve, "&IDT", help::IdtContext),
        payType(ctl::mnu_ADT, ctl::mnu_Reserve, "&ADT", help::AdtContext),
        payType(ctl::mnu_ReserveRetirement, ctl::mnu_Reserve, "&Retirement", help::ReserveRetirementContext),
        item(ctl::mnu_SBP, ctl::mnu_Options, "&SBP...", help::SbpContext),
        item(ctl::mnu_Help, ctl::none, "&Help"),
        item(ctl::mnu_Contents, ctl::mnu_Help, "&Contents"),
        item(ctl::mnu_SearchforHelp, ctl::mnu_Help, "&Search for help on..."),
        item(ctl::mnu_HowtouseHelp, ctl::mnu_Help, "&How to use Help"),
        item(ctl::mnu_HelpLine, ctl::mnu_Help, "-"),
        item(ctl::mnu_About, ctl::mnu_Help, "&About..."),
    }};
}

// Every row and menu item where its identifier says.
constexpr bool InNamesOrder(std::span<const ControlSpec> controls, std::span<const MenuSpec> menu)
{
    // Compares each place with the index of the identifier found there. FindControl and
    // FindMenuItem rely on this when they use an identifier as an index without a search.
    for (size_t k = 0; k < controls.size(); ++k)
        if (controls[k].id.index() != k) return false;
    for (size_t k = 0; k < menu.size(); ++k)
        if (menu[k].id.index() != k) return false;
    return true;
}

// Being constexpr forces the whole build to run in the compiler, so the exceptions in Table turn
// into build errors and no start-up code is needed.
constexpr ControlTable kTable = BuildControls();
constexpr const ControlRows& kControls = kTable.rows;
constexpr std::array<MenuSpec, ctl::MenuItemCount> kMenu = BuildMenu();
// For the controls this repeats what add() checked; for the menu it is the only check of the
// order.
static_assert(InNamesOrder(kControls, kMenu), "the design rows and the menu follow the names' order");

constexpr WindowSpec kWindow{.caption = "Quendril",
                             .clientWidth = 641,
                             .clientHeight = 426,
                             .helpContext = help::ActiveDutyContext,
                             .firstFocus = ctl::cbx_PayGrade};

} // namespace

std::string_view DesignText::view() const
{
    // A text has two forms. While the table is built it points at a literal; after take() it is a
    // stretch of kTable's block, so "User Data" is read as 9 characters from offset 11. The next
    // text follows directly, with no terminating zero, so data() must not be used as a C string.
    // take() itself reads the literal and not view(), since kTable is not there until take()
    // returns.
    return literal_ ? std::string_view(literal_, size_) : std::string_view(kTable.texts.data() + at_, size_);
}

// Controls with the same DesignList value get the same list object, as cbx_PayGrade and
// cbx_VHAPaygrade do, and a list is not made before it is first asked for.
const ItemList& DesignItems::shared() const
{
    static const ItemList none;
    // Without a default branch a compiler can warn when a new DesignList value has no case; at run
    // time such a value would give the empty list.
    switch (list_) {
    case DesignList::None: break;
    case DesignList::NotebookPages: return PageCaptionList();
    case DesignList::PayGrades: return PayGradeList();
    case DesignList::Numbers0To179: return NumberList<0, 179>();
    case DesignList::Numbers0To30: return NumberList<0, 30>();
    case DesignList::Numbers1To30: return NumberList<1, 30>();
    case DesignList::ServiceBrackets: return ServiceBracketList();
    case DesignList::Tenths: return TenthsList();
    case DesignList::BasDays: return BasDaysList();
    }
    return none;
}

const WindowSpec& MainWindowDesign() { return kWindow; }

std::span<const ControlSpec> MainFormControls() { return kControls; }

std::span<const MenuSpec> MainMenuItems() { return kMenu; }

const std::vector<std::string>& NotebookPageCaptions()
{
    // The place in this list is the page number that onPage() takes, and the same place in
    // NotebookPageMenuItems() is the menu item for that page. The two lists must be changed
    // together.
    static const std::vector<std::string> captions = {
        "Active Duty", "IDT", "ADT", "Regular Retirement", "Early Retirement", "Reserve Retirement"};
    return captions;
}

const std::vector<MenuId>& NotebookPageMenuItems()
{
    // Page order, which differs from menu order: Regular Retirement is 3 here and Early Retirement
    // 4, while the menu has Early Retirement first.
    static const std::vector<MenuId> items = {
        ctl::mnu_ActiveDutyPay,    ctl::mnu_IDT, ctl::mnu_ADT, ctl::mnu_RegularRetirement, ctl::mnu_EarlyRetirement,
        ctl::mnu_ReserveRetirement};
    return items;
}

const ControlSpec* FindControl(ControlId id)
{
    // No search is needed because the rows are in the names' order. An identifier with an index
    // past the table gives nullptr, which callers have to test for.
    return id.index() < kControls.size() ? &kControls[id.index()] : nullptr;
}

const MenuSpec* FindMenuItem(MenuId id) { return id.index() < kMenu.size() ? &kMenu[id.index()] : nullptr; }

} // namespace quendril::form
