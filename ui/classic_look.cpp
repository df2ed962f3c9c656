#include "ui/classic_look.h"

#include <QApplication>
#include <QIconEngine>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <functional>
#include <memory>

namespace quendril::ui {

using form::FontFace;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kShadow(128, 128, 128);

// An icon made by `make` the first time it is drawn or measured.
class IconWhenFirstShown : public QIconEngine {
public:
    explicit IconWhenFirstShown(std::function<QIcon()> make) : make_(std::move(make)) {}
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconWhenFirstShown(*this); }

private:
    const QIcon& icon()
    {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

// The classic widget style with the caption offsets of the original check boxes and radio
// buttons, so that captions fit their boxes and the lists set into the blanks of the
// option captions ("Assume inflation of             % for ...") fill those blanks; and
// tabs narrow enough for the six notebook captions to share one row.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_CheckBoxLabelSpacing) return 8;
        if (metric == PM_RadioButtonLabelSpacing) return 4;
        if (metric == PM_TabBarTabHSpace) return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // Every menu bar makes the button it shows when its menus do not fit, hidden, with this
    // icon: its pictures are read when it first shows (the window's menus always fit).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        return QIcon(new IconWhenFirstShown([icon] {
            const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Windows")));
            return base->standardIcon(icon);
        }));
    }
};

} // namespace

void SetTextColour(QPalette& pal, const QColor& colour)
{
    // One brush of each colour shared by the roles (a colour set role by role makes a brush
    // for each).
    const QBrush text(colour);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setBrush(g, QPalette::WindowText, text);
        pal.setBrush(g, QPalette::Text, text);
        pal.setBrush(g, QPalette::ButtonText, text);
    }
    static const QBrush disabled(kShadow);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setBrush(QPalette::Disabled, r, disabled);
}

void SetTextColour(QWidget* w, const QColor& colour)
{
    // palette() gives a copy, so the change takes effect only through setPalette; a caller with
    // further colours to change can use the other overload and set the palette once.
    QPalette pal = w->palette();
    SetTextColour(pal, colour);
    w->setPalette(pal);
}

QFont DesignFont(FontFace face, int pixels, bool bold)
{
    QFont f;
    switch (face) {
    case FontFace::Arial: f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}); break;
    case FontFace::CourierNew:
        f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        f.setStyleHint(QFont::TypeWriter);
        break;
    case FontFace::MSSansSerif:
    case FontFace::System: f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}); break;
    }
    if (face != FontFace::CourierNew) f.setStyleHint(QFont::SansSerif);
    // Pixels, not points, keep the text size independent of the screen's logical DPI.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QPalette ClassicPalette()
{
    // Argument order: window text, button, light, dark, mid, text, bright text, base, window;
    // silver is therefore both button and window.
    QPalette pal(Qt::black, kSilver, Qt::white, kShadow, QColor(160, 160, 160), Qt::black, Qt::white, Qt::white,
                 kSilver);
    pal.setColor(QPalette::Midlight, QColor(223, 223, 223));
    pal.setColor(QPalette::Shadow, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    // Comes after the constructor, which fills every colour group alike and would leave disabled
    // text black.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, r, kShadow);
    return pal;
}

void UseClassicLook()
{
    // QApplication takes ownership of the style.
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(ClassicPalette());
    QApplication::setFont(DesignFont(FontFace::Arial, 13));
}

} // namespace quendril::ui
