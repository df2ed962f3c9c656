// The real program asked to terminate: SIGTERM, SIGHUP and SIGINT save and end it, a failed
// save is told on stderr with a non-zero status and leaves the file as it was, a signal
// during a start-up box or at any other moment of the start-up ends it too, and what a killed
// run left behind is cleaned up, and nothing of the user's. What sits at the lock's name never
// hangs the window or keeps the folder from being saved for good. A window whose main thread
// hangs (a test program that stands in for the real one) is saved and ended all the same.
#include "engine/type_of_pay.h"
#include "ui/window/folder_lock.h"
#include "userdata/userdata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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
    explicit Program(const QString& dir, bool unprivileged = false, const QStringList& arguments = {},
                     const QString& program = QUENDRIL_PROGRAM)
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
        p.start(program, arguments);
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

    // True once the program has printed line on its standard output.
    bool waitForLine(const QByteArray& line)
    {
        QElapsedTimer t;
        t.start();
        while (!out.split('\n').contains(line)) {
            if (t.elapsed() > 20000 || p.state() == QProcess::NotRunning) return false;
            p.waitForReadyRead(100);
            out += p.readAllStandardOutput();
        }
        return true;
    }

    // Sends sig; true when the program ended by itself within a generous bound.
    bool endWith(int sig, int withinMs = 5000)
    {
        ::kill(pid(), sig);
        return p.waitForFinished(withinMs) && p.exitStatus() == QProcess::NormalExit;
    }

    QProcess p;
    QByteArray out;
};

// Runs make in a process of the user nobody (uid 65534), a neighbour who can write the folder
// too. True when make succeeded there.
bool AsNobody(const std::function<bool()>& make)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(97);
        ::_exit(make() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A link to target put at name by nobody in one step (made beside it, renamed over it).
bool NobodysLink(const QString& target, const QString& name)
{
    const QByteArray to = QFile::encodeName(target), at = QFile::encodeName(name), made = at + ".nobody";
    return AsNobody([&] { return ::symlink(to, made) == 0 && ::rename(made, at) == 0; });
}

uid_t OwnerOf(const QString& name)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(name), &st) == 0 ? st.st_uid : uid_t(-1);
}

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
        Write(path_ + "/.User.dat.tmp-k3Q9zT", "half a file");
        Write(path_ + "/.User.dat.notes", "somebody's");
        Program next(path_);
        QVERIFY(next.waitForSignalHandling());
        QVERIFY(WaitFor(
            [&] { return Bytes(path_ + "/" + kFolderLockName).startsWith(QByteArray::number(next.pid()) + "\n"); }));
        // The stale temporary file goes once the folder is held (the lock is written first).
        QVERIFY(WaitFor([&] { return !QFile::exists(path_ + "/.User.dat.tmp-k3Q9zT"); }));
        QVERIFY(QFile::exists(path_ + "/.User.dat.notes"));
        QVERIFY(next.endWith(SIGTERM));
        QCOMPARE(next.p.exitCode(), 0); // it held the folder: it saved
        QVERIFY(Bytes(path_ + "/User.dat").contains("\r\n"));
        QCOMPARE(Entries(path_), (QStringList{".User.dat.notes", "User.dat"}));
    }

    // A user's own files beside User.dat, of names like a save's temporary file, survive any
    // number of starts (each start holds the folder and cleans up after killed saves).
    void usersOwnFilesSurviveEveryStart()
    {
        Write(path_ + "/User.dat", LfFile());
        const QByteArray copy = QByteArray::fromStdString(UserDataText(DefaultUserData()));
        const QStringList own = {".User.dat.backup", ".User.dat.old123", ".user.dat.Copy01",
                                 ".User.dat.k3Q9zT"}; // the last of the form an earlier build used
        for (const QString& name : own) Write(path_ + "/" + name, copy);
        for (int start = 1; start <= 3; ++start) {
            Program program(path_);
            QVERIFY(program.waitForSignalHandling());
            QVERIFY(WaitFor([&] {
                return Bytes(path_ + "/" + kFolderLockName).startsWith(QByteArray::number(program.pid()) + "\n");
            }));
            QVERIFY(program.endWith(SIGTERM));
            QCOMPARE(program.p.exitCode(), 0);
        }
        for (const QString& name : own) QCOMPARE(Bytes(path_ + "/" + name), copy);
        QCOMPARE(Entries(path_).size(), own.size() + 1);
    }

    // Whatever sits at the lock's name, the window neither hangs nor keeps the folder from being
    // saved for good: a FIFO, an empty folder or a link to nowhere is taken over and the entries
    // are saved; anything else is left alone and nothing is saved. A signal ends it either way.
    void lockLeftoversNeitherHangNorWedge_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::addColumn<bool>("saves");
        QTest::newRow("FIFO") << "fifo" << true;
        QTest::newRow("empty folder, an hour old") << "empty folder" << true;
        QTest::newRow("link to nowhere, an hour old") << "dangling link" << true;
        QTest::newRow("folder with a file in it") << "full folder" << false;
        QTest::newRow("socket") << "socket" << false;
        QTest::newRow("hard link to User.dat") << "hard link" << false;
    }

    void lockLeftoversNeitherHangNorWedge()
    {
        QFETCH(QString, thing);
        QFETCH(bool, saves);
        Write(path_ + "/User.dat", LfFile());
        const QByteArray lock = QFile::encodeName(path_ + "/" + kFolderLockName);
        if (thing == "fifo") {
            QCOMPARE(::mkfifo(lock, 0600), 0);
        } else if (thing.endsWith("folder")) {
            QCOMPARE(::mkdir(lock, 0700), 0);
            if (thing == "full folder") Write(lock + "/notes", "mine");
        } else if (thing == "dangling link") {
            QCOMPARE(::symlink("gone", lock), 0);
        } else if (thing == "hard link") {
            QCOMPARE(::link(QFile::encodeName(path_ + "/User.dat"), lock), 0);
        } else {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(lock.size()) < sizeof address.sun_path);
            std::strcpy(address.sun_path, lock);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        }
        const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, lock, anHourAgo, AT_SYMLINK_NOFOLLOW);
        struct stat before {};
        QCOMPARE(::lstat(lock, &before), 0);

        Program program(path_);
        QVERIFY(program.waitForSignalHandling());
        if (saves)
            // Read only once it is a plain file again: opening the FIFO the test made would
            // wait for a writer and hang the test, not the program.
            QVERIFY(WaitFor([&] {
                struct stat now {};
                return ::lstat(lock, &now) == 0 && S_ISREG(now.st_mode) &&
                       Bytes(lock).startsWith(QByteArray::number(program.pid()) + "\n");
            }));
        else
            QTest::qWait(500);
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 0);
        if (saves) {
            QCOMPARE(Bytes(path_ + "/User.dat"), QByteArray::fromStdString(UserDataText(DefaultUserData())));
            QCOMPARE(Entries(path_), QStringList{"User.dat"});
        } else {
            QCOMPARE(Bytes(path_ + "/User.dat"), LfFile());
            struct stat after {};
            QCOMPARE(::lstat(lock, &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_nlink, before.st_nlink);
        }
    }

    // SIGTERM at any moment of the start-up, with a FIFO at the lock's name: the program ends.
    // Once it watches for the signal it saves first; before that the signal ends it as the
    // system does, and nothing has been touched.
    void signalAtAnyPointOfStartUpEnds_data()
    {
        QTest::addColumn<int>("delay");
        for (int ms : {0, 2, 10, 30, 60, 120, 250, 500}) QTest::addRow("after %d ms", ms) << ms;
    }

    void signalAtAnyPointOfStartUpEnds()
    {
        QFETCH(int, delay);
        Write(path_ + "/User.dat", LfFile());
        QCOMPARE(::mkfifo(QFile::encodeName(path_ + "/" + kFolderLockName), 0600), 0);
        Program program(path_);
        QVERIFY(program.p.waitForStarted(10000));
        ::usleep(useconds_t(delay) * 1000);
        ::kill(program.pid(), SIGTERM);
        QVERIFY(program.p.waitForFinished(5000));
        if (program.p.exitStatus() == QProcess::NormalExit) {
            QCOMPARE(program.p.exitCode(), 0);
            QCOMPARE(Bytes(path_ + "/User.dat"), QByteArray::fromStdString(UserDataText(DefaultUserData())));
            QCOMPARE(Entries(path_), QStringList{"User.dat"});
        } else {
            QCOMPARE(program.p.exitCode(), int(SIGTERM));
            QCOMPARE(Bytes(path_ + "/User.dat"), LfFile());
        }
    }

    // A folder that cannot be written and holds no User.dat: the start-up box says the file
    // cannot be made. A signal then tries the save, as it would later, and tells its failure.
    void signalDuringTheBoxOfAnUnwritableFolderTellsTheFailedSave()
    {
        QCOMPARE(::chmod(QFile::encodeName(path_).constData(), 0555), 0);
        Program program(path_, /*unprivileged=*/true);
        QVERIFY(program.waitForSignalHandling());
        QTest::qWait(500);
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(program.p.readAllStandardError());
        QVERIFY2(err.contains("quendril: Cannot write User.dat: Permission denied."), qPrintable(err));
        QCOMPARE(Entries(path_), QStringList{});
    }

    // Two folders whose User.dat are links to one file: one lock, beside that file. The window
    // started second saves nothing; the first saves when it ends.
    void linkedUserDatFilesShareOneLock()
    {
        for (const char* d : {"shared", "a", "b"}) QVERIFY(QDir(path_).mkdir(d));
        Write(path_ + "/shared/data.dat", LfFile());
        for (const char* d : {"a", "b"})
            QCOMPARE(::symlink("../shared/data.dat", QFile::encodeName(path_ + "/" + d + "/User.dat")), 0);
        const QString lock = path_ + "/shared/.data.dat.lock";

        Program first(path_ + "/a");
        QVERIFY(first.waitForSignalHandling());
        QVERIFY(WaitFor([&] { return Bytes(lock).startsWith(QByteArray::number(first.pid()) + "\n"); }));
        Program second(path_ + "/b");
        QVERIFY(second.waitForSignalHandling());
        QTest::qWait(500);
        QVERIFY(second.endWith(SIGTERM));
        QCOMPARE(second.p.exitCode(), 0);
        QCOMPARE(Bytes(path_ + "/shared/data.dat"), LfFile());
        QVERIFY(Bytes(lock).startsWith(QByteArray::number(first.pid()) + "\n"));

        QVERIFY(first.endWith(SIGTERM));
        QCOMPARE(first.p.exitCode(), 0);
        QCOMPARE(Bytes(path_ + "/shared/data.dat"), QByteArray::fromStdString(UserDataText(DefaultUserData())));
        QCOMPARE(Entries(path_ + "/shared"), QStringList{"data.dat"});
        for (const char* d : {"a", "b"}) {
            QVERIFY(QFileInfo(path_ + "/" + d + "/User.dat").isSymLink());
            QCOMPARE(Entries(path_ + "/" + d), QStringList{"User.dat"});
        }
    }

    // A folder others can write (0777): a neighbour swaps User.dat, a file or the user's own
    // link, for a link of theirs to a file in the user's 0700 folder while the window runs. The
    // signal's save writes nothing through it and says why; that file stays as it was.
    void linkSwappedWhileRunningIsNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("ownLink");
        QTest::newRow("User.dat a file") << false;
        QTest::newRow("User.dat the user's link") << true;
    }

    void linkSwappedWhileRunningIsNotWrittenThrough()
    {
        QFETCH(bool, ownLink);
        const QString shared = path_ + "/shared", mine = path_ + "/mine";
        QVERIFY(QDir(path_).mkdir("shared") && QDir(path_).mkdir("mine"));
        QCOMPARE(::chmod(QFile::encodeName(path_), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(mine), 0700), 0);
        Write(mine + "/notes.txt", "my notes\n");
        QString lock = shared + "/" + kFolderLockName;
        if (ownLink) {
            Write(mine + "/data.dat", LfFile());
            QCOMPARE(::symlink("../mine/data.dat", QFile::encodeName(shared + "/User.dat")), 0);
            lock = mine + "/.data.dat.lock";
        } else {
            Write(shared + "/User.dat", LfFile());
        }
        Program program(shared);
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(WaitFor([&] { return Bytes(lock).startsWith(QByteArray::number(program.pid()) + "\n"); }));
        QVERIFY(NobodysLink("../mine/notes.txt", shared + "/User.dat"));
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(program.p.readAllStandardError());
        QVERIFY2(err.contains("quendril: Cannot write User.dat: it was replaced by a link while the calculator ran; "
                              "that is left as it is. Move it away and close again to save your entries."),
                 qPrintable(err));
        QCOMPARE(Bytes(mine + "/notes.txt"), QByteArray("my notes\n"));
        if (ownLink) QCOMPARE(Bytes(mine + "/data.dat"), LfFile());
        QCOMPARE(OwnerOf(shared + "/User.dat"), uid_t(65534));
        QCOMPARE(Entries(shared), QStringList{"User.dat"});
    }

    // A link that a neighbour put at User.dat before the start, in a folder every user can
    // write (1777, as /tmp): the window neither reads the file it leads to nor writes it; the
    // signal ends the run and neither the file nor the link has changed.
    void linkPlantedBeforeTheStartIsNeitherReadNorWritten()
    {
        const QString shared = path_ + "/shared", mine = path_ + "/mine";
        QVERIFY(QDir(path_).mkdir("shared") && QDir(path_).mkdir("mine"));
        QCOMPARE(::chmod(QFile::encodeName(path_), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared), 01777), 0);
        QCOMPARE(::chmod(QFile::encodeName(mine), 0700), 0);
        Write(mine + "/notes.txt", "my notes\n");
        QVERIFY(NobodysLink("../mine/notes.txt", shared + "/User.dat"));
        Program program(shared);
        QVERIFY(program.waitForSignalHandling());
        // The lock is taken beside the link, which is not followed; then the box is up.
        QVERIFY(WaitFor([&] {
            return Bytes(shared + "/" + kFolderLockName).startsWith(QByteArray::number(program.pid()) + "\n");
        }));
        QTest::qWait(300);
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 0);
        QCOMPARE(Bytes(mine + "/notes.txt"), QByteArray("my notes\n"));
        QCOMPARE(OwnerOf(shared + "/User.dat"), uid_t(65534));
        QCOMPARE(QFile::symLinkTarget(shared + "/User.dat"), mine + "/notes.txt");
        QCOMPARE(Entries(shared), QStringList{"User.dat"});
    }

    // A link the user made (or root) still leads to the user's file: read and saved through,
    // the link the same link. The program run as nobody, whose own link it is, or root's.
    void ownLinkIsReadAndSavedThrough_data()
    {
        QTest::addColumn<bool>("linkOfRoot");
        QTest::newRow("the user's own link") << false;
        QTest::newRow("a link of root") << true;
    }

    void ownLinkIsReadAndSavedThrough()
    {
        QFETCH(bool, linkOfRoot);
        const QString folder = path_ + "/folder", data = path_ + "/data";
        QVERIFY(QDir(path_).mkdir("folder") && QDir(path_).mkdir("data"));
        QCOMPARE(::chmod(QFile::encodeName(path_), 0711), 0);
        UserData entries = DefaultUserData();
        entries.PayGradeIndex = 20;
        entries.AddlPayItems[0] = "Jump pay";
        Write(data + "/data.dat", QByteArray::fromStdString(UserDataText(entries)).replace("\r\n", "\n"));
        for (const QString& name : {folder, data, data + "/data.dat"})
            QCOMPARE(::chown(QFile::encodeName(name), 65534, 65534), 0);
        const QByteArray link = QFile::encodeName(folder + "/User.dat");
        if (linkOfRoot)
            QCOMPARE(::symlink("../data/data.dat", link), 0);
        else
            QVERIFY(AsNobody([&] { return ::symlink("../data/data.dat", link) == 0; }));
        QCOMPARE(OwnerOf(folder + "/User.dat"), linkOfRoot ? uid_t(0) : uid_t(65534));
        struct stat before {};
        QCOMPARE(::lstat(link, &before), 0);

        Program program(folder, /*unprivileged=*/true);
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(WaitFor(
            [&] { return Bytes(data + "/.data.dat.lock").startsWith(QByteArray::number(program.pid()) + "\n"); }));
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 0);
        QCOMPARE(Bytes(data + "/data.dat"), QByteArray::fromStdString(UserDataText(entries)));
        struct stat after {};
        QCOMPARE(::lstat(link, &after), 0);
        QVERIFY(S_ISLNK(after.st_mode));
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(Entries(folder), QStringList{"User.dat"});
        QCOMPARE(Entries(data), QStringList{"data.dat"});
    }

    // Started by the desktop launcher in a new data folder, with the entries an earlier
    // launcher left in the home folder: the window opens with them, and they are saved into the
    // data folder; the home folder's file is left as it was.
    void entriesOfTheHomeFolderAreBroughtAlong()
    {
        for (const char* d : {"home", "data"}) QVERIFY(QDir(path_).mkdir(d));
        UserData entries = DefaultUserData();
        entries.AddlPayItems[0] = "Jump pay";
        entries.AddlPayItems[3] = "110.00";
        const QByteArray home = QByteArray::fromStdString(UserDataText(entries)).replace("\r\n", "\n");
        Write(path_ + "/home/User.dat", home);

        Program program(path_ + "/data", false, {"--entries-from", path_ + "/home/User.dat"});
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(WaitFor([&] {
            return Bytes(path_ + "/data/" + kFolderLockName).startsWith(QByteArray::number(program.pid()) + "\n");
        }));
        QVERIFY(program.endWith(SIGTERM));
        QCOMPARE(program.p.exitCode(), 0);
        QCOMPARE(Bytes(path_ + "/data/User.dat"), QByteArray::fromStdString(UserDataText(entries)));
        QCOMPARE(Entries(path_ + "/data"), QStringList{"User.dat"});
        QCOMPARE(Bytes(path_ + "/home/User.dat"), home);
        QCOMPARE(Entries(path_ + "/home"), QStringList{"User.dat"});
    }

    // The main thread hangs after the user made entries (the event loop never reads the
    // signal): within a few seconds the entries made before the hang are saved, typed points
    // that a close takes included, and the program ends with the usual status, lock removed.
    void signalToAHangingWindowSaves_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<QString>("entries");
        QTest::newRow("SIGTERM, picks") << int(SIGTERM) << "picks";
        QTest::newRow("SIGHUP, picks") << int(SIGHUP) << "picks";
        QTest::newRow("SIGINT, picks") << int(SIGINT) << "picks";
        QTest::newRow("SIGTERM, typed points") << int(SIGTERM) << "points";
    }

    void signalToAHangingWindowSaves()
    {
        QFETCH(int, sig);
        QFETCH(QString, entries);
        Write(path_ + "/User.dat", LfFile());
        Program program(path_, false, {entries}, QUENDRIL_HANGING_PROGRAM);
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(program.waitForLine("hanging"));
        QTest::qWait(200);
        QVERIFY(program.endWith(sig, 10000));
        QCOMPARE(program.p.exitCode(), 0);
        const QString err = QString::fromLocal8Bit(program.p.readAllStandardError());
        QVERIFY2(!err.contains("quendril:"), qPrintable(err)); // nothing failed
        UserData expected = DefaultUserData();
        if (entries == "picks") {
            expected.PayGradeIndex = 8;
            expected.ActiveDutyYearsIndex = 7;
        } else {
            expected.CurrentTypeOfPay = PageIndexOf(TypeOfPay::ReserveRetirement);
            expected.CurrentPoints = 2000;
        }
        const ReadResult saved = ReadUserData(Bytes(path_ + "/User.dat").toStdString());
        QCOMPARE(saved.data.PayGradeIndex, expected.PayGradeIndex);
        QCOMPARE(saved.data.CurrentPoints, expected.CurrentPoints);
        QCOMPARE(Bytes(path_ + "/User.dat"), QByteArray::fromStdString(UserDataText(expected)));
        QCOMPARE(Entries(path_), QStringList{"User.dat"}); // no lock, no temporary file left
    }

    // The same save fails (a folder the user cannot write): the reason on stderr, status 1,
    // the file as it was.
    void failedSaveOfAHangingWindowTells()
    {
        const QByteArray before = LfFile();
        Write(path_ + "/User.dat", before);
        QCOMPARE(::chmod(QFile::encodeName(path_).constData(), 0555), 0);
        Program program(path_, /*unprivileged=*/true, {"picks"}, QUENDRIL_HANGING_PROGRAM);
        QVERIFY(program.waitForSignalHandling());
        QVERIFY(program.waitForLine("hanging"));
        QVERIFY(program.endWith(SIGTERM, 10000));
        QCOMPARE(program.p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(program.p.readAllStandardError());
        QVERIFY2(err.contains("quendril: Cannot write User.dat: Permission denied.\n"), qPrintable(err));
        QCOMPARE(Bytes(path_ + "/User.dat"), before);
        QCOMPARE(Entries(path_), QStringList{"User.dat"});
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

QTEST_MAIN(SignalTest)
#include "test_signals.moc"
