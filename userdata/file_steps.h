// The steps on disk that the reader and writer of User.dat (userdata_file.cpp) and the place
// of its saves (userdata_place.cpp) share. Not for use outside userdata/.
#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace quendril::detail {

// The bytes of a regular file of at most 16 MB (a real User.dat is about 3 KB); the reason
// when it cannot be read. extraFlags are added to the open (O_NOFOLLOW); opened, when given,
// gets what the open found.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& reason, int extraFlags = 0,
                   struct stat* opened = nullptr);

// The name a save's temporary file begins with: "." + the file's name + ".tmp-".
std::string TemporaryNamePrefix(const std::string& fileName);

// The permission bits of a file that replaces target: target's own, else 0666 less the umask.
mode_t NewFileMode(const std::filesystem::path& target);

std::string SystemText(int err);

} // namespace quendril::detail
