// What the user picked is what is saved, however the window ends: a pick in the focused
// drop-down with no focus-out after it, then the menu, the close button, the Exit button's
// access key or a signal; a tab clicked with the mouse; Cancel on the Options panel. And a
// window that cannot save can still be closed, and a second window in a folder saves nothing.
#include "ui/window/folder_lock.h"
#include "ui/window/main_window.h"
#include "ui/window/session_end.h"
#include "userdata/userdata.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quendril;

namespace {

UserData Saved() { return FileRead("User.dat").data; }

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Text(Tfrm_Main& window, ControlId name) { return window.shownText(name); }

// Gives a drop-down the focus and moves its selection with the arrow keys, as the user does.
QComboBox* PickWithKeys(Tfrm_Main& window, ControlId box, int steps)
{
    auto* combo = qobject_cast<QComboBox*>(window.control(box));
    combo->setFocus();
    for (int i = 0; i < steps; ++i) QTest::keyClick(combo, Qt::Key_Down);
    return combo;
}

void ClickTab(Tfrm_Main& window, int page)
{
    QTabBar* bar = qobject_cast<QTabWidget*>(window.control(ctl::tab_TypeofPay))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

} // namespace

class SavingTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QDir::setCurrent(dir_->path());
    }

    void pickInTheFocusedBoxIsSaved_data()
    {
        QTest::addColumn<QString>("ending");
        for (const char* e : {"File Exit", "close button", "Alt+X", "SIGTERM", "SIGHUP", "SIGINT"})
            QTest::newRow(e) << e;
    }

    void pickInTheFocusedBoxIsSaved()
    {
        QFETCH(QString, ending);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        PickWithKeys(window, ctl::cbx_Years, 1);                       // "10" -> "12"
        QComboBox* grade = PickWithKeys(window, ctl::cbx_PayGrade, 1); // "E-7" -> "E-8"
        QCOMPARE(grade->currentText(), QString("E-8"));
        QVERIFY(grade->hasFocus());
        QCOMPARE(Saved().PayGradeIndex, 7); // nothing written yet

        if (ending == "File Exit") {
            window.menuAction(ctl::mnu_Exit)->trigger();
        } else if (ending == "close button") {
            window.windowHandle()->close(); // what the title bar's button and Alt+F4 ask
        } else if (ending == "Alt+X") {
            QTest::keyClick(grade, Qt::Key_X, Qt::AltModifier);
        } else {
            const int sig = ending == "SIGTERM" ? SIGTERM : ending == "SIGHUP" ? SIGHUP : SIGINT;
            ::signal(sig, SIG_DFL); // as a terminal leaves it, whatever started the tests
            int status = -1;
            SessionEnd end([&status](int s) { status = s; });
            QVERIFY(end.installed());
            end.setWindow(&window);
            ::kill(::getpid(), sig);
            QTRY_COMPARE(status, 0);
        }
        QTRY_VERIFY(!window.isVisible() || ending.startsWith("SIG"));
        const UserData saved = Saved();
        QCOMPARE(saved.PayGradeIndex, 8);
        QCOMPARE(saved.ActiveDutyYearsIndex, 7);
        QVERIFY(messages.texts().empty());
    }

    // Current points typed and the field never left: the number on the screen is saved.
    void typedCurrentPointsAreSaved_data()
    {
        QTest::addColumn<QString>("ending");
        for (const char* e : {"File Exit", "close button", "SIGTERM"}) QTest::newRow(e) << e;
    }

    void typedCurrentPointsAreSaved()
    {
        QFETCH(QString, ending);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.menuAction(ctl::mnu_ReserveRetirement)->trigger();
        auto* points = qobject_cast<QLineEdit*>(window.control(ctl::edt_CurrentPoints));
        QTRY_VERIFY(points->isVisible());
        points->setFocus();
        QTRY_VERIFY(points->hasFocus());
        QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(points, "2000");
        QCOMPARE(points->text().trimmed(), QString("2000"));

        if (ending == "File Exit") {
            window.menuAction(ctl::mnu_Exit)->trigger();
        } else if (ending == "close button") {
            window.windowHandle()->close();
        } else {
            ::signal(SIGTERM, SIG_DFL);
            int status = -1;
            SessionEnd end([&status](int s) { status = s; });
            QVERIFY(end.installed());
            end.setWindow(&window);
            ::kill(::getpid(), SIGTERM);
            QTRY_COMPARE(status, 0);
        }
        QTRY_VERIFY(!window.isVisible() || ending.startsWith("SIG"));
        QCOMPARE(Saved().CurrentPoints, 2000);
        QVERIFY(messages.texts().empty());
    }

    void tabClickedWithTheMouseKeepsThePick()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QComboBox* years = PickWithKeys(window, ctl::cbx_Years, 2); // "10" -> "14"
        QCOMPARE(years->currentText(), QString("14"));
        const QString pay = Text(window, ctl::lbl_BasicPay);
        ClickTab(window, PageIndexOf(TypeOfPay::Idt));
        QCOMPARE(window.core().Page(), TypeOfPay::Idt);
        ClickTab(window, PageIndexOf(TypeOfPay::ActiveDuty));
        QCOMPARE(window.core().Page(), TypeOfPay::ActiveDuty);
        QCOMPARE(years->currentText(), QString("14"));
        QCOMPARE(Text(window, ctl::lbl_BasicPay), pay);
        QVERIFY(window.close());
        QCOMPARE(Saved().ActiveDutyYearsIndex, 8);
    }

    // Options opened with its access key (the years box keeps the focus), then Cancel: the
    // boxes show the years the figures were computed from.
    void optionsCancelShowsTheYearsOfTheFigures()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.menuAction(ctl::mnu_RegularRetirement)->trigger();
        QComboBox* years = PickWithKeys(window, ctl::cbx_Years, 3); // "20" -> "23"
        const QString month = Text(window, ctl::pnl_ofPays1);
        QTest::keyClick(years, Qt::Key_N, Qt::AltModifier); // "Optio&ns"
        QVERIFY(window.control(ctl::pnl_Options)->isVisible());
        QTest::mouseClick(window.control(ctl::btn_CancelpnlOptions), Qt::LeftButton);
        QVERIFY(!window.control(ctl::pnl_Options)->isVisible());
        QCOMPARE(years->currentText(), QString("23"));
        QCOMPARE(Text(window, ctl::pnl_ofPays1), month);
        QVERIFY(messages.texts().empty());
    }

    // After the error box of a failed save, closing again offers to close without saving.
    void secondCloseAfterAFailedSave_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("No keeps the window") << false << false;
        QTest::newRow("Yes closes unsaved") << true << false;
        QTest::newRow("cause fixed: saved") << false << true;
    }

    void secondCloseAfterAFailedSave()
    {
        QFETCH(bool, answer);
        QFETCH(bool, fixed);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        PickWithKeys(window, ctl::cbx_PayGrade, 1);
        // A directory where the file was: every save fails, and nothing replaces it.
        QVERIFY(QFile::remove("User.dat"));
        QVERIFY(QDir().mkdir("User.dat"));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(messages.log.back().kind, RecordingMessages::Entry::Error);
        QVERIFY(QString::fromStdString(messages.log.back().text).contains("Cannot write User.dat"));

        if (fixed) QVERIFY(QDir().rmdir("User.dat"));
        messages.answer = answer;
        const size_t boxes = messages.texts().size();
        QCOMPARE(window.close(), answer || fixed);
        if (fixed) {
            QCOMPARE(messages.texts().size(), boxes); // no question: the save succeeded
            QCOMPARE(Saved().PayGradeIndex, 8);
            return;
        }
        QCOMPARE(messages.log.back().kind, RecordingMessages::Entry::Question);
        QVERIFY(QString::fromStdString(messages.log.back().text)
                    .endsWith("Your entries could not be saved. Close without saving them?"));
        QCOMPARE(window.isVisible(), !answer);
        QVERIFY(QFileInfo("User.dat").isDir());
    }

    // A second window in the folder says so, and its entries are not saved.
    void secondWindowInAFolderSavesNothing()
    {
        OpenedFolder first = OpenFolder(".");
        QVERIFY(first.lock);
        QVERIFY(first.session.messages.empty());
        const QByteArray before = Bytes("User.dat");

        OpenedFolder second = OpenFolder(".");
        QVERIFY(!second.lock);
        QVERIFY(!second.session.writeAtClose);
        RecordingMessages messages;
        {
            Tfrm_Main window(std::move(second.session), &messages);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            PickWithKeys(window, ctl::cbx_PayGrade, 1);
            QVERIFY(window.close());
        }
        QCOMPARE(messages.texts(), std::vector<std::string>{AlreadyOpenMessage()});
        QCOMPARE(Bytes("User.dat"), before);

        // Once the first has gone, the folder is free again.
        first = OpenedFolder();
        QVERIFY(OpenFolder(".").lock);
    }

    // What sits at the lock's name. A lock file that no live window holds (one killed, even
    // while making it), a FIFO, an empty folder or a link that leads nowhere is no lock of a
    // running window, however old: taken over at once. Anything else is named in the first box
    // and left as it is, and nothing is saved.
    void whatSitsAtTheLocksName_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::addColumn<QString>("what"); // "" when it is taken over
        QTest::newRow("empty file, just made") << "empty file"
                                               << "";
        QTest::newRow("file of a killed window") << "killed"
                                                 << "";
        QTest::newRow("FIFO") << "fifo"
                              << "";
        QTest::newRow("empty folder, an hour old") << "empty folder"
                                                   << "";
        QTest::newRow("link to nowhere, an hour old") << "dangling link"
                                                      << "";
        QTest::newRow("link to itself") << "link loop"
                                        << "";
        QTest::newRow("folder with a file in it") << "full folder"
                                                  << "a folder that is not empty";
        QTest::newRow("link to a file") << "link"
                                        << "a link";
        QTest::newRow("socket") << "socket"
                                << "a socket";
        QTest::newRow("device") << "device"
                                << "a device";
        QTest::newRow("hard link to User.dat") << "hard link"
                                               << "a hard link to a file";
    }

    void whatSitsAtTheLocksName()
    {
        QFETCH(QString, thing);
        QFETCH(QString, what);
        const QByteArray lock = kFolderLockName;
        UserData edited = DefaultUserData();
        edited.PayGradeIndex = 20;
        if (thing == "empty file" || thing == "killed") {
            QFile f(kFolderLockName);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (thing == "killed") f.write("2147483000\nquendril\nelsewhere\n");
        } else if (thing == "fifo") {
            QCOMPARE(::mkfifo(lock, 0600), 0);
        } else if (thing == "empty folder" || thing == "full folder") {
            QVERIFY(QDir().mkdir(kFolderLockName));
            if (thing == "full folder") QVERIFY(QFile(lock + "/notes").open(QIODevice::WriteOnly));
        } else if (thing == "dangling link") {
            QCOMPARE(::symlink("gone", lock), 0);
        } else if (thing == "link loop") {
            QCOMPARE(::symlink(lock, lock), 0);
        } else if (thing == "link") {
            QVERIFY(QFile("target").open(QIODevice::WriteOnly));
            QCOMPARE(::symlink("target", lock), 0);
        } else if (thing == "hard link") {
            QVERIFY(FileWrite("User.dat", edited).ok);
            QCOMPARE(::link("User.dat", lock), 0);
        } else if (thing == "socket") {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, lock);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (thing == "device") {
            // The null device, as the tests' user may make one (root; else a link to it is the
            // nearest thing, which is refused the same way).
            if (::mknod(lock, S_IFCHR | 0666, makedev(1, 3)) != 0) {
                QCOMPARE(::symlink("/dev/null", lock), 0);
                what = "a link";
            }
        }
        const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, lock, anHourAgo, AT_SYMLINK_NOFOLLOW);
        struct stat before {};
        QCOMPARE(::lstat(lock, &before), 0);

        OpenedFolder folder = OpenFolder(".");
        if (what.isEmpty()) {
            QVERIFY(folder.lock);
            QVERIFY(folder.session.messages.empty());
            QVERIFY(folder.session.writeAtClose);
            QVERIFY(QFileInfo(kFolderLockName).isFile());
            QVERIFY(Bytes(kFolderLockName).startsWith(QByteArray::number(::getpid()) + "\n"));
            folder.lock.reset();
            QVERIFY(!QFileInfo::exists(kFolderLockName));
            QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList{"User.dat"});
        } else {
            QVERIFY(!folder.lock);
            QVERIFY(!folder.session.writeAtClose);
            QCOMPARE(folder.session.messages.front(),
                     (UserDataMessage{UserDataMessage::Information,
                                      NotALockMessage(FolderLockPath(".").string(), what.toStdString())}));
            struct stat after {};
            QCOMPARE(::lstat(lock, &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            if (thing == "hard link") {
                // Neither emptied as a lock nor written: the entries are there, and read.
                QCOMPARE(after.st_nlink, nlink_t(2));
                QCOMPARE(Bytes("User.dat"), QByteArray::fromStdString(UserDataText(edited)));
                QVERIFY(folder.session.data == edited);
            } else {
                QVERIFY(!QFileInfo::exists("User.dat")); // read only: nothing made
            }
        }
    }

    // The lock file another user's killed window left: this window holds the folder with it,
    // but neither empties nor removes it.
    void anotherUsersLockIsHeldButNeverEmptied()
    {
        const QByteArray left = "2147483000\nquendril\nelsewhere\n";
        {
            QFile f(kFolderLockName);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(left);
        }
        QCOMPARE(::chown(kFolderLockName, 65534, 65534), 0);
        QCOMPARE(::chmod(kFolderLockName, 0666), 0);
        OpenedFolder folder = OpenFolder(".");
        QVERIFY(folder.lock);
        QVERIFY(folder.session.writeAtClose);
        QVERIFY(folder.session.messages.empty());
        QCOMPARE(Bytes(kFolderLockName), left);
        QVERIFY(!OpenFolder(".").lock); // held all the same
        folder.lock.reset();
        QCOMPARE(Bytes(kFolderLockName), left);
    }

    // A User.dat that another user's link has taken the place of, before the start: the first
    // box names the link, its maker and where it leads, and says that nothing will be saved;
    // the window shows the defaults, and its close writes nothing there. The user's own link
    // leads to the user's file as before, without a box.
    void linkOfAnotherUserIsToldAndNeverFollowed_data()
    {
        QTest::addColumn<bool>("ofAnotherUser");
        QTest::newRow("another user's link") << true;
        QTest::newRow("the user's own link") << false;
    }

    void linkOfAnotherUserIsToldAndNeverFollowed()
    {
        QFETCH(bool, ofAnotherUser);
        UserData entries = DefaultUserData();
        entries.PayGradeIndex = 20;
        QVERIFY(QDir().mkdir("mine"));
        QVERIFY(FileWrite("mine/data.dat", entries).ok);
        const QByteArray before = Bytes("mine/data.dat");
        QCOMPARE(::symlink("mine/data.dat", "User.dat"), 0);
        if (ofAnotherUser) QCOMPARE(::lchown("User.dat", 65534, 65534), 0); // nobody's
        const std::string folderPath = std::filesystem::current_path().string();

        OpenedFolder folder = OpenFolder(folderPath);
        QCOMPARE(folder.session.writeAtClose, !ofAnotherUser);
        RecordingMessages messages;
        {
            Tfrm_Main window(std::move(folder.session), &messages);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(Text(window, ctl::cbx_PayGrade), ofAnotherUser ? QString("E-7") : QString("O-3"));
            PickWithKeys(window, ctl::cbx_PayGrade, 1);
            QVERIFY(window.close());
        }
        if (ofAnotherUser) {
            QCOMPARE(messages.texts(),
                     std::vector<std::string>{folderPath +
                                              "/User.dat is a link that another user "
                                              "(nobody) made; it leads to " +
                                              folderPath +
                                              "/mine/data.dat. The calculator neither reads nor "
                                              "writes a file through another user's link. Remove the "
                                              "link, or start the calculator in a folder of your own, "
                                              "to keep your entries. The entries you make in this "
                                              "window will not be saved."});
            QCOMPARE(Bytes("mine/data.dat"), before);
        } else {
            QVERIFY(messages.texts().empty());
            QCOMPARE(FileRead("mine/data.dat").data.PayGradeIndex, 21);
        }
        QVERIFY(QFileInfo("User.dat").isSymLink());
    }

    // The entries an earlier launcher kept in the home folder come along into a folder without
    // a User.dat, with a box that says so before any other; once there, never again.
    void entriesBroughtAlongAreToldOnce()
    {
        QVERIFY(QDir().mkdir("home"));
        QVERIFY(QDir().mkdir("data"));
        UserData entries = DefaultUserData();
        entries.PayGradeIndex = 12;
        const std::string text = UserDataText(entries);
        {
            QFile f("home/User.dat");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.data(), qint64(text.size()));
        }
        const std::filesystem::path from = std::filesystem::absolute("home/User.dat");
        {
            OpenedFolder first = OpenFolder("data", from);
            QVERIFY(first.lock);
            QVERIFY(!first.session.messages.empty());
            QCOMPARE(first.session.messages.front(),
                     (UserDataMessage{UserDataMessage::Information, EntriesBroughtMessage(from.string(), "data")}));
            QVERIFY(first.session.data == entries);
        }
        OpenedFolder second = OpenFolder("data", from);
        QVERIFY(second.session.messages.empty());
        QVERIFY(second.session.data == entries);
        QCOMPARE(Bytes("home/User.dat"), QByteArray::fromStdString(text));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_MAIN(SavingTest)
#include "test_saving.moc"
