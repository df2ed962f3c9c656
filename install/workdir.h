// The work directory lives under a fixed name in a temporary directory other users may be
// able to write to, and the clean-up deletes every file in it. So it must be a directory of
// ours that nobody else can have planted or can write into, on a path nobody else can
// change: the installer proper is started by its path, so that it (a script too) knows where
// it is and finds its support files beside it, and whoever could rename an entry on the way
// could put another directory in ours' place in between. Everything else is done through
// the work directory's descriptor, so that even a move by root or by us is never followed.
#pragma once

#include <string>

namespace win {

// True when only we and root can change where the absolute path dir leads: every directory
// on it, from the root down, is owned by root or by us and is not writable by group or
// others unless it has the sticky bit (then others may make entries there but not move
// ours). A symbolic link on the way makes it false: give the real path.
bool IsSecurePath(const std::string& dir);

// Opens the entry name of the directory open on parentFd as the work directory: a real
// directory (not a symbolic link), owned by us, not writable by group or others. Returns a
// descriptor (close-on-exec) or -1 when it is anything else.
int OpenPrivateDir(int parentFd, const std::string& name);

// Deletes every entry but directories of the directory open on dirFd, read-only files
// included; a symbolic link is removed itself, its target is never touched. Errors are
// ignored.
void DeleteDirFiles(int dirFd);

// Removes the directory open on dirFd if it is empty: as the entry name of the directory
// open on parentFd when that entry is still it, else wherever it has been moved to. Any
// other directory is never removed. Errors are ignored.
void RemoveDirEntry(int parentFd, const std::string& name, int dirFd);

} // namespace win
