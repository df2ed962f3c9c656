/*
 * Turns argv into an exit status or a go-ahead for the window. Qt's options are declared next to
 * the program's own, so that one parse can tell them from mistakes. Mistakes are dealt with first,
 * then help, then version; only a run that passes all of these fills in the start options.
 */
#include "ui/window/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quendril::ui {

namespace {

// The options QGuiApplication, QApplication and the X11 platform take from the command line;
// the names are matched with one dash or two, as Qt does.
const char* const kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual",      "qmljsdebugger",
};
const char* const kQtFlags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};

// Returns the exit status: 0 when the text was written, 1 when not. The output is buffered, so a
// full disk may show only at the flush. errno is cleared first so that an older error is not
// reported, and EIO stands in when a failure left none.
int Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream)) {
        const int err = errno;
        std::fprintf(stderr, "quendril: cannot write output: %s\n", std::strerror(err ? err : EIO));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv)
{
    StartOptions ignored;
    return HandleCommandLine(argc, argv, ignored);
}

std::optional<int> HandleCommandLine(int argc, char** argv, StartOptions& options)
{
    QStringList args;
    // The program's name stays in the list, because parse() skips the first entry.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // "-platform xcb"
    parser.setApplicationDescription(
        "Calculator of 1996 United States military pay. It keeps its entries in User.dat in the\n"
        "current directory. Qt's options (-platform, -style, -geometry, ...) are taken as well.");
    const QCommandLineOption help({"h", "help"}, "Prints this help and exits.");
    const QCommandLineOption version({"v", "version"}, "Prints the version and exits.");
    const QCommandLineOption entriesFrom(
        "entries-from",
        "When this folder has no User.dat yet, copies FILE into it first, if FILE is a complete "
        "User.dat without a value out of range (the desktop launcher passes ~/User.dat); FILE "
        "is left as it is.",
        "FILE");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(entriesFrom);
    // Declared only to be accepted; their values are not used here. The value name matters:
    // without it the "xcb" of "-platform xcb" would count as an argument of its own and end the
    // program with status 2.
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), "value");
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption o(QString::fromLatin1(name), QString());
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    // Without an application object the parser cannot name the program; the usage line is ours.
    QString usage = parser.helpText();
    // Replaces the first line of the help text and keeps the rest from its line break on.
    usage = "Usage: quendril [options]" + usage.mid(usage.indexOf('\n'));

    // parse() reports a problem and returns, where process() would end the program itself and
    // needs an application object.
    if (!parser.parse(args)) {
        std::fprintf(stderr, "quendril: %s\n", parser.errorText().toLocal8Bit().constData());
        Print(stderr, usage);
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "quendril: unknown argument '%s'\n",
                     parser.positionalArguments().first().toLocal8Bit().constData());
        Print(stderr, usage);
        return 2;
    }
    // Help wins when both are given. An unknown option beside --help has already returned 2 above.
    if (parser.isSet(help)) return Print(stdout, usage);
    if (parser.isSet(version)) return Print(stdout, QStringLiteral("quendril " QUENDRIL_VERSION "\n"));
    if (parser.isSet(entriesFrom)) options.entriesFrom = QFile::encodeName(parser.value(entriesFrom)).toStdString();
    return std::nullopt;
}

} // namespace quendril::ui
