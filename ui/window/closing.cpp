// Closing the window and ending the session: the entries are saved, the page file of the last
// printed report is deleted and an open help window closes with the program.
#include "help/helpviewer.h"
#include "report/page_file.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>

namespace quendril {

bool Tfrm_Main::saveEntries(std::string* failure)
{
    if (!core_.WriteAtClose) return true;
    UserDataSession s = session_;
    s.data = core_.entries;
    if (auto message = SaveUserData(s)) {
        if (failure) *failure = message->text;
        return false;
    }
    return true;
}

void Tfrm_Main::takeTypedEntries()
{
    flushExit();
    // The current points are the one field of the window whose typed value is taken when the
    // focus leaves it: still in the field at the end, it is taken as leaving would take it, so
    // the number on the screen is the number saved. (Drop-down picks are stored when made, and
    // a panel's fields only by its OK button.)
    auto it = names_.find(QApplication::focusWidget());
    if (it != names_.end() && it->second == ctl::edt_CurrentPoints)
        run([this] { return core_.Exit(ctl::edt_CurrentPoints); });
}

void Tfrm_Main::closeEvent(QCloseEvent* event)
{
    takeTypedEntries();
    std::string failure;
    if (!saveEntries(&failure)) {
        // The previous file is intact. The first time the window stays open with the error,
        // so that the user can fix the cause and close again; a later close that still cannot
        // save offers to close without saving.
        if (!saveFailed_) {
            saveFailed_ = true;
            counted_.error(failure);
            event->ignore();
            return;
        }
        if (!counted_.question(failure + "\n\nYour entries could not be saved. Close without saving them?")) {
            event->ignore();
            return;
        }
    }
    // The page file of the last printed report goes with the run; a failure to delete it is
    // told, but the program still ends.
    std::string error;
    if (!report::DeletePageFile(&error)) counted_.error(error);
    help_->quit(); // an open help window closes with the program
    event->accept();
}

bool Tfrm_Main::endSession()
{
    counted_.quiet = true;
    takeTypedEntries();
    bool ok = true;
    std::string failure;
    if (!saveEntries(&failure)) {
        counted_.error(failure);
        ok = false;
    }
    std::string error;
    if (!report::DeletePageFile(&error)) {
        counted_.error(error);
        ok = false;
    }
    help_->quit();
    return ok;
}

} // namespace quendril
