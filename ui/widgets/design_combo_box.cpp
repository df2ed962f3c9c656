#include "ui/widgets/design_combo_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace quendril::ui {

namespace {

// Drop-down items of a fixed height.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

private:
    int height_;
};

} // namespace

DesignComboBox::DesignComboBox(QWidget* parent, int itemHeight, bool whenFirstOpened)
    : QComboBox(parent), itemHeight_(itemHeight), listReady_(!whenFirstOpened)
{}

void DesignComboBox::setDesignFont(const QFont& font)
{
    quietFont_ = !listReady_;
    setFont(font);
    quietFont_ = false;
    if (listReady_) setUpList();
}

void DesignComboBox::showPopup()
{
    if (!listReady_) {
        listReady_ = true;
        setUpList();
    }
    QComboBox::showPopup();
}

void DesignComboBox::paintEvent(QPaintEvent* event)
{
    if (!whiteField_) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QStyleOptionComboBox field = opt;
    field.palette.setColor(QPalette::Button, palette().color(QPalette::Base));
    field.subControls &= ~QStyle::SC_ComboBoxArrow;
    p.drawComplexControl(QStyle::CC_ComboBox, field);
    QStyleOptionComboBox arrow = opt;
    arrow.subControls = QStyle::SC_ComboBoxArrow;
    p.drawComplexControl(QStyle::CC_ComboBox, arrow);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void DesignComboBox::changeEvent(QEvent* event)
{
    // QComboBox would make the list part only to hand it the font; made later, the list
    // part takes the box's font from it.
    if (quietFont_ && event->type() == QEvent::FontChange) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void DesignComboBox::setUpList()
{
    // The drop-down is as wide as the box: its items are clipped as in the original,
    // not elided ("E-1<4" and "E-1>4" would both read "E…4").
    view()->setTextElideMode(Qt::ElideNone);
    if (itemHeight_ > 0) setItemDelegate(new FixedRowDelegate(itemHeight_, this));
    // A disabled box passes that on to its list part; one made later starts enabled.
    // Disabled as the box passes it on (not for good), it follows the box again.
    if (!isEnabled()) {
        QWidget* list = view()->window();
        list->setEnabled(false);
        list->setAttribute(Qt::WA_ForceDisabled, false);
    }
}

} // namespace quendril::ui
