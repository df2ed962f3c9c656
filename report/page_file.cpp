/*
 * Stores report lines as a Windows-1252 file with CR LF ends, reads them back as UTF-8 and deletes
 * the file. Writing and reading each handle the whole text in memory, so a conversion error
 * surfaces before the file is created or before the caller's lines change. Failures come back as
 * false with a reason, which is skipped when the error pointer is null.
 */
#include "page_file.h"

#include "files/cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quendril::report {

namespace {

// Reads errno, so call it straight after the failed call, before another one such as fclose can
// change it.
std::string Reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::string Utf8ToWindows1252(const std::string& utf8) { return Utf8ToCp1252(utf8, Cp1252Fallback::Question); }

std::string Windows1252ToUtf8(const std::string& ansi) { return Cp1252ToUtf8(ansi, Cp1252Fallback::Question); }

bool WritePageFile(const std::vector<std::string>& lines, std::string* error, const std::string& path)
{
    // Converted in full before fopen: a line that throws leaves an existing file as it was.
    std::string content;
    try {
        for (const std::string& line : lines) content += Utf8ToWindows1252(line) + "\r\n";
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = Reason("Cannot create", path);
        return false;
    }
    bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    if (!written && error) *error = Reason("Cannot write", path);
    // Closing flushes: a full disk shows here.
    if (std::fclose(f) != 0 && written) {
        // Reached only if every byte was accepted before; after a failed fwrite the earlier reason
        // stands.
        written = false;
        if (error) *error = Reason("Cannot write", path);
    }
    return written;
}

bool ReadPageFile(std::vector<std::string>& lines, std::string* error, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = Reason("Cannot open", path);
        return false;
    }
    std::string content;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    if (failed && error) *error = Reason("Cannot read", path);
    std::fclose(f);
    if (failed) return false;

    try {
        content = Windows1252ToUtf8(content);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // The caller's old lines survive every failure above.
    lines.clear();
    size_t start = 0;
    // "A\r\n" gives one line, "A": the end is 2, the CR moves stop to 1, and start becomes 3, the
    // size. A lone "\r\n" gives one empty line, and an empty file none.
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        size_t stop = end;
        if (stop > start && content[stop - 1] == '\r') --stop;
        lines.push_back(content.substr(start, stop - start));
        start = end + 1;
    }
    return true;
}

bool DeletePageFile(std::string* error, const std::string& path)
{
    // No page file, nothing to delete: asked to remove a missing name, a read-only file
    // system answers "Read-only file system" rather than "No such file".
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is removed
    // itself.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return true;
    ec.clear();
    std::filesystem::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        if (error) *error = "Cannot delete " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace quendril::report
