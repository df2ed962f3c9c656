/*
 * Wraps POSIX calls for finding, creating, opening and changing files, and reports failure by an
 * empty result, -1 or false. GetTempFileName builds on TempDirectory, and FindFileCaseless falls
 * back on FindFiles, which passes directory entries through MatchesPattern. No state is kept
 * between calls here, but relative paths, a relative TMPDIR included, depend on the current
 * directory that ChDir changes for the whole process.
 */
#include "install/winlayer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

// Folds only ASCII letters, so the result is the same in every locale and other bytes stay as they
// are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches one part (name or extension) of a DOS pattern.
bool MatchPart(const std::string& s, const std::string& p)
{
    size_t i = 0;
    for (char pc : p) {
        if (pc == '*') return true;
        if (pc == '?') {
            if (i < s.size()) ++i; // at the end of the part "?" matches nothing
            continue;
        }
        if (i >= s.size() || Lower(s[i]) != Lower(pc)) return false;
        ++i;
    }
    return i == s.size();
}

// Splits at the last dot: "a.b.c" gives "a.b" and "c"; no dot gives an empty extension.
void SplitExt(const std::string& s, std::string& base, std::string& ext)
{
    size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
        base = s;
        ext.clear();
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

bool CaselessLess(const std::string& a, const std::string& b)
{
    auto la = a, lb = b;
    std::transform(la.begin(), la.end(), la.begin(), Lower);
    std::transform(lb.begin(), lb.end(), lb.begin(), Lower);
    // The tie-break gives names that differ only in case a fixed order, since readdir promises
    // none.
    return la != lb ? la < lb : a < b;
}

} // namespace

std::optional<std::string> GetModuleFileName()
{
    std::string buf(PATH_MAX, '\0');
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    // readlink adds no NUL and does not report a cut, so a completely filled buffer has to count
    // as failure.
    if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::nullopt;
    buf.resize(static_cast<size_t>(n));
    return buf;
}

std::string GetFileTitle(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> TempDirectory()
{
    const char* env = std::getenv("TMPDIR");
    std::string dir = (env && *env) ? env : "/tmp";
    if (dir.front() != '/') {
        std::string cwd(PATH_MAX, '\0');
        if (!getcwd(cwd.data(), cwd.size()) || cwd[0] != '/') return std::nullopt;
        cwd.resize(std::char_traits<char>::length(cwd.c_str()));
        dir = (cwd == "/" ? cwd : cwd + "/") + dir;
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::optional<std::string> GetTempFileName(const std::string& prefix)
{
    std::optional<std::string> dir = TempDirectory();
    if (!dir) return std::nullopt;
    char* real = realpath(dir->c_str(), nullptr);
    if (!real) return std::nullopt;
    // realpath allocated this string, so it is copied before being freed.
    std::string base = real;
    std::free(real);
    if (base != "/") base += "/";
    // Like Windows, start from a number taken from the clock and count up to a free name.
    unsigned start = static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid());
    for (unsigned k = 0; k < 0x10000; ++k) {
        char unique[5];
        // The mask keeps four digits and wraps from FFFF to 0000, so the loop tries each number
        // once.
        std::snprintf(unique, sizeof unique, "%04X", (start + k) & 0xFFFFu);
        std::string path = base + "~" + prefix.substr(0, 3) + unique + ".TMP";
        // O_EXCL makes creation itself the test for a free name, so two processes cannot both get
        // the same one.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        // Only a taken name is worth another number.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    std::string nb, ne, pb, pe;
    SplitExt(name, nb, ne);
    SplitExt(pattern, pb, pe);
    // "*.*" matches "README" because "*" accepts an empty extension, while "*" alone rejects
    // "a.txt".
    return MatchPart(nb, pb) && MatchPart(ne, pe);
}

std::vector<std::string> FindFiles(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> found;
    int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return found;
    // On success the stream owns dfd, and closedir closes it.
    DIR* d = fdopendir(dfd);
    if (!d) {
        close(dfd);
        return found;
    }
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || !MatchesPattern(name, pattern)) continue;
        struct stat st;
        // Links are followed, so a dangling one fails here and is skipped.
        if (fstatat(dirfd(d), e->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode)) continue;
        found.push_back(name);
    }
    closedir(d);
    std::sort(found.begin(), found.end(), CaselessLess);
    return found;
}

std::optional<std::string> FindFileCaseless(const std::string& dir, const std::string& name)
{
    if (name.empty() || name.find_first_of("/?*") != std::string::npos) return std::nullopt;
    struct stat st;
    // The exact name wins: "a.txt" is returned even when "A.TXT" sorts before it.
    if (stat((dir + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return name;
    // Without wildcards the pattern match is a comparison without regard to case.
    std::vector<std::string> found = FindFiles(dir, name);
    if (found.empty()) return std::nullopt;
    return found.front();
}

int OpenRegularFile(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // Checking the open descriptor, not the path, ensures that the file tested is the one
    // returned.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ChDir(const std::string& path) { return chdir(path.c_str()) == 0; }
bool DeleteFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool SetFileAttr(int dirFd, const std::string& name, unsigned attributes)
{
    struct stat st;
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) return false;
    // Read-only replaces the whole mode, whereas clearing it only adds owner write: 0555 becomes
    // 0755.
    mode_t mode = (attributes & FileAttrReadOnly) ? 0444 : ((st.st_mode & 07777) | S_IWUSR);
    return fchmodat(dirFd, name.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace win
