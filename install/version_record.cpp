/*
 * Holds the strings of the version record and prints them with the numeric constants of the
 * header; the version stands in both places, so a change must be made in each.
 */
#include "install/version_record.h"

#include <cstdio>

namespace bootstrap {

const std::array<VersionString, 8> kVersionStrings = {{
    {"CompanyName", "The Quendril developers"},
    {"FileDescription", "Windows Application Installer"},
    {"FileVersion", "1.5.1 - June 1, 1995"},
    {"InternalName", "Install"},
    {"LegalCopyright", "Copyright (C) The Quendril developers. Free to copy with the installation disks."},
    {"OriginalFileName", "INSTALL.EXE"},
    {"ProductName", "Trelvane"},
    {"ProductVersion", "1.5"},
}};

std::string VersionText()
{
    // Ample for the numeric lines: even with five digits in all eight numbers the longest text is
    // 75 characters. Table strings bypass this buffer, so their length is not limited by it.
    char buf[128];
    std::string out;
    std::snprintf(buf, sizeof buf, "FILEVERSION %u,%u,%u,%u\nPRODUCTVERSION %u,%u,%u,%u\n", kFileVersion[0],
                  kFileVersion[1], kFileVersion[2], kFileVersion[3], kProductVersion[0], kProductVersion[1],
                  kProductVersion[2], kProductVersion[3]);
    out += buf;
    // The padding to four digits matters: without it the two numbers would run together as 4094E4.
    std::snprintf(buf, sizeof buf, "StringFileInfo %04X%04X\n", kVersionLanguage, kVersionCodePage);
    out += buf;
    for (const VersionString& s : kVersionStrings) out += std::string("  ") + s.key + ": " + s.value + "\n";
    std::snprintf(buf, sizeof buf, "VarFileInfo Translation %04X %04X\n", kVersionLanguage, kVersionCodePage);
    out += buf;
    return out;
}

} // namespace bootstrap
