// install: the installer bootstrap. Started from the folder that holds the installer proper
// (INSTALDR.EXE), its support files and the installation script; the one optional argument
// names the script. `install --version` prints the version record.
#include "install/bootstrap.h"
#include "install/error_box.h"
#include "install/process.h"
#include "install/version_record.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Before anything else: a quit request must wait for the pump, not end us half-way.
    win::InstallQuitSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--version") {
        std::fputs(bootstrap::VersionText().c_str(), stdout);
        return 0;
    }
    bootstrap::QtErrorBox box(argc, argv);
    bootstrap::BootstrapWindow window(box);
    return window.RunBootstrap(args);
}
