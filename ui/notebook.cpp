#include "ui/notebook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace quendril::ui {

// The tab bar hands its input to the notebook, which holds the switch back until the new
// page has been announced.
class NotebookTabBar : public QTabBar {
public:
    explicit NotebookTabBar(Notebook* notebook) : QTabBar(notebook), notebook_(notebook) {}

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Shortcut: {
            bool handled = false;
            notebook_->route([&] { handled = QTabBar::event(e); });
            return handled;
        }
        default: return QTabBar::event(e);
        }
    }

private:
    Notebook* notebook_;
};

Notebook::Notebook(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new NotebookTabBar(this));
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    connect(tabBar(), &QTabBar::currentChanged, this, &Notebook::tabBarSwitched);
}

void Notebook::setPageIndex(int index)
{
    if (index < 0 || index >= count() || index == currentIndex()) return;
    emit pageChanging(index);
    settingPage_ = true;
    QTabWidget::setCurrentIndex(index);
    settingPage_ = false;
}

void Notebook::tabBarSwitched(int index)
{
    // The first page added, the notebook's own switch, or one made with the notebook's
    // signals held (the window showing its state) is no user's.
    if (settingPage_ || signalsBlocked() || shownPage_ < 0 || shownPage_ >= count()) {
        shownPage_ = index;
        return;
    }
    // The bar has told of its switch already; going back is told to nobody.
    {
        const QSignalBlocker hold(this);
        settingPage_ = true;
        QTabWidget::setCurrentIndex(shownPage_);
        settingPage_ = false;
    }
    setPageIndex(index);
}

void Notebook::keyPressEvent(QKeyEvent* event)
{
    route([&] { QTabWidget::keyPressEvent(event); });
}

void Notebook::route(const std::function<void()>& step)
{
    const int before = currentIndex();
    int after = before;
    {
        // While the tab bar's signals are held, its index may move but the pages do not.
        const QSignalBlocker hold(tabBar());
        step();
        after = tabBar()->currentIndex();
        // Put back because currentIndex() reads the tab bar: after a click from page 0 to tab 2,
        // setPageIndex(2) would otherwise find 2 active already and return without announcing or
        // switching.
        if (after != before) tabBar()->setCurrentIndex(before);
    }
    // Done after the signals are released, as the pages follow the tab bar's signal.
    if (after != before) setPageIndex(after);
}

void Notebook::changeEvent(QEvent* event)
{
    QTabWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange) placePages();
}

void Notebook::placePages()
{
    const QPoint shift = pageShift();
    for (int i = 0; i < count(); ++i)
        for (QWidget* w : widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Places are computed from the design, not from the current position, so repeated runs
            // do not add up.
            const QRect design = w->property("designRect").toRect();
            if (design.isValid()) w->move(design.topLeft() + shift);
        }
}

QPoint Notebook::pageShift() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    // If the contents begin at (2,25), the shift is (3,20): design place (10,10) becomes (13,30)
    // on the page, which is (15,55) in the notebook.
    return kDesignPageOrigin - contents.topLeft();
}

} // namespace quendril::ui
