// Compressed files of the LZ expansion library: the "SZDD" format of COMPRESS.EXE (magic
// SZDD 88 F0 27 33, mode 'A', the missing last character of the name, the expanded length,
// then LZSS with a 4096-byte window). libmspack reads the format; this is the layer over it.
//
// Two forms reach us: the 1995 COMPRESS -r form replaces the last character of the name with
// "_" and stores it in the header ("INSTALL1.DL_" holds "L"); Debian's mscompress appends
// "_" to the whole name and stores no character ("INSTALL1.DLL_").
#pragma once

#include <string>

namespace win {

// True when the file open on fd (read from offset 0, position untouched) starts with an
// SZDD signature.
bool IsCompressed(int fd);

// The path with its file name as it was before compression: a stored character replaces the
// last character of a name ending in "_" (lower-cased when the name has no capitals); with
// no stored character a trailing "_" is dropped. Any other file, or one that cannot be read,
// gives path unchanged; only a regular file is read.
std::string GetExpandedName(const std::string& path);

enum class LzResult { Ok, BadSource, WriteFailed, Interrupted };

// Expands the compressed file open on srcFd into dstFd (both used from offset 0), to exactly
// the expanded length in the header (data beyond it is dropped). BadSource when the data is
// not a whole SZDD file (bad header, or it ends before that length); WriteFailed with errno
// set when writing fails; Interrupted when QuitRequested, asked before each piece read,
// reports a quit request.
LzResult LZExpand(int srcFd, int dstFd);

} // namespace win
