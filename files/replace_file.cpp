#include "replace_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quendril {

namespace {

std::string SystemText(int error) { return std::strerror(error); }

bool Refuse(std::string* reason, std::string text)
{
    if (reason) *reason = std::move(text);
    return false;
}

// "it is a folder", "it is a device", ... for a file that is there but cannot be replaced.
std::string NotRegularText(mode_t mode)
{
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string FolderOf(const std::string& file)
{
    std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// A name in the target's folder that no file has yet; hidden, and short enough for any
// target name the folder can hold.
std::string TemporaryName(const std::string& target, std::random_device& random)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::filesystem::path p(target);
    std::string base = p.filename().string().substr(0, 200);
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    return (p.parent_path() / ("." + base + "." + suffix + ".tmp")).string();
}

// The temporary file a signal removes: set once it is ours (made exclusively), cleared once
// it has been renamed or removed. Read by the signal handler, hence plain memory.
std::atomic<bool> gPending{false};
char gPendingPath[PATH_MAX];
// While the file is being made a signal only notes itself: the file may exist before open
// returns, and a name that proves taken is somebody else's. Begin ends the program once it
// knows. (Both sides store, then look at the other's flag, so the signal is never lost.)
std::atomic<bool> gMaking{false};
std::atomic<int> gDeferred{0};

void SetPending(const std::string& path)
{
    if (path.size() >= sizeof gPendingPath) return;
    gPending.store(false);
    path.copy(gPendingPath, path.size());
    gPendingPath[path.size()] = '\0';
    gPending.store(true);
}

void ClearPending() { gPending.store(false); }

// Async-signal-safe: unlink, then the signal again at its default, which ends the program
// (at once outside a handler, once the handler returns inside one).
void RemovePendingAndEndBy(int signal)
{
    if (gPending.load()) ::unlink(gPendingPath);
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(signal, &sa, nullptr);
    ::raise(signal);
}

void OnEndingSignal(int signal)
{
    gDeferred.store(signal);
    if (gMaking.load()) return;
    RemovePendingAndEndBy(signal);
}

// Makes a temporary file with make(name), which returns its descriptor (and may settle the
// name); errno is make's.
template <typename Make> int MakeTemporary(std::string& name, Make make)
{
    gMaking.store(true);
    const int fd = make(name);
    const int error = errno;
    if (fd >= 0) SetPending(name);
    gMaking.store(false);
    if (const int signal = gDeferred.load()) RemovePendingAndEndBy(signal);
    errno = error;
    return fd;
}

} // namespace

int RenameNoReplace(const std::string& from, const std::string& to)
{
    int err = 0;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
#endif
    // A file system (or C library) without the no-replace rename: a hard link fails on an
    // existing name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    err = errno;
    if (err == EEXIST) return err;
    // No hard links either: the name was free a moment ago.
    if (Exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void RemoveTemporaryFileOnSignals()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old {};
        ::sigaction(signal, nullptr, &old);
        if (signal != SIGTERM && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = OnEndingSignal;
        sigemptyset(&sa.sa_mask);
        for (int other : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&sa.sa_mask, other);
        ::sigaction(signal, &sa, nullptr);
    }
}

bool CheckReplaceable(const std::string& path, std::string* target, std::string* reason)
{
    if (path.empty()) return Refuse(reason, "no file name given");
    std::string resolved = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Refuse(reason, SystemText(errno));
        // A new file: its folder must hold it under a name.
        if (std::filesystem::path(path).filename().empty()) return Refuse(reason, "it names a folder");
        if (target) *target = resolved;
        return true;
    }
    if (S_ISLNK(st.st_mode)) {
        char buffer[PATH_MAX];
        if (!::realpath(path.c_str(), buffer))
            return Refuse(reason, errno == ENOENT ? "it is a link that leads to no file" : SystemText(errno));
        resolved = buffer;
        if (::stat(resolved.c_str(), &st) != 0) return Refuse(reason, SystemText(errno));
    }
    if (!S_ISREG(st.st_mode)) return Refuse(reason, NotRegularText(st.st_mode));
    // A file its owner made read-only is not written over, as opening it would not be.
    if (::access(resolved.c_str(), W_OK) != 0) return Refuse(reason, SystemText(errno));
    if (target) *target = resolved;
    return true;
}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Begin(const std::string& path, std::string* reason)
{
    Discard();
    if (!CheckReplaceable(path, &target_, reason)) return false;
    struct stat existing {};
    const bool replaces = ::stat(target_.c_str(), &existing) == 0;

    std::random_device random;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = TemporaryName(target_, random);
        // 0666 less the umask, as any new file; O_EXCL|O_NOFOLLOW: never an existing name.
        fd_ = MakeTemporary(temporary_, [](const std::string& name) {
            return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        return Refuse(reason, SystemText(error));
    }
    if (replaces) {
        // The file that replaces an existing one gets its owner, group and permissions before
        // anything is written into it. Set-id bits are not carried over.
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) (void)!::fchown(fd_, uid_t(-1), existing.st_gid);
        if (::fchmod(fd_, existing.st_mode & 0777) != 0) {
            const int error = errno;
            Discard();
            return Refuse(reason, SystemText(error));
        }
    }
    return true;
}

bool FileReplacement::BeginNamed(const std::string& target, const std::string& prefix, mode_t mode, std::string* reason)
{
    Discard();
    target_ = target;
    std::string name = (std::filesystem::path(FolderOf(target)) / (prefix + "XXXXXX")).string();
    fd_ = MakeTemporary(name, [](std::string& n) { return ::mkostemp(n.data(), O_CLOEXEC); });
    if (fd_ < 0) return Refuse(reason, SystemText(errno));
    temporary_ = name;
    (void)::fchmod(fd_, mode);
    return true;
}

bool FileReplacement::Write(std::string_view bytes, std::string* reason)
{
    if (fd_ < 0) return Refuse(reason, "nothing was begun");
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Refuse(reason, SystemText(errno));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool FileReplacement::Commit(std::string* reason, Existing existing)
{
    if (fd_ < 0) return Refuse(reason, "nothing was written");
    int error = 0;
    if (::fsync(fd_) != 0) error = errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0) {
        if (existing == Existing::NeverReplace)
            error = RenameNoReplace(temporary_, target_);
        else if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            error = errno;
    }
    if (error != 0) {
        Discard();
        return Refuse(reason, SystemText(error));
    }
    ClearPending();
    temporary_.clear();
    // The new name on disk too; a folder that cannot be synced changes nothing above.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void FileReplacement::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        ClearPending();
    }
    temporary_.clear();
}

} // namespace quendril
