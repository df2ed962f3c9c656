#include "verinstall.h"

#include "lzexpand.h"
#include "process.h"
#include "seam.h"
#include "winlayer.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now; false when close reports an error (a write that did not reach the file).
    bool reset() {
        int rc = 0;
        if (fd_ >= 0) rc = close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

uint32_t createError(int err) {
    if (err == ENOSPC || err == EDQUOT) return vifOutOfSpace;
    if (err == EACCES || err == EPERM || err == EROFS) return vifAccessViolation;
    return vifCannotCreate;
}

// Copies src to dst; the result says which side failed (errno set).
LzResult copyPlain(int src, int dst) {
    char buf[65536];
    for (;;) {
        Seam(seamCopy);
        if (QuitRequested()) return LzResult::interrupted;
        ssize_t n = read(src, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LzResult::badSource;
        if (n == 0) return LzResult::ok;
        for (ssize_t off = 0; off < n;) {
            ssize_t w = write(dst, buf + off, static_cast<size_t>(n - off));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (w == 0) errno = ENOSPC;
                return LzResult::writeFailed;
            }
            off += w;
        }
    }
}

// Creates a fresh temporary file in the directory open on dfd; its name goes to name.
int createTemp(int dfd, std::string& name) {
    unsigned start = static_cast<unsigned>(getpid());
    for (unsigned k = 0; k < 0x10000; ++k) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "~VER%04X.TMP", (start + k) & 0xFFFFu);
        int fd = openat(dfd, buf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0) name = buf;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The source file, found as LZOpenFile finds it: by its name without regard to case, else
// compressed under that name with the last character replaced by "_" (COMPRESS -r) or with
// "_" appended (mscompress).
std::optional<std::string> findSource(const std::string& dir, const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto f = FindFileCaseless(dir, name)) return f;
    std::string replaced = name;
    replaced.back() = '_';
    if (auto f = FindFileCaseless(dir, replaced)) return f;
    return FindFileCaseless(dir, name + "_");
}

}  // namespace

uint32_t VerInstallFile(unsigned flags, const std::string& srcFileName, const std::string& destFileName,
                        const std::string& srcDir, int destDirFd, const std::string& /*curDir*/,
                        std::string& tmpFile) {
    tmpFile.clear();
    if (destFileName.empty() || destFileName.find('/') != std::string::npos) return vifCannotCreate;
    std::optional<std::string> found = findSource(srcDir, srcFileName);
    if (!found) return vifCannotReadSrc;
    Fd src(OpenRegularFile(srcDir + *found));
    struct stat st;
    if (!src.ok() || fstat(src.get(), &st) != 0) return vifCannotReadSrc;

    struct stat dst;
    if (!(flags & viffForceInstall) && fstatat(destDirFd, destFileName.c_str(), &dst, AT_SYMLINK_NOFOLLOW) == 0)
        return vifMismatch;

    std::string temp;
    Fd out(createTemp(destDirFd, temp));
    if (!out.ok()) return createError(errno);
    tmpFile = temp;
    auto discard = [&](uint32_t result) {
        out.reset();
        unlinkat(destDirFd, temp.c_str(), 0);
        tmpFile.clear();
        return result;
    };

    LzResult r = IsCompressed(src.get()) ? LZExpand(src.get(), out.get()) : copyPlain(src.get(), out.get());
    if (r == LzResult::interrupted) return discard(vifInterrupted);
    if (r == LzResult::badSource) return discard(vifCannotReadSrc);
    if (r == LzResult::writeFailed) return discard(createError(errno));
    if (fchmod(out.get(), st.st_mode & 0777) != 0) return discard(createError(errno));
    if (!out.reset()) return discard(createError(errno));

    if (renameat(destDirFd, temp.c_str(), destDirFd, destFileName.c_str()) != 0) return discard(vifCannotRename);
    tmpFile.clear();
    return 0;
}

}  // namespace win
