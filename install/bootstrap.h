// The installer bootstrap: prepares the work directory, installs the installer proper and
// its support files there, starts it with the installation script, waits for it to end and
// removes the work directory again.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace bootstrap {

inline constexpr const char* kWorkDirName = "~I~N~S~T.TMP";
inline constexpr const char* kTempPrefix = "none";
inline constexpr const char* kInstallerProper = "INSTALDR.EXE";
inline constexpr const char* kReadOnlyFile = "INSTASFX.PIF";
inline constexpr const char* kSupportPattern = "INSTA???.DL?";
inline constexpr const char* kScriptPattern = "*.INF";
inline constexpr const char* kDefaultScriptName = "INSTALL";
inline constexpr const char* kDefaultScriptExt = ".INF";

inline constexpr const char* kErrorCaption = "Install Error";
inline constexpr const char* kAborted = "Installation Aborted !";
inline constexpr const char* kCannotCreateTemp = "Cannot create temporary directory !";
inline constexpr const char* kUnableToLocate = "Unable to locate INSTALDR program !";
inline constexpr const char* kWindowsClosing = "Windows Closing !";

// The error box's text: the message, a line break, "Installation Aborted !".
std::string AbortText(const std::string& message);

// Where an abort is shown. The bootstrap itself always writes AbortText to stderr.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void show(const std::string& message) = 0;
};

// A path in three parts: the directory up to its last "/", the name, and the extension from
// the last dot of the last component (with the dot). No part is ever cut to a length.
struct PathParts {
    std::string dir, name, ext;
};
PathParts SplitPath(const std::string& path);
// Joins the parts, with a "/" after a directory that does not end in one.
std::string MergePath(const std::string& dir, const std::string& name, const std::string& ext = "");

// Creates each level of path in turn, with mode; a level that exists already is no error.
// Each level is made in the directory found for the level before it, through that one's
// descriptor. Returns a descriptor (close-on-exec) of the directory that holds the last level,
// or -1 when a level cannot be made (its parent is missing or is not a directory, ...).
int CreateDirPath(const std::string& path, mode_t mode);

// The work directory for the temporary file name Windows handed out: its directory (which
// may be the root, "/") followed by "~I~N~S~T.TMP".
std::string WorkDirOf(const std::string& tempName);

// The script path for a command-line argument: the argument split, its missing parts filled
// with sourceDir, "INSTALL" and ".INF".
std::string ScriptFromArgument(const std::string& arg, const std::string& sourceDir);

// The hidden main window of the bootstrap: holds its paths and, once the work directory has
// been made (or found safe to use, on a path only we and root can change), its descriptor.
// From then on the files are installed and the clean-up is done through that descriptor, so
// that another directory put in its place under the same name is never used; the installer
// proper is started by its path in the work directory, and only while that path still leads
// to the file installed there.
class BootstrapWindow {
public:
    explicit BootstrapWindow(ErrorBox& box);
    ~BootstrapWindow(); // closes the window if RunBootstrap did not
    BootstrapWindow(const BootstrapWindow&) = delete;
    BootstrapWindow& operator=(const BootstrapWindow&) = delete;

    // The whole installation step; args are the command-line arguments after the program
    // name. Returns the exit status: 0 once the installer proper has ended, 1 after an abort.
    // Either way the window is closed and the work directory cleaned up.
    int RunBootstrap(const std::vector<std::string>& args);
    // Closes the window: runs CleanUpWorkDir once.
    void Close();

private:
    int AbortInstall(const std::string& message);
    void CleanUpWorkDir();
    // False when a quit request stopped it.
    bool InstallFile(const std::string& name, bool retryRename);
    std::string ScriptPath(const std::vector<std::string>& args) const;

    ErrorBox& box_;
    std::string SourceDir, TempName, TempBase, WorkDir;
    int tempFd_ = -1; // the directory of TempBase
    int workFd_ = -1;
    bool closed_ = false;
};

} // namespace bootstrap
