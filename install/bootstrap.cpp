#include "bootstrap.h"

#include "lzexpand.h"
#include "process.h"
#include "verinstall.h"
#include "winlayer.h"
#include "workdir.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace bootstrap {
namespace {

// How long a quit request passed on to the installer proper may take before we clean up.
constexpr int kEndGraceSeconds = 5;

// The script path as given when it names a file, else a file of the same name without
// regard to case (the fixed names "INSTALL" and ".INF" were upper case on a DOS disk).
std::string resolveCaseless(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return path;
    std::string dir = win::DirectoryOf(path);
    std::optional<std::string> found = win::FindFileCaseless(dir, win::GetFileTitle(path));
    return found ? dir + *found : path;
}

}  // namespace

std::string AbortText(const std::string& message) { return message + "\n" + kAborted; }

PathParts SplitPath(const std::string& path) {
    PathParts p;
    p.dir = win::DirectoryOf(path);
    std::string title = win::GetFileTitle(path);
    size_t dot = title.rfind('.');
    if (dot == std::string::npos) {
        p.name = title;
    } else {
        p.name = title.substr(0, dot);
        p.ext = title.substr(dot);
    }
    return p;
}

std::string MergePath(const std::string& dir, const std::string& name, const std::string& ext) {
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + name + ext;
}

bool CreateDirPath(const std::string& path, mode_t mode) {
    if (path.empty()) return false;
    for (size_t i = path.find('/', 1); ; i = path.find('/', i + 1)) {
        std::string level = path.substr(0, i);
        if (!level.empty() && level.back() != '/' && !win::MkDir(level, mode) && errno != EEXIST) {
            struct stat st;  // some file systems refuse before they look: an existing level will do
            if (stat(level.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        }
        if (i == std::string::npos) return true;
    }
}

std::string WorkDirOf(const std::string& tempName) { return win::DirectoryOf(tempName) + kWorkDirName; }

std::string ScriptFromArgument(const std::string& arg, const std::string& sourceDir) {
    PathParts p = SplitPath(arg);
    if (p.dir.empty()) p.dir = sourceDir;
    if (p.name.empty()) p.name = kDefaultScriptName;
    if (p.ext.empty()) p.ext = kDefaultScriptExt;
    return MergePath(p.dir, p.name, p.ext);
}

BootstrapWindow::BootstrapWindow(ErrorBox& box) : box_(box) {}

BootstrapWindow::~BootstrapWindow() { Close(); }

void BootstrapWindow::InstallFile(const std::string& name, bool retryRename) {
    uint32_t r = win::VerInstallFile(win::viffForceInstall, name, name, SourceDir, WorkDir + "/", "", TempName);
    // A file that is not installed shows up when the installer proper cannot start.
    if (retryRename && r == win::vifCannotRename)
        win::VerInstallFile(win::viffForceInstall, name, name, SourceDir, WorkDir + "/", "", TempName);
}

std::string BootstrapWindow::ScriptPath(const std::vector<std::string>& args) const {
    if (!args.empty()) return resolveCaseless(ScriptFromArgument(args.front(), SourceDir));
    win::ChDir(SourceDir);
    std::vector<std::string> found = win::FindFiles(SourceDir, kScriptPattern);
    // The file found keeps its own spelling: "setup.inf" must not become "setup.INF".
    if (!found.empty()) return SourceDir + found.front();
    return MergePath(SourceDir, "", kDefaultScriptExt);
}

int BootstrapWindow::RunBootstrap(const std::vector<std::string>& args) {
    // There is no window of ours to show a busy pointer over.
    std::optional<std::string> module = win::GetModuleFileName();
    if (!module) return AbortInstall(kUnableToLocate);
    SourceDir = win::DirectoryOf(*module);

    // Without a temporary file name there is no safe place for the work directory.
    std::optional<std::string> temp = win::GetTempFileName(kTempPrefix);
    if (!temp) return AbortInstall(kCannotCreateTemp);
    TempName = *temp;
    win::DeleteFile(TempName);
    TempBase = win::DirectoryOf(TempName);
    WorkDir = WorkDirOf(TempName);

    if (!CreateDirPath(WorkDir, 0700)) return AbortInstall(kCannotCreateTemp);
    workFd_ = win::OpenPrivateDir(WorkDir);
    if (workFd_ < 0) return AbortInstall(kCannotCreateTemp);

    for (const char* name : {"CTL3D.DLL", kReadOnlyFile, kInstallerProper}) {
        InstallFile(name, false);
        if (std::string(name) == kReadOnlyFile)
            win::SetFileAttr(MergePath(WorkDir, name), win::faReadOnly | win::faArchive);
    }

    win::ChDir(SourceDir);
    for (const std::string& found : win::FindFiles(SourceDir, kSupportPattern)) {
        // VerInstallFile finds the compressed file again from the name it had before.
        InstallFile(win::GetFileTitle(win::GetExpandedName(SourceDir + found)), true);
    }

    std::string script = ScriptPath(args);
    std::string program = MergePath(WorkDir, kInstallerProper);
    // A path the system cannot take is refused, never cut into another path.
    if (script.size() >= PATH_MAX || program.size() >= PATH_MAX) return AbortInstall(kUnableToLocate);
    pid_t child = win::WinExec(program, {program, script});
    if (child < 0) return AbortInstall(kUnableToLocate);

    while (win::GetModuleUsage(child) > 0) {
        int sig = 0;
        if (win::PumpMessages(&sig) == win::PumpResult::quit) {
            win::EndInstance(child, sig, kEndGraceSeconds);
            return AbortInstall(kWindowsClosing);
        }
    }
    Close();
    return 0;
}

int BootstrapWindow::AbortInstall(const std::string& message) {
    std::fprintf(stderr, "%s\n", AbortText(message).c_str());
    std::fflush(stderr);
    // Clean up before the box: it may stay open for long, and the display can fail under it.
    // With nothing left to clean up, a quit request may end us while the box is open.
    Close();
    win::RestoreStartSignals();
    box_.Show(message);
    return 1;
}

void BootstrapWindow::Close() {
    if (closed_) return;
    closed_ = true;
    CleanUpWorkDir();
}

void BootstrapWindow::CleanUpWorkDir() {
    // A work directory that was never made, or was refused, is not touched at all.
    if (workFd_ < 0) return;
    win::DeleteDirFiles(workFd_);
    win::RemoveDirEntry(TempBase, kWorkDirName, workFd_);
    close(workFd_);
    workFd_ = -1;
}

}  // namespace bootstrap
