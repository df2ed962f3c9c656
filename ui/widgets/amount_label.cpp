/*
 * A QLabel that paints through DrawWholeText when WholeTextTip returns a text for it, and as usual
 * otherwise.
 */
#include "ui/widgets/amount_label.h"

#include "ui/widgets/whole_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>

namespace quendril::ui {

AmountLabel::AmountLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool AmountLabel::event(QEvent* event)
{
    // A tool tip set on the label itself wins; otherwise the request ends here and does not reach
    // QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        ShowWholeTextTip(this, static_cast<QHelpEvent*>(event));
        return true;
    }
    return QLabel::event(event);
}

void AmountLabel::paintEvent(QPaintEvent* event)
{
    if (WholeTextTip(this).isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    DrawWholeText(p, contentsRect(), alignment(), font(), text(), palette(), isEnabled(), foregroundRole());
}

} // namespace quendril::ui
