#include "help/frm_about.h"

#include "help/timestamp.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>

namespace quendril::help {

// Half the spare width goes on each side: a window at left 100, 800 wide, with a box 265 wide
// gives 100 + 535 / 2 = 367. A box wider than the window gives a negative offset, so it overhangs
// on both sides.
QPoint CentredTopLeft(const QRect& windowFrame, const QSize& boxFrameSize)
{
    return {windowFrame.left() + (windowFrame.width() - boxFrameSize.width()) / 2,
            windowFrame.top() + (windowFrame.height() - boxFrameSize.height()) / 2};
}

namespace {

const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);

// Arial of the 1996 layout; Liberation Sans has the same metrics.
QFont LayoutFont(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Sized in pixels, not points, because the labels sit in fixed pixel rectangles that do not
    // grow with the text.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const QRect& place, const QString& text, const QFont& font, const QColor& colour,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAlignment(align);
    return label;
}

// The program's emblem: three gold chevrons on a navy disc.
QPixmap Emblem()
{
    QPixmap pm(32, 32);
    // A new pixmap has undefined contents, so it is cleared first; the corners outside the disc
    // stay transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTeal, 1.5));
    p.setBrush(kNavy);
    // The one-pixel inset leaves room for the rim: half of the 1.5 wide pen falls outside the
    // ellipse.
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setPen(QPen(QColor(230, 190, 40), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Without this drawPath would also fill each open chevron with the navy brush.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 9 + i * 6;
        QPainterPath chevron;
        chevron.moveTo(8, y + 6);
        chevron.lineTo(16, y);
        chevron.lineTo(24, y + 6);
        p.drawPath(chevron);
    }
    return pm;
}

} // namespace

Tfrm_About::Tfrm_About(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow)
{
    // A title bar that names the program (the task list and a screen reader call the box by
    // it) with the system menu and a close button: the box closes as any dialog does.
    setWindowTitle(QStringLiteral("Quendril"));
    setModal(true);
    setFixedSize(265, 151);
    setFont(LayoutFont(13));

    img_Emblem = new QLabel(this);
    img_Emblem->setGeometry(5, 8, 32, 32);
    img_Emblem->setPixmap(Emblem());

    lbl_ProductName = MakeLabel(this, {42, 12, 205, 18}, QStringLiteral("Quendril"), LayoutFont(15, true), kTeal);
    lbl_TradeMark =
        MakeLabel(this, {248, 8, 8, 13}, QString(QChar(0x2122)), LayoutFont(11), kTeal, Qt::AlignLeft | Qt::AlignTop);

    bvl_Line = new QFrame(this);
    bvl_Line->setGeometry(42, 35, 218, 4);
    bvl_Line->setFrameShape(QFrame::HLine);
    bvl_Line->setFrameShadow(QFrame::Sunken);

    pnl_About = new QFrame(this);
    pnl_About->setGeometry(4, 50, 257, 63);
    pnl_About->setFrameShape(QFrame::Panel); // a lowered inner bevel only
    pnl_About->setFrameShadow(QFrame::Sunken);
    pnl_About->setLineWidth(1);

    const QFont small = LayoutFont(11);
    // The program's version as major.minor ("Version 1.1"); the build gives it.
    lbl_Version =
        MakeLabel(pnl_About, {77, 4, 56, 14}, QStringLiteral("Version " QUENDRIL_VERSION_MAJOR_MINOR), small, kNavy);

    lbl_TimeStamp = new TTimeStamp(pnl_About);
    lbl_TimeStamp->setGeometry(144, 4, 48, 15);
    lbl_TimeStamp->setFont(small);
    QPalette tp = lbl_TimeStamp->palette();
    tp.setColor(QPalette::WindowText, kNavy);
    lbl_TimeStamp->setPalette(tp);
    lbl_TimeStamp->setDisplay(dtString);
    // The date and time whole: the label grows to its caption from its left edge.
    lbl_TimeStamp->setFixedSize(qMax(48, lbl_TimeStamp->fontMetrics().horizontalAdvance(lbl_TimeStamp->text()) + 1),
                                15);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    lbl_Notice1 =
        MakeLabel(pnl_About, {47, 17, 163, 14}, QStringLiteral("Military pay for 1996"), small, kNavy, centred);
    lbl_Notice2 = MakeLabel(pnl_About, {36, 31, 185, 14}, QStringLiteral("Rates effective 1 January 1996"), small,
                            kNavy, centred);
    lbl_Notice3 =
        MakeLabel(pnl_About, {48, 44, 162, 14}, QStringLiteral("For planning estimates only"), small, kNavy, centred);

    btn_OK = new QPushButton(QStringLiteral("OK"), this);
    btn_OK->setGeometry(94, 120, 77, 26);
    btn_OK->setFont(LayoutFont(16, true));
    btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btn_OK->setDefault(true);
    btn_OK->setAutoDefault(true);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrm_About::FormActivate()
{
    // The QPointer turns null if the main window is destroyed; the box then stays where it is.
    if (!mainWindow_) return;
    const QRect mainFrame = mainWindow_->window()->frameGeometry();
    move(CentredTopLeft(mainFrame, frameGeometry().size()));
}

void Tfrm_About::showEvent(QShowEvent* event)
{
    // Placed before the box appears, so it never shows at its old place first.
    FormActivate();
    QDialog::showEvent(event);
}

void Tfrm_About::changeEvent(QEvent* event)
{
    // ActivationChange arrives on losing activation too, hence the second test. Placing the box
    // again here matters because its frame size may not include the title bar before the first
    // show. A box dragged aside returns to the centre when it is activated again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QDialog::changeEvent(event);
}

} // namespace quendril::help
