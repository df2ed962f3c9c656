// F1, Shift+F1, the Help buttons and F1 in a menu, on a small window built like the main one:
// notebook pages with their contexts, a pop-up panel, controls on the window itself.
#include "help/contexthelp.h"
#include "help/helpcontext.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendril::help;

// Builds a small window whose pages, panels, buttons and menu items carry help contexts, sends it
// F1 keys and clicks on Help buttons, and compares the contexts that come out. The key handler and
// the buttons report to callbacks that append to opened_, so the number and order of openings are
// checked along with their values. Qt Test calls init before each test function and each data row,
// which gives every one a new window and an empty list.
class ContextKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void f1OpensTheContextOfThePlace_data();
    void f1OpensTheContextOfThePlace();
    void panelContextLastsWhileThePanelIsOpen();
    void modifiedF1OpensNothing_data();
    void modifiedF1OpensNothing();
    void helpButtonsWalkOutward();
    void f1InAMenuOpensTheHighlightedItem();
    void otherWindowsKeepTheirF1();

private:
    // Finds a control by object name at any depth under the window, and gives null for a name that
    // is not there.
    QWidget* control(const char* name) const { return window_->findChild<QWidget*>(QLatin1String(name)); }
    void pressF1(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, Qt::Key_F1, mods); }

    QTemporaryDir workDir_;
    // Declared before keys_, so the handler is destroyed first, while its window still exists.
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<ContextHelpKeys> keys_;
    // Owned by the menu bar and so by window_; init sets it again with each new window.
    QMenu* optionsMenu_ = nullptr;
    std::vector<int> opened_;
};

namespace {

// The parent owns the new widget, and the object name is what control() looks for.
template <class W> W* Make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

void ContextKeysTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
}

void ContextKeysTest::init()
{
    opened_.clear();
    // The old handler has to go before the window it was built on is replaced.
    keys_.reset();
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("frm_Main"));
    SetHelpContext(window_.get(), ActiveDutyContext);

    auto* tab = Make<QTabWidget>(window_.get(), "tab_TypeofPay");
    // Contexts and captions pair by index: page 0 is Active Duty with 4, page 5 is Reserve
    // Retirement with 11. The loop's bound of 6 has to match both arrays.
    const int pageContexts[] = {4, 12, 13, 2, 3, 11};
    const char* pageNames[] = {"Active Duty",       "IDT", "ADT", "Regular Retirement", "Early Retirement",
                               "Reserve Retirement"};
    for (int i = 0; i < 6; ++i) {
        // Made without a parent; addTab puts it into the tab widget, which then owns it.
        auto* page = new QWidget;
        SetHelpContext(page, pageContexts[i]);
        tab->addTab(page, QLatin1String(pageNames[i]));
    }
    Make<QPushButton>(tab->widget(0), "chk_PartialBAQ");
    Make<QLineEdit>(tab->widget(5), "edt_CurrentPoints");
    // Neither this box nor the group box below has a context, so F1 in them has to reach the
    // window's.
    Make<QComboBox>(window_.get(), "cbx_DrillDays");
    auto* gbx = Make<QWidget>(window_.get(), "gbx_YearMonthExempt");
    Make<QComboBox>(gbx, "cbx_PayGrade");

    auto* buttons = Make<QWidget>(window_.get(), "pnl_ofButtons");
    Make<QPushButton>(buttons, "btn_Help");
    auto* addl = Make<QWidget>(window_.get(), "pnl_Addl");
    Make<QLineEdit>(addl, "edt_AddlPay11");
    auto* bas = Make<QWidget>(window_.get(), "pnl_BAS");
    // Here the button carries the context and its panel none; in pnl_SBP below it is the panel
    // that carries it.
    SetHelpContext(Make<QPushButton>(bas, "btn_HelpBAS"), BasDaysContext);
    auto* sbp = Make<QWidget>(window_.get(), "pnl_SBP");
    SetHelpContext(sbp, SbpContext);
    Make<QPushButton>(sbp, "btn_HelpSBP");

    // No layouts: the test sends its keys and clicks to the controls themselves.
    auto* bar = new QMenuBar(window_.get());
    optionsMenu_ = bar->addMenu(QStringLiteral("&Options"));
    SetHelpContext(optionsMenu_->addAction(QStringLiteral("&SBP...")), SbpContext);
    optionsMenu_->addAction(QStringLiteral("Print &Setup...")); // no context of its own

    // The buttons have to exist by now, since they are looked up by name and cast to the button
    // type.
    for (const char* help : {"btn_Help", "btn_HelpBAS", "btn_HelpSBP"})
        ConnectHelpButton(qobject_cast<QAbstractButton*>(control(help)), [this](int c) { opened_.push_back(c); });
    keys_ = std::make_unique<ContextHelpKeys>(window_.get(), [this](int c) { opened_.push_back(c); });

    window_->resize(640, 480);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// Each row gives the window a context and names the nearest one found going outward from the
// control: its own, then its page's, then the window's.
void ContextKeysTest::f1OpensTheContextOfThePlace_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<int>("expected");
    QTest::newRow("chk_PartialBAQ on the Active Duty page") << "chk_PartialBAQ" << 4 << 4;
    QTest::newRow("edt_CurrentPoints on the Reserve Retirement page") << "edt_CurrentPoints" << 11 << 11;
    // The window says 10, but the page with 4 lies nearer to the control, so 4 is expected.
    QTest::newRow("page context before an open panel's") << "chk_PartialBAQ" << 10 << 4;
    QTest::newRow("cbx_DrillDays on the window, IDT") << "cbx_DrillDays" << 12 << 12;
    QTest::newRow("cbx_DrillDays on the window, ADT") << "cbx_DrillDays" << 13 << 13;
    QTest::newRow("cbx_PayGrade in a group box") << "cbx_PayGrade" << 2 << 2;
    QTest::newRow("btn_HelpBAS, its own context") << "btn_HelpBAS" << 22 << 22;
}

void ContextKeysTest::f1OpensTheContextOfThePlace()
{
    QFETCH(QString, controlName);
    QFETCH(int, windowContext);
    QFETCH(int, expected);
    SetHelpContext(window_.get(), windowContext);
    QWidget* w = control(controlName.toLatin1().constData());
    QVERIFY(w);
    pressF1(w);
    // Compares the whole list, so one key press has to open the help exactly once, even if the key
    // event travels up through several parents.
    QCOMPARE(opened_, std::vector<int>{expected});
}

void ContextKeysTest::panelContextLastsWhileThePanelIsOpen()
{
    // Opening the Allotments panel sets the window's context; closing restores the page's.
    SetHelpContext(window_.get(), AllotmentsContext);
    // pnl_Addl has no context of its own, so the answer comes from the window as it stands at the
    // key press. The second press sees the changed value with the same handler.
    pressF1(control("edt_AddlPay11"));
    SetHelpContext(window_.get(), PageHelpContext(quendril::TypeOfPay::ActiveDuty));
    pressF1(control("cbx_PayGrade"));
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    QCOMPARE(opened_, (std::vector<int>{AllotmentsContext, ActiveDutyContext}));
}

void ContextKeysTest::modifiedF1OpensNothing_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+F1") << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+F1") << int(Qt::ControlModifier);
    QTest::newRow("Alt+F1") << int(Qt::AltModifier);
}

void ContextKeysTest::modifiedF1OpensNothing()
{
    QFETCH(int, modifiers);
    pressF1(control("cbx_PayGrade"), Qt::KeyboardModifiers(modifiers));
    QVERIFY(opened_.empty());
    QVERIFY(!IsContextHelpKey(Qt::Key_F1, Qt::KeyboardModifiers(modifiers)));
    // The keypad flag tells where a key sits and does not count as a modifier, so F1 with it is
    // still the help key.
    QVERIFY(IsContextHelpKey(Qt::Key_F1, Qt::KeypadModifier));
    QVERIFY(!IsContextHelpKey(Qt::Key_F2, Qt::NoModifier));
}

void ContextKeysTest::helpButtonsWalkOutward()
{
    // btn_Help and pnl_ofButtons have no context, so the click takes the window's.
    SetHelpContext(window_.get(), IdtContext);
    QTest::mouseClick(control("btn_Help"), Qt::LeftButton);
    SetHelpContext(window_.get(), SbpContext); // btn_SBPClick sets the window's context too
    QTest::mouseClick(control("btn_HelpSBP"), Qt::LeftButton);
    SetHelpContext(window_.get(), 0); // only the panel knows: still 14
    QTest::mouseClick(control("btn_HelpSBP"), Qt::LeftButton);
    SetHelpContext(window_.get(), BasDaysContext);
    QTest::mouseClick(control("btn_HelpBAS"), Qt::LeftButton);
    QCOMPARE(opened_, (std::vector<int>{IdtContext, SbpContext, SbpContext, BasDaysContext}));
}

void ContextKeysTest::f1InAMenuOpensTheHighlightedItem()
{
    const QList<QAction*> items = optionsMenu_->actions();
    // popup() returns at once, where exec() would block, so the test can go on to choose items and
    // send keys.
    optionsMenu_->popup(window_->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(optionsMenu_));
    // The window still has ActiveDutyContext from init, so this also shows that a menu item
    // without a context does not fall back on the window's. It comes first because the list must
    // still be empty.
    optionsMenu_->setActiveAction(items[1]); // Print Setup: no context, nothing opens
    pressF1(optionsMenu_);
    QVERIFY(opened_.empty());
    optionsMenu_->setActiveAction(items[0]);
    pressF1(optionsMenu_);
    QCOMPARE(opened_, std::vector<int>{SbpContext});
    QTRY_VERIFY(!optionsMenu_->isVisible()); // the menu closes over the help
}

void ContextKeysTest::otherWindowsKeepTheirF1()
{
    // keys_ was built for window_ alone, so F1 in a second top-level window opens nothing here,
    // although that window has a context too.
    QWidget other;
    auto* edit = new QLineEdit(&other);
    SetHelpContext(&other, ContentsContext);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    pressF1(edit);
    QVERIFY(opened_.empty());
}

QTEST_MAIN(ContextKeysTest)
#include "help_context_keys.moc"
