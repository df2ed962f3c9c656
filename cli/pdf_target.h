// What --pdf may write: a PDF printout never takes the place of the entries.
#pragma once

#include <string>

namespace quendril::cli {

enum class PdfTarget {
    Writable,   // may be replaced or created
    Unwritable, // cannot or may not be written: a folder, a device, a FIFO, a file read-only for this user
    UserData,   // the entries: the user data file read, or a file the calculator reads as its User.dat
};

// Checks the --pdf target path of a run whose entries come from userData (as --user-data names
// it). Refused as UserData: a name that is User.dat in any case of letters (the calculator's
// window reads it so), the same file (device and inode) as userData under any name, and the
// same file as a User.dat of the target's folder. Refused as Unwritable: what cannot be
// replaced, and an existing file whose permission bits do not let this user write it (root
// included, whom access() would let through). *reason says why.
PdfTarget CheckPdfTarget(const std::string& path, const std::string& userData, std::string* reason);

} // namespace quendril::cli
