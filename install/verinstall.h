// VerInstallFile of the version library: installs one file from a source directory into a
// destination directory, expanding it when it is compressed, through a temporary name in
// the destination and a rename. The result bits are those of Windows.
#pragma once

#include <cstdint>
#include <string>

namespace win {

constexpr unsigned ViffForceInstall = 0x0001; // VIFF_FORCEINSTALL

constexpr uint32_t VifTempFile = 0x00000001;        // VIF_TEMPFILE
constexpr uint32_t VifMismatch = 0x00000002;        // VIF_MISMATCH
constexpr uint32_t VifAccessViolation = 0x00000200; // VIF_ACCESSVIOLATION
constexpr uint32_t VifOutOfSpace = 0x00000100;      // VIF_OUTOFSPACE
constexpr uint32_t VifCannotCreate = 0x00000800;    // VIF_CANNOTCREATE
constexpr uint32_t VifCannotRename = 0x00002000;    // VIF_CANNOTRENAME
constexpr uint32_t VifCannotReadSrc = 0x00010000;   // VIF_CANNOTREADSRC
// Not a Windows result: a quit request stopped the copy.
constexpr uint32_t VifInterrupted = 0x80000000;

// Installs srcDir + srcFileName as destFileName in the directory open on destDirFd. The
// source is found without regard to case, and when it is not there under its own name,
// compressed under that name with the last character replaced by "_" or with "_" appended;
// only a regular file is taken. srcDir ends in "/". curDir is accepted for the contract and
// not used. The file is written under a fresh temporary name in the destination directory
// (its name left in tmpFile while it exists), given the source's permission bits, then
// renamed over the destination, all through destDirFd. Between pieces of the copy it asks
// QuitRequested. Returns 0 on success, else:
//   VifCannotReadSrc  the source is missing, unreadable, not a regular file or a damaged
//                     compressed file;
//   VifCannotCreate / VifAccessViolation / VifOutOfSpace  the temporary copy cannot be made;
//   VifCannotRename   exactly this bit: the rename failed; the temporary copy is removed, so
//                     the same call can simply be made again;
//   VifMismatch       without ViffForceInstall an existing destination is left alone (there
//                     are no version records here to compare);
//   VifInterrupted    a quit request arrived: the copy stopped and was removed.
uint32_t VerInstallFile(unsigned flags, const std::string& srcFileName, const std::string& destFileName,
                        const std::string& srcDir, int destDirFd, const std::string& curDir, std::string& tmpFile);

} // namespace win
