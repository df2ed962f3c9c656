// Builds the main window's Qt widgets from the design table (app/form_design.h): every
// control as a child of its container at its fixed place and size, objectName = its 1996
// name (ctl::Name), and the main menu as a QMenuBar whose QAction objectNames are the item names.
//
// Each widget carries dynamic properties the window's logic reads instead of the table:
//   "buttonKind"  "OK", "Cancel", "Help" or "Normal" (glyph buttons), the name of the kind
//                 the button itself holds (GlyphButton::kind, which VisibleButtonOfKind reads);
//   "helpContext" int; "tag" int; "hint" the hint text even where no tool tip is shown;
//   "autoSize"    bool: SetCaption makes the width follow the caption (at build time such a
//                 label only grows, should its caption be wider than the table's width);
//   "designRect"  QRect: the place and size of the table, within the container's client area.
// An entry edit's maxLength limits typing; read-only edits have no limit, so that the texts
// written into them ("   $0.00" in a 7-character field) show whole, as in the original.
#pragma once

#include "app/form_design.h"
#include "ui/notebook.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <span>
#include <vector>

class QAbstractButton;
class QAction;
class QMainWindow;
class QMenuBar;
class QPixmap;
class QPushButton;
class QWidget;

namespace quendril::ui {

struct BuiltForm {
    QWidget* client = nullptr;       // the window's client area (641 x 426)
    Notebook* notebook = nullptr;    // tab_TypeofPay
    QMenuBar* menuBar = nullptr;     // set by BuildMainWindow
    PerMenuItem<QAction*> menuItems; // set by BuildMainWindow: each item's action
    PerControl<QObject*> controls;   // every built control (widgets and tmr_Reserve); nullptr: not built
    // The drop-down lists' list parts are made when a list first drops down (Qt makes them
    // when something first needs them: view(), a typed search); else at once, as built.
    bool listsWhenFirstOpened = false;

    // The built control, nullptr when it is not built (or none).
    template <class T> T* get(ControlId id) const { return qobject_cast<T*>(controls.valueOr(id, nullptr)); }
};

// Builds the rows [first, last) of `design` into `form` (their containers built before them,
// in `form` or among the rows), as if the whole table had been built at once: the widgets
// take the same stacking within their containers and the same places in the window's focus
// chain (before the next built row, else before the menu bar). Not for rows whose widgets
// have inner widgets that hand their focus to them (memos, the notebook): Qt gives those no
// other place than at the end of the chain.
void BuildRows(BuiltForm& form, std::span<const form::ControlSpec> design, size_t first, size_t last);

// The whole window: caption, icon, fixed client size, title-bar buttons (system menu and
// minimize; no maximize), palette, menu and controls, focus on the first-focus control.
// Rows of MainFormControls() marked in `later` are left unbuilt (BuildRows builds them);
// `listsWhenFirstOpened`: see BuiltForm. dlg_PrintSetup is not built: the print pipeline
// makes its own dialog.
BuiltForm BuildMainWindow(QMainWindow* window, const std::vector<bool>& later = {}, bool listsWhenFirstOpened = false);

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

// The shown (visible within `root`) and enabled button of `kind` (Enter presses the OK
// button, Esc the Cancel button); nullptr when there is none.
QPushButton* VisibleButtonOfKind(QWidget* root, form::ButtonKind kind);

} // namespace quendril::ui
