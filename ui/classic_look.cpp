/*
 * Gives the whole application its style, palette and font, and offers the same font and
 * text-colour rules for single controls. UseClassicLook installs ClassicStyle, ClassicPalette and
 * a DesignFont as defaults; a control can then take its own font from DesignFont and its own
 * colour through SetTextColour. Disabled text is kShadow in both the palette and the recoloured
 * controls.
 */
#include "ui/classic_look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace quendril::ui {

using form::FontFace;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kShadow(128, 128, 128);

// The classic widget style with the caption offsets of the original check boxes and radio
// buttons, so that captions fit their boxes and the lists set into the blanks of the
// option captions ("Assume inflation of             % for ...") fill those blanks; and
// tabs narrow enough for the six notebook captions to share one row.
class ClassicStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the base style, which answers whatever is not overridden here.
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_CheckBoxLabelSpacing) return 8;
        if (metric == PM_RadioButtonLabelSpacing) return 4;
        if (metric == PM_TabBarTabHSpace) return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void SetTextColour(QPalette& pal, const QColor& colour)
{
    // Inactive is set along with Active so that the text keeps its colour when the window loses
    // the focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, colour);
        pal.setColor(g, QPalette::Text, colour);
        pal.setColor(g, QPalette::ButtonText, colour);
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, r, kShadow);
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
