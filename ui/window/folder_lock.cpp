#include "ui/window/folder_lock.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendril {

namespace fs = std::filesystem;

std::string AlreadyOpenMessage()
{
    return "The Quendril calculator is already open in this folder. The entries you make in this window "
           "will not be saved.";
}

std::string NotALockMessage(const std::string& lockPath, const std::string& what)
{
    return lockPath + " (" + what +
           ") is not a lock file of the calculator; remove it to save your entries. The entries you make in "
           "this window will not be saved.";
}

namespace {

fs::path LockBeside(const fs::path& written)
{
    const fs::path folder = written.has_parent_path() ? written.parent_path() : fs::path(".");
    return folder / ("." + written.filename().string() + ".lock");
}

} // namespace

fs::path FolderLockPath(const fs::path& directory) { return LockBeside(WrittenFile(FindUserDataFile(directory))); }

void FolderLock::unlock()
{
    if (fd_ < 0) return;
    // Removed only while the name is still this file, and only when it is this user's (another
    // user's lock taken over stays theirs); a window that opened it meanwhile finds it gone once
    // it has the lock, and makes a new one.
    struct stat mine {
    }, named{};
    if (::fstat(fd_, &mine) == 0 && mine.st_uid == ::geteuid() && ::lstat(path_.c_str(), &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
        ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

namespace {

struct LockAttempt {
    enum Result {
        Taken,       // fd holds the lock
        Held,        // a live process holds it
        NotALock,    // something else sits at the name: what
        Unavailable, // no lock can be made here (a read-only folder, a file system without locks)
    } result = Unavailable;
    int fd = -1;
    std::string what;
};

// What sits at the lock's name, for the box.
std::string Kind(const struct stat& st)
{
    if (S_ISREG(st.st_mode)) return "a hard link to a file";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

// Something at the lock's name that is no regular file, and no lock of a running window
// either: a FIFO, a link that leads nowhere, an empty folder (rmdir tells).
bool NoLockOfAWindow(const fs::path& path, const struct stat& st)
{
    if (S_ISFIFO(st.st_mode) || S_ISDIR(st.st_mode)) return true;
    struct stat target {};
    return S_ISLNK(st.st_mode) && ::stat(path.c_str(), &target) != 0 && (errno == ENOENT || errno == ELOOP);
}

// What a look at the lock file shows: the process, the program and the machine, one a line.
void WriteHolder(int fd)
{
    char host[HOST_NAME_MAX + 1] = {};
    ::gethostname(host, sizeof host - 1);
    char exe[PATH_MAX] = {};
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const char* name = n > 0 ? std::strrchr(exe, '/') : nullptr;
    const std::string text = std::to_string(::getpid()) + "\n" + (name ? name + 1 : "quendril") + "\n" + host + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

// Takes the lock at path without waiting: every open is non-blocking and never follows a link,
// and the lock itself is tried once.
LockAttempt TakeLock(const fs::path& path)
{
    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // A few rounds, for a name that changes under us (a window ending and removing its lock).
    for (int round = 0; round < 8; ++round) {
        struct stat st {};
        int fd = -1;
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return {};
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpen, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return {};
        } else if (S_ISREG(st.st_mode)) {
            // A file with another name too is not a lock but another file (User.dat itself,
            // perhaps): never opened for writing.
            if (st.st_nlink > 1) return {LockAttempt::NotALock, -1, Kind(st)};
            fd = ::open(path.c_str(), O_RDWR | kOpen);
            // A lock file that cannot be written (another user's) can still be locked.
            if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | kOpen);
            if (fd < 0 && (errno == ENOENT || errno == ELOOP)) continue;
            // Not even readable: another user's lock, perhaps of a live window.
            if (fd < 0) return {errno == EACCES ? LockAttempt::Held : LockAttempt::Unavailable, -1, {}};
        } else {
            if (!NoLockOfAWindow(path, st)) return {LockAttempt::NotALock, -1, Kind(st)};
            const int gone = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
            if (gone == 0 || errno == ENOENT) continue;
            // Not removable: a folder with files in it, or a folder that does not let us.
            return {LockAttempt::NotALock, -1,
                    errno == ENOTEMPTY || errno == EEXIST ? "a folder that is not empty" : Kind(st)};
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            continue;
        }
        // Linked to another name between the look and the open.
        if (opened.st_nlink > 1) {
            ::close(fd);
            return {LockAttempt::NotALock, -1, Kind(opened)};
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return {error == EWOULDBLOCK ? LockAttempt::Held : LockAttempt::Unavailable, -1, {}};
        }
        // The file may have been removed by the window that held it, between our open and our
        // lock: then the lock is on a file nobody finds, and the name is tried again.
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        // Another user's lock file that no window holds is locked as it is, never emptied.
        if (opened.st_uid == ::geteuid()) WriteHolder(fd);
        return {LockAttempt::Taken, fd, {}};
    }
    return {};
}

} // namespace

OpenedFolder OpenFolder(const fs::path& directory, const fs::path& entriesFrom)
{
    OpenedFolder out;
    const fs::path written = WrittenFile(FindUserDataFile(directory));
    const fs::path lockPath = LockBeside(written);
    const LockAttempt attempt = TakeLock(lockPath);
    auto readOnly = [&](std::string message) {
        out.session = OpenUserDataReadOnly(directory);
        out.session.messages.insert(out.session.messages.begin(), {UserDataMessage::Information, std::move(message)});
    };
    // The copy never replaces a file, so it is safe without the lock too.
    auto open = [&] {
        const std::optional<UserDataMessage> brought = BringEntriesAlong(entriesFrom, directory);
        out.session = OpenUserData(directory);
        if (brought) out.session.messages.insert(out.session.messages.begin(), *brought);
    };
    switch (attempt.result) {
    case LockAttempt::Taken:
        out.lock = std::make_unique<FolderLock>(lockPath, attempt.fd);
        RemoveStaleTemporaryFiles(written);
        open();
        break;
    case LockAttempt::Held: readOnly(AlreadyOpenMessage()); break;
    case LockAttempt::NotALock: readOnly(NotALockMessage(lockPath.string(), attempt.what)); break;
    case LockAttempt::Unavailable: open(); break;
    }
    return out;
}

} // namespace quendril
