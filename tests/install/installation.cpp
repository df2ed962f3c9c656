/*
 * Builds a source folder, a temporary folder, a record folder and an output folder under one root,
 * and runs the install program from the source folder. The settings travel through the
 * environment: the program gets TMPDIR, while the fake installer gets the record folder and the
 * script it is to run. That script leaves its findings as files in the record folder, which the
 * recorded methods read back after the run. A test may alter the files or the script between
 * construction and start.
 */
#include "installation.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace fx {

// Tests compare this with a byte-sorted listing, so a new name must go in at its sorted place.
const std::vector<std::string> kInstalledFiles = {"CTL3D.DLL", "INSTAB.DLL", "INSTALDR.EXE", "INSTALL1.DLL",
                                                  "INSTASFX.PIF"};

std::string Aborted(const std::string& message) { return message + "\nInstallation Aborted !\n"; }

std::string ShellQuoted(const std::string& s)
{
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        // A last line without a newline still counts, while a final newline adds no empty line:
        // "a\n\nb\n" gives "a", "" and "b".
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

// The initializers rely on root being declared first in the class. Only src ends with a slash;
// tmp, rec and out do not.
Installation::Installation(const std::string& srcName, const std::string& tmpName, const std::string& program)
    : src(root.path() + "/" + srcName + "/"), tmp(root.path() + "/" + tmpName), rec(root.path() + "/record"),
      out(root.path() + "/out"), tmpdirEnv(tmp)
{
    for (const std::string& d : {src, tmp, rec, out}) mkdir(d.c_str(), 0755);
    // When the hard link cannot be made, for example across filesystems, the bytes are copied.
    // With the link, src/install is the built program itself, so writing to it or changing its
    // mode would alter that program.
    if (link(program.c_str(), (src + "install").c_str()) != 0) WriteFile(src + "install", ReadFile(program), 0755);
    WriteFile(src + "CTL3D.DLL", "ctl3d");
    WriteFile(src + "INSTASFX.PIF", "pif");
    WriteFile(src + "INSTAB.DLL", "support b");
    WriteFile(src + "INSTALL1.DLL", Payload("mixed"));
    // Replaces the plain file by INSTALL1.DL_, so a complete installation has to expand it to get
    // INSTALL1.DLL. The slash is cut off because CompressR adds its own.
    CompressR(src.substr(0, src.size() - 1), "INSTALL1.DLL");
    WriteFile(src + "README.TXT", "not a support file");
    WriteFile(src + "SETUP.INF", "[setup]");
    WriteFile(src + "ZSETUP.INF", "[other]");
    WriteFile(src + "INSTALDR.EXE", ReadFile(FAKE_INSTALLER_PROGRAM), 0755);
    writeInstaller();
}

void Installation::writeInstaller(const std::string& extra)
{
    // The record path is quoted into the script now, while $d is expanded when the script runs.
    // Each call replaces the whole script, and extra comes last, so its last command decides the
    // exit status.
    WriteFile(root.path() + "/installer.sh", "rec=" + ShellQuoted(rec) +
                                                 "\n"
                                                 "pwd -P > \"$rec/cwd\"\n"
                                                 "stat -c %a \"$d\" > \"$rec/workdir_mode\"\n"
                                                 "ls -A \"$d\" > \"$rec/listing\"\n"
                                                 "mkdir \"$rec/snapshot\" && cp -p \"$d\"/* \"$rec/snapshot/\"\n" +
                                                 extra);
}

std::vector<std::string> Installation::environment(const std::vector<std::string>& extra) const
{
    // Change TMPDIR through tmpdirEnv: an entry in extra would only be added beside this one.
    // DISPLAY is dropped only as inherited, so a test can still set it through extra.
    std::vector<std::string> set = {"TMPDIR=" + tmpdirEnv, "QT_QPA_PLATFORM=offscreen", "QINST_RECORD=" + rec,
                                    "QINST_SCRIPT=" + root.path() + "/installer.sh"};
    set.insert(set.end(), extra.begin(), extra.end());
    return Environment({"DISPLAY", "WAYLAND_DISPLAY"}, set);
}

pid_t Installation::start(const std::vector<std::string>& args, int fd5, const std::vector<std::string>& env) const
{
    std::vector<std::string> argv = {src + "install"};
    argv.insert(argv.end(), args.begin(), args.end());
    return fx::Start(argv, environment(env), out, fd5, cwd);
}

RunResult Installation::run(const std::vector<std::string>& args, const std::vector<std::string>& env) const
{
    return FinishWithin(start(args, -1, env), out, 30);
}

bool Installation::installerRan() const { return Exists(rec + "/args"); }

std::vector<std::string> Installation::recorded(const std::string& what) const
{
    // A record that was never written reads as an empty list, just like an empty one.
    return Lines(ReadFile(rec + "/" + what));
}

std::vector<std::string> Installation::recordedListing() const
{
    std::vector<std::string> l = recorded("listing");
    // ls sorts by the locale, so the names are put into byte order to compare with
    // kInstalledFiles.
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace fx
