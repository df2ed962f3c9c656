// Builds the main window's Qt widgets from the design table (app/form_design.h): every
// control as a child of its container at its fixed place and size, objectName = control
// name, and the main menu as a QMenuBar whose QAction objectNames are the item names.
//
// Each widget carries dynamic properties the window's logic reads instead of the table:
//   "buttonKind"  "OK", "Cancel", "Help" or "Normal" (glyph buttons): Enter presses the
//                 visible OK button, Esc the visible Cancel button (see VisibleButtonOfKind);
//   "helpContext" int; "tag" int; "hint" the hint text even where no tool tip is shown;
//   "autoSize"    bool: SetCaption makes the width follow the caption (at build time such a
//                 label only grows, should its caption be wider than the table's width);
//   "designRect"  QRect: the place and size of the table, within the container's client area.
// An entry edit's maxLength limits typing; read-only edits have no limit, so that the texts
// written into them ("   $0.00" in a 7-character field) show whole, as in the original.
#pragma once

#include "app/form_design.h"
#include "ui/notebook.h"

#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QMainWindow;
class QMenuBar;
class QRadioButton;

namespace quendril::ui {

// The design's fonts: Arial and Courier New by name (fontconfig gives their metric twins
// Liberation Sans and Liberation Mono); MS Sans Serif and System as Liberation Sans, the
// System font bold as on the original screen. `pixels` is the pixel height.
QFont DesignFont(form::FontFace face, int pixels, bool bold = false);

// The button-face palette of the original window (silver face, white fields, navy selection).
QPalette ClassicPalette();

// Application-wide classic look: the "Windows" widget style (with the original's caption
// offsets of check boxes and radio buttons), ClassicPalette and the window font. Call once, before the window is built (the notebook measures its tab bar).
void UseClassicLook();

// A panel: outer bevel, border gap, inner bevel and a caption drawn inside them. It is a
// QLabel, so text()/setText() read and write the caption as for any label. A single-border
// panel has a one-pixel frame and places its contents inside it (clientOrigin).
class DesignPanel : public QLabel {
    Q_OBJECT
public:
    explicit DesignPanel(QWidget* parent = nullptr);
    void setBevels(form::Bevel inner, form::Bevel outer, int bevelWidth, int borderWidth);
    void setSingleBorder(bool on);
    QPoint clientOrigin() const;
    // An amount panel shows its caption whole: smaller when it does not fit, the whole text
    // as tool tip (WholeTextTip).
    void setWholeText(bool on);
    // Where the caption goes: inside the bevels.
    QRect captionRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool wholeText_ = false;
    form::Bevel inner_ = form::Bevel::None;
    form::Bevel outer_ = form::Bevel::Raised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    bool singleBorder_ = false;
};

// An amount label: its caption right-aligned, always whole. When the caption is wider than
// the label may grow (up to the control that names it, see SetCaption), it is drawn in a
// smaller font on the same baseline, and the whole text is its tool tip.
class AmountLabel : public QLabel {
    Q_OBJECT
public:
    explicit AmountLabel(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The font in which `text` fits `room` pixels: `font` itself, else the largest smaller pixel
// size that fits (at the least 6 pixels).
QFont WholeTextFont(const QFont& font, const QString& text, int room);

// The tool tip of an amount label or amount panel: its whole caption when that is drawn
// smaller to fit, else empty.
QString WholeTextTip(const QWidget* control);

// A button with a 16 x 16 picture left of its caption. margin < 0 centres picture and
// caption together; otherwise the picture sits `margin` pixels from the left edge and the
// caption 4 pixels after it. The icon's Disabled mode is the picture's disabled cell.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent = nullptr);
    void setGlyphMargin(int margin);
    int glyphMargin() const { return margin_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int margin_ = -1;
};

// A box of radio items in columns (gbx_BASDays). itemClicked(index) is emitted whenever the
// chosen item changes, by the user or by setItemIndex, as the group's click event.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& items, int columns);
    int itemIndex() const;     // -1 when no item is chosen
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;
    // Places the items as the original did; runs on every resize.
    void arrange();

signals:
    void itemClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup* group_;
    int columns_ = 1;
};

// A lowered line along the bottom edge of its rectangle.
class BevelLine : public QWidget {
    Q_OBJECT
public:
    explicit BevelLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

struct BuiltForm {
    QWidget* client = nullptr;        // the window's client area (641 x 426)
    Notebook* notebook = nullptr;     // tab_TypeofPay
    QMenuBar* menuBar = nullptr;      // set by BuildMainWindow
    QHash<QString, QObject*> controls; // every built control by name (widgets and tmr_Reserve)
    // The drop-down lists' list parts are made when a list first drops down (Qt makes them
    // when something first needs them: view(), a typed search); else at once, as built.
    bool listsWhenFirstOpened = false;

    template <class T> T* get(const QString& name) const
    {
        return qobject_cast<T*>(controls.value(name));
    }
};

// Creates the controls as children of `client` (which becomes the window's client area, of
// the design's client size) and returns them by name. dlg_PrintSetup is not built: the print
// pipeline makes its own dialog.
BuiltForm BuildForm(QWidget* client,
                    const std::vector<form::ControlSpec>& controls = form::MainFormControls());

// Builds the rows [first, last) of `design` into `form` (their containers built before them,
// in `form` or among the rows), as if the whole table had been built at once: the widgets
// take the same stacking within their containers and the same places in the window's focus
// chain (before the next built row, else before the menu bar). Not for rows whose widgets
// have inner widgets that hand their focus to them (memos, the notebook): Qt gives those no
// other place than at the end of the chain.
void BuildRows(BuiltForm& form, const std::vector<form::ControlSpec>& design, size_t first, size_t last);

// The main menu: top-level menus, submenus, items with their access letters and separators.
QMenuBar* BuildMenuBar(QWidget* parent,
                       const std::vector<form::MenuSpec>& menu = form::MainMenuItems());

// The whole window: caption, icon, fixed client size, title-bar buttons (system menu and
// minimize; no maximize), palette, menu and controls, focus on the first-focus control.
// Rows of MainFormControls() marked in `later` are left unbuilt (BuildRows builds them);
// `listsWhenFirstOpened`: see BuiltForm.
BuiltForm BuildMainWindow(QMainWindow* window, const std::vector<bool>& later = {},
                          bool listsWhenFirstOpened = false);

// Where the window goes when first shown: left (screen width - window width) div 2, top 2.
QPoint FirstShownPlace(int screenWidth, int windowWidth);

// Puts a shown window's frame at FirstShownPlace on its screen. A window manager adds the
// frame after the window is first shown: the place is taken again once the frame is known
// (within a few seconds; without a window manager the frame is the window and nothing waits).
void PlaceOnScreen(QWidget* window);

// Writes a caption at run time. Labels whose "autoSize" is set take the caption's width,
// keeping their right edge when right-aligned (amount labels) and their left edge otherwise.
void SetCaption(QWidget* control, const QString& text);

// Gives a button the picture of a glyph strip (e.g. the pixmap of img_LEDON).
void SetButtonGlyph(QAbstractButton* button, const QPixmap& strip);

// The shown (visible within `root`) and enabled button whose "buttonKind" is `kind`
// ("OK" or "Cancel"); nullptr when there is none.
QPushButton* VisibleButtonOfKind(QWidget* root, const QString& kind);

} // namespace quendril::ui
