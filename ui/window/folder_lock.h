// One window per folder writes User.dat: the first takes the folder's lock file, a second
// one started in the same folder reads the entries but never writes them.
#pragma once

#include "userdata/userdata.h"

#include <filesystem>
#include <memory>
#include <string>

class QLockFile;

namespace quendril {

// The lock file's name in the folder.
inline constexpr const char* kFolderLockName = ".User.dat.lock";

// The information box of a second window in a folder.
std::string AlreadyOpenMessage();

struct OpenedFolder {
    // Held while this window is the one that writes the folder's User.dat; null when another
    // window holds the folder or the lock could not be made at all (a read-only folder).
    std::unique_ptr<QLockFile> lock;
    UserDataSession session;
    OpenedFolder();
    OpenedFolder(OpenedFolder&&) noexcept;
    OpenedFolder& operator=(OpenedFolder&&) noexcept;
    ~OpenedFolder(); // releases the lock
};

// Start-up in directory. With the lock: what an interrupted save left behind is removed, then
// the user data is opened as usual (OpenUserData). Held by a live window elsewhere: the entries
// are read only, and the first message says that they will not be saved. A lock left by a
// window that no longer runs is taken over, and so is one that names no window at all (a window
// killed while making it) once it is a few seconds old. A folder where no lock can be made is opened as
// usual; whatever cannot be written there is reported when it is tried.
OpenedFolder OpenFolder(const std::filesystem::path& directory);

} // namespace quendril
