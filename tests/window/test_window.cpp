// The window against its state and against quendril-cli: what the widgets show must be what
// the command line computes from the same user data file.
#include "app/shown_state.h"
#include "help/helpcontext.h"
#include "help/helpviewer.h"
#include "report/page_file.h"
#include "report/print_jobs.h"
#include "report/report_date.h"
#include "ui/form_builder.h"
#include "ui/widgets/design_panel.h"
#include "ui/widgets/whole_text.h"
#include "ui/window/main_window.h"
#include "ui/window/printing.h"
#include "userdata/userdata.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace quendril;

// QTest stores the values of a data column by metatype, so UserData has to be declared to Qt
// before addColumn<UserData>() and QFETCH(UserData, data) use it. The macro specialises a Qt
// template, which is why it stands outside any namespace and spells out the type's full name.
Q_DECLARE_METATYPE(quendril::UserData)

namespace {

// Types text over the whole of an entry field, as the user does after giving it the focus.
QLineEdit* TypeOver(Tfrm_Main& window, ControlId field, const QString& text)
{
    // Pass line edits here: the cast gives null for another kind of widget, and the next line uses
    // the pointer at once.
    auto* edit = qobject_cast<QLineEdit*>(window.control(field));
    edit->setFocus();
    // With everything selected, the first key replaces the old amount; otherwise "55" would be
    // mixed into the text already there.
    edit->selectAll();
    // Real key events, not setText(), so that the field's validation and edit signals run as they
    // do for a user.
    QTest::keyClicks(edit, text);
    return edit;
}

// The window over the user data of the current directory, its boxes recorded.
struct ShownWindow {
    // Declared before the window because members are destroyed in reverse order: the window holds
    // this object's address and must go first. The messages are collected as texts, so tests can
    // count them.
    RecordingMessages messages;
    Tfrm_Main window{OpenUserData("."), &messages};
    // Shows the window; true once it is the active one.
    bool show()
    {
        window.show();
        // Tests that look at QApplication::focusWidget() need this to be true, since Qt reports no
        // focus widget while none of its windows is active.
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

// Drives the real main window with keys, clicks and menu actions, then compares its widgets and
// its core state with fixed figures, with files on disk or with the output of quendril-cli. QTest
// calls the private slots in turn; a slot ending in _data fills the table of rows for the slot of
// the same name, which QFETCH reads back by column name. The tests share no state but dir_, so
// they may be added or reordered freely. File names are relative throughout and depend on init()
// having changed the directory.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before every test function and again before each data row, so no row sees a
    // User.dat, page file or PDF left by another.
    void init()
    {
        // The new directory is created before reset() deletes the previous one, which is still the
        // current directory at that moment. The next line then moves into the new one, where "."
        // and "User.dat" resolve from here on.
        dir_.reset(new QTemporaryDir);
        QDir::setCurrent(dir_->path());
    }

    // The rows vary the page, the flags, list indexes, amounts and out-of-range numbers, so that
    // both programs go through different branches of the calculation.
    void windowAndCliAgree_data()
    {
        QTest::addColumn<UserData>("data");
        // A row: a new user's file with the fields that `change` sets.
        auto row = [](const QString& name, const std::function<void(UserData&)>& change) {
            // Starting from the defaults in each row keeps a failure readable: the fields named in
            // `change` are the sole difference from the "new user" row.
            UserData d = DefaultUserData();
            change(d);
            QTest::newRow(qPrintable(name)) << d;
        };
        row("new user", [](UserData&) {});
        for (int t = 1; t <= 5; ++t) row(QString("page %1").arg(t), [t](UserData& d) { d.CurrentTypeOfPay = t; });
        row("married officer, adjusted tax", [](UserData& d) {
            d.MaritalStatus = 3;
            d.PayGradeIndex = 21;
            d.TaxAdjustmentFlag = 1;
            d.AddlPayItems[3] = "150";
        });
        row("ADT in quarters", [](UserData& d) {
            d.CurrentTypeOfPay = 2;
            d.QuartersFlag = 1;
            d.ADTDrillIndex = 24;
        });
        row("regular retirement with SBP", [](UserData& d) {
            d.CurrentTypeOfPay = 3;
            d.SBPEnrolledFlag = 1;
            d.SBPPremiumAmount = 48.43f;
            d.RegularRetirementYearsIndex = 4;
        });
        row("partial BAQ, no SGLI, family DDP", [](UserData& d) {
            d.PartialBAQFlag = 1;
            d.SGLICoverage = 5;
            d.DDPCoverage = 2;
        });
        // Current points the four-digit field cannot hold (a damaged file).
        for (int points : {-5, 12345}) {
            // One value below zero and one with five digits, on either side of what four digits
            // can show (0 to 9999). Window and command line must settle on the same text for both.
            row(QString("current points %1").arg(points), [points](UserData& d) {
                d.CurrentTypeOfPay = 5;
                d.CurrentPoints = points;
            });
        }
    }

    // Writes the row's data to User.dat, opens a window on it, runs the command line on the same
    // file and compares page, texts and visibility. The expected values come from the other
    // program, so a changed calculation needs no new figures here as long as both sides change
    // together.
    void windowAndCliAgree()
    {
        QFETCH(UserData, data);
        QVERIFY(FileWrite("User.dat", data).ok);

        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        // The reserve page finishes part of its work from a timer. The comparison waits for that
        // timer to be switched off and then lets pending events run, so that it sees settled
        // widgets.
        QTRY_VERIFY(!window.core().controls.timerReserveEnabled);
        QCoreApplication::processEvents();

        // The command line has to read User.dat while the window is still open, because closing
        // the window writes its entries back to that file.
        QProcess cli;
        cli.start(QUENDRIL_CLI, {"show", "--json", "--user-data", "User.dat"});
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        // Compared before the texts: on different pages nearly any caption could differ, and this
        // check names the real cause.
        QCOMPARE(json.value("page").toInt(), PageIndexOf(window.core().Page()));

        QJsonObject text = json.value("text").toObject();
        for (ControlId name : ShownTextControls()) {
            QWidget* w = window.control(name);
            QVERIFY2(w, ctl::CString(name));
            // A name missing from the JSON object reads as an empty string here, which equals
            // nothing but an empty caption.
            QCOMPARE(window.shownText(name), text.value(QString::fromLatin1(ctl::CString(name))).toString());
        }
        QJsonObject visible = json.value("visible").toObject();
        for (ControlId name : ShownVisibilityControls()) {
            QWidget* w = window.control(name);
            QVERIFY2(w, ctl::CString(name));
            // Asks for the control's own visible flag relative to its parent. isVisible() would be
            // false for everything on a page or panel that is not showing, whatever the control's
            // own state.
            QCOMPARE(w->isVisibleTo(w->parentWidget()),
                     visible.value(QString::fromLatin1(ctl::CString(name))).toBool());
        }
        window.close();
    }

    // Two windows in turn over the same directory; the file is the sole link between them, so the
    // grade seen in the second one must have been saved by close() and read back.
    void closeSavesAndRestartRestores()
    {
        {
            // The inner scope destroys the first window before the second one is built.
            RecordingMessages messages;
            Tfrm_Main window(OpenUserData("."), &messages);
            window.show();
            QVERIFY(QFile::exists("User.dat")); // created with the defaults at start-up
            auto* grade = qobject_cast<QComboBox*>(window.control(ctl::cbx_PayGrade));
            QVERIFY(grade);
            grade->setFocus();
            // The choice is made in the core, followed by Exit() as when the user leaves the list.
            // Item 5 is the one whose basic pay is $1592.10 and which the restarted window shows
            // as "E-5".
            window.core().SelectItem(ctl::cbx_PayGrade, 5);
            window.core().Exit(ctl::cbx_PayGrade);
            // The core was changed directly and not through the list widget, so the widgets are
            // brought up to date before the label is read.
            window.sync();
            QCOMPARE(qobject_cast<QLabel*>(window.control(ctl::lbl_BasicPay))->text(), QString("$1592.10"));
            QVERIFY(window.close());
        }
        RecordingMessages messages;
        Tfrm_Main again(OpenUserData("."), &messages);
        again.show();
        QCOMPARE(qobject_cast<QComboBox*>(again.control(ctl::cbx_PayGrade))->currentText(), QString("E-5"));
        again.close();
    }

    // Closing saves, and a save that fails has to cancel the closing: otherwise the user's entries
    // would be lost together with the window.
    void failedSaveKeepsTheWindowOpenAndTheOldFile()
    {
        RecordingMessages messages;
        auto window = std::make_unique<Tfrm_Main>(OpenUserData("."), &messages);
        window->show();
        QByteArray before;
        {
            QFile f("User.dat");
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }
        // Replace the file by a directory of that name: the write must fail.
        QVERIFY(QFile::remove("User.dat"));
        // A directory cannot be opened for writing as a file, whatever the rights of the account
        // running the test; a read-only file would not stop an administrator.
        QVERIFY(QDir().mkdir("User.dat"));
        // QWidget::close() returns false when the close event was refused, so this and the
        // visibility check look at the same decision from two sides.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(!messages.texts().empty());
        QDir().rmdir("User.dat");
    }

    // Return in an amount field has to do two things in order: take over the typed amount, then
    // press the panel's OK. A closed panel with a total of $40.00 shows that both happened.
    void enterPressesTheVisibleOkButton()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window) || true);
        // pnl_Addl serves pays, allowances and deductions alike. The button that opens it decides
        // which total the amounts go to, here lbl_AddlPays.
        QTest::mouseClick(qobject_cast<QWidget*>(window.control(ctl::btn_AddlPays)), Qt::LeftButton);
        QVERIFY(window.control(ctl::pnl_Addl)->isVisible());
        auto* amount = qobject_cast<QLineEdit*>(window.control(ctl::edt_AddlPay12));
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "40");
        QTest::keyClick(amount, Qt::Key_Return);
        QVERIFY(!window.control(ctl::pnl_Addl)->isVisible());
        QCOMPARE(qobject_cast<QLabel*>(window.control(ctl::lbl_AddlPays))->text(), QString("$40.00"));
        QVERIFY(messages.texts().empty());
    }

    // Leaving the field and pressing OK could each complain about the same bad amount. The user
    // must be told once, with the panel still open and the focus back in the field.
    void invalidAmountThenOkClickShowsOneMessage()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QTest::mouseClick(window.control(ctl::btn_AddlAllowances), Qt::LeftButton);
        auto* amount = qobject_cast<QLineEdit*>(window.control(ctl::edt_AddlPay22));
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "12a");
        // The click moves the focus to OK first (leaving the field), then presses it.
        QWidget* ok = window.control(ctl::btn_OKpnlAddlPays);
        ok->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Zero would mean that "12a" was accepted, two that the click on OK went through after the
        // field had already been refused.
        QCOMPARE(messages.texts().size(), size_t(1));
        QVERIFY(window.control(ctl::pnl_Addl)->isVisible());
        QCOMPARE(QApplication::focusWidget(), amount);
    }

    // A refused amount keeps the focus alone: the control the user moved to acts neither on
    // the focus it lost again (an edit showing a selection) nor on the press that moved it
    // (a list dropping down).
    void refusedAmountKeepsTheFocus_data()
    {
        // Controls are given by name, which keeps the table printable; the test turns them into
        // ids with ControlNamed(). The "byMouse" column chooses between a click on the target and
        // Tab from the field.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Tab to the other rate") << "edt_VHApnl1"
                                               << "edt_VHApnl2" << false;
        QTest::newRow("click on the grade list") << "edt_VHApnl1"
                                                 << "cbx_VHAPaygrade" << true;
        QTest::newRow("click on OK") << "edt_VHApnl2"
                                     << "btn_OKVHA" << true;
    }

    void refusedAmountKeepsTheFocus()
    {
        QFETCH(QString, field);
        QFETCH(QString, target);
        QFETCH(bool, byMouse);
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        QTest::mouseClick(window.control(ctl::btn_VHA), Qt::LeftButton);
        // Digits and points are all fit for an amount, but two points make no number, so the
        // refusal comes when the field is left and not from a single key.
        QLineEdit* edit = TypeOver(window, ctl::ControlNamed(field.toStdString()).value(), "1.2.3");
        QWidget* to = window.control(ctl::ControlNamed(target.toStdString()).value());
        if (byMouse)
            QTest::mouseClick(to, Qt::LeftButton);
        else
            QTest::keyClick(edit, Qt::Key_Tab);
        // Lets anything that the refusal or the click has queued run first, since a late focus
        // change or a list opening late would otherwise go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(sw.messages.texts().size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(window.control(ctl::pnl_VHA)->isVisible());
        // Which of these two checks applies depends on the kind of target: the edit must show no
        // selection, the combo box no open list. For the OK button neither applies, and the open
        // panel checked above is the evidence.
        if (auto* e = qobject_cast<QLineEdit*>(to)) QVERIFY(!e->hasSelectedText());
        if (auto* box = qobject_cast<QComboBox*>(to)) QVERIFY(!box->view()->isVisible());
    }

    // Enter presses the button that has the focus, from any other control the visible OK.
    void enterPressesTheFocusedButtonElseOk_data()
    {
        // Each row types 55 in the first rate field and then moves the focus. The result tells
        // which button Return pressed: $55.00 for OK, $0.00 for Cancel, which drops the amount.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("vha");
        QTest::newRow("in a rate field") << "edt_VHApnl1"
                                         << "$55.00";
        QTest::newRow("on Cancel") << "btn_CancelVHA"
                                   << "$0.00";
        QTest::newRow("on OK") << "btn_OKVHA"
                               << "$55.00";
    }

    void enterPressesTheFocusedButtonElseOk()
    {
        QFETCH(QString, focus);
        QFETCH(QString, vha);
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        QTest::mouseClick(window.control(ctl::btn_VHA), Qt::LeftButton);
        TypeOver(window, ctl::edt_VHApnl1, "55");
        QWidget* focused = window.control(ctl::ControlNamed(focus.toStdString()).value());
        // Moving to a button leaves the rate field, so 55 has been checked and accepted before
        // Return is sent. In the "in a rate field" row the focus stays where it was and Return
        // itself has to finish the entry.
        focused->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(focused, Qt::Key_Return);
        QTRY_VERIFY(!window.control(ctl::pnl_VHA)->isVisible());
        QCOMPARE(qobject_cast<QLabel*>(window.control(ctl::lbl_VHA))->text(), vha);
        QVERIFY(sw.messages.texts().empty());
    }

    // Alt and an access letter press the open panel's button before the menu bar has the
    // letter: "&OK" against "&Options".
    void accessLetterPressesThePanelButton_data()
    {
        // The two results tell the buttons apart: OK carries the 40 into the allowances, Cancel
        // leaves them at $0.00.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("allowances");
        QTest::newRow("Alt+O presses OK") << int(Qt::Key_O) << "$40.00";
        QTest::newRow("Alt+C presses Cancel") << int(Qt::Key_C) << "$0.00";
    }

    void accessLetterPressesThePanelButton()
    {
        QFETCH(int, key);
        QFETCH(QString, allowances);
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        QTest::mouseClick(window.control(ctl::btn_AddlAllowances), Qt::LeftButton);
        QLineEdit* amount = TypeOver(window, ctl::edt_AddlPay12, "40");
        // Sent to the native window and not to a widget, so Qt itself finds the receiver, as for a
        // key from the keyboard. A letter that belongs to no button must neither close the panel
        // nor end up in the field.
        QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::AltModifier); // nobody's letter
        QCOMPARE(amount->text(), QString("40"));
        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::AltModifier);
        QTRY_VERIFY(!window.control(ctl::pnl_Addl)->isVisible());
        QCOMPARE(qobject_cast<QLabel*>(window.control(ctl::lbl_AddlAllowances))->text(), allowances);
        // Had the menu bar taken Alt+O for "&Options", its menu would now be the active popup.
        QVERIFY(!QApplication::activePopupWidget()); // no menu opened
    }

    // The masked current points field shows the value the handlers right-align, however
    // short, and 0 for an empty field.
    void pointsFieldShowsItsValue_data()
    {
        // The shown text is padded on the left to four characters, so "5" becomes three blanks and
        // a 5. The total is the typed value plus 720 in each row: 5 gives 725, an empty field
        // counts as 0 and gives 720, 1234 gives 1954.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        QTest::newRow("one digit") << "5"
                                   << "   5"
                                   << "725";
        QTest::newRow("nothing") << ""
                                 << "   0"
                                 << "720";
        QTest::newRow("four digits") << "1234"
                                     << "1234"
                                     << "1954";
    }

    void pointsFieldShowsItsValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        window.menuAction(ctl::mnu_ReserveRetirement)->trigger();
        // Opening the reserve page primes the points after a delay. Typing starts when that is
        // done, so the test's entry is not mixed up with it.
        QTRY_VERIFY(window.core().ReservePointsPrimed);
        auto* points = qobject_cast<QLineEdit*>(window.control(ctl::edt_CurrentPoints));
        points->setFocus();
        QTest::keyClick(points, Qt::Key_End);
        // From the end, four Backspaces empty the four-character field, whatever it held; for the
        // "nothing" row this is the whole entry.
        for (int i = 0; i < 4; ++i) QTest::keyClick(points, Qt::Key_Backspace);
        QTest::keyClicks(points, typed);
        QTest::keyClick(points, Qt::Key_Return);
        // displayText() keeps the blanks of the input mask while text() drops them, so the
        // alignment can be checked here alone.
        QCOMPARE(points->displayText(), shown);
        QCOMPARE(qobject_cast<QLineEdit*>(window.control(ctl::edt_TotalPoints))->text().trimmed(), total);
        QVERIFY(sw.messages.texts().empty());
    }

    // One press of Return must not be answered twice, once when the key goes down and again when
    // it comes up. The count is therefore taken after the click and once more after a stray
    // release.
    void enterOnARefusedBaseAmountTellsOnce()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        window.menuAction(ctl::mnu_RegularRetirement)->trigger();
        QTest::mouseClick(window.control(ctl::btn_SBP), Qt::LeftButton);
        auto* base = qobject_cast<QLineEdit*>(window.control(ctl::edt_BaseAmount));
        // The panel may pass the focus on from the event loop, so the test waits for it. The
        // selection checked next is what lets "abc" replace the old amount.
        QTRY_VERIFY(base->hasFocus());
        QCOMPARE(base->selectedText(), base->text()); // focused by the program: all selected
        QTest::keyClicks(base, "abc");
        QTest::keyClick(base, Qt::Key_Return); // press: OK refuses; its release is the box's
        QCOMPARE(messages.texts().size(), size_t(1));
        // The Return that closed the box comes up on the field without having gone down there.
        QTest::keyRelease(base, Qt::Key_Return);
        QCOMPARE(messages.texts().size(), size_t(1));
        QVERIFY(window.control(ctl::pnl_SBP)->isVisible());
    }

    // The parts of the window built when first wanted (pop-up panels, hidden controls, the
    // other pages) take the places, stacking, focus order and settings of a whole build.
    void partsBuiltLaterTakeTheirPlaces_data()
    {
        // Both orders must give the same window; asking for the last part first makes later
        // controls exist before the earlier ones they have to be placed behind.
        QTest::addColumn<bool>("lastFirst");
        QTest::newRow("in table order") << false;
        QTest::newRow("last part first") << true;
    }

    // Calls control() for each entry of the design table, which builds missing parts on demand,
    // and compares the outcome with a second window that BuildMainWindow() makes in one go. The
    // reference is never shown; it exists for its structure.
    void partsBuiltLaterTakeTheirPlaces()
    {
        QFETCH(bool, lastFirst);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        // A copy, so that it can be reversed while the loop further down still walks the table in
        // its own order.
        std::vector<form::ControlSpec> design(form::MainFormControls().begin(), form::MainFormControls().end());
        if (lastFirst) std::reverse(design.begin(), design.end());
        for (const auto& c : design) window.control(c.id);
        QMainWindow eager;
        const ui::BuiltForm all = ui::BuildMainWindow(&eager);
        auto chain = [](QWidget* w) {
            // The focus chain is a ring, so the walk ends when it is back at its start, which is
            // itself left out. Widgets without a name, such as the inner parts of Qt's own
            // controls, are skipped.
            QStringList names;
            for (QWidget* i = w->nextInFocusChain(); i != w; i = i->nextInFocusChain())
                if (!i->objectName().isEmpty()) names << i->objectName();
            return names;
        };
        QCOMPARE(chain(&window), chain(&eager));
        for (const auto& c : form::MainFormControls()) {
            auto* ref = all.get<QWidget>(c.id);
            // Entries for which the reference build has no widget have nothing to be compared
            // with.
            if (!ref) continue;
            QWidget* w = window.control(c.id);
            QVERIFY2(w, ctl::CString(c.id));
            QCOMPARE(w->parentWidget()->objectName(), ref->parentWidget()->objectName());
            // The place among the parent's children is also the stacking order: a later sibling is
            // painted over an earlier one. A part built late and simply appended would cover its
            // neighbours.
            QCOMPARE(w->parentWidget()->children().indexOf(w), ref->parentWidget()->children().indexOf(ref));
            QCOMPARE(w->font(), ref->font());
            QCOMPARE(w->focusPolicy(), ref->focusPolicy());
            // property() gives an invalid QVariant for a name that was never set, so a setting
            // missing on both sides counts as equal and one missing on a single side fails.
            for (const char* p : {"designRect", "helpContext", "buttonKind", "tag", "hint", "autoSize"})
                QCOMPARE(w->property(p), ref->property(p));
        }
    }

    // The page can be changed by a menu item or by the notebook itself. Whichever is used, core,
    // tab, check marks and captions have to follow, so the test goes to page 1 by menu and to page
    // 5 by notebook.
    void menuAndNotebookGoThroughThePageChange()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        window.menuAction(ctl::mnu_IDT)->trigger();
        QCOMPARE(PageIndexOf(window.core().Page()), 1);
        auto* tabs = qobject_cast<QTabWidget*>(window.control(ctl::tab_TypeofPay));
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(window.menuAction(ctl::mnu_IDT)->isChecked());
        QVERIFY(!window.menuAction(ctl::mnu_ActiveDutyPay)->isChecked());
        // Being on a page other than the first, this control shows that the page is filled in as
        // well as selected.
        QVERIFY(window.control(ctl::cbx_DrillDays)->isVisible());
        QCOMPARE(qobject_cast<QLabel*>(window.control(ctl::lbl_ofPays1))->text(), QString("IDT/mo"));
        static_cast<ui::Notebook*>(tabs)->setPageIndex(5);
        QCOMPARE(PageIndexOf(window.core().Page()), 5);
        QTRY_VERIFY(window.core().ReservePointsPrimed);
        QVERIFY(window.menuAction(ctl::mnu_SBP)->isEnabled());
    }

    // Prints twice from the same QPrinter, first the report (opt_Print3), then a chart
    // (opt_Print1), and reads both PDFs back with external tools.
    void printsReportAndChartToPdf()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        // Net is chosen first so that the switch to Gross, checked after printing, is a real
        // change and not the state the window started in.
        window.core().SetChecked(ctl::opt_Net, true);
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("report.pdf");
        window.core().SetChecked(ctl::opt_Print3, true);
        window.printing().Print();
        // The text argument can be evaluated even when the check holds, hence the second empty()
        // test before the first message is indexed.
        QVERIFY2(messages.texts().empty(), messages.texts().empty() ? "" : messages.texts()[0].c_str());
        QVERIFY(window.core().controls[ctl::opt_Gross].checked); // printing the report switched to Gross
        QVERIFY(QFile::exists("Print.pge"));
        // Monthly and yearly amounts of the same line: 2154.14 times 12 is 25849.68. The gaps are
        // matched loosely because pdftotext chooses the number of blanks.
        QVERIFY(PdfText("report.pdf").contains(QRegularExpression("Net Pay:\\s+\\$2154.14\\s+\\$25849.68")));
        QVERIFY(Portrait("report.pdf"));

        printer.setOutputFileName("chart.pdf");
        window.core().SetChecked(ctl::opt_Print1, true);
        window.printing().Print();
        QVERIFY(messages.texts().empty());
        QVERIFY(PdfText("chart.pdf").contains("Active Duty Pay Chart (1996)"));
        QVERIFY(!Portrait("chart.pdf"));
        // The chart is landscape but the printer object is kept, so a later report would come out
        // sideways if the orientation were not restored.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait); // put back
        QVERIFY(window.close());
        QVERIFY(!QFile::exists("Print.pge")); // deleted at close
    }

    // The report takes "today" from the window's clock: fixed to a day, the window prints the
    // very lines quendril-cli writes for that day.
    void reportIsDatedByTheWindowsClock()
    {
        const report::Date day{std::chrono::year{1996}, std::chrono::month{3}, std::chrono::day{5}};
        // Declared before the window, so the clock still exists while the window is being
        // destroyed.
        const report::FixedClock clock(day);
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        window.printing().setClock(clock);
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("report.pdf");
        window.core().SetChecked(ctl::opt_Print3, true);
        window.printing().Print();
        QVERIFY(messages.texts().empty());

        std::vector<std::string> printed;
        std::string error;
        // Reads the page file that Print() has just left in the current directory: the report as
        // lines of text, before any layout on paper.
        QVERIFY2(report::ReadPageFile(printed, &error), error.c_str());
        QVERIFY(printed.size() > 3);
        // The date stands on the fourth line, behind 61 blanks. The size check above keeps the
        // index within the list.
        QCOMPARE(printed[3], std::string(61, ' ') + report::SystemShortDateText(day));

        QProcess cli;
        // User.dat was created with the defaults when the window started, so both reports are made
        // from the same entries.
        cli.start(QUENDRIL_CLI, {"report", "--date", "1996-03-05", "--user-data", "User.dat"});
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        QStringList cliLines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
        // Output that ends in a line feed splits into one extra empty piece. Taking it off checks
        // that ending and leaves exactly the report's lines for the comparison.
        QCOMPARE(cliLines.takeLast(), QString()); // the last line ends too
        QStringList windowLines;
        for (const std::string& l : printed) windowLines << QString::fromStdString(l);
        QCOMPARE(windowLines, cliLines);
    }

    // A failed printout has to clean up like a successful one: panel closed, form usable, wait
    // cursor gone, and a single message.
    void unwritablePdfIsReportedAndTheWindowStaysUsable()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("no-such-folder/report.pdf");
        // Puts the core into the state of an open print panel, with the rest of the form locked,
        // so that the checks after Print() prove it was undone.
        window.core().ResetEnableForm(false);
        window.core().controls[ctl::pnl_Print].visible = true;
        window.printing().Print();
        QCOMPARE(messages.texts().size(), size_t(1));
        QVERIFY(window.core().controls.usable(ctl::cbx_PayGrade));
        QVERIFY(!window.core().controls[ctl::pnl_Print].visible);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Printing to a PDF file over something that is there: a folder or a FIFO is refused with
    // a message and left alone; a write that fails (a file size limit, as on a full disk)
    // leaves an existing file as it was; no temporary file stays behind.
    void printToFileNeverDestroysWhatIsThere_data()
    {
        // "reason" is the part of the message that differs from row to row. "File too large" is
        // the system's text for EFBIG, the error of a write beyond the file size limit.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "it is a folder";
        QTest::newRow("fifo") << "fifo"
                              << "pipe (FIFO)";
        QTest::newRow("write fails") << "file"
                                     << "File too large";
    }

    void printToFileNeverDestroysWhatIsThere()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == "folder") QVERIFY(QDir().mkdir("out.pdf"));
        // Opening a FIFO for writing blocks until somebody reads from it. A printout that simply
        // opened its target would hang here, so it has to look at the kind of file first.
        if (kind == "fifo") QCOMPARE(::mkfifo("out.pdf", 0600), 0);
        if (kind == "file") {
            QFile old("out.pdf");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old printout");
        }
        ShownWindow shown;
        QVERIFY(shown.show());
        Tfrm_Main& window = shown.window;
        // Hidden files are listed because a temporary file may have a dotted name, and System is
        // what makes entryList() include a FIFO on Unix.
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // Taken once the window is up and User.dat exists, so the same list after printing means
        // that nothing was added or removed.
        const QStringList before = QDir().entryList(all);
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("out.pdf");
        qobject_cast<QAbstractButton*>(window.control(ctl::btn_Print))->click();
        qobject_cast<QAbstractButton*>(window.control(ctl::opt_Print1))->click(); // a chart: no page file
        {
            // Writes past 2048 bytes fail with EFBIG instead of ending the process.
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit saved{};
            ::getrlimit(RLIMIT_FSIZE, &saved);
            // The soft limit alone is lowered. A process may raise it again up to the hard limit
            // without special rights, which the restoring call below depends on.
            rlimit limit = saved;
            limit.rlim_cur = 2048;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            qobject_cast<QAbstractButton*>(window.control(ctl::btn_OKPrint))->click();
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, handler);
        }
        // The checks wait until limit and signal handler are restored: a failing one returns from
        // the test at once, and the limit would then hold for the whole process, a log file
        // included.
        QCOMPARE(shown.messages.texts().size(), size_t(1));
        const QString text = QString::fromStdString(shown.messages.texts()[0]);
        QVERIFY2(text.startsWith("Cannot write the PDF file out.pdf: ") && text.contains(reason), qPrintable(text));
        QFileInfo out("out.pdf");
        if (kind == "folder") QVERIFY(out.isDir());
        // Neither a plain file nor a folder but still there: the FIFO has not been replaced by a
        // PDF.
        if (kind == "fifo") QVERIFY(!out.isFile() && !out.isDir() && out.exists());
        if (kind == "file") {
            QFile old("out.pdf");
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("the old printout"));
        }
        QCOMPARE(QDir().entryList(all), before);
        QVERIFY(window.core().controls.usable(ctl::cbx_PayGrade));
    }

    void terminationSavesTheEntries_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    // Runs the real program in its own process, since the signal would otherwise hit the test
    // itself, and looks at the file it leaves behind.
    void terminationSavesTheEntries()
    {
        // A readable file with bare LF line ends: the program writes it back with CR LF, so a
        // rewritten file shows that the entries were saved.
        QFETCH(int, signal);
        QByteArray text = QByteArray::fromStdString(UserDataText(DefaultUserData()));
        // After this the file holds no CR LF at all, so a single one found at the end proves a
        // rewrite.
        text.replace("\r\n", "\n");
        {
            QFile f("User.dat");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        QProcess program;
        // The program's error output goes straight to that of the test, where it helps to explain
        // a failure.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QUENDRIL_PROGRAM, {});
        QVERIFY(program.waitForStarted(10000));
        // A signal that came before the handling is installed would end the process by default,
        // without a save.
        QTest::qWait(1500); // until the window is up and its signal handling installed
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));
        QFile f("User.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("\r\n"));
    }

    // F1 is answered by context: the page decides while no panel is open, otherwise the panel
    // does. The numbers used are 4 for active duty pay, 12 for IDT, 17 for the deductions and 22
    // for BAS.
    void helpFollowsThePageAndTheOpenPanel()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window) || true);
        // No viewer and a hidden viewer both count as an empty title, so "nothing was opened" can
        // be compared like any other title.
        auto title = [&]() -> QString {
            auto* v = window.helpSystem().viewer();
            return v && v->isVisible() ? v->currentTitle() : QString();
        };
        // The length is passed along with the pointer, so the title need not end in a NUL
        // character.
        auto topic = [](int context) {
            return QString::fromUtf8(help::TopicForContext(context)->title.data(),
                                     int(help::TopicForContext(context)->title.size()));
        };
        QVERIFY(window.helpSystem().available());

        QWidget* grade = window.control(ctl::cbx_PayGrade);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(title(), QString()); // Shift+F1 opens nothing
        QTest::keyClick(grade, Qt::Key_F1);
        QTRY_COMPARE(title(), topic(4));

        window.menuAction(ctl::mnu_IDT)->trigger();
        // The same list has the focus as before; the page alone has changed, and with it the
        // topic.
        QTest::keyClick(window.control(ctl::cbx_PayGrade), Qt::Key_F1);
        QTRY_COMPARE(title(), topic(12));

        window.menuAction(ctl::mnu_ActiveDutyPay)->trigger();
        QTest::mouseClick(window.control(ctl::btn_AddlDeductions), Qt::LeftButton);
        QWidget* name = window.control(ctl::edt_AddlPay11);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_F1);
        QTRY_COMPARE(title(), topic(17));
        QTest::mouseClick(window.control(ctl::btn_CancelpnlAddlPays), Qt::LeftButton);

        QTest::mouseClick(window.control(ctl::btn_BAS), Qt::LeftButton);
        QTest::mouseClick(window.control(ctl::btn_HelpBAS), Qt::LeftButton);
        QTRY_COMPARE(title(), topic(22));
        QTest::mouseClick(window.control(ctl::btn_OKBAS), Qt::LeftButton);
        // With the BAS panel closed, the context has to fall back to that of the page, or F1 would
        // go on explaining the panel.
        QCOMPARE(window.core().controls.helpContext, 4);

        QVERIFY(window.close());
        QTRY_VERIFY(!window.helpSystem().viewer() || !window.helpSystem().viewer()->isVisible());
    }

    // The box is examined from inside its own event loop, since the menu action does not return
    // before the box is closed.
    void aboutBoxIsModalAndCentredOverTheWindow()
    {
        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        window.move(40, 30);
        QPoint centreSeen;
        // Has to be started before trigger(), which blocks while the box is open; the timer then
        // fires in the box's loop. Closing the box there is what lets the test continue.
        QTimer::singleShot(200, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // Without a box the point stays null, and the check after trigger() reports it.
            if (!box) return;
            centreSeen = box->frameGeometry().center();
            box->close();
        });
        window.menuAction(ctl::mnu_About)->trigger();
        QVERIFY(!centreSeen.isNull());
        // Leaves room for rounding and window frames: a box 2 pixels to the right and 2 too low is
        // a distance of 4 and still passes.
        QVERIFY((centreSeen - window.frameGeometry().center()).manhattanLength() <= 4);
    }

    // Every control the user can reach has a name for the screen reader and the role of its
    // kind (radio buttons stay radio buttons although the window drives their groups).
    void everyFocusableControlHasANameAndItsRole()
    {
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        // findChildren() sees existing widgets alone, and many parts are not built until they are
        // asked for.
        for (const auto& c : form::MainFormControls()) window.control(c.id); // every part built
        int seen = 0;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // Left out are widgets of other top-level windows such as drop-down lists, those that
            // take no focus, and those that hand it to a proxy, as the proxy is what the user
            // reaches.
            if (w->window() != &window || w->focusPolicy() == Qt::NoFocus || w->focusProxy()) continue;
            const QByteArray what = (w->objectName() + " (" + w->metaObject()->className() + ")").toUtf8();
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a, what);
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), what);
            QVERIFY2(a->role() == RoleOfKind(w), what + " has role " + QByteArray::number(int(a->role())));
            ++seen;
        }
        // Keeps the loop from passing because it found nothing, for example if the controls lost
        // their focus policy.
        QVERIFY(seen >= 90);
    }

    // A list is called by the caption beside it and its item is its value; an amount is
    // called by its caption and the amount is its value; the names follow the captions.
    void namesComeFromTheCaptionsBeside()
    {
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        auto text = [&](ControlId name, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(window.control(name))->text(t);
        };
        QCOMPARE(text(ctl::cbx_PayGrade, QAccessible::Name), QString("Pay grade"));
        QCOMPARE(text(ctl::cbx_PayGrade, QAccessible::Value), QString("E-7"));
        QWidget* grade = window.control(ctl::cbx_PayGrade);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(text(ctl::cbx_PayGrade, QAccessible::Value), QString("E-8"));
        QCOMPARE(text(ctl::cbx_PayGrade, QAccessible::Name), QString("Pay grade"));
        // A label has no caption of its own, so its name joins the caption beside it with the
        // amount, while its value is the amount alone.
        QCOMPARE(text(ctl::lbl_BasicPay, QAccessible::Name), "Basic Pay " + window.shownText(ctl::lbl_BasicPay));
        QCOMPARE(text(ctl::lbl_BasicPay, QAccessible::Value), window.shownText(ctl::lbl_BasicPay));
        QCOMPARE(text(ctl::pnl_ofPays1, QAccessible::Name), "Month " + window.shownText(ctl::pnl_ofPays1));
        QCOMPARE(text(ctl::pnl_ofPays1, QAccessible::Value), window.shownText(ctl::pnl_ofPays1));

        const QString years = text(ctl::cbx_Years, QAccessible::Name);
        QCOMPARE(years, window.shownText(ctl::lbl_Years));
        window.menuAction(ctl::mnu_ReserveRetirement)->trigger();
        // Makes sure the caption really changed with the page; otherwise the next check would also
        // hold for a name fixed at start-up.
        QVERIFY(window.shownText(ctl::lbl_Years) != years);
        QCOMPARE(text(ctl::cbx_Years, QAccessible::Name), window.shownText(ctl::lbl_Years));
        QCOMPARE(text(ctl::lbl_ofPays1, QAccessible::Name), window.shownText(ctl::lbl_ofPays1));
        QCOMPARE(text(ctl::pnl_ofPays1, QAccessible::Name),
                 window.shownText(ctl::lbl_ofPays1) + " " + window.shownText(ctl::pnl_ofPays1));
        window.menuAction(ctl::mnu_ActiveDutyPay)->trigger();

        // The cost fields are named after the option of their row, which the DDP panel renames.
        QTest::mouseClick(window.control(ctl::btn_SGLI), Qt::LeftButton);
        QTRY_COMPARE(text(ctl::edt_SGLIDDP1, QAccessible::Name), QString("$50,000 cost/mo."));
        // SGLI and DDP share one panel and its cost fields, so the first use has to be closed
        // before the panel can be opened for the other.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!window.control(ctl::pnl_SGLIDDP)->isVisible());
        QTest::mouseClick(window.control(ctl::btn_DDP), Qt::LeftButton);
        QTRY_COMPARE(text(ctl::edt_SGLIDDP1, QAccessible::Name), QString("Single cost/mo."));
    }

    // Tab from the pay grade goes round every control the user can reach on the page and comes
    // back to the pay grade; Shift+Tab goes the same way back.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<QString>("page");
        for (const char* page : {"mnu_ActiveDutyPay", "mnu_IDT", "mnu_ADT", "mnu_RegularRetirement",
                                 "mnu_EarlyRetirement", "mnu_ReserveRetirement"})
            QTest::newRow(page) << page;
    }

    // Collects what should be reachable from the widgets' properties, walks the ring with real Tab
    // keys and compares the two sets, then walks back with Shift+Tab and expects the mirrored
    // order.
    void tabReachesEveryControl()
    {
        QFETCH(QString, page);
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        window.menuAction(ctl::MenuItemNamed(page.toStdString()).value())->trigger();
        QTest::qWait(50); // the reserve points timer
        QWidget* first = window.control(ctl::cbx_PayGrade);
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);

        QSet<QWidget*> usable;
        // The focus policy is a set of bits: comparing the masked value accepts StrongFocus and
        // WheelFocus, which include Tab, and rejects ClickFocus.
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->window() == &window && w->isVisibleTo(&window) && w->isEnabled() && !w->focusProxy() &&
                (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                usable.insert(w);
        QVERIFY(usable.contains(first));

        auto round = [&](Qt::KeyboardModifiers modifiers) {
            QList<QWidget*> seen;
            // Three times the number of usable controls is ample for one round; the bound ends the
            // test when the focus is caught in a loop that misses the pay grade.
            for (int i = 0; i < 3 * int(usable.size()); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                QWidget* now = QApplication::focusWidget();
                if (now == first) return seen;
                seen << now;
            }
            // The null entry marks a round that never closed and appears as "(never back)" in the
            // compared names.
            return seen << nullptr; // never came back
        };
        const QList<QWidget*> forward = round(Qt::NoModifier);
        auto names = [](const auto& widgets) {
            QStringList out;
            for (QWidget* w : widgets) out << (w ? w->objectName() : QStringLiteral("(never back)"));
            out.sort();
            return out.join(' ');
        };
        QSet<QWidget*> reached(forward.begin(), forward.end());
        reached.insert(first);
        QCOMPARE(names(reached), names(usable));
        // The set comparison above would hide a control visited twice. The walk leaves out its
        // starting point, so ten usable controls have to give a list of nine.
        QCOMPARE(int(forward.size()) + 1, int(usable.size())); // each once
        QList<QWidget*> backward = round(Qt::ShiftModifier);
        // If Tab visits A, B, C, then Shift+Tab visits C, B, A; reversed, the lists have to be
        // equal.
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, forward);
        QVERIFY(sw.messages.texts().empty());
    }

    // The arrow keys go round the radio buttons of a box and check the one they reach: the
    // "$200,000" choice too, which is no Tab stop.
    void arrowKeysGoRoundTheRadioButtons()
    {
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        QTest::mouseClick(window.control(ctl::btn_SGLI), Qt::LeftButton);
        QTRY_VERIFY(window.control(ctl::pnl_SGLIDDP)->isVisible());
        QTest::mouseClick(window.control(ctl::opt_SGLIDDP3), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), window.control(ctl::opt_SGLIDDP3));
        // Starting from the third button, Down goes to 4 and 5, Right wraps round to 1, Up wraps
        // back to 5 and Left ends on 4. Both ends of the ring are crossed, and both pairs of
        // arrows are used.
        const struct {
            Qt::Key key;
            ControlId focus;
        } steps[] = {{Qt::Key_Down, ctl::opt_SGLIDDP4},
                     {Qt::Key_Down, ctl::opt_SGLIDDP5},
                     {Qt::Key_Right, ctl::opt_SGLIDDP1},
                     {Qt::Key_Up, ctl::opt_SGLIDDP5},
                     {Qt::Key_Left, ctl::opt_SGLIDDP4}};
        for (const auto& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.key);
            QTRY_COMPARE(QApplication::focusWidget(), window.control(step.focus));
            QVERIFY(qobject_cast<QAbstractButton*>(window.control(step.focus))->isChecked());
        }
        // The last step left the fourth button checked, so accepting the panel must give that
        // button's cover, $200,000.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!window.control(ctl::pnl_SGLIDDP)->isVisible());
        QCOMPARE(window.shownText(ctl::lbl_SGLIcoverage), QString("$200,000"));
        // The window's own radio buttons alike.
        window.control(ctl::opt_Gross)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTRY_COMPARE(QApplication::focusWidget(), window.control(ctl::opt_Net));
        QVERIFY(qobject_cast<QAbstractButton*>(window.control(ctl::opt_Net))->isChecked());
        QVERIFY(sw.messages.texts().empty());
    }

    // Each panel focuses one of its controls when it opens, so Enter presses its OK button
    // (or, in the print panel, Print) and Esc its Cancel button at once.
    void panelsFocusAControlWhenOpened_data()
    {
        // An empty page means the one the window starts on. The keys are chosen so that some rows
        // close by OK and others by Cancel; in the print row the focus is on btn_OKPrint and Esc
        // must still cancel.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("pay raise, Enter") << ""
                                          << "btn_PayRaise"
                                          << "pnl_Payraise"
                                          << "cbx_PRBasicPay" << int(Qt::Key_Return);
        QTest::newRow("adjust tax, Enter") << ""
                                           << "btn_AdjustTax"
                                           << "pnl_AdjustTax"
                                           << "chk_AdjustTax" << int(Qt::Key_Return);
        QTest::newRow("options, Enter") << "mnu_RegularRetirement"
                                        << "btn_Options"
                                        << "pnl_Options"
                                        << "chk_Inflation" << int(Qt::Key_Return);
        QTest::newRow("options, Esc") << "mnu_EarlyRetirement"
                                      << "btn_Options"
                                      << "pnl_Options"
                                      << "chk_Inflation" << int(Qt::Key_Escape);
        QTest::newRow("print, Esc") << ""
                                    << "btn_Print"
                                    << "pnl_Print"
                                    << "btn_OKPrint" << int(Qt::Key_Escape);
    }

    void panelsFocusAControlWhenOpened()
    {
        QFETCH(QString, page);
        QFETCH(QString, opener);
        QFETCH(QString, panel);
        QFETCH(QString, focus);
        QFETCH(int, key);
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        if (!page.isEmpty()) window.menuAction(ctl::MenuItemNamed(page.toStdString()).value())->trigger();
        QTest::mouseClick(window.control(ctl::ControlNamed(opener.toStdString()).value()), Qt::LeftButton);
        QVERIFY(window.control(ctl::ControlNamed(panel.toStdString()).value())->isVisible());
        // The key that follows goes to whatever has the focus, so this wait also makes sure it
        // reaches the panel and not the button that opened it.
        QTRY_COMPARE(QApplication::focusWidget(), window.control(ctl::ControlNamed(focus.toStdString()).value()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!window.control(ctl::ControlNamed(panel.toStdString()).value())->isVisible());
        QVERIFY(window.core().controls.usable(ctl::cbx_PayGrade)); // the window unlocked
        QVERIFY(sw.messages.texts().empty());
    }

    // A result panel or amount label never shows a cut number: a month of $10,008,643.00 is
    // drawn whole, smaller, with the whole amount as tool tip.
    void largeAmountsShowWhole()
    {
        ShownWindow sw;
        QVERIFY(sw.show());
        Tfrm_Main& window = sw.window;
        QTest::mouseClick(window.control(ctl::btn_AddlPays), Qt::LeftButton);
        QLineEdit* amount = TypeOver(window, ctl::edt_AddlPay12, "9999999");
        QTest::keyClick(amount, Qt::Key_Return);
        QTRY_VERIFY(!window.control(ctl::pnl_Addl)->isVisible());
        auto* month = qobject_cast<ui::DesignPanel*>(window.control(ctl::pnl_ofPays1));
        // The shown text has no thousands separators, so 10,008,643 contains "1000".
        QVERIFY(month->text().contains("1000"));
        // Confirms that the amount really overflows at the normal font size; without this, the
        // checks below would prove nothing about shrinking.
        QVERIFY(month->fontMetrics().horizontalAdvance(month->text()) >
                month->captionRect().width()); // too wide at full size
        QCOMPARE(ui::WholeTextTip(month), month->text());
        QVERIFY(InkInside(month, month->captionRect()));
        // A tool tip event needs the position both in the widget and on the screen. Sending it
        // directly avoids moving the mouse and waiting for the hover delay.
        QHelpEvent hover(QEvent::ToolTip, month->rect().center(), month->mapToGlobal(month->rect().center()));
        QApplication::sendEvent(month, &hover);
        QTRY_COMPARE(QToolTip::text(), month->text());
        QToolTip::hideText();

        // An amount label grows no further than the caption beside it; the rest is drawn smaller.
        QWidget* total = window.control(ctl::lbl_TotalIncome);
        QWidget* caption = window.control(ctl::lbl_TotalEntitlementsName);
        // Set straight on the widget, which allows a number longer than the entry fields are asked
        // to produce in this test.
        ui::SetCaption(total, "$123456789012.34");
        // The label may widen to the left, but its left edge has to stay beyond the right edge of
        // the caption.
        QVERIFY(total->geometry().left() > caption->geometry().right());
        QCOMPARE(ui::WholeTextTip(total), QString("$123456789012.34"));
        QVERIFY(InkInside(total, total->rect()));
        ui::SetCaption(total, "$12.34");
        // A text that fits needs no tip, and the one of the long number must not remain.
        QVERIFY(ui::WholeTextTip(total).isEmpty());
    }

private:
    // The text drawn by `w` lies inside `room` with a pixel to spare on the left and right
    // (a cut caption runs up to the edge it is cut at).
    static bool InkInside(QWidget* w, const QRect& room)
    {
        // Draws the widget into an image and looks for pixels that differ from the background, so
        // it judges what was painted and not what the font metrics promise.
        const QImage image = w->grab().toImage();
        // The colour at the top centre of the room is taken as background, which supposes that no
        // letter reaches the top row there.
        const QColor background = image.pixelColor(room.center().x(), room.top());
        // The limits start crossed over, so a widget that draws nothing keeps left > right and is
        // reported as false.
        int left = room.right(), right = room.left();
        for (int y = room.top(); y <= room.bottom(); ++y)
            for (int x = room.left(); x <= room.right(); ++x)
                if (image.pixelColor(x, y) != background) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        return left <= right && left > room.left() && right < room.right() + 1;
    }

    // The role a screen reader must hear for a focusable control of each kind.
    static QAccessible::Role RoleOfKind(QWidget* w)
    {
        // Radio buttons and check boxes are QAbstractButtons too, so they must be asked for first;
        // the other way round both would be expected to be push buttons.
        if (qobject_cast<QRadioButton*>(w)) return QAccessible::RadioButton;
        if (qobject_cast<QCheckBox*>(w)) return QAccessible::CheckBox;
        if (qobject_cast<QAbstractButton*>(w)) return QAccessible::PushButton;
        if (qobject_cast<QComboBox*>(w)) return QAccessible::ComboBox;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return QAccessible::EditableText;
        if (qobject_cast<QTabBar*>(w)) return QAccessible::PageTabList;
        return QAccessible::NoRole; // a kind nobody has thought about
    }

    // Returns what the program writes to standard output, or an empty string if it could not be
    // started.
    static QString Run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // "-layout" keeps the columns of a line together, which the "Net Pay" pattern needs to find
    // both amounts, and "-" sends the text to standard output.
    static QString PdfText(const QString& pdf) { return Run("pdftotext", {"-layout", pdf, "-"}); }
    // pdfinfo's "Page size: W x H pts": taller than wide.
    static bool Portrait(const QString& pdf)
    {
        // A page of 612 x 792 points counts as portrait, one of 792 x 612 does not. Without a size
        // line in the output the result is false.
        auto m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(Run("pdfinfo", {pdf}));
        return m.hasMatch() && m.captured(1).toDouble() < m.captured(2).toDouble();
    }

    // Owns the current test's directory and deletes it with its contents when init() replaces it
    // or the test object goes.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Provides main() with a QApplication, which widgets need. The moc file is included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
