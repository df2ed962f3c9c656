// Writing a file the user named (a PDF printout) without ever destroying what is there: the
// new content goes into a fresh temporary file in the target's folder, and only a complete,
// flushed file is renamed over the target. A failed write leaves the target as it was.
//
// The target is looked up before anything is opened for writing. A symbolic link is followed:
// the file it leads to is the one replaced (beside it, in its own folder), so the link stays a
// link. Refused: an empty name, a folder, anything that is not a regular file (a device, a
// FIFO, a socket), a link that leads to no file. A replaced file keeps its permission bits
// (and its owner and group where the system allows); a new file gets 0666 less the umask.
// Plain POSIX, no Qt.
#pragma once

#include <string>

namespace quendril::report {

// Checks that path may be replaced or created; on success *target is the file that would be
// written (path with its links followed). False with the reason ("it is a folder") otherwise.
bool CheckReplaceable(const std::string& path, std::string* target, std::string* reason);

// Lets SIGTERM, SIGINT and SIGHUP remove the temporary file of the replacement under way (the
// latest one begun), then end the program as the signal would have; a SIGINT or SIGHUP that was
// ignored when this is called stays ignored. For a program whose work is the replacement
// (quendril-pdf). A killed one (SIGKILL) cannot: its ".NAME.XXXXXXXX.tmp" stays beside the target.
void RemoveTemporaryFileOnSignals();

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement(); // an unfinished replacement removes its temporary file
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // CheckReplaceable, then creates the temporary file beside the target (exclusively, never
    // through a link). False with the reason when refused or when it cannot be created.
    bool Begin(const std::string& path, std::string* reason);

    // The temporary file's descriptor, open for writing; -1 before Begin or after the end.
    int Descriptor() const { return fd_; }
    // The file that Commit replaces.
    const std::string& Target() const { return target_; }

    // Flushes the temporary file to disk, closes it and renames it over the target. False,
    // with the reason, when any step fails; the temporary file is then removed.
    bool Commit(std::string* reason);
    // Gives up: closes and removes the temporary file; the target is untouched.
    void Discard();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
};

} // namespace quendril::report
