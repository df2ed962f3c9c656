// The work directory lives under a fixed name in a temporary directory other users may be
// able to write to, and the clean-up deletes every file in it. So it must be a directory of
// ours that nobody else can have planted or can write into, and once it has been checked
// everything is done through its descriptor: whoever can rename entries of the temporary
// directory can move ours away and put another in its place, and a path looked up again
// would then lead into theirs.
#pragma once

#include <string>

namespace win {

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
