// The bare windows the main window's first show is measured against: a QMainWindow holding
// the controls that the main window's first show builds, at the same places, with the same
// visibility and captions or items, and nothing of the calculator behind them.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QMainWindow;

namespace quendril {

class Tfrm_Main;

// One control of the main window. The plain counterpart builds only labels and combo boxes;
// the same-kinds one the stock Qt class of each control's kind.
struct PlainWidget {
    enum Kind { Label, Combo, Edit, CheckBox, RadioButton, Button, GroupBox } kind = Label;
    QString text;
    QStringList items;
    QRect rect;
    bool visible = true;
};

struct PlainDesign {
    QSize size;
    std::vector<PlainWidget> widgets;
    std::vector<std::pair<QString, QStringList>> menus; // the menu bar: titles and item texts
    int combos = 0;
    int shown = 0;
};

// The controls a shown main window has built, without building any part it left for later.
PlainDesign DesignOf(Tfrm_Main& window);

// sameKinds false: the plain counterpart (labels and combo boxes, no menu bar); true: stock
// widgets of each control's kind and the same menu bar.
std::unique_ptr<QMainWindow> BareWindow(const PlainDesign& design, bool sameKinds);

// The design in a file, for a process of its own that builds the bare window.
bool SaveDesign(const PlainDesign& design, const QString& path);
bool LoadDesign(PlainDesign& design, const QString& path);

} // namespace quendril
