#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace quendril::ui {

// A box of radio items in columns (gbx_BASDays). itemClicked(index) is emitted whenever the
// chosen item changes, by the user or by setItemIndex, as the group's click event.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& items, int columns);
    int itemIndex() const; // -1 when no item is chosen
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;
    // Places the items as the original did; runs on every resize.
    void arrange();

signals:
    void itemClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup* group_;
    int columns_ = 1;
};

} // namespace quendril::ui
