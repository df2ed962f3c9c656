// The Windows 3.x services the bootstrap was written against, as a small POSIX layer with
// the same contracts: the module's file name, temporary file names and the DOS directory
// services. Paths use "/" where Windows used "\". No path is ever cut to fit a buffer: a
// path the system cannot take makes the call fail instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace win {

// DOS file attributes understood by SetFileAttr. Read-only is mode 0444; archive has no
// meaning here and is accepted and ignored.
constexpr unsigned FileAttrReadOnly = 0x01;
constexpr unsigned FileAttrArchive = 0x20;

// The full path of the running program (/proc/self/exe); nothing if it cannot be read
// whole.
std::optional<std::string> GetModuleFileName();
// The file title: the last component of a path ("/a/b/INSTALL" gives "INSTALL").
std::string GetFileTitle(const std::string& path);
// The directory part of a path up to and including its last "/" ("" if it has none).
std::string DirectoryOf(const std::string& path);

// The directory for temporary files: TMPDIR when set and not empty, else /tmp; trailing
// slashes dropped (but "/" stays "/"). A relative TMPDIR is taken from the current directory
// and made absolute, so that it still names the same place after the current directory
// changes. Nothing when the current directory cannot be told.
std::optional<std::string> TempDirectory();
// A unique temporary file name in TempDirectory(): "~" + the first three characters of
// prefix + four hex digits + ".TMP", created (mode 0600, never through a symbolic link)
// before it is returned. Its directory is given by its real path (no symbolic link, "." or
// ".." on the way). Nothing if no such file can be made.
std::optional<std::string> GetTempFileName(const std::string& prefix);

// True when name matches a DOS pattern: name and extension are matched separately, "?"
// matches one character or nothing at the end of the part, "*" the rest of the part; letters
// compare without regard to case ("INSTA???.DL?" matches "instab.dll" and "INSTALL1.DL_").
bool MatchesPattern(const std::string& name, const std::string& pattern);
// The names of the entries of dir (not directories; symbolic links are followed) that match
// pattern, sorted so that every run finds them in the same order. Empty if dir cannot be read.
std::vector<std::string> FindFiles(const std::string& dir, const std::string& pattern);
// name itself when dir (ending in "/", or empty for the current directory) holds it, else
// the first entry of dir that equals it without regard to case; nothing when there is neither.
std::optional<std::string> FindFileCaseless(const std::string& dir, const std::string& name);

// Opens path for reading if it is a regular file: never waits on the way (a FIFO or a device
// would make open or read wait for ever) and returns -1 for anything else, with errno set.
// The descriptor is close-on-exec and reads block as usual.
int OpenRegularFile(const std::string& path);

// The DOS directory services. Each returns true on success.
bool ChDir(const std::string& path);
bool DeleteFile(const std::string& path);
// Sets the attributes of the entry name of the directory open on dirFd. Read-only gives mode
// 0444, anything else gives the owner write permission back. Refuses a symbolic link, so that
// the attributes of its target are never changed.
bool SetFileAttr(int dirFd, const std::string& name, unsigned attributes);

} // namespace win
