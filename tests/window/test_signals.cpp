// The real program asked to terminate: SIGTERM, SIGHUP and SIGINT save and end it, a failed
// save is told on stderr with a non-zero status and leaves the file as it was, a signal
// during a start-up box ends it too, and what a killed run left behind is cleaned up.
#include "ui/window/folder_lock.h"
#include "userdata/userdata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quendril;

namespace {

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A readable file with bare LF line ends: the program writes it back with CR LF, so a
// rewritten file shows that the entries were saved.
QByteArray LfFile()
{
    QByteArray text = QByteArray::fromStdString(UserDataText(DefaultUserData()));
    return text.replace("\r\n", "\n");
}

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The program in a folder. Unprivileged: run as nobody when the tests run as root, who
// would write into any folder whatever its permission bits.
class Program {
public:
    explicit Program(const QString& dir, bool unprivileged = false)
    {
        p.setWorkingDirectory(dir);
        p.setChildProcessModifier([unprivileged] {
            // A terminal's defaults, whatever started the tests (a background job ignores
            // SIGINT, nohup SIGHUP).
            for (int s : {SIGTERM, SIGHUP, SIGINT}) ::signal(s, SIG_DFL);
            if (unprivileged && ::geteuid() == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(97);
            }
        });
        p.start(QUENDRIL_PROGRAM, {});
    }
    ~Program()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    pid_t pid() const { return static_cast<pid_t>(p.processId()); }

    // True once the program catches SIGTERM (its handling is in place).
    bool waitForSignalHandling()
    {
        if (!p.waitForStarted(10000)) return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            QFile status(QString("/proc/%1/status").arg(pid()));
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : status.readAll().split('\n'))
                    if (line.startsWith("SigCgt:") &&
                        (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1)
                        return true;
            }
            QTest::qWait(20);
        }
        return false;
    }

    // Sends sig; true when the program ended by itself within a generous bound.
    bool endWith(int sig)
    {
        ::kill(pid(), sig);
        return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit;
    }

    QProcess p;
};

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 20000) return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

class SignalTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        path_ = dir_->path();
    }
    void cleanup() { ::chmod(QFile::encodeName(path_).constData(), 0700); }

    void signalSavesAndEnds_data()
    {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void signalSavesAndEnds()
    {
        QFETCH(int, sig);
        Write(path_ + "/User.dat", LfFile());
        Program program(path_);
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(program.endWith(sig));
        QCOMPARE(program.p.exitCode(), 0);
        QCOMPARE(Bytes(path_ + "/User.dat"), QByteArray::fromStdString(UserDataText(DefaultUserData())));
        QCOMPARE(Entries(path_), QStringList{"User.dat"}); // no lock, no temporary file left
    }

    // The save fails: the reason on stderr, a non-zero status, the file as it was, no box
    // waiting, and no word about a page file that was never there.
    void failedSaveOnASignalEndsAndTells_data()
    {
        QTest::addColumn<bool>("deleteFolder");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("folder deleted") << true;
    }

    void failedSaveOnASignalEndsAndTells()
    {
        QFETCH(bool, deleteFolder);
        const QByteArray before = LfFile();
        Write(path_ + "/User.dat", before);
        if (!deleteFolder) QCOMPARE(::chmod(QFile::encodeName(path_).constData(), 0555), 0);
        Program program(path_, /*unprivileged=*/!deleteFolder);
        QVERIFY(program.waitForSignalHandling());
        if (deleteFolder) {
            // Only once the entries are read: a folder gone before that is a failed start
            // (its box, and nothing entered to save), not a failed save.
            QVERIFY(WaitFor([&] { return QFile::exists(path_ + "/" + kFolderLockName); }));
            QTest::qWait(1000);
            QVERIFY(QDir(path_).removeRecursively());
        }
        QVERIFY(program.endWith(SIGTERM));
        QVERIFY(program.p.exitCode() != 0);
        const QString err = QString::fromLocal8Bit(program.p.readAllStandardError());
        QVERIFY2(err.contains("Cannot write User.dat: "), qPrintable(err));
        QVERIFY2(!err.contains("Print.pge"), qPrintable(err));
        if (!deleteFolder) {
            QCOMPARE(Bytes(path_ + "/User.dat"), before);
            QCOMPARE(Entries(path_), QStringList{"User.dat"});
        }
    }

    // The unreadable file's box is up (the file has been set aside): the signal ends the run.
    void signalDuringAStartUpBoxEnds()
    {
        QByteArray old; // eighteen texts, then no number where line 19 wants one
        for (int n = 1; n <= 18; ++n) old += "Item\r\n";
        Write(path_ + "/User.dat", old + "not a number\r\n");
        Program program(path_);
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(WaitFor([&] { return QFile::exists(path_ + "/user95.dat"); }));
        QTest::qWait(200);
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 0);
    }

    // A second program in the folder reads but never writes; its start-up box does not keep
    // it from ending.
    void secondProgramInAFolder()
    {
        Write(path_ + "/User.dat", LfFile());
        Program first(path_);
        QVERIFY(first.waitForSignalHandling());
        QVERIFY(WaitFor([&] { return QFile::exists(path_ + "/" + kFolderLockName); })); // taken just after
        OpenedFolder here = OpenFolder(path_.toStdString());                            // as a third window would
        QVERIFY(!here.lock);
        QCOMPARE(here.session.messages.front().text, AlreadyOpenMessage());

        Program second(path_);
        QVERIFY(second.waitForSignalHandling());
        QTest::qWait(200);
        QVERIFY(second.endWith(SIGTERM));
        QCOMPARE(second.p.exitCode(), 0);
        QCOMPARE(Bytes(path_ + "/User.dat"), LfFile()); // the second saved nothing
        QVERIFY(first.endWith(SIGTERM));
        QVERIFY(Bytes(path_ + "/User.dat").contains("\r\n"));
    }

    // A run killed outright leaves its lock and perhaps a half-written temporary file: the
    // next run takes the lock over and removes that file, and nothing else.
    void killedRunIsCleanedUpAfter()
    {
        Write(path_ + "/User.dat", LfFile());
        {
            Program killed(path_);
            QVERIFY(killed.waitForSignalHandling());
            // Killed once it holds the folder (the lock names it), as a window the user has open.
            QVERIFY(WaitFor([&] {
                return Bytes(path_ + "/" + kFolderLockName).startsWith(QByteArray::number(killed.pid()) + "\n");
            }));
            ::kill(killed.pid(), SIGKILL);
            QVERIFY(killed.p.waitForFinished(5000));
        }
        QVERIFY(QFile::exists(path_ + "/" + kFolderLockName));
        Write(path_ + "/.User.dat.k3Q9zT", "half a file");
        Write(path_ + "/.User.dat.notes", "somebody's");
        Program next(path_);
        QVERIFY(next.waitForSignalHandling());
        QVERIFY(WaitFor(
            [&] { return Bytes(path_ + "/" + kFolderLockName).startsWith(QByteArray::number(next.pid()) + "\n"); }));
        // The stale temporary file goes once the folder is held (the lock is written first).
        QVERIFY(WaitFor([&] { return !QFile::exists(path_ + "/.User.dat.k3Q9zT"); }));
        QVERIFY(QFile::exists(path_ + "/.User.dat.notes"));
        QVERIFY(next.endWith(SIGTERM));
        QCOMPARE(next.p.exitCode(), 0); // it held the folder: it saved
        QVERIFY(Bytes(path_ + "/User.dat").contains("\r\n"));
        QCOMPARE(Entries(path_), (QStringList{".User.dat.notes", "User.dat"}));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

QTEST_MAIN(SignalTest)
#include "test_signals.moc"
