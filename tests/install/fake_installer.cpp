// The installer proper of the run tests, installed as INSTALDR.EXE. A real program, so that
// the command line arrives exactly as the bootstrap gave it, the program's name included. It
// records that command line, where its own file really is and the descriptors it was started
// with, then hands over to the test's shell script with d set to that directory.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace {

// The open descriptors, one a line, without the one that reads them.
void RecordDescriptors(const std::string& file)
{
    DIR* d = opendir("/proc/self/fd");
    if (!d) return;
    std::string list;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.' && std::atoi(e->d_name) != dirfd(d)) list += std::string(e->d_name) + "\n";
    closedir(d);
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(list.c_str(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* rec = std::getenv("QINST_RECORD");
    const char* script = std::getenv("QINST_SCRIPT");
    if (!rec || !script) return 111;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return 112;
    exe[n] = '\0';
    std::string self = exe;
    RecordDescriptors(std::string(rec) + "/fds");

    if (FILE* f = std::fopen((std::string(rec) + "/exe").c_str(), "w")) {
        std::fprintf(f, "%s\n", self.c_str());
        std::fclose(f);
    }
    // Written last: its presence says the installer proper ran.
    if (FILE* f = std::fopen((std::string(rec) + "/args").c_str(), "w")) {
        for (int i = 0; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
        std::fclose(f);
    }
    setenv("d", self.substr(0, self.rfind('/')).c_str(), 1);
    execl("/bin/sh", "sh", script, static_cast<char*>(nullptr));
    return 113;
}
