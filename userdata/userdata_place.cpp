// Where the saves of a run go: the file User.dat led to when the run began, and no other.
#include "userdata.h"

#include "files/replace_file.h"
#include "userdata/file_steps.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendril {

namespace fs = std::filesystem;

namespace {

// As the system's protected links: a link is followed when this user or root made it. In a
// folder others can write, anyone else's link may have been put there to steer our writes.
bool MayFollow(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

std::string UserName(uid_t uid)
{
    struct passwd entry {
    }, *found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
    return "user " + std::to_string(uid);
}

// Where the link at leads, as a path from the same place as at.
fs::path Target(const fs::path& at, std::error_code& ec)
{
    const fs::path text = fs::read_symlink(at, ec);
    return text.is_absolute() ? text : (at.has_parent_path() ? at.parent_path() : fs::path(".")) / text;
}

// For the box: where the link at leads, or "a file" when it cannot be read.
std::string LeadsTo(const fs::path& at)
{
    std::error_code ec;
    const fs::path to = Target(at, ec);
    return ec ? std::string("a file") : to.lexically_normal().string();
}

// The first folder on the way to path that is another user's link (the folders path names
// before its last part); empty when there is none.
fs::path ForeignFolderLink(const fs::path& path, struct stat& st)
{
    fs::path at = path.root_path();
    const fs::path folders = path.relative_path().parent_path();
    for (const fs::path& part : folders) {
        at /= part;
        if (::lstat(at.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !MayFollow(st)) return at;
    }
    return {};
}

// The link chains the system follows are at most 40 links long.
constexpr int kLongestChain = 40;

const char* const kReplacedByALink = "it was replaced by a link while the calculator ran";
const char* const kReplaced = "it was replaced by another file while the calculator ran";
const char* const kPutThere = "a file of that name was put there while the calculator ran";
const char* const kLeaveIt = "; that is left as it is. Move it away and close again to save your entries";

} // namespace

UserDataPlace::UserDataPlace(fs::path file) : file_(std::move(file)), written_(file_)
{
    struct stat st {};
    if (::lstat(file_.c_str(), &st) != 0) return; // nothing there yet: the first save makes it
    if (S_ISLNK(st.st_mode)) {
        link_ = true;
        linkId_ = {true, st.st_dev, st.st_ino};
        // Link by link, each one's maker looked at, and those of the folder links on its way.
        fs::path at = file_;
        for (int hop = 0; hop < kLongestChain && S_ISLNK(st.st_mode); ++hop) {
            std::error_code ec;
            const fs::path to = Target(at, ec);
            fs::path foreign = MayFollow(st) ? fs::path() : at;
            if (foreign.empty() && !ec) foreign = ForeignFolderLink(to, st);
            if (!foreign.empty()) {
                refusal_ = ForeignLinkMessage(foreign.string(), UserName(st.st_uid), LeadsTo(foreign));
                written_ = file_;
                return;
            }
            if (ec) break;
            at = to;
            if (::lstat(at.c_str(), &st) != 0) break; // a link to nowhere: its file is made there
        }
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(at, ec);
        written_ = ec ? at : real;
        if (::lstat(written_.c_str(), &st) != 0) return;
    }
    writtenId_ = {true, st.st_dev, st.st_ino};
}

ReadResult UserDataPlace::read()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    ReadResult r;
    std::string bytes;
    struct stat opened {};
    if (!refusal_.empty()) {
        r.outcome = ReadOutcome::Unreadable;
        r.reason = "it is a link that another user made";
        return r;
    }
    if (!detail::ReadFileBytes(written_, bytes, r.reason, O_NOFOLLOW, &opened)) {
        r.outcome = ReadOutcome::Unreadable;
        return r;
    }
    writtenId_ = {true, opened.st_dev, opened.st_ino};
    return ReadUserData(bytes);
}

bool UserDataPlace::stillLeadsHere(bool& replaces, std::string& reason) const
{
    struct stat st {};
    if (!refusal_.empty()) {
        reason = "it is a link that another user made";
        return false;
    }
    // A link that is gone leaves its file where it was: that file is still the one.
    if (link_ && ::lstat(file_.c_str(), &st) == 0 &&
        (!S_ISLNK(st.st_mode) || st.st_dev != linkId_.dev || st.st_ino != linkId_.ino)) {
        reason = std::string(S_ISLNK(st.st_mode) ? kReplacedByALink : kReplaced) + kLeaveIt;
        return false;
    }
    if (::lstat(written_.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            reason = detail::SystemText(errno);
            return false;
        }
        replaces = false; // made anew, and never over a file that appears meanwhile
        return true;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = detail::SystemText(EISDIR);
        return false;
    }
    if (!writtenId_.present || st.st_dev != writtenId_.dev || st.st_ino != writtenId_.ino) {
        const char* what = !writtenId_.present ? kPutThere : S_ISLNK(st.st_mode) ? kReplacedByALink : kReplaced;
        reason = (link_ ? written_.string() + ", the file it leads to: " : std::string()) + what + kLeaveIt;
        return false;
    }
    replaces = true;
    return true;
}

WriteResult UserDataPlace::write(const UserData& data) { return writeText(UserDataText(data)); }

WriteResult UserDataPlace::writeText(std::string_view text)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    bool replaces = false;
    std::string reason;
    if (!stillLeadsHere(replaces, reason)) return {false, reason};
    FileReplacement out;
    if (!out.BeginNamed(written_.string(), detail::TemporaryNamePrefix(written_.filename().string()),
                        detail::NewFileMode(written_), &reason) ||
        !out.Write(text, &reason))
        return {false, reason};
    struct stat made {};
    const bool known = ::fstat(out.Descriptor(), &made) == 0;
    if (!out.Commit(&reason, replaces ? FileReplacement::Existing::Replace : FileReplacement::Existing::NeverReplace))
        return {false, reason == detail::SystemText(EEXIST) ? std::string(kPutThere) + kLeaveIt : reason};
    // The renamed file keeps the temporary file's inode: the next save replaces this one.
    writtenId_ = {known, made.st_dev, made.st_ino};
    return {};
}

} // namespace quendril
