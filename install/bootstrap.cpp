#include "install/bootstrap.h"

#include "install/lzexpand.h"
#include "install/process.h"
#include "install/seam.h"
#include "install/verinstall.h"
#include "install/winlayer.h"
#include "install/workdir.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bootstrap {
namespace {

// How long a quit request passed on to the installer proper may take before we clean up.
constexpr int kEndGraceSeconds = 5;

// The script path as given when it names a file, else a file of the same name without
// regard to case (the fixed names "INSTALL" and ".INF" were upper case on a DOS disk).
std::string ResolveCaseless(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return path;
    std::string dir = win::DirectoryOf(path);
    std::optional<std::string> found = win::FindFileCaseless(dir, win::GetFileTitle(path));
    return found ? dir + *found : path;
}

} // namespace

std::string AbortText(const std::string& message) { return message + "\n" + kAborted; }

PathParts SplitPath(const std::string& path)
{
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

std::string MergePath(const std::string& dir, const std::string& name, const std::string& ext)
{
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + name + ext;
}

int CreateDirPath(const std::string& path, mode_t mode)
{
    if (path.empty()) return -1;
    std::vector<std::string> levels;
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) levels.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (levels.empty()) return -1;
    int dir = open(path.front() == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; dir >= 0; ++i) {
        const char* level = levels[i].c_str();
        bool made = mkdirat(dir, level, mode) == 0 || errno == EEXIST;
        if (i + 1 == levels.size()) {
            struct stat st; // some file systems refuse before they look: an existing level will do
            if (made || (fstatat(dir, level, &st, 0) == 0 && S_ISDIR(st.st_mode))) return dir;
            break;
        }
        int next = openat(dir, level, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(dir);
        dir = next;
    }
    if (dir >= 0) close(dir);
    return -1;
}

std::string WorkDirOf(const std::string& tempName) { return win::DirectoryOf(tempName) + kWorkDirName; }

std::string ScriptFromArgument(const std::string& arg, const std::string& sourceDir)
{
    PathParts p = SplitPath(arg);
    if (p.dir.empty()) p.dir = sourceDir;
    if (p.name.empty()) p.name = kDefaultScriptName;
    if (p.ext.empty()) p.ext = kDefaultScriptExt;
    return MergePath(p.dir, p.name, p.ext);
}

BootstrapWindow::BootstrapWindow(ErrorBox& box) : box_(box) {}

BootstrapWindow::~BootstrapWindow() { Close(); }

bool BootstrapWindow::InstallFile(const std::string& name, bool retryRename)
{
    uint32_t r = win::VerInstallFile(win::ViffForceInstall, name, name, SourceDir, workFd_, "", TempName);
    // A file that is not installed shows up when the installer proper cannot start.
    if (retryRename && r == win::VifCannotRename)
        win::VerInstallFile(win::ViffForceInstall, name, name, SourceDir, workFd_, "", TempName);
    return !win::QuitRequested();
}

std::string BootstrapWindow::ScriptPath(const std::vector<std::string>& args) const
{
    if (!args.empty()) return ResolveCaseless(ScriptFromArgument(args.front(), SourceDir));
    win::ChDir(SourceDir);
    std::vector<std::string> found = win::FindFiles(SourceDir, kScriptPattern);
    // The file found keeps its own spelling: "setup.inf" must not become "setup.INF".
    if (!found.empty()) return SourceDir + found.front();
    return MergePath(SourceDir, "", kDefaultScriptExt);
}

int BootstrapWindow::RunBootstrap(const std::vector<std::string>& args)
{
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

    // The installer proper is started by its path: on the way to it only we and root may
    // rename anything, or another user could put their directory in ours' place.
    if (!win::IsSecurePath(TempBase)) return AbortInstall(kCannotCreateTemp);
    tempFd_ = CreateDirPath(WorkDir, 0700);
    if (tempFd_ < 0) return AbortInstall(kCannotCreateTemp);
    workFd_ = win::OpenPrivateDir(tempFd_, kWorkDirName);
    if (workFd_ < 0) return AbortInstall(kCannotCreateTemp);
    win::Seam(win::kSeamWorkDirChecked);

    for (const char* name : {"CTL3D.DLL", kReadOnlyFile, kInstallerProper}) {
        if (!InstallFile(name, false)) return AbortInstall(kWindowsClosing);
        if (std::string(name) == kReadOnlyFile)
            win::SetFileAttr(workFd_, name, win::FileAttrReadOnly | win::FileAttrArchive);
    }

    win::ChDir(SourceDir);
    for (const std::string& found : win::FindFiles(SourceDir, kSupportPattern)) {
        // VerInstallFile finds the compressed file again from the name it had before.
        if (!InstallFile(win::GetFileTitle(win::GetExpandedName(SourceDir + found)), true))
            return AbortInstall(kWindowsClosing);
    }

    std::string script = ScriptPath(args);
    // Started by this path, so that it finds its support files beside it, a script too.
    std::string program = MergePath(WorkDir, kInstallerProper);
    // A path the system cannot take is refused, never cut into another path.
    if (script.size() >= PATH_MAX || program.size() >= PATH_MAX) return AbortInstall(kUnableToLocate);
    if (win::QuitRequested()) return AbortInstall(kWindowsClosing);
    win::Seam(win::kSeamStart);
    pid_t child = win::WinExec(workFd_, program, {program, script});
    if (child < 0) return AbortInstall(kUnableToLocate);

    while (win::GetModuleUsage(child) > 0) {
        int sig = 0;
        if (win::PumpMessages(&sig) == win::PumpResult::Quit) {
            win::EndInstance(child, sig, kEndGraceSeconds);
            return AbortInstall(kWindowsClosing);
        }
    }
    Close();
    return 0;
}

int BootstrapWindow::AbortInstall(const std::string& message)
{
    std::fprintf(stderr, "%s\n", AbortText(message).c_str());
    std::fflush(stderr);
    // Clean up before the box: it may stay open for long, and the display can fail under it.
    // With nothing left to clean up, a quit request may end us while the box is open.
    Close();
    win::RestoreStartSignals();
    box_.show(message);
    return 1;
}

void BootstrapWindow::Close()
{
    if (closed_) return;
    closed_ = true;
    CleanUpWorkDir();
}

void BootstrapWindow::CleanUpWorkDir()
{
    // A work directory that was never made, or was refused, is not touched at all.
    if (workFd_ >= 0) {
        win::DeleteDirFiles(workFd_);
        win::RemoveDirEntry(tempFd_, kWorkDirName, workFd_);
        close(workFd_);
        workFd_ = -1;
    }
    if (tempFd_ >= 0) close(tempFd_);
    tempFd_ = -1;
}

} // namespace bootstrap
