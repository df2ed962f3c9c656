/*
 * Lets the style draw an empty push button, then places the icon, caption and focus frame itself,
 * so that their positions follow the margin. The x position and the pressed shift are computed
 * first, and all three parts are placed from them.
 */
#include "ui/widgets/glyph_button.h"

#include "ui/led_glyphs.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace quendril::ui {

namespace {

// The caption without its access-letter marks ("E&xit" -> "Exit", "&&" -> "&").
QString PlainCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The mark is skipped and the character after it copied without a test, so "&&" leaves one
        // "&"; a lone "&" at the end stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

} // namespace

GlyphButton::GlyphButton(QWidget* parent) : QPushButton(parent) { setIconSize(QSize(kGlyphCell, kGlyphCell)); }

void GlyphButton::setGlyphMargin(int margin)
{
    margin_ = margin;
    update();
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    QPoint shift;
    if (isDown() || isChecked())
        shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    const bool hasGlyph = !icon().isNull();
    const int glyph = hasGlyph ? kGlyphCell : 0;
    // Measured without the marks, which take no width when drawn and would push a centred caption
    // off the middle.
    const int textWidth = fontMetrics().horizontalAdvance(PlainCaption(text()));
    const int spacing = hasGlyph && !text().isEmpty() ? 4 : 0;
    // At width 100 with a 16-pixel picture and a 40-pixel caption, x is (100 - 16 - 4 - 40) / 2 =
    // 20 and the caption starts at 40.
    const int x = margin_ < 0 ? (width() - glyph - spacing - textWidth) / 2 : margin_;
    if (hasGlyph) {
        const QPixmap pm = icon().pixmap(QSize(kGlyphCell, kGlyphCell), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(QPoint(x, (height() - kGlyphCell) / 2) + shift, pm);
    }
    const QRect textRect = QRect(x + glyph + spacing, 0, textWidth + 1, height()).translated(shift);
    p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                   QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect.adjusted(-2, 2, 2, -2);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace quendril::ui
