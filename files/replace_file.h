// Replacing a file without ever destroying what is there (User.dat, a PDF printout): the new
// content goes into a fresh temporary file in the target's folder, and only a complete,
// flushed file is renamed over the target. A failed write leaves the target as it was.
//
// For a file the user named (Begin), the target is looked up before anything is opened for
// writing. A symbolic link is followed: the file it leads to is the one replaced (beside it,
// in its own folder), so the link stays a link. Refused: an empty name, a folder, anything
// that is not a regular file (a device, a FIFO, a socket), a link that leads to no file. A
// replaced file keeps its permission bits (and its owner and group where the system allows);
// a new file gets 0666 less the umask. Plain POSIX, no Qt.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace quendril {

// Checks that path may be replaced or created; on success *target is the file that would be
// written (path with its links followed). False with the reason ("it is a folder") otherwise.
bool CheckReplaceable(const std::string& path, std::string* target, std::string* reason);

// Lets SIGTERM, SIGINT and SIGHUP remove the temporary file of the replacement under way (the
// latest one begun), then end the program as the signal would have; a SIGINT or SIGHUP that was
// ignored when this is called stays ignored. For a program whose work is the replacement
// (quendril-pdf). A killed one (SIGKILL) cannot: its ".NAME.XXXXXXXX.tmp" stays beside the target.
void RemoveTemporaryFileOnSignals();

// Renames from to to unless to exists. Returns 0, EEXIST when to exists, or the error.
int RenameNoReplace(const std::string& from, const std::string& to);

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement(); // an unfinished replacement removes its temporary file
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // CheckReplaceable, then creates the temporary file beside the target (exclusively, never
    // through a link). False with the reason when refused or when it cannot be created.
    bool Begin(const std::string& path, std::string* reason);

    // For a target the caller has settled itself, taken as it is: the temporary file beside
    // it is prefix + six letters and digits (mkostemp), given mode as far as the file system
    // keeps modes. False with the reason when it cannot be created.
    bool BeginNamed(const std::string& target, const std::string& prefix, mode_t mode, std::string* reason);

    // Writes all of bytes into the temporary file. False with the reason.
    bool Write(std::string_view bytes, std::string* reason);

    // The temporary file's descriptor, open for writing; -1 before Begin or after the end.
    int Descriptor() const { return fd_; }
    // The file that Commit replaces.
    const std::string& Target() const { return target_; }

    // Flushes the temporary file to disk, closes it and renames it over the target. False,
    // with the reason, when any step fails; the temporary file is then removed.
    // NeverReplace gives the new file the target's name only while no file has it.
    enum class Existing { Replace, NeverReplace };
    bool Commit(std::string* reason, Existing existing = Existing::Replace);
    // Gives up: closes and removes the temporary file; the target is untouched.
    void Discard();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
};

} // namespace quendril
