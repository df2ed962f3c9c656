// Closing the window and ending the session. The rules of the close (the typed points taken,
// the entries saved, what a failed save asks) are the state's (MainForm::FormClose); the
// window adds what is its own: the page file of the last printed report is deleted and an
// open help window closes with the program.
#include "help/helpviewer.h"
#include "report/page_file.h"
#include "ui/window/main_window.h"
#include "ui/window/session_end.h"

#include <QApplication>
#include <QCloseEvent>

namespace quendril {

bool Tfrm_Main::saveEntries(std::string* failure)
{
    const auto message = core_.SaveEntries();
    if (message && failure) *failure = *message;
    return !message;
}

ControlId Tfrm_Main::focusAtClose()
{
    flushExit();
    auto it = names_.find(QApplication::focusWidget());
    return it == names_.end() ? ControlId{} : it->second;
}

bool Tfrm_Main::cleanUpAtEnd()
{
    // A failure to delete the page file is told, but the program still ends.
    std::string error;
    const bool deleted = report::DeletePageFile(&error);
    if (!deleted) counted_.error(error);
    help_->quit(); // an open help window closes with the program
    return deleted;
}

void Tfrm_Main::closeEvent(QCloseEvent* event)
{
    const CloseOutcome close = core_.FormClose(focusAtClose());
    sync(close.shown);
    if (!close.ends) {
        event->ignore();
        return;
    }
    SessionEnd::PublishClosed();
    cleanUpAtEnd();
    event->accept();
}

bool Tfrm_Main::endSession()
{
    counted_.quiet = true;
    const bool saved = core_.EndSession(focusAtClose());
    return cleanUpAtEnd() && saved;
}

} // namespace quendril
