// The calculator's run once its command line is read: one window over the user data of the
// current directory, the folder's lock, and the ending on a signal or at the desktop session's
// end. The program's main and the test programs that stand in for it share it.
#pragma once

#include <filesystem>
#include <functional>

class QApplication;

namespace quendril {

class Tfrm_Main;

// Runs the window until it closes; the exit status. entriesFrom: see BringEntriesAlong.
// shown: called once the window is shown, before the event loop runs (a test's way in).
int RunProgram(QApplication& app, const std::filesystem::path& entriesFrom,
               const std::function<void(Tfrm_Main&)>& shown = {});

} // namespace quendril
