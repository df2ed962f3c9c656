// "How is this amount computed?" in the window, as the user asks it: a right click on an
// amount and its context menu, Ctrl+E with the mouse over one, the Help menu's item. The box
// shows what quendril-cli explain prints for the same state; Copy puts it on the clipboard,
// Print on the window's printer.
#include "app/messages.h"
#include "ui/window/explain_box.h"
#include "ui/window/main_window.h"
#include "ui/window/printing.h"
#include "userdata/userdata.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendril;

namespace {

// What quendril-cli explain prints in the folder (its User.dat is the window's).
QString CliExplain(const QStringList& args)
{
    QProcess p;
    p.start(QUENDRIL_CLI, QStringList{"explain"} + args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class ExplainTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QDir::setCurrent(dir_->path());
    }

    void rightClickOnAnAmountExplainsIt()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* fitw = window.control(ctl::lbl_FITW);
        QVERIFY(fitw);
        const QPoint at = fitw->rect().center();
        QCOMPARE(window.explainAmounts().amountAt(fitw->mapToGlobal(at)), std::optional<ControlId>(ctl::lbl_FITW));
        // The context menu opens on the right click; its one item explains the amount.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().front()->text(), QString::fromLatin1(kExplainItemText));
            menu->actions().front()->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, fitw->mapToGlobal(at));
        QApplication::sendEvent(fitw, &event);
        QDialog* box = window.explainAmounts().box();
        QVERIFY(box && box->isVisible());
        QCOMPARE(window.explainAmounts().text(), CliExplain({"lbl_FITW"}));
        QVERIFY(window.explainAmounts().text().startsWith("FITW Taxes (lbl_FITW): $229.28\n"));

        // Copy: the whole text on the clipboard.
        QApplication::clipboard()->clear();
        QTest::mouseClick(box->findChild<QPushButton*>("explainCopy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), window.explainAmounts().text());

        // Print: the text on the window's printer.
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("explain.pdf");
        QTest::mouseClick(box->findChild<QPushButton*>("explainPrint"), Qt::LeftButton);
        QProcess pdf;
        pdf.start("pdftotext", {"-layout", "explain.pdf", "-"});
        QVERIFY(pdf.waitForFinished(20000));
        const QString printed = QString::fromUtf8(pdf.readAllStandardOutput());
        QVERIFY2(printed.contains("FITW Taxes (lbl_FITW): $229.28"), qPrintable(printed));
        QVERIFY(printed.contains("1996 monthly withholding table, single rate, row 2"));
        QVERIFY(messages.log.empty());
    }

    void helpMenuAndKeyExplainEveryAmountOfThePage()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.menuAction(ctl::mnu_RegularRetirement)->trigger();
        QAction* item = window.menuBar()->findChild<QMenu*>("mnu_Help")->findChild<QAction*>("explainAmounts");
        QVERIFY(item);
        QVERIFY(item->shortcut().isEmpty());
        item->trigger();
        QCOMPARE(window.explainAmounts().text(), CliExplain({"--page", "regular"}));

        // Ctrl+E with the mouse over no amount: the whole page again.
        window.explainAmounts().box()->hide();
        QCursor::setPos(window.mapToGlobal(QPoint(2, 2)));
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(window.explainAmounts().box()->isVisible());
        QCOMPARE(window.explainAmounts().text(), CliExplain({"--page", "regular"}));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_MAIN(ExplainTest)
#include "test_explain.moc"
