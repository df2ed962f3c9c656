// One window per folder writes User.dat: the first takes the lock file beside it, a second one
// started in the same folder reads the entries but never writes them.
#pragma once

#include "userdata/userdata.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quendril {

// The lock file's name beside a User.dat of that name.
inline constexpr const char* kFolderLockName = ".User.dat.lock";

// The information box of a second window in a folder.
std::string AlreadyOpenMessage();
// The information box when something else sits at the lock's name: lockPath, what it is ("a
// folder that is not empty").
std::string NotALockMessage(const std::string& lockPath, const std::string& what);

// The lock of the user data file of directory: "." + the file's name + ".lock" beside the file
// a save writes (for a User.dat that is a link, beside the file it leads to, so that every
// folder linked to one file shares one lock; beside the link when it is another user's, which
// is never followed).
std::filesystem::path FolderLockPath(const std::filesystem::path& directory);

// A lock file held by this process (an exclusive flock on it). The system lets it go when the
// process ends, however it ends, so a killed window never keeps the folder.
class FolderLock {
public:
    FolderLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { unlock(); }
    // Removes the lock file (while it is still this one) and lets the lock go.
    void unlock();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

struct OpenedFolder {
    // Held while this window is the one that writes the folder's User.dat; null when another
    // window holds the folder, something that is no lock file sits at its name, or the lock
    // could not be made at all (a read-only folder).
    std::unique_ptr<FolderLock> lock;
    UserDataSession session;
};

// Start-up in directory; never waits for anything. With the lock: what an interrupted save
// left behind is removed, then the user data is opened as usual (OpenUserData). Held by a live
// window: the entries are read only, and the first message says that they will not be saved.
// A lock file that no live process holds (a window that was killed) is taken over, and so is a
// FIFO, an empty folder or a link that leads nowhere at the lock's name; it is never followed
// through a link, and a lock file of another user is locked without being emptied. Anything
// else there (a folder with files in it, a device, a socket, a link to a file, a hard link: a
// file with another name too) is left alone, never written, and named in the first message;
// the entries are read only. A folder where no lock can be made is opened as
// usual; whatever cannot be written there is reported when it is tried. entriesFrom: the
// earlier place of the entries, brought along into a folder that this window writes and that
// has no User.dat yet (BringEntriesAlong); its box comes first.
OpenedFolder OpenFolder(const std::filesystem::path& directory, const std::filesystem::path& entriesFrom = {});

} // namespace quendril
