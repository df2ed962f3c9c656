// User.dat on disk: finding it, reading it, replacing it safely, setting a damaged one aside.
#include "userdata.h"

#include "files/replace_file.h"
#include "userdata/file_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace quendril {

namespace fs = std::filesystem;

using detail::NewFileMode;
using detail::ReadFileBytes;
using detail::SystemText;
using detail::TemporaryNamePrefix;

// A real User.dat is about 3 KB; anything far larger is not one, and reading it whole would
// only exhaust memory.
constexpr off_t kLargestFile = 16 * 1024 * 1024;

std::string detail::SystemText(int err) { return std::strerror(err); }

mode_t detail::NewFileMode(const fs::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// An earlier build named the temporary file without "tmp-"; those names are a user's too
// (".User.dat.backup") and are left alone.
std::string detail::TemporaryNamePrefix(const std::string& fileName) { return "." + fileName + ".tmp-"; }

namespace {

constexpr int kLastSetAsideNumber = 999;

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

fs::path DirectoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The names in a directory, lower-cased (the file system's names compare without case).
std::set<std::string> LowerNames(const fs::path& dir)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(Lower(it->path().filename().string()));
    return names;
}

// file itself when it exists, else the entry of its directory whose name matches without
// case (the first in name order), else file.
fs::path ResolveNoCase(const fs::path& file)
{
    if (Exists(file)) return file;
    std::string wanted = Lower(file.filename().string());
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(DirectoryOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Lower(name) == wanted) matches.push_back(name);
    }
    if (matches.empty()) return file;
    std::sort(matches.begin(), matches.end());
    return file.has_parent_path() ? file.parent_path() / matches.front() : fs::path(matches.front());
}

// The file a save writes first and then renames over the user data file: "." + the file's
// name + ".tmp-" + the six letters and digits that mkostemp chooses, a name nobody types.
constexpr size_t kTemporaryUniqueLength = 6;

bool IsTemporaryName(const std::string& name, const std::string& dataFileName)
{
    const std::string prefix = Lower(TemporaryNamePrefix(dataFileName));
    if (name.size() != prefix.size() + kTemporaryUniqueLength) return false;
    if (Lower(name.substr(0, prefix.size())) != prefix) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

struct SetAside {
    bool ok = false;
    std::string name;   // the name given, or the one that could not be given
    std::string reason; // when !ok
};

// Gives an unreadable file the first free name of user95.dat, user95-1.dat, ... in its
// directory; an existing file is never replaced.
SetAside SetAsideUnreadable(const fs::path& file)
{
    fs::path dir = DirectoryOf(file);
    std::set<std::string> taken = LowerNames(dir);
    for (int n = 0; n <= kLastSetAsideNumber; ++n) {
        std::string name = n == 0 ? "user95.dat" : "user95-" + std::to_string(n) + ".dat";
        if (taken.count(name)) continue;
        int err = RenameNoReplace(file, dir / name);
        if (err == 0) return {true, name, {}};
        if (err != EEXIST) return {false, name, SystemText(err)};
    }
    return {false, "user95.dat",
            "every name from user95.dat to user95-" + std::to_string(kLastSetAsideNumber) + ".dat is in use"};
}

} // namespace

fs::path FindUserDataFile(const fs::path& directory) { return ResolveNoCase(directory / kUserDataFileName); }

fs::path WrittenFile(const fs::path& file) { return UserDataPlace(file).written(); }

bool detail::ReadFileBytes(const fs::path& file, std::string& bytes, std::string& reason, int extraFlags,
                           struct stat* opened)
{
    // Not blocking on a FIFO or a device that happens to carry the name.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        reason = SystemText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        reason = SystemText(errno);
    else if (S_ISDIR(st.st_mode))
        reason = SystemText(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = "not a regular file";
    else if (st.st_size > kLargestFile)
        reason = SystemText(EFBIG);
    if (reason.empty()) {
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = SystemText(errno);
                break;
            }
            if (n == 0) break;
            bytes.append(buf, static_cast<size_t>(n));
            if (bytes.size() > static_cast<size_t>(kLargestFile)) {
                reason = SystemText(EFBIG);
                break;
            }
        }
    }
    ::close(fd);
    if (opened) *opened = st;
    return reason.empty();
}

ReadResult FileRead(const fs::path& file)
{
    std::string bytes, reason;
    if (!ReadFileBytes(file, bytes, reason)) {
        ReadResult r;
        r.outcome = ReadOutcome::Unreadable;
        r.reason = std::move(reason);
        return r;
    }
    return ReadUserData(bytes);
}

WriteResult FileWrite(const fs::path& file, const UserData& data) { return FileWriteText(file, UserDataText(data)); }

WriteResult FileWriteText(const fs::path& file, const std::string& text) { return UserDataPlace(file).writeText(text); }

WriteResult CreateUserFile(const fs::path& file, UserData& data)
{
    data = DefaultUserData();
    return FileWrite(file, data);
}

std::string UnreadableFileMessage(const std::string& renamedTo)
{
    return "The Quendril program cannot read the older 1995 data file format. "
           "The file will be renamed " +
           renamedTo + " and a new user.dat file will be created.";
}

std::string RenameFailedMessage(const std::string& fileName, const std::string& triedName, const std::string& reason)
{
    return "The Quendril program cannot read the older 1995 data file format. "
           "The file could not be renamed " +
           triedName + " (" + reason +
           "), so it is left as it is. "
           "The program runs with the default values and will not write " +
           fileName + " when it closes.";
}

std::string RangeErrorMessage(const std::string& fileName, const std::vector<RangeErrorLine>& lines)
{
    // Neighbouring lines of the same range share it: "line 19 holds 32768 and line 43 holds
    // 40000, outside -32768 to 32767, and line 48 holds -1, outside 0 to 98".
    std::vector<std::string> groups;
    for (size_t first = 0; first < lines.size();) {
        size_t end = first + 1;
        while (end < lines.size() && lines[end].range == lines[first].range) ++end;
        std::string group;
        for (size_t i = first; i < end; ++i) {
            if (i > first) group += i + 1 == end ? " and " : ", ";
            group += "line " + std::to_string(lines[i].line) + " holds " + lines[i].token;
        }
        groups.push_back(group + ", outside " + lines[first].range);
        first = end;
    }
    std::string list;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) list += g + 1 == groups.size() ? ", and " : ", ";
        list += groups[g];
    }
    bool one = lines.size() == 1;
    return "Range check error in " + fileName + ": " + list + "; the default " +
           (one ? "value is used for that line." : "values are used for those lines.");
}

std::string WriteErrorMessage(const std::string& fileName, const std::string& reason)
{
    return "Cannot write " + fileName + ": " + reason + ".";
}

std::string ForeignLinkMessage(const std::string& link, const std::string& owner, const std::string& leadsTo)
{
    return link + " is a link that another user (" + owner + ") made; it leads to " + leadsTo +
           ". The calculator neither reads nor writes a file through another user's link. Remove the link, or "
           "start the calculator in a folder of your own, to keep your entries. The entries you make in this "
           "window will not be saved.";
}

namespace {

// Takes what a read gave: the data of a file that was read (with the range error box when
// lines took their defaults); false, and nothing taken, when the file was unreadable.
bool TakeReadData(const ReadResult& r, const std::string& fileName, UserData& data,
                  std::vector<UserDataMessage>& messages)
{
    if (r.outcome == ReadOutcome::Unreadable) return false;
    data = r.data;
    if (r.outcome == ReadOutcome::RangeError)
        messages.push_back({UserDataMessage::Error, RangeErrorMessage(fileName, r.rangeErrors)});
    return true;
}

// A User.dat that is another user's link: nothing read, nothing written, the box that says so.
bool NotOurs(UserDataSession& s, const UserDataPlace& place)
{
    if (place.refusal().empty()) return false;
    s.data = DefaultUserData();
    s.writeAtClose = false;
    s.messages.push_back({UserDataMessage::Information, place.refusal()});
    return true;
}

} // namespace

UserDataSession OpenUserData(const fs::path& directory)
{
    UserDataSession s;
    s.file = FindUserDataFile(directory);
    s.place = std::make_shared<UserDataPlace>(s.file);
    if (NotOurs(s, *s.place)) return s;
    auto create = [&] {
        s.data = DefaultUserData();
        WriteResult w = s.place->write(s.data);
        if (!w.ok)
            s.messages.push_back({UserDataMessage::Error, WriteErrorMessage(s.file.filename().string(), w.reason)});
    };
    if (!Exists(s.file)) {
        create();
        return s;
    }
    std::string name = s.file.filename().string();
    ReadResult r = s.place->read();
    if (TakeReadData(r, name, s.data, s.messages)) return s;
    SetAside moved = SetAsideUnreadable(s.file);
    if (moved.ok) {
        s.messages.push_back({UserDataMessage::Information, UnreadableFileMessage(moved.name)});
        s.file = directory / kUserDataFileName;
        s.place = std::make_shared<UserDataPlace>(s.file);
        create();
    } else {
        s.messages.push_back({UserDataMessage::Information, RenameFailedMessage(name, moved.name, moved.reason)});
        s.data = DefaultUserData();
        s.writeAtClose = false;
    }
    return s;
}

std::optional<UserDataMessage> SaveUserData(const UserDataSession& session)
{
    return SaveUserDataText(session, UserDataText(session.data));
}

std::optional<UserDataMessage> SaveUserDataText(const UserDataSession& session, const std::string& text)
{
    if (!session.writeAtClose) return std::nullopt;
    WriteResult w = session.place ? session.place->writeText(text) : FileWriteText(session.file, text);
    if (w.ok) return std::nullopt;
    return UserDataMessage{UserDataMessage::Error, WriteErrorMessage(session.file.filename().string(), w.reason)};
}

std::vector<std::string> RemoveStaleTemporaryFiles(const fs::path& file, uid_t owner)
{
    std::vector<std::string> removed;
    const fs::path directory = DirectoryOf(file);
    const std::string fileName = file.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A name of any case: the data file's own name is matched without case.
        if (!IsTemporaryName(name, fileName)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != owner) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::vector<std::string> RemoveStaleTemporaryFiles(const fs::path& file)
{
    return RemoveStaleTemporaryFiles(file, ::geteuid());
}

UserDataSession OpenUserDataReadOnly(const fs::path& directory)
{
    UserDataSession s;
    s.file = FindUserDataFile(directory);
    s.writeAtClose = false;
    if (NotOurs(s, UserDataPlace(s.file))) return s;
    ReadOnlyResult r = LoadUserDataReadOnly(s.file);
    s.data = r.ok ? r.data : DefaultUserData();
    s.messages = r.messages;
    if (!r.ok) s.messages.push_back({UserDataMessage::Error, r.error + "; the default values are used."});
    return s;
}

ReadOnlyResult LoadUserDataReadOnly(const fs::path& file)
{
    ReadOnlyResult out;
    fs::path f = ResolveNoCase(file);
    if (!Exists(f)) return out;
    out.found = true;
    ReadResult r = FileRead(f);
    if (!TakeReadData(r, f.filename().string(), out.data, out.messages)) {
        out.ok = false;
        out.error = f.string() + ": the user data file cannot be read (" + r.reason + ")";
    }
    return out;
}

std::string EntriesBroughtMessage(const std::string& from, const std::string& directory)
{
    return "Your entries were copied from " + from + " into " + directory +
           ", where the calculator keeps them from now on. " + from + " was left as it was.";
}

std::optional<UserDataMessage> BringEntriesAlong(const fs::path& from, const fs::path& directory)
{
    if (from.empty() || Exists(FindUserDataFile(directory))) return std::nullopt;
    std::string bytes, reason;
    if (!ReadFileBytes(from, bytes, reason)) return std::nullopt;
    const ReadResult read = ReadUserData(bytes);
    if (read.outcome != ReadOutcome::Read || !read.complete) return std::nullopt;

    // Written as a save writes, then given the name only while it is free.
    const fs::path file = directory / kUserDataFileName;
    FileReplacement out;
    if (!out.BeginNamed(file.string(), TemporaryNamePrefix(kUserDataFileName), NewFileMode(file), nullptr) ||
        !out.Write(bytes, nullptr) || !out.Commit(nullptr, FileReplacement::Existing::NeverReplace))
        return std::nullopt;
    return UserDataMessage{UserDataMessage::Information, EntriesBroughtMessage(from.string(), directory.string())};
}

} // namespace quendril
