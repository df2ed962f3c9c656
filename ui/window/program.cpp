// The calculator: one window over the user data of the current directory.
#include "ui/window/command_line.h"
#include "ui/window/program_run.h"

#include <QApplication>

int main(int argc, char** argv)
{
    quendril::ui::StartOptions options;
    if (auto status = quendril::ui::HandleCommandLine(argc, argv, options))
        return *status; // before any display or User.dat
    QApplication app(argc, argv);
    return quendril::RunProgram(app, options.entriesFrom);
}
