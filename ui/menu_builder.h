// Builds the main menu from the design table as a QMenuBar whose QMenu and QAction
// objectNames are the item names; each action carries its "helpContext".
#pragma once

#include "app/form_design.h"

#include <span>

class QAction;
class QMenuBar;
class QWidget;

namespace quendril::ui {

// The main menu: top-level menus, submenus, items with their access letters and separators.
// `actions`, when given, receives each item's action (a menu's is its menuAction).
QMenuBar* BuildMenuBar(QWidget* parent, std::span<const form::MenuSpec> menu = form::MainMenuItems(),
                       PerMenuItem<QAction*>* actions = nullptr);

} // namespace quendril::ui
