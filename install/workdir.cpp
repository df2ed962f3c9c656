#include "install/workdir.h"

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

bool IsEntry(int parentFd, const std::string& name, const struct stat& dir)
{
    struct stat entry;
    return fstatat(parentFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && entry.st_dev == dir.st_dev &&
           entry.st_ino == dir.st_ino;
}

bool IsSecureLevel(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != 0 && st.st_uid != geteuid()) return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

} // namespace

bool IsSecurePath(const std::string& dir)
{
    if (dir.empty() || dir.front() != '/') return false;
    std::vector<std::string> levels;
    for (size_t start = 1; start < dir.size();) {
        size_t slash = std::min(dir.find('/', start), dir.size());
        if (slash > start) levels.push_back(dir.substr(start, slash - start));
        start = slash + 1;
    }
    // Each level is opened in the one checked before it, never by a path looked up again.
    int fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool secure = fd >= 0 && IsSecureLevel(fd);
    for (size_t i = 0; secure && i < levels.size(); ++i) {
        int next = levels[i] == "." || levels[i] == ".."
                       ? -1
                       : openat(fd, levels[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
        secure = fd >= 0 && IsSecureLevel(fd);
    }
    if (fd >= 0) close(fd);
    return secure;
}

int OpenPrivateDir(int parentFd, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos) return -1;
    int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void DeleteDirFiles(int dirFd)
{
    // Read through a descriptor of our own: closedir closes the one it was given.
    int readFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readFd < 0) return;
    DIR* d = fdopendir(readFd);
    if (!d) {
        close(readFd);
        return;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        struct stat st;
        if (fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
        names.emplace_back(e->d_name);
    }
    closedir(d);
    // unlinkat removes the entry itself; a read-only file needs no attribute change here.
    for (const std::string& n : names) unlinkat(dirFd, n.c_str(), 0);
}

void RemoveDirEntry(int parentFd, const std::string& name, int dirFd)
{
    struct stat ours;
    if (fstat(dirFd, &ours) != 0) return;
    if (IsEntry(parentFd, name, ours)) {
        unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
        return;
    }
    // Moved away: the system knows where it is now. Only an empty directory can be removed,
    // so one put in its place at the last moment loses nothing.
    std::string where(PATH_MAX, '\0');
    ssize_t n = readlink(("/proc/self/fd/" + std::to_string(dirFd)).c_str(), where.data(), where.size());
    if (n <= 0 || static_cast<size_t>(n) >= where.size() || where[0] != '/') return;
    where.resize(static_cast<size_t>(n));
    size_t slash = where.rfind('/');
    std::string parent = slash == 0 ? "/" : where.substr(0, slash), leaf = where.substr(slash + 1);
    int pfd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pfd < 0) return;
    if (IsEntry(pfd, leaf, ours)) unlinkat(pfd, leaf.c_str(), AT_REMOVEDIR);
    close(pfd);
}

} // namespace win
