// quendril-pdf: writes report or chart lines, read from standard input, to a PDF file with the
// printing's text device, fonts, sizes, orientation and footer. quendril-cli runs it for --pdf,
// so the command line itself needs no GUI library for everything else.
//   quendril-pdf report FILE [--reduce-font]   lines of the pay report
//   quendril-pdf chart FILE [--reduce-font]    the chart title, then the body lines
#include "files/replace_file.h"
#include "report/pay_chart.h"
#include "report/print_jobs.h"

#include <QGuiApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

QtMessageHandler gQtHandler = nullptr;

// A command-line tool prints only its own messages: Qt's notes and warnings about the session it
// runs in (no XDG_RUNTIME_DIR under su - or cron, a runtime folder with other permissions, the
// offscreen platform) are dropped. Its critical and fatal messages still go out; a PDF that
// cannot be written comes back as this program's own error.
void OwnMessagesOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && gQtHandler) gQtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool reduce = args.size() == 3 && args[2] == "--reduce-font";
    if ((args.size() != 2 && !reduce) || (args[0] != "report" && args[0] != "chart")) {
        std::cerr << "usage: quendril-pdf report|chart FILE [--reduce-font] < lines\n";
        return 2;
    }
    gQtHandler = qInstallMessageHandler(OwnMessagesOnly);
    // Fonts need a GUI application; without a display it runs offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Asked to stop half-way, it leaves no hidden temporary file beside the target.
    quendril::RemoveTemporaryFileOnSignals();

    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);) lines.push_back(line);
    QString path = QString::fromStdString(args[1]);
    QString error;
    bool ok = false;
    if (args[0] == "report") {
        ok = quendril::report::WriteReportPdf(path, lines, reduce, &error);
    } else {
        quendril::report::PayChart chart;
        if (!lines.empty()) {
            chart.title = lines.front();
            chart.body.assign(lines.begin() + 1, lines.end());
        }
        ok = quendril::report::WriteChartPdf(path, chart, reduce, &error);
    }
    if (!ok) {
        std::cerr << "quendril-cli: " << error.toStdString() << "\n";
        return 1;
    }
    return 0;
}
