// The error box of an abort, built as it would be shown; the platform here is offscreen, on
// which the program never shows it.
#include "install/app_icon.h"
#include "install/error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

class ErrorBoxTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheMessageAboveTheAbortLine_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("temporary directory") << QStringLiteral("Cannot create temporary directory !");
        QTest::newRow("installer proper") << QStringLiteral("Unable to locate INSTALDR program !");
        QTest::newRow("quit request") << QStringLiteral("Windows Closing !");
    }
    void showsTheMessageAboveTheAbortLine()
    {
        QFETCH(QString, message);
        auto box = bootstrap::MakeErrorBox(message);
        QCOMPARE(box->windowTitle(), QStringLiteral("Install Error"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), message + QStringLiteral("\nInstallation Aborted !"));
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!box->windowIcon().isNull());
    }
    void iconIsOurDrawing()
    {
        QIcon icon = bootstrap::AppIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        QImage img = icon.pixmap(32, 32).toImage();
        QCOMPARE(img.pixelColor(0, 0).alpha(), 0);            // a transparent corner
        QVERIFY(img.pixelColor(12, 18) == QColor(Qt::white)); // the disk's label
    }
    void noBoxWithoutAScreenAUserCanSee()
    {
        // The offscreen platform: show must come back at once instead of waiting for a click.
        int argc = 1;
        char name[] = "install";
        char* argv[] = {name, nullptr};
        bootstrap::QtErrorBox box(argc, argv);
        qputenv("DISPLAY", ":0");
        box.show("Windows Closing !");
        qunsetenv("DISPLAY");
        box.show("Windows Closing !");
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

// Offscreen whatever the environment says, so that no box can ever wait for a click here.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_error_box.moc"
