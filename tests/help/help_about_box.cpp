// The about box: its layout, centring over the main window wherever that window has moved,
// OK; and the time-stamp label on the running program's file.
#include "help/frm_about.h"
#include "help/timestamp.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendril::help;

// Checks the about box in three ways: the centring arithmetic on plain rectangles, the fixed
// places and captions of its controls, and the box run modally over a main window that moves
// between openings. Since exec() blocks, the click or key that closes the box is queued on a timer
// beforehand and runs inside the box's own event loop. The label tests compute the expected
// caption from the same file time as the label.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void centring_data();
    void centring();
    void layout();
    void centredOverTheMainWindowEachTimeItOpens();
    void okCloses();
    void timeStampShowsTheProgramFile();

private:
    // Opens the box modally, notes where it stands once shown, and closes it with OK.
    QRect openAndClose(Tfrm_About& box);

    // Becomes the current directory in initTestCase, so files written under relative paths land
    // here and go when the test object does.
    QTemporaryDir workDir_;
};

void AboutBoxTest::initTestCase()
{
    // Moves the writable locations of QStandardPaths to test folders, away from the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
}

void AboutBoxTest::centring_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("expected");
    // Across: 319 + (641 - 265) / 2 = 319 + 188 = 507. Down: 2 + (426 - 151) / 2 = 2 + 137 = 139,
    // the half pixel dropped.
    QTest::newRow("main window at its start place") << QRect(319, 2, 641, 426) << QSize(265, 151) << QPoint(507, 139);
    QTest::newRow("odd differences round down") << QRect(0, 0, 642, 427) << QSize(265, 151) << QPoint(188, 138);
    // The differences are negative here and are cut toward zero: -65 / 2 gives -32 and so 68, -51
    // / 2 gives -25 and so 75. Rounding down would give 67 and 74.
    QTest::newRow("box wider than the window") << QRect(100, 100, 200, 100) << QSize(265, 151) << QPoint(68, 75);
}

void AboutBoxTest::centring()
{
    QFETCH(QRect, window);
    QFETCH(QSize, box);
    QFETCH(QPoint, expected);
    QCOMPARE(CentredTopLeft(window, box), expected);
}

void AboutBoxTest::layout()
{
    QWidget main;
    Tfrm_About box(&main);
    QCOMPARE(box.size(), QSize(265, 151));
    QVERIFY(box.isModal());
    QCOMPARE(box.windowTitle(), QStringLiteral("Quendril"));
    // The minimize and maximize hints are in the mask but not in the expected value, so the box
    // fails if it has either of them.
    QCOMPARE(box.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint),
             Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    QCOMPARE(box.lbl_ProductName->text(), QStringLiteral("Quendril"));
    QCOMPARE(box.lbl_ProductName->geometry(), QRect(42, 12, 205, 18));
    QCOMPARE(box.lbl_TradeMark->text(), QString(QChar(0x2122)));
    QCOMPARE(box.pnl_About->geometry(), QRect(4, 50, 257, 63));
    // The project's version, major.minor ("Version 1.2" for 1.2.0).
    QCOMPARE(box.lbl_Version->text(), QStringLiteral("Version " QUENDRIL_TEST_MAJOR_MINOR));
    // A geometry is relative to the parent, so the stamp's coordinates below are those of the
    // panel.
    QCOMPARE(box.lbl_TimeStamp->parentWidget(), box.pnl_About);
    // The date and time whole: the label grows to its caption from its left edge.
    const QRect stamp = box.lbl_TimeStamp->geometry();
    QCOMPARE(stamp.topLeft(), QPoint(144, 4));
    QCOMPARE(stamp.height(), 15);
    QVERIFY(stamp.width() >= 48);
    QVERIFY(stamp.width() >= box.lbl_TimeStamp->fontMetrics().horizontalAdvance(box.lbl_TimeStamp->text()));
    // QRect::right() is the last column inside, x + width - 1. With a panel 257 wide the label may
    // reach column 255, which from x = 144 allows a width of 112.
    QVERIFY(stamp.right() < box.pnl_About->width() - 1); // inside the panel's bevel
    QCOMPARE(box.lbl_TimeStamp->Display(), dtString);
    QCOMPARE(box.btn_OK->text(), QStringLiteral("OK"));
    QCOMPARE(box.btn_OK->geometry(), QRect(94, 120, 77, 26));
    QVERIFY(box.btn_OK->isDefault());
}

// The zero timer fires once exec() runs its event loop, when the box has been shown and placed.
// The click then ends exec(), so the lambda can hold seen by reference.
QRect AboutBoxTest::openAndClose(Tfrm_About& box)
{
    QRect seen;
    QTimer::singleShot(0, &box, [&] {
        seen = box.frameGeometry();
        box.btn_OK->click();
    });
    box.exec();
    return seen;
}

void AboutBoxTest::centredOverTheMainWindowEachTimeItOpens()
{
    QWidget main;
    main.resize(641, 426);
    main.move(40, 30);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    Tfrm_About box(&main);

    // The same box object opens three times, so a place worked out once in its constructor would
    // fail from the second round on.
    for (const QPoint to : {QPoint(40, 30), QPoint(400, 260), QPoint(5, 300)}) {
        main.move(to);
        // A window manager may carry out the move after the call returns, so the test waits for
        // the frame to arrive before it opens the box.
        QTRY_COMPARE(main.frameGeometry().topLeft(), to);
        const QRect seen = openAndClose(box);
        QCOMPARE(seen.topLeft(), CentredTopLeft(main.frameGeometry(), seen.size()));
        // Checks the centre without CentredTopLeft; halving an odd difference may put it one pixel
        // off.
        QVERIFY(qAbs(seen.center().x() - main.frameGeometry().center().x()) <= 1);
    }
}

void AboutBoxTest::okCloses()
{
    QWidget main;
    main.show();
    Tfrm_About box(&main);
    QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Return); }); // OK is the default
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::timeStampShowsTheProgramFile()
{
    const QDateTime fileTime = ProgramFileTime();
    QVERIFY(fileTime.isValid());
    TTimeStamp label;
    QCOMPARE(label.Display(), dtString);
    QCOMPARE(label.text(), TimeStampCaption(dtString, fileTime, QLocale::system()));
    QVERIFY(label.text().contains(QLocale::system().toString(fileTime.date(), QLocale::ShortFormat)));

    // setProperty returns true just for a declared property that accepts the value. An undeclared
    // name would become a dynamic property and give false.
    QVERIFY(label.setProperty("Display", QVariant::fromValue(dtNumber)));
    QCOMPARE(label.Display(), dtNumber);
    QCOMPARE(label.text(), QString::number(PackDosDateTime(fileTime)));
    QVERIFY(QRegularExpression(QStringLiteral("^-?[0-9]+$")).match(label.text()).hasMatch()); // never a date

    // Goes back through the setter, so the caption has to follow a change in either direction.
    label.setDisplay(dtString);
    QCOMPARE(label.text(), TimeStampCaption(dtString, fileTime, QLocale::system()));
}

QTEST_MAIN(AboutBoxTest)
#include "help_about_box.moc"
