/*
 * Keeps one radio button per item in an exclusive button group, with the item's position as its
 * id, so index lookups go straight to the group. Changes of choice come back through the group's
 * toggle signal. New items and resizes both end in arrange, which computes the places afresh.
 */
#include "ui/widgets/radio_group.h"

#include "ui/classic_look.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace quendril::ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A switch toggles two buttons, the old one off and the new one on; only the latter is
        // reported, so clearing the choice emits nothing.
        if (checked) emit itemClicked(id);
    });
}

void RadioGroup::setItems(const QStringList& items, int columns)
{
    for (QAbstractButton* b : group_->buttons()) delete b;
    columns_ = qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        SetTextColour(b, Qt::black);
        b->setObjectName(QStringLiteral("%1_item%2").arg(objectName()).arg(i));
        group_->addButton(b, i);
    }
    arrange();
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for this one call.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* RadioGroup::item(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

int RadioGroup::count() const { return int(group_->buttons().size()); }

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

// The original's arrangement: items fill the columns top to bottom below the caption line.
void RadioGroup::arrange()
{
    const int n = count();
    if (n == 0) return;
    // Rounded up: 7 items in 2 columns give 4 rows, so item 5 lands in column 1, row 1, both
    // counted from 0.
    const int perColumn = (n + columns_ - 1) / columns_;
    const int itemWidth = (width() - 10) / columns_;
    const int textHeight = fontMetrics().height();
    const int room = height() - textHeight - 5;
    const int itemHeight = room / perColumn;
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < n; ++i)
        group_->button(i)->setGeometry((i / perColumn) * itemWidth + 8, (i % perColumn) * itemHeight + topMargin,
                                       itemWidth, itemHeight);
}

} // namespace quendril::ui
