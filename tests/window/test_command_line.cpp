// The calculator's command line as a user types it in a terminal: --help and --version answer
// without a display and without touching User.dat, a bad option is refused with the usage,
// and Qt's own options still reach the window.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// The environment of a terminal without any display: the program cannot open a window.
QProcessEnvironment NoDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    return env;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // the start of stdout
        QTest::addColumn<QString>("err"); // a part of stderr ("" = nothing on stderr)
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quendril [options]\n"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: quendril [options]\n"
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "quendril "
                                   << "";
        QTest::newRow("Qt's options before --version")
            << QStringList{"-platform", "offscreen", "-style=fusion", "--reverse", "--version"} << 0 << "quendril "
            << "";
        QTest::newRow("unknown option") << QStringList{"--bad-option"} << 2 << ""
                                        << "Unknown option 'bad-option'.\nUsage: quendril [options]\n";
        QTest::newRow("an argument") << QStringList{"User.dat"} << 2 << ""
                                     << "unknown argument 'User.dat'\nUsage: quendril [options]\n";
        QTest::newRow("an option without its value") << QStringList{"-platform"} << 2 << ""
                                                     << "Usage: quendril";
        QTest::newRow("--entries-from without its file") << QStringList{"--entries-from"} << 2 << ""
                                                         << "Missing value after '--entries-from'.";
    }
    void answersWithoutAWindow()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        QProcess p;
        p.setProcessEnvironment(NoDisplay());
        p.setWorkingDirectory(dir.path());
        p.start(QUENDRIL_PROGRAM, args);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), status);
        const QString stdoutText = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString stderrText = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(out.isEmpty() ? stdoutText.isEmpty() : stdoutText.startsWith(out), qPrintable(stdoutText));
        QVERIFY2(err.isEmpty() ? stderrText.isEmpty() : stderrText.contains(err), qPrintable(stderrText));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void helpThatCannotBeWrittenFails()
    {
        QProcess p;
        p.setProcessEnvironment(NoDisplay());
        p.setStandardOutputFile("/dev/full");
        p.start(QUENDRIL_PROGRAM, {"--help"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(p.readAllStandardError(), QByteArray("quendril: cannot write output: No space left on device\n"));
    }

    // With no display at all, the window opens only on the platform the option names: it reads
    // User.dat (creating it) after the toolkit started, and saves it when asked to end.
    void qtOptionsReachTheWindow()
    {
        QTemporaryDir dir;
        QProcess p;
        p.setProcessEnvironment(NoDisplay());
        p.setWorkingDirectory(dir.path());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QUENDRIL_PROGRAM, {"-platform", "offscreen", "-style", "fusion"});
        QVERIFY(p.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("User.dat")) || p.state() == QProcess::NotRunning, 20000);
        QCOMPARE(p.state(), QProcess::Running);
        QTest::qWait(500); // until its signal handling is installed
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
