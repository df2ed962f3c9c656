// Print.pge, the page file of the pay report: the report lines in Windows-1252, each ended
// by CR LF, in the current directory. Written each time a pay report is printed, read back
// by the same name, left in place, deleted when the program closes. Charts never touch it.
#pragma once

#include <string>
#include <vector>

namespace quendril::report {

inline const std::string PageFileName = "Print.pge";

// Creates or empties the file and writes the lines (UTF-8 in, Windows-1252 out; a character
// the code page lacks becomes "?"). Every write is checked: false, with the reason in
// *error, when the file cannot be created, written or closed.
bool WritePageFile(const std::vector<std::string>& lines, std::string* error, const std::string& path = PageFileName);

// Reads the lines back (Windows-1252 in, UTF-8 out), CR LF or LF ends, no line after a final
// line end. False, with the reason, when the file cannot be opened or read.
bool ReadPageFile(std::vector<std::string>& lines, std::string* error, const std::string& path = PageFileName);

// Deletes the file if it exists. False, with the reason, only when it exists and cannot be
// deleted.
bool DeletePageFile(std::string* error, const std::string& path = PageFileName);

// The conversions of the page file, exposed for the tests and the command-line front end.
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& ansi);

} // namespace quendril::report
