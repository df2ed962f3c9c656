#include "workdir.h"

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {

int OpenPrivateDir(const std::string& path) {
    // A trailing "/" would make open follow a link in spite of O_NOFOLLOW.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    int fd = open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void DeleteDirFiles(int dirFd) {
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

void RemoveDirEntry(const std::string& parent, const std::string& name, int dirFd) {
    int pfd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pfd < 0) return;
    struct stat entry, ours;
    if (fstatat(pfd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && fstat(dirFd, &ours) == 0 &&
        entry.st_dev == ours.st_dev && entry.st_ino == ours.st_ino)
        unlinkat(pfd, name.c_str(), AT_REMOVEDIR);
    close(pfd);
}

}  // namespace win
