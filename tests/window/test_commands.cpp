// The window carries out the commands its state hands back, as the user sees them: the help a
// Help button or F1 opens is the one the state names, Print prints what the panel chose, the
// Exit button closes under the state's close rules, and a field that refuses its value keeps
// the click that left it from carrying anything out.
#include "help/contexthelp.h"
#include "help/helpcontext.h"
#include "help/helpviewer.h"
#include "ui/window/main_window.h"
#include "ui/window/printing.h"
#include "userdata/userdata.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendril;

namespace {

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void Click(Tfrm_Main& window, ControlId name) { QTest::mouseClick(window.control(name), Qt::LeftButton); }

ControlId Named(const QString& name) { return ctl::ControlNamed(name.toStdString()).value(); }

void ShowPage(Tfrm_Main& window, const QString& menu)
{
    window.menuAction(ctl::MenuItemNamed(menu.toStdString()).value())->trigger();
}

// The title of the topic the help window shows; empty when none is shown.
QString HelpShown(Tfrm_Main& window)
{
    auto* v = window.helpSystem().viewer();
    return v && v->isVisible() ? v->currentTitle() : QString();
}

QString Topic(int context)
{
    const help::HelpTopic* t = help::TopicForContext(context);
    return t ? QString::fromUtf8(t->title.data(), int(t->title.size())) : QString();
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QDir::setCurrent(dir_->path());
    }

    // The state's walk from a control outward gives what the widgets' own walk gives, for
    // every control of the window, on every page and with a panel open: a front end without
    // widgets opens the same help as the window.
    void stateFindsTheHelpTheWidgetsFind_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("opener");
        const char* pages[] = {
            "mnu_ActiveDutyPay",    "mnu_IDT", "mnu_ADT", "mnu_RegularRetirement", "mnu_EarlyRetirement",
            "mnu_ReserveRetirement"};
        for (const char* page : pages) QTest::newRow(page) << page << "";
        QTest::newRow("allotments") << "mnu_ActiveDutyPay"
                                    << "btn_AddlDeductions";
        QTest::newRow("BAS") << "mnu_ActiveDutyPay"
                             << "btn_BAS";
        QTest::newRow("SBP") << "mnu_RegularRetirement"
                             << "btn_SBP";
        QTest::newRow("options") << "mnu_ReserveRetirement"
                                 << "btn_Options";
        QTest::newRow("print") << "mnu_IDT"
                               << "btn_Print";
    }

    void stateFindsTheHelpTheWidgetsFind()
    {
        QFETCH(QString, menu);
        QFETCH(QString, opener);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowPage(window, menu);
        if (!opener.isEmpty()) Click(window, Named(opener));
        int compared = 0;
        for (const ControlState& c : window.core().controls.all()) {
            QWidget* w = window.control(c.id);
            if (!w) continue;
            ++compared;
            QVERIFY2(window.core().HelpContextOf(c.id) == help::HelpContextFor(w), ctl::CString(c.id));
        }
        QVERIFY(compared > 100);
        QVERIFY(messages.texts().empty());
    }

    // A Help button clicked, or F1 on the control that has the focus: the help window opens at
    // the topic of the context the state names for that control.
    void helpOpensAtTheTopicTheStateNames_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("opener"); // a button that opens a panel first
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("f1");
        QTest::addColumn<int>("context");
        QTest::newRow("Help button, active duty") << "mnu_ActiveDutyPay"
                                                  << ""
                                                  << "btn_Help" << false << 4;
        QTest::newRow("Help button, regular retirement") << "mnu_RegularRetirement"
                                                         << ""
                                                         << "btn_Help" << false << 2;
        QTest::newRow("BAS panel's Help") << "mnu_ActiveDutyPay"
                                          << "btn_BAS"
                                          << "btn_HelpBAS" << false << 22;
        QTest::newRow("SBP panel's Help") << "mnu_RegularRetirement"
                                          << "btn_SBP"
                                          << "btn_HelpSBP" << false << 14;
        QTest::newRow("F1 in the current points") << "mnu_ReserveRetirement"
                                                  << ""
                                                  << "edt_CurrentPoints" << true << 11;
        QTest::newRow("F1 in an allotment") << "mnu_ActiveDutyPay"
                                            << "btn_AddlDeductions"
                                            << "edt_AddlPay11" << true << 17;
    }

    void helpOpensAtTheTopicTheStateNames()
    {
        QFETCH(QString, menu);
        QFETCH(QString, opener);
        QFETCH(QString, control);
        QFETCH(bool, f1);
        QFETCH(int, context);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.helpSystem().available());
        ShowPage(window, menu);
        if (!opener.isEmpty()) Click(window, Named(opener));
        const ControlId name = Named(control);
        QCOMPARE(window.core().HelpContextOf(name), context);
        QWidget* w = window.control(name);
        if (f1) {
            w->setFocus();
            QTRY_VERIFY(w->hasFocus());
            QTest::keyClick(w, Qt::Key_F1);
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        QTRY_COMPARE(HelpShown(window), Topic(context));
        QVERIFY(messages.texts().empty());
        QVERIFY(window.close());
        QTRY_COMPARE(HelpShown(window), QString()); // the help window goes with the program
    }

    // Print from the panel with the mouse or the keyboard: what the panel chose is printed,
    // the report on Gross (the window stays on Gross), and the panel closes with the window
    // usable again.
    void printPrintsWhatThePanelChose_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("returnKey"); // Return on the focused Print button, else a click
        QTest::addColumn<QString>("printed");
        QTest::addColumn<bool>("gross");
        QTest::newRow("pay report") << "opt_Print3" << false << "Net Pay:" << true;
        QTest::newRow("pay report, Return") << "opt_Print3" << true << "Net Pay:" << true;
        QTest::newRow("active duty chart") << "opt_Print1" << false << "Active Duty Pay Chart (1996)" << false;
        QTest::newRow("reserve chart, Return") << "opt_Print2" << true << "Reserve Drill Pay Chart (1996)" << false;
    }

    void printPrintsWhatThePanelChose()
    {
        QFETCH(QString, choice);
        QFETCH(bool, returnKey);
        QFETCH(QString, printed);
        QFETCH(bool, gross);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("out.pdf");
        Click(window, ctl::opt_Net);
        Click(window, ctl::btn_Print);
        Click(window, Named(choice));
        if (returnKey) {
            QWidget* ok = window.control(ctl::btn_OKPrint);
            ok->setFocus();
            QTRY_VERIFY(ok->hasFocus());
            QTest::keyClick(ok, Qt::Key_Return);
        } else {
            Click(window, ctl::btn_OKPrint);
        }
        QVERIFY(messages.texts().empty());
        QVERIFY(PdfText("out.pdf").contains(printed));
        QCOMPARE(qobject_cast<QAbstractButton*>(window.control(ctl::opt_Gross))->isChecked(), gross);
        QCOMPARE(window.shownText(ctl::pnl_ofPays1),
                 QString::fromStdString(window.core().controls[ctl::pnl_ofPays1].text));
        QVERIFY(!window.control(ctl::pnl_Print)->isVisible());
        QVERIFY(window.control(ctl::cbx_PayGrade)->isEnabled());
        QCOMPARE(QFile::exists("Print.pge"), gross);
    }

    // The Exit button closes the window under the state's close rules: the pick is saved and
    // the window goes; a save that fails keeps the window open with the error, and the next
    // click asks whether to close without saving.
    void exitButtonClosesUnderTheCloseRules_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("answer"); // to the question after a second failed save
        QTest::newRow("saved") << false << false;
        QTest::newRow("fails, No keeps the window") << true << false;
        QTest::newRow("fails, Yes closes unsaved") << true << true;
    }

    void exitButtonClosesUnderTheCloseRules()
    {
        QFETCH(bool, saveFails);
        QFETCH(bool, answer);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* grade = qobject_cast<QComboBox*>(window.control(ctl::cbx_PayGrade));
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down); // "E-7" -> "E-8"
        if (saveFails) {
            // A directory where the file goes: every save fails, and nothing replaces it.
            QFile::remove("User.dat");
            QVERIFY(QDir().mkdir("User.dat"));
        }
        Click(window, ctl::btn_Exit);
        if (!saveFails) {
            QTRY_VERIFY(!window.isVisible());
            QCOMPARE(FileRead("User.dat").data.PayGradeIndex, 8);
            QVERIFY(messages.texts().empty());
            return;
        }
        QVERIFY(window.isVisible());
        QCOMPARE(messages.log.size(), size_t(1));
        QCOMPARE(messages.log.back().kind, RecordingMessages::Entry::Error);
        QVERIFY(QString::fromStdString(messages.log.back().text).contains("Cannot write User.dat"));

        messages.answer = answer;
        Click(window, ctl::btn_Exit);
        QCOMPARE(messages.log.size(), size_t(2));
        QCOMPARE(messages.log.back().kind, RecordingMessages::Entry::Question);
        QTRY_COMPARE(window.isVisible(), !answer);
        QVERIFY(QFileInfo("User.dat").isDir());
    }

    // A field that refuses the value it is left with takes the focus back, and the click that
    // left it carries nothing out: the panel's Help button opens no help until the field
    // holds a value it takes.
    void refusedFieldKeepsTheClickFromItsCommand()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.helpSystem().available());
        ShowPage(window, "mnu_RegularRetirement");
        Click(window, ctl::btn_SBP);
        auto* base = qobject_cast<QLineEdit*>(window.control(ctl::edt_BaseAmount));
        QTRY_VERIFY(base->hasFocus());
        QTest::keyClicks(base, "abc");
        Click(window, ctl::btn_HelpSBP);
        QCOMPARE(messages.texts().size(), size_t(1));
        QTRY_VERIFY(base->hasFocus());
        QTest::qWait(50);
        QCOMPARE(HelpShown(window), QString());
        QVERIFY(window.control(ctl::pnl_SBP)->isVisible());

        base->selectAll();
        QTest::keyClicks(base, "500");
        Click(window, ctl::btn_HelpSBP);
        QTRY_COMPARE(HelpShown(window), Topic(14));
        QCOMPARE(messages.texts().size(), size_t(1));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_MAIN(CommandsTest)
#include "test_commands.moc"
