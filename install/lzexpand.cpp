/*
 * Recognizes and expands SZDD files with libmspack, which is given descriptors instead of paths.
 * The Sys functions are the callbacks the library does its input and output through; an FdStream
 * carries the settings and results of a whole call, a Handle the position of one open.
 * GetExpandedName reads only the header to rebuild a file name, while LZExpand extracts the
 * contents and then judges the outcome from its two FdStreams as well as from the library's return
 * code.
 */
#include "install/lzexpand.h"

#include "install/process.h"
#include "install/seam.h"
#include "install/winlayer.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

// libmspack passes the "file name" of its calls straight to the system's open(); ours is a
// pointer to an FdStream, so the library reads and writes descriptors we opened ourselves
// (never a path it would open on its own).
struct FdStream {
    int fd;
    off_t limit = -1; // bytes kept when writing (-1: all)
    // Counts bytes that reached the file, not those dropped beyond limit.
    off_t written = 0;
    int error = 0;
    bool stoppable = false; // reading asks QuitRequested first
    bool interrupted = false;
};

// The position lives here because pread and pwrite leave the descriptor's own offset alone.
struct Handle {
    FdStream* stream;
    off_t pos = 0;
};

Handle* HandleOf(mspack_file* f) { return reinterpret_cast<Handle*>(f); }

mspack_file* SysOpen(mspack_system*, const char* filename, int mode)
{
    if (mode != MSPACK_SYS_OPEN_READ && mode != MSPACK_SYS_OPEN_WRITE) return nullptr;
    auto* stream = reinterpret_cast<FdStream*>(const_cast<char*>(filename));
    return reinterpret_cast<mspack_file*>(new Handle{stream});
}

void SysClose(mspack_file* f) { delete HandleOf(f); }

int SysRead(mspack_file* f, void* buf, int bytes)
{
    Handle* h = HandleOf(f);
    if (h->stream->stoppable) {
        // Asked before each block, so a quit request takes effect within one read. The -1 makes
        // the library give up, and the flag tells LZExpand why.
        Seam(kSeamCopy);
        if (QuitRequested()) {
            h->stream->interrupted = true;
            return -1;
        }
    }
    ssize_t n;
    do {
        n = pread(h->stream->fd, buf, static_cast<size_t>(bytes), h->pos);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    h->pos += n;
    return static_cast<int>(n);
}

int SysWrite(mspack_file* f, void* buf, int bytes)
{
    Handle* h = HandleOf(f);
    const char* p = static_cast<const char*>(buf);
    int keep = bytes;
    // With limit 1000, position 900 and 200 bytes to write, keep is 100. The position still ends
    // at 1100 and 200 is returned, so the library sees no error; a further write there keeps 0.
    if (h->stream->limit >= 0 && h->pos + keep > h->stream->limit)
        keep = h->pos >= h->stream->limit ? 0 : static_cast<int>(h->stream->limit - h->pos);
    int done = 0;
    while (done < keep) {
        ssize_t n = pwrite(h->stream->fd, p + done, static_cast<size_t>(keep - done), h->pos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so ENOSPC stands in: error must be nonzero for
            // LZExpand to report the failure.
            h->stream->error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<int>(n);
        h->pos += n;
        h->stream->written += n;
    }
    if (done < keep) return done;
    h->pos += bytes - keep; // beyond the expanded length: dropped
    return bytes;
}

int SysSeek(mspack_file* f, off_t offset, int mode)
{
    Handle* h = HandleOf(f);
    off_t base = 0;
    if (mode == MSPACK_SYS_SEEK_CUR) {
        base = h->pos;
    } else if (mode == MSPACK_SYS_SEEK_END) {
        struct stat st;
        if (fstat(h->stream->fd, &st) != 0) return -1;
        base = st.st_size;
    }
    if (base + offset < 0) return -1;
    h->pos = base + offset;
    return 0;
}

off_t SysTell(mspack_file* f) { return HandleOf(f)->pos; }
void SysMessage(mspack_file*, const char*, ...) {}
void* SysAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void SysFree(void* p) { std::free(p); }
// The library passes the source first, the reverse of memcpy.
void SysCopy(void* src, void* dst, size_t bytes) { std::memcpy(dst, src, bytes); }

mspack_system gFdSystem = {SysOpen,    SysClose, SysRead, SysWrite, SysSeek, SysTell,
                           SysMessage, SysAlloc, SysFree, SysCopy,  nullptr};

// One decompressor for the length of a call.
class Szdd {
public:
    Szdd()
    {
        // The self-test checks that the library was built with the same off_t size as this code.
        // If it fails, d_ stays null and the object tests false.
        int selftest;
        MSPACK_SYS_SELFTEST(selftest);
        if (selftest == MSPACK_ERR_OK) d_ = mspack_create_szdd_decompressor(&gFdSystem);
    }
    ~Szdd()
    {
        if (d_) mspack_destroy_szdd_decompressor(d_);
    }
    msszdd_decompressor* operator->() const { return d_; }
    msszdd_decompressor* get() const { return d_; }
    explicit operator bool() const { return d_ != nullptr; }

private:
    msszdd_decompressor* d_ = nullptr;
};

bool HasCapitals(const std::string& s)
{
    for (char c : s)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

} // namespace

bool IsCompressed(int fd)
{
    static const unsigned char normal[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    static const unsigned char qbasic[8] = {'S', 'Z', ' ', 0x88, 0xF0, 0x27, 0x33, 0xD1};
    unsigned char head[8];
    // A file shorter than eight bytes counts as not compressed.
    if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return false;
    return std::memcmp(head, normal, 8) == 0 || std::memcmp(head, qbasic, 8) == 0;
}

// Gives path back unchanged when the file cannot be opened, is not compressed, has an unreadable
// header, or has a name that does not end in "_".
std::string GetExpandedName(const std::string& path)
{
    int fd = OpenRegularFile(path);
    if (fd < 0) return path;
    char stored = 0;
    bool compressed = IsCompressed(fd);
    if (compressed) {
        Szdd szdd;
        FdStream in{fd};
        msszddd_header* hdr = szdd ? szdd->open(szdd.get(), reinterpret_cast<char*>(&in)) : nullptr;
        if (hdr) {
            // Only this format stores the last letter; otherwise stored stays 0 and the "_" is
            // simply removed.
            if (hdr->format == MSSZDD_FMT_NORMAL) stored = hdr->missing_char;
            szdd->close(szdd.get(), hdr);
        } else {
            compressed = false;
        }
    }
    close(fd);
    if (!compressed) return path;

    std::string dir = DirectoryOf(path);
    std::string name = GetFileTitle(path);
    if (name.size() < 2 || name.back() != '_') return path;
    if (stored == 0) {
        name.pop_back();
    } else {
        // The stored letter follows the case of the name: with 'L' stored, "INSTA.DL_" becomes
        // "INSTA.DLL" and "insta.dl_" becomes "insta.dll".
        if (!HasCapitals(name) && stored >= 'A' && stored <= 'Z') stored = static_cast<char>(stored - 'A' + 'a');
        name.back() = stored;
    }
    return dir + name;
}

LzResult LZExpand(int srcFd, int dstFd)
{
    Szdd szdd;
    if (!szdd) return LzResult::BadSource;
    FdStream in{srcFd};
    FdStream out{dstFd};
    msszddd_header* hdr = szdd->open(szdd.get(), reinterpret_cast<char*>(&in));
    if (!hdr) return LzResult::BadSource;
    // Set only after open, where a stop would have been returned as BadSource.
    in.stoppable = true;
    // The header's length is the file: mscompress, for one, adds a stray byte to an empty file.
    out.limit = hdr->length;
    int rc = szdd->extract(szdd.get(), hdr, reinterpret_cast<char*>(&out));
    // Copied now because close frees the header.
    off_t length = hdr->length;
    szdd->close(szdd.get(), hdr);
    // A stop and a failed write also make extract fail, so both are tested before rc; otherwise
    // they would pass for a damaged source.
    if (in.interrupted) return LzResult::Interrupted;
    if (out.error != 0) {
        // Restored for the caller, since the calls after the failed write may have changed errno.
        errno = out.error;
        return LzResult::WriteFailed;
    }
    // libmspack stops at the end of the input; a result short of the length is a damaged file.
    if (rc != MSPACK_ERR_OK || out.written != length) return LzResult::BadSource;
    return LzResult::Ok;
}

} // namespace win
