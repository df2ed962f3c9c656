// What the window's state asks the window to do itself, after the event's outcome is shown:
// close, print, open the help at a context or a Help menu item, show the about box.
#include "ui/window/main_window.h"
#include "ui/window/printing.h"

#include "help/frm_about.h"
#include "help/helpviewer.h"

namespace quendril {

void Tfrm_Main::carryOut(const FrontEndCommand& command)
{
    using Kind = FrontEndCommand::Kind;
    switch (command.kind) {
    case Kind::None: break;
    case Kind::Close: close(); break;
    case Kind::Print: printing_->Print(command.print, command.reduceFont); break;
    case Kind::PrintSetup: printing_->PrintSetup(); break;
    case Kind::Help: requestHelp(command.helpContext); break;
    case Kind::HelpContents: help_->showContext(1); break;
    case Kind::SearchHelp: help_->showKeywordSearch(); break;
    case Kind::HelpOnHelp: help_->showHelpOnHelp(); break;
    case Kind::About: aboutBox().exec(); break;
    }
}

} // namespace quendril
