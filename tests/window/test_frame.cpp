// The window on a desktop with a window manager (openbox on a private X server, see
// with_openbox.sh): the frame, title bar included, lies on the screen, its top at 2 and
// centred across, as the window manager itself reports it; the about box has a title bar.
#include "ui/window/main_window.h"
#include "userdata/userdata.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace quendril;

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void frameLiesOnTheScreenAtTheTop()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame comes with the window manager's answer; the window moves once it is known.
        const QRect screen = window.screen()->geometry();
        auto placed = [&] {
            const QRect frame = window.frameGeometry();
            return window.windowHandle()->frameMargins().top() > 0 && frame.top() == 2 &&
                   frame.left() == (screen.width() - frame.width()) / 2;
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed(), 10000);

        // The same from the X server: the window manager's frame window around the client, once
        // the server has carried out the move (Qt knows of it as soon as it asks).
        QRect seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen = XFrame(window.winId())).top() == 2, 10000);
        QCOMPARE(seen.top(), 2);
        QCOMPARE(seen.left(), (screen.width() - seen.width()) / 2);
        QVERIFY(seen.height() > window.height()); // a title bar, on the screen
        window.close();
    }

    // The about box under the window manager: a title bar that reads "Quendril" and the
    // window manager's close button, which ends the box.
    void aboutBoxHasATitleAndCanBeClosed()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString name, actions;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QTRY_VERIFY_WITH_TIMEOUT((box = QApplication::activeModalWidget()) && box->isVisible(), 10000);
            const QString id = QString::number(box->winId());
            QTRY_VERIFY_WITH_TIMEOUT(
                (actions = XProp({"-id", id, "_NET_WM_ALLOWED_ACTIONS"})).contains("_NET_WM_ACTION_CLOSE"), 10000);
            name = XProp({"-id", id, "_NET_WM_NAME"});
            closed = box->close(); // what the close button does
        });
        window.menuAction(ctl::mnu_About)->trigger();
        QVERIFY2(name.contains("\"Quendril\""), qPrintable(name));
        QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE"), qPrintable(actions));
        QVERIFY(closed);
        window.close();
    }

private:
    static QString XProp(const QStringList& args)
    {
        QProcess p;
        p.start("xprop", args);
        return p.waitForFinished(10000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }

    static QString XWinInfo(const QStringList& args)
    {
        QProcess p;
        p.start("xwininfo", args);
        return p.waitForFinished(10000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }

    // The frame of an X window: the window manager's window that holds it, just below the
    // root (absolute place, width, height as xwininfo tells them).
    static QRect XFrame(WId id)
    {
        const QRegularExpression parent(QStringLiteral("Parent window id: (0x[0-9a-f]+)( \\(the root window\\))?"));
        QString window = QString::number(id);
        for (int depth = 0; depth < 10; ++depth) {
            const auto m = parent.match(XWinInfo({"-tree", "-id", window}));
            if (!m.hasMatch()) return {};
            if (!m.captured(2).isEmpty()) break;
            window = m.captured(1);
        }
        const QString out = XWinInfo({"-id", window});
        auto field = [&](const char* name) {
            const auto m = QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name))).match(out);
            return m.hasMatch() ? m.captured(1).toInt() : -1000;
        };
        return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
    }
};

QTEST_MAIN(FrameTest)
#include "test_frame.moc"
