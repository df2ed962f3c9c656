// tab_TypeofPay: a tabbed notebook whose page change is announced before the switch.
#pragma once

#include <QPoint>
#include <QTabWidget>

#include <functional>

namespace quendril::ui {

// Every route to another page (a click on a tab, Ctrl+Tab / Ctrl+Shift+Tab, the arrow keys
// on the tab bar, the mouse wheel over it, a tab's access key, a screen reader's press on a
// tab, setPageIndex) first emits
// pageChanging(newIndex) while the old page is still the active one (currentIndex() and
// currentWidget() still give the old page), then switches. Nothing is announced when the
// page stays. The handler cannot refuse the change.
class Notebook : public QTabWidget {
    Q_OBJECT
public:
    explicit Notebook(QWidget* parent = nullptr);

    // Makes page `index` the active one, announcing it first; no effect for the active page
    // or an index out of range.
    void setPageIndex(int index);
    // The same as setPageIndex, so that code holding a Notebook cannot switch unannounced.
    void setCurrentIndex(int index) { setPageIndex(index); }

    // Where the pages' contents were designed to begin within the notebook (the original
    // notebook drew its six tabs in two rows, so its pages began lower than ours).
    static constexpr QPoint kDesignPageOrigin{5, 45};
    // What to add to a design place on a page so that the control lands where it was
    // designed relative to the notebook, whatever the height of this style's tab bar.
    QPoint pageShift() const;
    // Moves the controls on the pages to their design places plus pageShift() (they carry
    // their design place in the "designRect" property). Runs again when the style changes.
    void placePages();

signals:
    void pageChanging(int newIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class NotebookTabBar;
    // Runs an input route with the page switch held back; if the route chose another page,
    // announces it and switches.
    void route(const std::function<void()>& step);
    // The tab bar switched past the routes above (a screen reader presses a tab by setting
    // the bar's index): the old page back, then the switch announced as any other.
    void tabBarSwitched(int index);

    int shownPage_ = -1;       // the page the notebook last showed
    bool settingPage_ = false; // the notebook itself is switching
};

} // namespace quendril::ui
