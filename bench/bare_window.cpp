/*
 * Turns a live main window into plain data and plain data back into a window made only of stock Qt
 * widgets. DesignOf reads the controls and menus into a PlainDesign, and BareWindow builds from
 * that alone, so it needs no calculator object. SaveDesign and LoadDesign carry the same design
 * through a file between the two steps, and both must go through the fields in one order.
 */
#include "bench/bare_window.h"

#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace quendril {

namespace {

// Check boxes and radio buttons are QAbstractButtons too, so they are tested before the general
// button case; after it they would come out as Button. Whatever matches no cast counts as Label.
PlainWidget::Kind KindOf(QWidget* w)
{
    if (qobject_cast<QComboBox*>(w)) return PlainWidget::Combo;
    if (qobject_cast<QLineEdit*>(w)) return PlainWidget::Edit;
    if (qobject_cast<QCheckBox*>(w)) return PlainWidget::CheckBox;
    if (qobject_cast<QRadioButton*>(w)) return PlainWidget::RadioButton;
    if (qobject_cast<QAbstractButton*>(w)) return PlainWidget::Button;
    if (qobject_cast<QGroupBox*>(w)) return PlainWidget::GroupBox;
    return PlainWidget::Label;
}

} // namespace

PlainDesign DesignOf(Tfrm_Main& w)
{
    PlainDesign d;
    d.size = w.size();
    for (const auto& c : w.core().controls.all()) {
        // Looked up by name: Tfrm_Main::control would build the part a control lies in.
        auto* widget = w.findChild<QWidget*>(QString::fromLatin1(ctl::CString(c.id)));
        // A control with no widget yet is left out, so the design can hold fewer entries than the
        // control list.
        if (!widget) continue;
        PlainWidget p;
        p.kind = KindOf(widget);
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i) p.items << box->itemText(i);
            ++d.combos;
        } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
            p.text = g->title();
        } else {
            p.text = w.shownText(c.id);
        }
        // Mapped to the window, so nesting drops out: a widget at (10, 20) in a panel at (100, 50)
        // is stored at (110, 70).
        p.rect = QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        // Relative to the window, so a control inside a hidden parent counts as hidden even if it
        // was not hidden itself.
        p.visible = widget->isVisibleTo(&w);
        d.shown += p.visible ? 1 : 0;
        d.widgets.push_back(std::move(p));
    }
    if (QMenuBar* bar = w.menuBar()) {
        for (QAction* top : bar->actions()) {
            QStringList items;
            if (QMenu* m = top->menu())
                for (QAction* a : m->actions()) items << a->text();
            d.menus.emplace_back(top->text(), items);
        }
    }
    return d;
}

std::unique_ptr<QMainWindow> BareWindow(const PlainDesign& d, bool sameKinds)
{
    auto window = std::make_unique<QMainWindow>();
    auto* client = new QWidget(window.get());
    window->setCentralWidget(client);
    for (const auto& p : d.widgets) {
        QWidget* w;
        // Combo boxes keep their kind in both modes; with sameKinds false a check box, for one,
        // becomes a label with its caption.
        auto kind = sameKinds || p.kind == PlainWidget::Combo ? p.kind : PlainWidget::Label;
        switch (kind) {
        case PlainWidget::Combo: {
            auto* box = new QComboBox(client);
            box->addItems(p.items);
            w = box;
            break;
        }
        case PlainWidget::Edit: w = new QLineEdit(p.text, client); break;
        case PlainWidget::CheckBox: w = new QCheckBox(p.text, client); break;
        case PlainWidget::RadioButton: w = new QRadioButton(p.text, client); break;
        case PlainWidget::Button: w = new QPushButton(p.text, client); break;
        case PlainWidget::GroupBox: w = new QGroupBox(p.text, client); break;
        default: w = new QLabel(p.text, client); break;
        }
        w->setGeometry(p.rect);
        // Showing the window also shows its children, except those hidden explicitly beforehand.
        if (!p.visible) w->hide();
    }
    if (sameKinds) {
        for (const auto& [title, items] : d.menus) {
            QMenu* m = window->menuBar()->addMenu(title);
            for (const QString& item : items) m->addAction(item);
        }
    }
    window->setFixedSize(d.size);
    return window;
}

bool SaveDesign(const PlainDesign& d, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream out(&f);
    out << d.size << qint32(d.widgets.size());
    for (const PlainWidget& p : d.widgets) out << qint32(p.kind) << p.text << p.items << p.rect << p.visible;
    out << qint32(d.menus.size());
    for (const auto& [title, items] : d.menus) out << title << items;
    out << qint32(d.combos) << qint32(d.shown);
    // QFile buffers its writes, so a failure may surface only at the flush.
    return out.status() == QDataStream::Ok && f.flush();
}

// If the file cannot be opened, d stays untouched; if reading fails later, d may be partly
// overwritten.
bool LoadDesign(PlainDesign& d, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&f);
    qint32 n = 0;
    in >> d.size >> n;
    // A negative count gives an empty list.
    d.widgets.assign(static_cast<size_t>(qMax(n, 0)), {});
    for (PlainWidget& p : d.widgets) {
        qint32 kind = 0;
        in >> kind >> p.text >> p.items >> p.rect >> p.visible;
        p.kind = static_cast<PlainWidget::Kind>(kind);
    }
    in >> n;
    d.menus.assign(static_cast<size_t>(qMax(n, 0)), {});
    for (auto& [title, items] : d.menus) in >> title >> items;
    qint32 combos = 0, shown = 0;
    in >> combos >> shown;
    d.combos = combos;
    d.shown = shown;
    // The stream keeps its first error, so this one check covers every read above.
    return in.status() == QDataStream::Ok;
}

} // namespace quendril
