// The install program with the test seam set: QINST_SEAM says what to do at which moment of
// the run, as "ACTION:POINT[:N]" (at the N-th time the point is reached, the first by
// default):
//   swap  another user's move: our work directory goes to QINST_SWAP_AWAY and the directory
//         QINST_SWAP_IN takes its name;
//   quit  a quit request (SIGTERM to ourselves); the number of copy points reached after it
//         is written to QINST_COUNT at the end.
// The error box is left out: the bootstrap writes its text to stderr in any case.
#include "install/bootstrap.h"
#include "install/process.h"
#include "install/seam.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string gAction, gPoint;
int gWanted = 1, gReached = 0, gCopiesAfterQuit = -1;

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

void OnSeam(const char* where)
{
    if (gCopiesAfterQuit >= 0 && std::string(where) == win::kSeamCopy) ++gCopiesAfterQuit;
    if (where != gPoint || ++gReached != gWanted) return;
    if (gAction == "swap") {
        std::string work = Env("TMPDIR") + "/" + bootstrap::kWorkDirName;
        if (rename(work.c_str(), Env("QINST_SWAP_AWAY").c_str()) != 0 ||
            rename(Env("QINST_SWAP_IN").c_str(), work.c_str()) != 0)
            std::perror("swap");
    } else if (gAction == "quit") {
        gCopiesAfterQuit = 0;
        kill(getpid(), SIGTERM);
    }
}

class NoBox : public bootstrap::ErrorBox {
public:
    void show(const std::string&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    win::InstallQuitSignals();
    std::string plan = Env("QINST_SEAM");
    size_t c1 = plan.find(':'), c2 = plan.find(':', c1 == std::string::npos ? c1 : c1 + 1);
    gAction = plan.substr(0, c1);
    if (c1 != std::string::npos) gPoint = plan.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1);
    if (c2 != std::string::npos) gWanted = std::atoi(plan.c_str() + c2 + 1);
    win::gTestSeam = OnSeam;

    NoBox box;
    bootstrap::BootstrapWindow window(box);
    int status = window.RunBootstrap(std::vector<std::string>(argv + 1, argv + argc));
    if (!Env("QINST_COUNT").empty())
        if (FILE* f = std::fopen(Env("QINST_COUNT").c_str(), "w")) {
            std::fprintf(f, "%d\n", gCopiesAfterQuit);
            std::fclose(f);
        }
    return status;
}
