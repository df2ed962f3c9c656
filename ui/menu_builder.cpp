/*
 * Makes the menu bar in one pass over the rows, noting each QMenu by its id so that later rows can
 * be added to it.
 */
#include "ui/menu_builder.h"

#include "ui/qt_text.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quendril::ui {

QMenuBar* BuildMenuBar(QWidget* parent, std::span<const form::MenuSpec> menu, PerMenuItem<QAction*>* actions)
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("mnu_MainMenu"));
    PerMenuItem<QMenu*> menus;
    auto hasItems = [&](MenuId name) {
        for (const form::MenuSpec& m : menu)
            if (m.parent == name) return true;
        return false;
    };
    for (const form::MenuSpec& m : menu) {
        const QString name = Q(m.id);
        // A menu's row must come before the rows of its items, as its QMenu is found here only
        // once it has been made.
        QMenu* owner = menus.valueOr(m.parent, nullptr);
        QAction* action = nullptr;
        // A top-level row becomes a menu even when it has no items; a deeper row does so only when
        // another row names it as parent.
        if (m.parent == ctl::none || hasItems(m.id)) {
            QMenu* sub = m.parent == ctl::none ? bar->addMenu(Q(m.caption)) : owner->addMenu(Q(m.caption));
            sub->setObjectName(name);
            menus[m.id] = sub;
            action = sub->menuAction();
        } else if (!owner) {
            continue;
        } else if (m.caption == "-") {
            action = owner->addSeparator();
        } else {
            action = owner->addAction(Q(m.caption));
        }
        action->setObjectName(name);
        // A row marked only as checked is made checkable too, since a QAction shows its check mark
        // only when checkable.
        action->setCheckable(m.checkable || m.checked);
        action->setChecked(m.checked);
        action->setEnabled(m.enabled);
        action->setProperty("helpContext", m.helpContext);
        if (!m.shortcut.empty()) action->setShortcut(QKeySequence(Q(m.shortcut)));
        if (actions) (*actions)[m.id] = action;
    }
    return bar;
}

} // namespace quendril::ui
