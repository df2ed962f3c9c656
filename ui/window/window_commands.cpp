// What the window's state asks the window to do itself: close, print, open the help for a
// Help button or a Help menu item, show the about box.
#include "ui/window/main_window.h"
#include "ui/window/printing.h"

#include "help/contexthelp.h"
#include "help/frm_about.h"
#include "help/helpviewer.h"

namespace quendril {

void Tfrm_Main::closeWindow() { close(); }

void Tfrm_Main::print() { printing_->Print(); }

void Tfrm_Main::printSetup() { printing_->PrintSetup(); }

// The help of the nearest part of the window around the button that has a help context.
void Tfrm_Main::showHelpFor(ControlId button) { requestHelp(help::HelpContextFor(control(button))); }

void Tfrm_Main::helpContents() { help_->showContext(1); }

void Tfrm_Main::searchHelp() { help_->showKeywordSearch(); }

void Tfrm_Main::helpOnHelp() { help_->showHelpOnHelp(); }

void Tfrm_Main::about() { aboutBox().exec(); }

} // namespace quendril
