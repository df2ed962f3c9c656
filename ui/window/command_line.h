// The calculator's command line, read before the window toolkit starts: --help and --version
// need no display and never touch User.dat.
#pragma once

#include <filesystem>
#include <optional>

namespace quendril::ui {

// Reads argv. Qt's own options (-platform, -style, -geometry, ...) are accepted and left in
// argv for QApplication. Returns the exit status when the program ends here: 0 after --help
// or --version (printed on stdout), 2 after an unknown option or an argument (the problem and
// the usage on stderr), 1 when the help or version text cannot be written. Returns nothing
// when the window is to open.
std::optional<int> HandleCommandLine(int argc, char** argv);

// What the command line asks of the window's start-up.
struct StartOptions {
    std::filesystem::path entriesFrom; // --entries-from FILE: see BringEntriesAlong
};
std::optional<int> HandleCommandLine(int argc, char** argv, StartOptions& options);

} // namespace quendril::ui
