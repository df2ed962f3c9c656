/*
 * Checks the built Qt main window against two sources: the control table from
 * form::MainFormControls() and numbers written out in the tests. init() builds a fresh BuiltWindow
 * before each test or data row and cleanup() drops it, so a test may show, click or recaption
 * widgets without touching the next one. Widgets are looked up by control id, and positions go
 * through DesignPlaceOf, which takes off the offset Qt adds inside frames and notebook pages.
 * Functions ending in _data supply the rows for the test of the same name. Tests that depend on
 * real layout, focus or mouse input show the window first; the others read a window that is still
 * hidden.
 */
#include "ui_layout_tests.h"

#include "ui/glyph_painters.h"
#include "ui/led_glyphs.h"
#include "ui/qt_text.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using namespace quendril;
using form::Kind;
using ui::Q;

namespace {

// Palette colours are compared exactly. kGreen is the half-bright green, the same as
// Qt::darkGreen; Qt::green has 255 in its green part and would not match.
const QColor kGreen(0, 128, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);

// Tries each widget type that has a caption in turn. Anything else, a combo box for instance,
// gives an empty string, which is why the combo rows of samplePlaces_data leave their text empty.
// A null widget also falls through to the empty string, since qobject_cast passes null on.
QString TextOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

// The notebook a page belongs to, or nullptr.
ui::Notebook* NotebookOfPage(QWidget* page)
{
    // A page sits in the notebook's inner stack, so the notebook is two parents up. A widget whose
    // grandparent is something else gives nullptr from the cast, and DesignPlaceOf then treats it
    // as an ordinary child.
    QWidget* stack = page ? page->parentWidget() : nullptr;
    return stack ? qobject_cast<ui::Notebook*>(stack->parentWidget()) : nullptr;
}

// A control's place as the design gives it: within the client area of its container (a
// single-border panel's begins inside its frame; a page's where the design's pages begin).
QRect DesignPlaceOf(QWidget* w)
{
    // Stays (0, 0) when the parent is neither a DesignPanel nor a notebook page, so such a
    // widget's geometry is already its design place.
    QPoint origin;
    if (auto* panel = qobject_cast<ui::DesignPanel*>(w->parentWidget()))
        origin = panel->clientOrigin();
    else if (ui::Notebook* notebook = NotebookOfPage(w->parentWidget()))
        origin = notebook->pageShift();
    // If a panel's client area began at (1, 1), a button Qt holds at (10, 34) would have the
    // design place (9, 33).
    return w->geometry().translated(-origin);
}

// Drops the mnemonic marks, which take no width on screen, and keeps one of a doubled pair: "&SBP"
// becomes "SBP", and "A && B" becomes "A & B", because the first ampersand is followed by another
// and stays.
QString PlainCaption(QString s) { return s.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// Cells are 16 pixels square and lie side by side, so cell 0 is read at (8, 8) and cell 1 at (24,
// 8).
QColor Centre(const QPixmap& pm, int cell) { return pm.toImage().pixelColor(cell * 16 + 8, 8); }

// Neighbouring channels may differ by up to 11, which lets a shaded or smoothed grey through while
// a red or green light fails by a wide margin.
bool Grey(const QColor& c) { return qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12; }

} // namespace

// Qt Test calls this before each test function and again for each data row, and calls cleanup()
// after it even when a check failed, so two windows of this fixture do not exist at once.
void LayoutTest::init() { w_ = std::make_unique<BuiltWindow>(); }
void LayoutTest::cleanup() { w_.reset(); }

// These values are written out apart from the control table. A wrong number in the table would
// pass everyControlFollowsTheTable, which takes its expectations from there, but fails here if the
// control has a row.
void LayoutTest::samplePlaces_data()
{
    // The row lambda streams its values in this column order, and samplePlaces() fetches them by
    // these names and types; a change to one needs the same change in the others.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    // The control's name doubles as the row tag, so a failure names the control. The last two
    // arguments are visible and enabled: a single false means hidden, while true, false means
    // shown but disabled, as for btn_VHA.
    auto row = [](ControlId name, const char* container, QRect place, const char* text = "", const char* hint = "",
                  bool visible = true, bool enabled = true) {
        QTest::newRow(ctl::CString(name)) << QString(ctl::CString(name)) << QString(container) << place << QString(text)
                                          << QString(hint) << visible << enabled;
    };
    // Window level.
    row(ctl::img_LEDON, "frm_Main", {15, 4, 32, 16}, "", "", false);
    row(ctl::tab_TypeofPay, "frm_Main", {178, 168, 440, 236});
    row(ctl::gbx_Deductions, "frm_Main", {402, 0, 215, 164}, "Deductions");
    // This box and the next few controls lie over the notebook's area (178 to 617 across, 168 to
    // 403 down) but are children of the window's client, so their places count from the client's
    // corner and not from a page's.
    row(ctl::chk_Quarters, "frm_Main", {189, 224, 410, 17}, "Living in Government Quarters.");
    row(ctl::edt_SBPPremium, "frm_Main", {411, 220, 62, 21}, "$0.00");
    row(ctl::btn_SBP, "frm_Main", {511, 219, 88, 22}, "&SBP", "Open SBP panel");
    row(ctl::btn_Options, "frm_Main", {511, 247, 88, 22}, "Optio&ns",
        "Red LED (NO options selected)    Green LED (Options are selected)", false);
    row(ctl::cbx_ATDays, "frm_Main", {188, 281, 48, 24});
    row(ctl::pnl_ofPays, "frm_Main", {446, 275, 153, 120});
    // Notebook pages.
    row(ctl::chk_PartialBAQ, "tab_TypeofPay_page0", {6, 38, 97, 17}, "Partial BAQ");
    row(ctl::lbl_DrillDaysADT, "tab_TypeofPay_page2", {60, 39, 97, 16}, "Drill periods/year");
    row(ctl::edt_TotalPoints, "tab_TypeofPay_page5", {6, 143, 43, 24}, "1000");
    // Group boxes.
    row(ctl::cbx_PayGrade, "gbx_YearMonthExempt", {9, 19, 60, 24});
    row(ctl::lbl_Months, "gbx_YearMonthExempt", {58, 96, 103, 16}, "Months of Service");
    row(ctl::opt_SinglewithDependents, "gbx_MaritalStatus", {6, 39, 155, 17}, "Married (single tax rate)");
    row(ctl::btn_VHA, "gbx_Entitlements", {7, 49, 58, 22}, "VHA", "View/Update VHA rates", true, false);
    row(ctl::lbl_BASDays, "gbx_Entitlements", {75, 74, 72, 16}, "30 days/mo.");
    row(ctl::bvl_IncomeLine, "gbx_Entitlements", {10, 135, 198, 8});
    row(ctl::lbl_TotalDeductions, "gbx_Deductions", {176, 144, 32, 16}, "$0.00");
    row(ctl::btn_SGLI, "gbx_Deductions", {7, 64, 65, 22}, "SGLI", "Servicemen's Group Life Insurance");
    // Button and totals panels.
    row(ctl::btn_AdjustTax, "pnl_ofButtons", {9, 33, 148, 24}, "&Adjust tax",
        "Red LED (Tax adjustment NOTapplied)    Green LED (Tax adjustment applied)");
    row(ctl::btn_Exit, "pnl_ofButtons", {9, 115, 148, 24}, "E&xit", "Exit program");
    row(ctl::opt_Net, "pnl_ofPays", {88, 9, 45, 17}, "Net"); // its hint is never shown
    row(ctl::pnl_ofPays3, "pnl_ofPays", {11, 86, 72, 22}, "0.00");
    row(ctl::lbl_ofPays3, "pnl_ofPays", {88, 89, 51, 16}, "Pay day");
    // Pop-up panels.
    row(ctl::pnl_Addl, "frm_Main", {179, 0, 215, 162}, "", "", false);
    row(ctl::pnl_AddlHeader, "pnl_Addl", {4, 4, 205, 23}, "       Type of Pay          Amount");
    row(ctl::edt_AddlPay32, "pnl_Addl", {147, 86, 56, 24}, "00.00");
    row(ctl::opt_SGLIDDP4, "pnl_SGLIDDP", {9, 90, 87, 17}, "$200,000");
    row(ctl::edt_SGLIDDP3, "pnl_SGLIDDP", {143, 68, 48, 24}, "00.00");
    row(ctl::cbx_VHAPaygrade, "pnl_VHA", {22, 36, 60, 24});
    row(ctl::btn_HelpBAS, "pnl_BAS", {123, 126, 75, 26}, "&Help");
    row(ctl::pnl_SBP, "frm_Main", {468, 399, 428, 194}, "", "", false);
    row(ctl::edt_SBPBenefit, "gbx_SBP", {8, 102, 69, 24}, "   $0.00");
    row(ctl::lbl_BaseAmount, "gbx_SBP", {64, 49, 77, 16}, "Base amount",
        "This determines your SBP premium and benefit");
    row(ctl::lbl_Reservists, "gbx_MAR1990", {23, 28, 184, 16}, "(Reservists - always check this)");
    // The design place starts left of the client area, and negative coordinates have to survive
    // building. With a width of 428 the panel reaches to x = 175, and from y = 401 only its top 25
    // rows fall within the client height of 426.
    row(ctl::pnl_Options, "frm_Main", {-252, 401, 428, 194}, "", "", false);
    // The runs of blanks belong to the caption and are compared exactly, so they must not be
    // trimmed or collapsed.
    row(ctl::chk_Inflation, "gbx_Options", {9, 17, 303, 17},
        "Assume inflation of             % for             years.");
    row(ctl::chk_JUL86, "gbx_Options", {9, 105, 216, 17}, "Entered service after 31 Jul 1986.", "", true, false);
    row(ctl::lbl_ReductionFactor, "gbx_ReductionFactor", {7, 20, 166, 16}, "Reduction factor               %");
    row(ctl::cbx_PRBAQ, "pnl_Payraise", {84, 116, 48, 24});
    row(ctl::lbl_Percent3, "pnl_Payraise", {138, 121, 12, 16}, "%");
    row(ctl::btn_OKAdjustTax, "pnl_AdjustTax", {10, 108, 68, 28}, "&OK");
    row(ctl::opt_Print3, "pnl_Print", {20, 53, 132, 17}, "Regular Retirement");
    row(ctl::btn_OKPrint, "pnl_Print", {8, 187, 70, 30}, "&Print");
}

void LayoutTest::samplePlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    QWidget* w = w_->get(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->parentWidget()->objectName(), container);
    // The designRect property holds the rectangle exactly as designed, while the widget's real
    // geometry may have grown with its caption. That is why this line asks for equality and the
    // next only for containment.
    QCOMPARE(w->property("designRect").toRect(), place);
    QVERIFY(DesignPlaceOf(w).contains(place)); // an auto-size label may be a pixel wider
    QCOMPARE(TextOf(w), text);
    QCOMPARE(w->toolTip(), hint);
    // isHidden() reports the widget's own flag and not whether it is on screen. The window is not
    // shown here, so isVisible() would be false throughout; edt_AddlPay32 counts as visible
    // although its panel, pnl_Addl, is hidden.
    QCOMPARE(!w->isHidden(), visible);
    QCOMPARE(!w->testAttribute(Qt::WA_Disabled), enabled);
}

// Walks the whole table and checks that each entry became an object with the right name, parent,
// place, state and properties. The print setup dialog has no object, and the timer is checked
// apart because it is not a widget.
void LayoutTest::everyControlFollowsTheTable()
{
    int built = 0;
    for (const form::ControlSpec& c : form::MainFormControls()) {
        const QString name = Q(c.id);
        // The table lists this dialog, but its slot among the built controls must stay null. It is
        // left out of the built count.
        if (c.kind == Kind::PrintSetupDialog) {
            QVERIFY(!w_->form.controls[c.id]);
            continue;
        }
        QObject* o = w_->form.controls[c.id];
        QVERIFY2(o, qPrintable(name));
        QCOMPARE(o->objectName(), name);
        ++built;
        if (c.kind == Kind::Timer) {
            auto* t = qobject_cast<QTimer*>(o);
            QVERIFY(t);
            // The timer is set to 10 ms but must not be running yet: building the form alone must
            // not start it.
            QCOMPARE(t->interval(), 10);
            QVERIFY(!t->isActive());
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        QVERIFY2(w, qPrintable(name));
        // Three cases: an entry without a parent belongs to the window's client, one with a page
        // number to that notebook page, and the rest to the container they name. Page numbers
        // count from 0, so the test is >= 0 and a negative page means no page.
        QWidget* expectedParent = c.parent == ctl::none ? w_->form.client
                                  : c.page >= 0         ? w_->form.notebook->widget(c.page)
                                                        : w_->get(c.parent);
        QVERIFY2(w->parentWidget() == expectedParent, qPrintable(name));
        QCOMPARE(w->property("designRect").toRect(), QRect(c.left, c.top, c.width, c.height));
        QRect place = DesignPlaceOf(w);
        // Undoes the growth before the exact comparison below. For a right-aligned label designed
        // at x 176 with width 32 that has grown to 70, place runs from 138 to 207; 207 + 1 - 32
        // puts the left edge back at 176. A label that came out narrower than designed is not
        // adjusted and fails.
        if (c.autoSize && qobject_cast<QLabel*>(w) && place.width() > c.width) {
            // An auto-size label grows to its caption, keeping its anchor.
            if (c.style & form::StyleRightAligned)
                place.setLeft(place.right() + 1 - c.width);
            else
                place.setWidth(c.width);
        }
        QCOMPARE(place, QRect(c.left, c.top, c.width, c.height));
        QVERIFY2(w->isHidden() == !c.visible, qPrintable(name));
        QVERIFY2(w->testAttribute(Qt::WA_Disabled) == !c.enabled, qPrintable(name));
        // The tool tip is set only where the table says to show the hint, but the hint property
        // below keeps the text in either case, so opt_Net has a hint property and an empty tool
        // tip.
        QCOMPARE(w->toolTip(), c.showHint ? Q(c.hint) : QString());
        QCOMPARE(w->property("hint").toString(), Q(c.hint));
        QCOMPARE(w->property("tag").toInt(), c.tag);
        QCOMPARE(w->property("helpContext").toInt(), c.helpContext);
        // Entries without a text in the table are not checked. The memo is left out because TextOf
        // does not read a plain text edit and would return an empty string.
        if (!c.text.empty() && c.kind != Kind::Memo) QCOMPARE(TextOf(w), Q(c.text));
    }
    // Keeps the test from passing on a table that came back empty or cut short, when the loop
    // would have little or nothing to check.
    QVERIFY(built > 180);
}

// Checks what follows from a control's kind rather than from its own entry: widget class, text
// colour, boldness, alignment and whether Tab reaches it. Single controls that depart from their
// kind come after the loop.
void LayoutTest::kindsLookAsDesigned()
{
    for (const form::ControlSpec& c : form::MainFormControls()) {
        // Kinds without a widget, such as the timer and the print setup dialog, end in the default
        // branch, which does not use w. A new case must check w before reading from it.
        QWidget* w = w_->get(c.id);
        const QByteArray what(ctl::CString(c.id));
        switch (c.kind) {
        case Kind::ComboBox: {
            auto* b = qobject_cast<QComboBox*>(w);
            QVERIFY2(b && !b->isEditable(), what);
            QVERIFY2(b->font().bold(), what);
            QCOMPARE(b->palette().color(QPalette::Text), kGreen);
            QCOMPARE(b->count(), int(c.items.size()));
            break;
        }
        case Kind::Edit: {
            auto* e = qobject_cast<QLineEdit*>(w);
            QVERIFY2(e && !e->isReadOnly(), what);
            QCOMPARE(e->palette().color(QPalette::Text), kGreen);
            // The limit comes from the table entry, so fields may differ in how many characters
            // they accept.
            QCOMPARE(e->maxLength(), c.maxLength);
            QVERIFY2(e->focusPolicy() & Qt::TabFocus, what);
            break;
        }
        case Kind::ReadOnlyEdit: {
            auto* e = qobject_cast<QLineEdit*>(w);
            QVERIFY2(e && e->isReadOnly(), what);
            QCOMPARE(e->palette().color(QPalette::Text), kBlack);
            QVERIFY2(!(e->focusPolicy() & Qt::TabFocus), what); // skipped by Tab
            break;
        }
        case Kind::AmountLabel: {
            auto* l = qobject_cast<QLabel*>(w);
            QVERIFY2(l && (l->alignment() & Qt::AlignRight), what);
            QCOMPARE(l->text(), QStringLiteral("$0.00"));
            break;
        }
        case Kind::GroupBox:
            QCOMPARE(w->palette().color(QPalette::Text), kBlue); // the title
            break;
        case Kind::PanelHeader:
            QVERIFY2(w->font().bold(), what);
            QCOMPARE(w->palette().color(QPalette::WindowText), kBlue);
            break;
        case Kind::Label:
            // White is tested first and so wins if an entry carries both style bits; a label with
            // neither must be black.
            QCOMPARE(w->palette().color(QPalette::WindowText), (c.style & form::StyleWhite)  ? kWhite
                                                               : (c.style & form::StyleBlue) ? kBlue
                                                                                             : kBlack);
            break;
        case Kind::CheckBox:
        case Kind::RadioButton: {
            auto* b = qobject_cast<QAbstractButton*>(w);
            QVERIFY2(b && b->isChecked() == c.checked, what);
            // Unlike edits, whose kind decides it, check boxes and radio buttons follow the
            // tabStop value of their own entry.
            QCOMPARE(bool(b->focusPolicy() & Qt::TabFocus), c.tabStop);
            break;
        }
        case Kind::GlyphButton: {
            auto* b = qobject_cast<ui::GlyphButton*>(w);
            QVERIFY2(b && !b->icon().isNull(), what);
            // Indexed by the numeric value of buttonKind, so the names must stay in the enum's
            // order, and a new kind needs its name here too.
            const char* kinds[] = {"Normal", "OK", "Cancel", "Help"};
            QCOMPARE(b->property("buttonKind").toString(), QString(kinds[int(c.buttonKind)]));
            break;
        }
        default: break;
        }
    }
    // Rows that differ from their kind.
    QCOMPARE(w_->get(ctl::opt_Gross)->palette().color(QPalette::WindowText), kBlue);
    QCOMPARE(w_->get(ctl::opt_Net)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(w_->get(ctl::pnl_ofPays1)->font().bold());
    QVERIFY(qobject_cast<QLabel*>(w_->get(ctl::pnl_ofPays1))->alignment() & Qt::AlignRight);
    QVERIFY(qobject_cast<QLabel*>(w_->get(ctl::pnl_AddlHeader))->alignment() & Qt::AlignLeft);
    QVERIFY(qobject_cast<QLabel*>(w_->get(ctl::pnl_PrintHeader))->alignment() & Qt::AlignHCenter);
    // The VHA grade list has a white field (the other lists the button face); its arrow
    // button keeps the face.
    const QImage vha = w_->get(ctl::cbx_VHAPaygrade)->grab().toImage();
    // The pixels are read from a rendered picture because the palette alone does not tell what the
    // style paints. (4, 20) lies in the field near its lower left corner; ten pixels in from the
    // right edge lies on the arrow button.
    QCOMPARE(vha.pixelColor(4, 20), kWhite);
    QCOMPARE(vha.pixelColor(vha.width() - 10, 4), QColor(192, 192, 192));
    QCOMPARE(w_->get(ctl::cbx_PRBAS)->grab().toImage().pixelColor(4, 20), QColor(192, 192, 192));
    QCOMPARE(w_->get(ctl::edt_BaseAmount)->palette().color(QPalette::Text), kGreen);
    QVERIFY(!(w_->get(ctl::opt_SGLIDDP4)->focusPolicy() & Qt::TabFocus));
    auto* memo = qobject_cast<QPlainTextEdit*>(w_->get(ctl::mmo_PrintReport));
    QVERIFY(memo && memo->lineWrapMode() == QPlainTextEdit::NoWrap);
}

void LayoutTest::fontsMapToLiberation()
{
    struct Row {
        ControlId name;
        const char* family;
        int pixels;
        bool bold;
    };
    const Row rows[] = {
        {ctl::lbl_PayGrade, "Liberation Sans", 13, false},    {ctl::cbx_PayGrade, "Liberation Sans", 13, true},
        {ctl::mmo_PrintReport, "Liberation Mono", 16, false}, {ctl::lbl_BaseAmtInfo, "Liberation Sans", 11, true},
        {ctl::edt_SBPBenefit, "Liberation Sans", 16, true},   {ctl::pnl_PayraiseHeader, "Liberation Sans", 13, true},
    };
    for (const Row& r : rows) {
        // QFontInfo describes the font that was really matched, not the one asked for. If
        // Liberation were not available, the requested family name would still look right while
        // this comparison would fail.
        const QFontInfo info(w_->get(r.name)->font());
        QCOMPARE(info.family(), QString(r.family));
        QCOMPARE(info.pixelSize(), r.pixels);
        QCOMPARE(info.bold(), r.bold);
    }
    // The tab labels use a smaller font than most of the rows above: 11 pixels, against 13 for an
    // ordinary label.
    const QFontInfo tabs(w_->form.notebook->tabBar()->font());
    QCOMPARE(tabs.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(tabs.pixelSize(), 11);
}

// The hidden memo leaves its font unloaded until it shows; from then on its lines are laid out
// in its own font, and follow a change of it.
void LayoutTest::memoLaysOutItsLinesInItsFontOnceShown()
{
    auto* memo = qobject_cast<QPlainTextEdit*>(w_->get(ctl::mmo_PrintReport));
    QVERIFY(memo);
    // The text goes in while the memo is still hidden, so its lines exist before the memo first
    // shows. Setting it after show() would not exercise that case.
    memo->setPlainText(QStringLiteral("line one\nline two"));
    w_->window->show();
    memo->show();
    QCOMPARE(QFontInfo(memo->document()->defaultFont()).family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(QFontInfo(memo->document()->defaultFont()).pixelSize(), 16);
    QPlainTextEdit reference; // a text edit that had its font from the start
    reference.setFont(memo->font());
    reference.setPlainText(memo->toPlainText());
    // Measures the first line as the document layout has placed it. The default font alone could
    // be right while the lines kept heights worked out with an earlier font.
    auto lineHeight = [](QPlainTextEdit* e) {
        return e->document()->documentLayout()->blockBoundingRect(e->document()->firstBlock()).height();
    };
    QCOMPARE(lineHeight(memo), lineHeight(&reference));
    // The document's default font must follow a later setFont() as well, not just the first
    // showing.
    memo->setFont(ui::DesignFont(form::FontFace::Arial, 13));
    QCOMPARE(memo->document()->defaultFont(), memo->font());
}

// The sizes were made for Arial; with its metric twin every caption must fit its control.
void LayoutTest::captionsFitTheirControls()
{
    for (const form::ControlSpec& c : form::MainFormControls()) {
        QWidget* w = w_->get(c.id);
        // Table entries without a widget have no caption to measure.
        if (!w) continue;
        const QString caption = PlainCaption(TextOf(w));
        const int text = w->fontMetrics().horizontalAdvance(caption);
        QStyle* style = w->style();
        // The width left for the caption, worked out per kind: check boxes and radio buttons lose
        // their indicator and the gap beside it, glyph buttons lose the picture, a gap of 4 and a
        // margin of at least 2 on each side. With a 16-pixel cell and a margin of 2, an 88-pixel
        // button leaves 88 - 16 - 4 - 4 = 64. Word-wrapped labels match no branch and are skipped.
        int room = 0;
        if ((c.kind == Kind::Label || c.kind == Kind::AmountLabel) && !(c.style & form::StyleWordWrap)) {
            // Shown whole, and no more than a pixel off the width the table has for Arial.
            QVERIFY2(text <= w->width(), qPrintable(Q(c.id)));
            room = c.width + 1;
        } else if (c.kind == Kind::CheckBox)
            room = c.width - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        else if (c.kind == Kind::RadioButton)
            room = c.width - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        else if (c.kind == Kind::GlyphButton)
            room = c.width - ui::kGlyphCell - 4 - 2 * qMax(2, c.glyphMargin);
        else
            continue;
        QVERIFY2(text <= room, qPrintable(QStringLiteral("%1: %2 > %3").arg(Q(c.id)).arg(text).arg(room)));
    }
}

// The drop-down lists over the notebook stand beside the page labels they belong to.
void LayoutTest::pageContentsLineUpWithTheControlsOverThem()
{
    // Qt holds back resize events for hidden widgets until they show, so positions inside the
    // notebook are reliable only once the window is exposed.
    w_->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_->window.get()));
    QWidget* client = w_->form.client;
    w_->form.notebook->setPageIndex(1);
    QWidget* label = w_->get(ctl::lbl_DrillDaysIDT);
    // The notebook's corner (178, 168), plus (5, 45) to where the page's contents begin, plus the
    // label's place (59, 39) on the page: (242, 252) in the client.
    QCOMPARE(label->mapTo(client, QPoint()), QPoint(178 + 5 + 59, 168 + 45 + 39));
    const QRect labelRect(label->mapTo(client, QPoint()), label->size());
    // The list is a child of the client, so its geometry is already in client coordinates; the
    // label lives on a page and has to be mapped first.
    const QRect combo = w_->get(ctl::cbx_DrillDays)->geometry();
    QVERIFY(qAbs(labelRect.center().y() - combo.center().y()) <= 1);
    QVERIFY(labelRect.left() > combo.right());
    const QWidget* atDays = w_->get(ctl::lbl_ActiveDutyDaysIDT);
    // Adding 8, half of a 16-pixel label height, gives the label's middle. The list runs from 281
    // to 304, so its centre is 292 and the label's top may lie between 282 and 286.
    QVERIFY(qAbs(atDays->mapTo(client, QPoint()).y() + 8 - w_->get(ctl::cbx_ATDays)->geometry().center().y()) <= 2);
}

void LayoutTest::windowlessControlsLieBeneath()
{
    // Among sibling widgets the order of children() is the stacking order, with later ones painted
    // on top. These checks compare positions in that list, so creating or raising widgets in
    // another order can break them.
    const QObjectList inBox = w_->get(ctl::gbx_MAR1990)->children();
    QVERIFY(inBox.indexOf(w_->get(ctl::lbl_Mar90)) < inBox.indexOf(w_->get(ctl::chk_MAR90)));
    QVERIFY(w_->get(ctl::chk_MAR90)->autoFillBackground()); // covers the label beneath
    const QObjectList top = w_->form.client->children();
    for (ControlId panel : {ctl::pnl_Addl, ctl::pnl_SGLIDDP, ctl::pnl_SBP, ctl::pnl_Print})
        QVERIFY(top.indexOf(w_->get(panel)) > top.indexOf(w_->get(ctl::pnl_ofPays)));
    // The list and the notebook are siblings; were the notebook later in the order, it would cover
    // the list.
    QVERIFY(top.indexOf(w_->get(ctl::cbx_DrillDays)) > top.indexOf(w_->form.notebook));
}

void LayoutTest::comboListsAndMaskedEdit()
{
    auto* grade = qobject_cast<QComboBox*>(w_->get(ctl::cbx_PayGrade));
    // The samples sit where one run of grades meets the next, so an entry added or lost shifts
    // them. E-1 takes two entries, which puts E-9 at index 9.
    QCOMPARE(grade->count(), 28);
    QCOMPARE(grade->itemText(0), QStringLiteral("E-1<4"));
    QCOMPARE(grade->itemText(9), QStringLiteral("E-9"));
    QCOMPARE(grade->itemText(10), QStringLiteral("W-1"));
    QCOMPARE(grade->itemText(17), QStringLiteral("O-3E"));
    QCOMPARE(grade->itemText(27), QStringLiteral("O-10"));
    QCOMPARE(grade->maxVisibleItems(), 9);
    // Nothing is selected after building alone, although the list already has its items.
    QCOMPARE(grade->currentIndex(), -1);
    QCOMPARE(grade->view()->sizeHintForRow(0), 16);

    auto* factor = qobject_cast<QComboBox*>(w_->get(ctl::cbx_ReductionFactor));
    // Item i reads (i + 1) / 10 with one decimal: index 0 is 0.1, index 9 is 1.0 and index 98 is
    // 9.9.
    QCOMPARE(factor->count(), 99);
    QCOMPARE(factor->itemText(0), QStringLiteral("0.1"));
    QCOMPARE(factor->itemText(9), QStringLiteral("1.0"));
    QCOMPARE(factor->itemText(98), QStringLiteral("9.9"));
    auto* atDays = qobject_cast<QComboBox*>(w_->get(ctl::cbx_ATDays));
    QCOMPARE(atDays->count(), 180);
    // Here the index equals the number shown, so 180 items end at 179.
    QCOMPARE(atDays->itemText(179), QStringLiteral("179"));
    auto* breakYears = qobject_cast<QComboBox*>(w_->get(ctl::cbx_BreakYears));
    QCOMPARE(breakYears->count(), 15);
    QCOMPARE(breakYears->itemText(0), QStringLiteral("<2"));
    // The index is not the number of years in this list: item 4 reads 6.
    QCOMPARE(breakYears->itemText(4), QStringLiteral("6"));
    QCOMPARE(qobject_cast<QComboBox*>(w_->get(ctl::cbx_Exemptions))->count(), 31);
    // This list has no items of its own after building.
    QCOMPARE(qobject_cast<QComboBox*>(w_->get(ctl::cbx_Years))->count(), 0);

    auto* points = qobject_cast<QLineEdit*>(w_->get(ctl::edt_CurrentPoints));
    QCOMPARE(points->inputMask(), QStringLiteral("0000")); // optional digits, blank shown as a space
    QCOMPARE(points->text(), QStringLiteral("0000"));
    // The field starts out filled with zeros, so it is emptied first to let the typed digits land
    // from the first place on.
    points->clear();
    QTest::keyClicks(points, QStringLiteral("7a8x91"));
    QCOMPARE(points->text(), QStringLiteral("7891")); // digits only, four at most
    points->clear();
    QVERIFY(points->hasAcceptableInput()); // every digit is optional
}

void LayoutTest::dropDownItemsStayDistinct()
{
    // Each drop-down item as its list draws it, within the list's own width: no two may read
    // alike ("E-1<4" and "E-1>4" must not both become "E…4").
    w_->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_->window.get()));
    // The search goes through all levels below the client, so lists inside hidden panels are
    // covered too.
    for (auto* box : w_->form.client->findChildren<QComboBox*>()) {
        // A list without items opens no popup, so there would be nothing to measure.
        if (box->count() == 0) continue;
        box->showPopup();
        QAbstractItemView* view = box->view();
        // Item text is drawn inside the focus frame margin plus one pixel on each side. Measuring
        // against the full viewport width would miss captions that are cut short on screen.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int width = view->viewport()->width() - 2 * margin;
        // Texts that come out the same collapse into one entry, so a set smaller than the item
        // count means that two items read alike.
        QSet<QString> shown;
        for (int i = 0; i < box->count(); ++i)
            shown.insert(view->fontMetrics().elidedText(box->itemText(i), view->textElideMode(), width));
        box->hidePopup();
        QVERIFY2(shown.size() == box->count(), qPrintable(box->objectName()));
    }
}

// Checks the columns of the radio group and its signal. itemClicked must come once for each real
// change of the choice, whether it is made by code or by mouse.
void LayoutTest::radioGroupArrangesAndAnnounces()
{
    auto* days = qobject_cast<ui::RadioGroup*>(w_->get(ctl::gbx_BASDays));
    QVERIFY(days);
    QCOMPARE(days->count(), 5);
    QCOMPARE(days->item(4)->text(), QStringLiteral("Not drawn"));
    QCOMPARE(days->itemIndex(), 2);
    // Two columns: three items, then two, top to bottom.
    QCOMPARE(days->item(3)->y(), days->item(0)->y());
    QVERIFY(days->item(3)->x() > days->item(0)->geometry().right());
    QVERIFY(days->item(1)->y() > days->item(0)->y());
    QVERIFY(days->item(2)->geometry().bottom() < days->height());

    QSignalSpy clicked(days, &ui::RadioGroup::itemClicked);
    // Called twice with the same index: the first call changes the choice from 2 to 4 and is
    // announced, the second changes nothing and must stay silent.
    days->setItemIndex(4);
    days->setItemIndex(4);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 4);
    w_->window->show();
    // The panel is shown along with the window because a simulated click needs a target that is
    // really visible.
    w_->get(ctl::pnl_BAS)->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_->window.get()));
    QTest::mouseClick(days->item(0), Qt::LeftButton);
    QCOMPARE(days->itemIndex(), 0);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), 0);
}

// Follows which OK and Cancel buttons the search finds as panels open and close. The window itself
// is not shown here, so the search has to go by what is hidden below the client and not by what is
// on screen.
void LayoutTest::okAndCancelButtonsOfTheOpenPanel()
{
    QWidget* client = w_->form.client;
    QVERIFY(!ui::VisibleButtonOfKind(client, form::ButtonKind::OK));
    QVERIFY(!ui::VisibleButtonOfKind(client, form::ButtonKind::Cancel));
    w_->get(ctl::pnl_BAS)->show();
    QCOMPARE(ui::VisibleButtonOfKind(client, form::ButtonKind::OK), w_->get(ctl::btn_OKBAS));
    QVERIFY(!ui::VisibleButtonOfKind(client, form::ButtonKind::Cancel)); // the BAS panel has none
    // Closed before the next panel opens; with both open there would be two visible OK buttons and
    // the result would depend on the search order.
    w_->get(ctl::pnl_BAS)->hide();
    w_->get(ctl::pnl_Addl)->show();
    QCOMPARE(ui::VisibleButtonOfKind(client, form::ButtonKind::OK), w_->get(ctl::btn_OKpnlAddlPays));
    QCOMPARE(ui::VisibleButtonOfKind(client, form::ButtonKind::Cancel), w_->get(ctl::btn_CancelpnlAddlPays));
    QCOMPARE(w_->get(ctl::btn_HelpBAS)->property("helpContext").toInt(), 22);
    QCOMPARE(w_->get(ctl::btn_Help)->property("buttonKind").toString(), QStringLiteral("Help"));
}

void LayoutTest::autoSizeCaptionsKeepTheirAnchor()
{
    QWidget* amount = w_->get(ctl::lbl_BasicPay);
    ui::SetCaption(amount, QStringLiteral("$12345.67"));
    QCOMPARE(qobject_cast<QLabel*>(amount)->text(), QStringLiteral("$12345.67"));
    // The label was designed at x 176 with width 32, so its right edge stays at 207 and the longer
    // amount grows to the left. Amounts of different lengths thus stay lined up.
    QCOMPARE(amount->geometry().right(), 176 + 32 - 1);
    QVERIFY(amount->width() >= amount->fontMetrics().horizontalAdvance("$12345.67"));
    QCOMPARE(amount->y(), 16);

    QWidget* years = w_->get(ctl::lbl_Years);
    ui::SetCaption(years, QStringLiteral("Creditable years"));
    // A left-aligned label keeps x instead, and its width follows the new caption exactly,
    // shrinking as well as growing.
    QCOMPARE(years->x(), 58);
    QCOMPARE(years->width(), years->fontMetrics().horizontalAdvance("Creditable years"));

    QWidget* result = w_->get(ctl::pnl_ofPays1); // a panel keeps its size
    ui::SetCaption(result, QStringLiteral("12345.67"));
    QCOMPARE(result->geometry(), QRect(12, 30, 72, 22));
    ui::SetCaption(w_->get(ctl::chk_Quarters), QStringLiteral("Living in government quarters."));
    QCOMPARE(TextOf(w_->get(ctl::chk_Quarters)), QStringLiteral("Living in government quarters."));
}

void LayoutTest::windowFrame()
{
    QMainWindow* window = w_->window.get();
    QCOMPARE(window->windowTitle(), QStringLiteral("Quendril"));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    window->show();
    // Exposure is not enough here: the focus widget checked below is set only once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(w_->form.client->size(), QSize(641, 426));
    QCOMPARE(window->minimumSize(), window->maximumSize()); // not resizable
    QCOMPARE(QApplication::focusWidget(), w_->get(ctl::cbx_PayGrade));
    // Centres the window across the screen, rounding down: (1024 - 649) / 2 gives 187 and (800 -
    // 648) / 2 gives 76. The top is 2 in both cases.
    QCOMPARE(ui::FirstShownPlace(1024, 649), QPoint(187, 2));
    QCOMPARE(ui::FirstShownPlace(800, 648), QPoint(76, 2));
}

void LayoutTest::windowIconAtTheSizeAskedFor_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 48, 256}) QTest::addRow("%d px", size) << size;
}

// The icon is drawn for each size asked for (the installed icon theme asks up to 256 px), while
// the window system is offered a few small pictures only.
void LayoutTest::windowIconAtTheSizeAskedFor()
{
    QFETCH(int, size);
    const QIcon icon = w_->window->windowIcon();
    const QImage picture = icon.pixmap(QSize(size, size)).toImage();
    // An icon made only from stored pictures does not scale them up, so getting the full 256
    // pixels while offering no more than 48 shows that the picture is drawn on request.
    QCOMPARE(picture.size(), QSize(size, size));
    QVERIFY(qAlpha(picture.pixel(size / 2, size / 2)) == 255); // the note under the star, not blank
    QVERIFY(qAlpha(picture.pixel(0, 0)) == 0);                 // its rounded corner
    QCOMPARE(icon.pixmap(QSize(size, size), QIcon::Disabled).size(), QSize(size, size));
    const QList<QSize> offered = icon.availableSizes();
    QVERIFY(!offered.isEmpty());
    for (QSize s : offered) QVERIFY(s.width() <= 48 && s.height() <= 48);
}

void LayoutTest::menu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("helpContext");

    // Positions count from 0 and include separators, so mnu_Exit is at 3 behind the line at 2. A
    // caption of "-" stands for a separator, and items without a help topic keep the default 0.
    auto row = [](MenuId name, const char* menu, int position, const char* caption, int help = 0) {
        QTest::newRow(ctl::CString(name))
            << QString(ctl::CString(name)) << QString(menu) << position << QString(caption) << help;
    };
    row(ctl::mnu_File, "mnu_MainMenu", 0, "&File");
    row(ctl::mnu_PrintReport, "mnu_File", 0, "&Print...", 10);
    row(ctl::mnu_PrintSetup, "mnu_File", 1, "Print &Setup...");
    row(ctl::mnu_FileLine, "mnu_File", 2, "-");
    row(ctl::mnu_Exit, "mnu_File", 3, "E&xit");
    row(ctl::mnu_Options, "mnu_MainMenu", 1, "&Options");
    row(ctl::mnu_ActiveDuty, "mnu_Options", 0, "&Active Duty");
    row(ctl::mnu_ActiveDutyPay, "mnu_ActiveDuty", 0, "&Active Duty Pay", 4);
    row(ctl::mnu_EarlyRetirement, "mnu_ActiveDuty", 1, "&Early Retirement", 3);
    row(ctl::mnu_RegularRetirement, "mnu_ActiveDuty", 2, "&Regular Retirement", 2);
    row(ctl::mnu_Reserve, "mnu_Options", 1, "&Reserve");
    row(ctl::mnu_IDT, "mnu_Reserve", 0, "&IDT", 12);
    row(ctl::mnu_ADT, "mnu_Reserve", 1, "&ADT", 13);
    row(ctl::mnu_ReserveRetirement, "mnu_Reserve", 2, "&Retirement", 11);
    row(ctl::mnu_SBP, "mnu_Options", 2, "&SBP...", 14);
    row(ctl::mnu_Help, "mnu_MainMenu", 2, "&Help");
    row(ctl::mnu_Contents, "mnu_Help", 0, "&Contents");
    row(ctl::mnu_SearchforHelp, "mnu_Help", 1, "&Search for help on...");
    row(ctl::mnu_HowtouseHelp, "mnu_Help", 2, "&How to use Help");
    row(ctl::mnu_HelpLine, "mnu_Help", 3, "-");
    row(ctl::mnu_About, "mnu_Help", 4, "&About...");
}

void LayoutTest::menu()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(int, helpContext);

    QMenuBar* bar = w_->form.menuBar;
    QCOMPARE(bar->objectName(), QStringLiteral("mnu_MainMenu"));
    QCOMPARE(bar->actions().size(), 3);
    auto* action = bar->findChild<QAction*>(name);
    QVERIFY(action);
    // A menu and the action that opens it can share a name, so the type given to findChild tells
    // them apart. An action that sits in another menu gives index -1 below and fails.
    const QList<QAction*> siblings = menu == "mnu_MainMenu" ? bar->actions() : bar->findChild<QMenu*>(menu)->actions();
    QCOMPARE(siblings.indexOf(action), position);
    if (caption == "-")
        QVERIFY(action->isSeparator());
    else
        QCOMPARE(action->text(), caption);
    QCOMPARE(action->property("helpContext").toInt(), helpContext);
    QVERIFY(action->isEnabled());
}

void LayoutTest::menuHasNoShortcutsAndOnlyTypeItemsCheck()
{
    QStringList checkable;
    for (QAction* a : w_->form.menuBar->findChildren<QAction*>()) {
        QVERIFY(a->shortcut().isEmpty());
        if (a->isCheckable()) checkable << a->objectName();
        QVERIFY(!a->isChecked());
    }
    // Both lists are sorted because the order in which the actions are found need not be the order
    // of the page items; only the names have to agree.
    checkable.sort();
    QStringList types;
    for (MenuId item : form::NotebookPageMenuItems()) types << QString::fromLatin1(ctl::CString(item));
    types.sort();
    QCOMPARE(checkable, types);
}

// The button a menu bar shows when its menus do not fit gets its picture when it first shows,
// the classic style's own.
void LayoutTest::menuBarExtensionButtonKeepsItsPicture()
{
    // Qt gives its internal overflow button this object name, so the lookup depends on Qt keeping
    // it.
    auto* extension = w_->form.menuBar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    const QIcon expected = windows->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Without this check, two empty pictures would compare equal below and the test would prove
    // nothing.
    QVERIFY(!expected.pixmap(16).isNull());
    QCOMPARE(extension->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
    QCOMPARE(extension->icon().actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16)));
}

void LayoutTest::ledPictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("on");
    QTest::newRow("off, red") << "img_LEDOFF" << false;
    QTest::newRow("on, green") << "img_LEDON" << true;
}

void LayoutTest::ledPictures()
{
    QFETCH(QString, picture);
    QFETCH(bool, on);
    const QPixmap pm = ui::LedPicture(on);
    // Two cells side by side: the normal light on the left and its disabled form on the right.
    QCOMPARE(pm.size(), QSize(32, 16));
    const QColor normal = Centre(pm, 0);
    // Only the dominant channel is tested, at more than twice each of the others, so the exact
    // shade may change as long as the light clearly reads as green or red.
    if (on)
        QVERIFY(normal.green() > 2 * normal.red() && normal.green() > 2 * normal.blue());
    else
        QVERIFY(normal.red() > 2 * normal.green() && normal.red() > 2 * normal.blue());
    QVERIFY(Grey(Centre(pm, 1))); // the disabled cell
    // The corner of each cell must be transparent so that the background shows around the round
    // light; x = 16 is where the second cell begins.
    QCOMPARE(pm.toImage().pixelColor(0, 0).alpha(), 0);
    QCOMPARE(pm.toImage().pixelColor(16, 0).alpha(), 0);

    auto* shown = qobject_cast<QLabel*>(w_->get(picture));
    // The window's LED labels hold the whole two-cell strip, whereas a button icon uses one cell
    // at a time.
    QCOMPARE(shown->pixmap().size(), QSize(32, 16));
    QCOMPARE(shown->pixmap().toImage(), pm.toImage());
}

// GlyphIcon must cut the strip into its cells, the left one for the normal mode and the right one
// for the disabled mode. The pixel in the middle of each 16-pixel picture tells which cell was
// used.
void LayoutTest::glyphIconHasADisabledCell()
{
    const QIcon icon = ui::GlyphIcon(ui::LedPicture(false));
    const QColor normal = icon.pixmap(16, QIcon::Normal).toImage().pixelColor(8, 8);
    const QColor disabled = icon.pixmap(16, QIcon::Disabled).toImage().pixelColor(8, 8);
    QVERIFY(normal.red() > 2 * normal.green());
    QVERIFY(Grey(disabled));
    // The state buttons start with the red LED.
    for (ControlId name : {ctl::btn_PayRaise, ctl::btn_AdjustTax, ctl::btn_Options}) {
        const QIcon shown = qobject_cast<QAbstractButton*>(w_->get(name))->icon();
        QCOMPARE(shown.pixmap(16).toImage(), icon.pixmap(16).toImage());
    }
    auto* raise = qobject_cast<QAbstractButton*>(w_->get(ctl::btn_PayRaise));
    // Swapping the picture must reach the button's icon at once; the centre pixel turns from red
    // to green.
    ui::SetButtonGlyph(raise, ui::LedPicture(true));
    const QColor now = raise->icon().pixmap(16).toImage().pixelColor(8, 8);
    QVERIFY(now.green() > 2 * now.red());
    // This picture is a single cell, without a disabled one beside it.
    QCOMPARE(ui::GlyphPicture(form::Glyph::Sbp).size(), QSize(16, 16));
}

// The pictures built into the program are pixel for pixel what their drawing paints now.
void LayoutTest::builtInPicturesAreTheirDrawing_data()
{
    QTest::addColumn<int>("glyph");
    using form::Glyph;
    // Only the glyphs listed here are compared with their drawing, so a new built-in picture needs
    // its own row. The value travels as an int and the test casts it back.
    for (auto [glyph, name] : {std::pair{Glyph::LedOff, "LED off"},
                               {Glyph::LedOn, "LED on"},
                               {Glyph::Ok, "OK"},
                               {Glyph::Cancel, "Cancel"},
                               {Glyph::Help, "Help"},
                               {Glyph::Print, "Print"},
                               {Glyph::Exit, "Exit"},
                               {Glyph::Open, "Open"},
                               {Glyph::Sbp, "SBP"}})
        QTest::newRow(name) << static_cast<int>(glyph);
}

void LayoutTest::builtInPicturesAreTheirDrawing()
{
    QFETCH(int, glyph);
    const QImage drawn = ui::PaintGlyphStrip(static_cast<form::Glyph>(glyph));
    const QImage built = ui::GlyphPicture(static_cast<form::Glyph>(glyph)).toImage();
    // Guards the comparison: if both pictures came back null, they would count as equal.
    QVERIFY(!drawn.isNull());
    // Images in different pixel formats do not compare equal even when they look the same, so the
    // built-in picture is first brought to the format of the drawing.
    QCOMPARE(built.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
}
