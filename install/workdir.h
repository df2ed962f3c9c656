// The work directory lives under a fixed name in a temporary directory other users can
// write to, and the clean-up deletes every file in it. So it must be a directory of ours
// that nobody else can have planted or can write into, and the clean-up must never follow
// a symbolic link out of it.
#pragma once

#include <string>

namespace win {

// Opens path as the work directory: a real directory (not a symbolic link), owned by us, not
// writable by group or others. Returns a descriptor (close-on-exec) or -1 when path is
// anything else.
int OpenPrivateDir(const std::string& path);

// Deletes every entry but directories of the directory open on dirFd, read-only files
// included; a symbolic link is removed itself, its target is never touched. Errors are
// ignored.
void DeleteDirFiles(int dirFd);

// Removes the directory name from parent (ending in "/"), if it is still the directory open
// on dirFd and empty. Errors are ignored.
void RemoveDirEntry(const std::string& parent, const std::string& name, int dirFd);

}  // namespace win
