// What the front end does itself when a button or menu item asks for it: closing, printing,
// the help and the about box. Every control goes through the one table of the window's state
// (app/events.cpp), which calls these; the Qt window implements them. A state without a
// window (quendril-cli, the tests) has none, and those items do nothing there.
#pragma once

#include "app/form_names.h"

#include <string_view>

namespace quendril {

class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    virtual void closeWindow() = 0;                 // btn_Exit, mnu_Exit
    virtual void print() = 0;                       // btn_OKPrint: what the print panel chose
    virtual void printSetup() = 0;                  // mnu_PrintSetup: the printer dialog
    virtual void showHelpFor(ControlId button) = 0; // a Help button: the help of its part
    virtual void helpContents() = 0;                // mnu_Contents
    virtual void searchHelp() = 0;                  // mnu_SearchforHelp
    virtual void helpOnHelp() = 0;                  // mnu_HowtouseHelp
    virtual void about() = 0;                       // mnu_About
};

} // namespace quendril
