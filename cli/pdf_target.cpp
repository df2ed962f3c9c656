/*
 * Decides whether a PDF may go to a path. CheckPdfTarget tests the name first, then the target
 * CheckReplaceable gives back, then identity by device and inode, and the permission bits last.
 * The first test that fails settles the answer, so a read-only User.dat comes back as UserData,
 * not Unwritable.
 */
#include "cli/pdf_target.h"

#include "files/replace_file.h"
#include "userdata/userdata.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quendril::cli {

namespace {

namespace fs = std::filesystem;

// Changes only A to Z, so the result does not depend on the locale and the bytes of UTF-8 letters
// stay as they are.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsUserDataName(const fs::path& file) { return Lower(file.filename().string()) == Lower(kUserDataFileName); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A bare name such as "out.pdf" has no parent path, and an empty path cannot be listed.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The files of folder named name without regard to case, as they are (links followed).
std::vector<struct stat> FilesNamedNoCase(const fs::path& folder, const std::string& name)
{
    std::vector<struct stat> files;
    const std::string wanted = Lower(name);
    std::error_code ec;
    // With ec given, a folder that cannot be opened or read further ends the loop instead of
    // throwing; the files found so far are returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (Lower(it->path().filename().string()) == wanted && ::stat(it->path().c_str(), &st) == 0)
            files.push_back(st);
    }
    return files;
}

bool InGroup(gid_t group)
{
    // The list getgroups gives need not include the effective group, so that one is compared
    // first.
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    // A failure here returns -1, so the loop does not run and the answer is false.
    const int n = ::getgroups(count, groups.data());
    for (int k = 0; k < n; ++k)
        if (groups[static_cast<size_t>(k)] == group) return true;
    return false;
}

// The write bit of the class this user is in (owner, group, others), whoever the user is.
bool ModeLetsWrite(const struct stat& st)
{
    // Only the first class that matches counts: the owner of a file with mode 0466 is refused,
    // although its group may write.
    if (st.st_uid == ::geteuid()) return st.st_mode & S_IWUSR;
    if (InGroup(st.st_gid)) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

std::string ModeText(mode_t mode)
{
    char text[8];
    // The mask drops the file type bits: 0100444 prints as "0444".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

PdfTarget Refused(PdfTarget kind, std::string* reason, std::string text)
{
    if (reason) *reason = std::move(text);
    return kind;
}

} // namespace

PdfTarget CheckPdfTarget(const std::string& path, const std::string& userData, std::string* reason)
{
    const std::string userDataRefusal =
        "the calculator reads a file of that name as its entries (" + std::string(kUserDataFileName) + ")";
    if (IsUserDataName(path)) return Refused(PdfTarget::UserData, reason, userDataRefusal);
    std::string target, why;
    if (!CheckReplaceable(path, &target, &why)) return Refused(PdfTarget::Unwritable, reason, why);
    // Catches a link with another name, such as out.pdf pointing to User.dat.
    if (IsUserDataName(target))
        return Refused(PdfTarget::UserData, reason,
                       "it is a link to " + target + ", which the calculator reads as its entries");
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return PdfTarget::Writable; // a new file

    // The file read, under whatever name: --user-data's, or the one of its names in another case
    // that the reader took.
    std::vector<struct stat> entries = FilesNamedNoCase(FolderOf(userData), fs::path(userData).filename().string());
    // Added by its exact path too, for a folder that can be entered but not listed; a duplicate
    // does no harm.
    struct stat read {};
    if (::stat(userData.c_str(), &read) == 0) entries.push_back(read);
    for (const struct stat& e : entries)
        if (SameFile(e, st))
            return Refused(PdfTarget::UserData, reason, "it is the user data file the entries are read from");
    // A link can lead to another folder, so both are searched; the inode comparison also finds
    // hard links.
    for (const fs::path& folder : {FolderOf(path), FolderOf(target)})
        for (const struct stat& e : FilesNamedNoCase(folder, kUserDataFileName))
            if (SameFile(e, st))
                return Refused(PdfTarget::UserData, reason,
                               "it is the same file as the " + std::string(kUserDataFileName) + " of its folder");
    if (!ModeLetsWrite(st))
        return Refused(PdfTarget::Unwritable, reason,
                       "its permissions (" + ModeText(st.st_mode) + ") do not let you write it");
    return PdfTarget::Writable;
}

} // namespace quendril::cli
