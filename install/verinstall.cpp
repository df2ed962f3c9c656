/*
 * Installs one file so that the destination name appears only once its contents are complete.
 * VerInstallFile finds and opens the source, creates a temporary file beside the destination,
 * fills it by copying or expanding, then sets its mode, closes it and renames it, in that order.
 * The helpers report failure through errno, which CreateError turns into result bits. A failure
 * after the temporary file exists goes through one clean-up step.
 */
#include "install/verinstall.h"

#include "install/lzexpand.h"
#include "install/process.h"
#include "install/seam.h"
#include "install/winlayer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

// Owns one descriptor. Copying is forbidden because two owners would close the same number twice;
// reset leaves -1 behind, so the destructor does nothing after an early close.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now; false when close reports an error (a write that did not reach the file).
    bool reset()
    {
        int rc = 0;
        if (fd_ >= 0) rc = close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

uint32_t CreateError(int err)
{
    if (err == ENOSPC || err == EDQUOT) return VifOutOfSpace;
    if (err == EACCES || err == EPERM || err == EROFS) return VifAccessViolation;
    return VifCannotCreate;
}

// Copies src to dst; the result says which side failed (errno set).
LzResult CopyPlain(int src, int dst)
{
    char buf[65536];
    for (;;) {
        Seam(kSeamCopy);
        if (QuitRequested()) return LzResult::Interrupted;
        ssize_t n = read(src, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LzResult::BadSource;
        if (n == 0) return LzResult::Ok;
        // A write may take only part of the piece: if 4096 of 65536 bytes go out, the next call
        // starts at offset 4096 with 61440 left.
        for (ssize_t off = 0; off < n;) {
            ssize_t w = write(dst, buf + off, static_cast<size_t>(n - off));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // A write of zero bytes sets no errno, so one is supplied here for CreateError,
                // which gives VifOutOfSpace.
                if (w == 0) errno = ENOSPC;
                return LzResult::WriteFailed;
            }
            off += w;
        }
    }
}

// Creates a fresh temporary file in the directory open on dfd; its name goes to name.
int CreateTemp(int dfd, std::string& name)
{
    // The low 16 bits of the process id choose the first name: 70000 is 0x11170, giving
    // "~VER1170.TMP". The mask wraps the count, so 0x10000 rounds try each number once. O_EXCL
    // makes creation itself the test for a free name, and only EEXIST moves on to the next.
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
std::optional<std::string> FindSource(const std::string& dir, const std::string& name)
{
    // back() below needs at least one character.
    if (name.empty()) return std::nullopt;
    if (auto f = FindFileCaseless(dir, name)) return f;
    std::string replaced = name;
    replaced.back() = '_';
    if (auto f = FindFileCaseless(dir, replaced)) return f;
    return FindFileCaseless(dir, name + "_");
}

} // namespace

uint32_t VerInstallFile(unsigned flags, const std::string& srcFileName, const std::string& destFileName,
                        const std::string& srcDir, int destDirFd, const std::string& /*curDir*/, std::string& tmpFile)
{
    tmpFile.clear();
    if (destFileName.empty() || destFileName.find('/') != std::string::npos) return VifCannotCreate;
    std::optional<std::string> found = FindSource(srcDir, srcFileName);
    if (!found) return VifCannotReadSrc;
    Fd src(OpenRegularFile(srcDir + *found));
    struct stat st;
    if (!src.ok() || fstat(src.get(), &st) != 0) return VifCannotReadSrc;

    struct stat dst;
    if (!(flags & ViffForceInstall) && fstatat(destDirFd, destFileName.c_str(), &dst, AT_SYMLINK_NOFOLLOW) == 0)
        return VifMismatch;

    std::string temp;
    Fd out(CreateTemp(destDirFd, temp));
    if (!out.ok()) return CreateError(errno);
    tmpFile = temp;
    // The argument CreateError(errno) is evaluated before this body runs, so close and unlinkat
    // cannot disturb the errno it reads.
    auto discard = [&](uint32_t result) {
        out.reset();
        unlinkat(destDirFd, temp.c_str(), 0);
        tmpFile.clear();
        return result;
    };

    LzResult r = IsCompressed(src.get()) ? LZExpand(src.get(), out.get()) : CopyPlain(src.get(), out.get());
    if (r == LzResult::Interrupted) return discard(VifInterrupted);
    if (r == LzResult::BadSource) return discard(VifCannotReadSrc);
    if (r == LzResult::WriteFailed) return discard(CreateError(errno));
    // The temporary file was made with mode 0600. The mask drops the set-id and sticky bits, so a
    // source of 04755 gives 0755.
    if (fchmod(out.get(), st.st_mode & 0777) != 0) return discard(CreateError(errno));
    // Closing can report a late write error, so it must come before the rename puts the file under
    // its final name.
    if (!out.reset()) return discard(CreateError(errno));

    if (renameat(destDirFd, temp.c_str(), destDirFd, destFileName.c_str()) != 0) return discard(VifCannotRename);
    tmpFile.clear();
    return 0;
}

} // namespace win
