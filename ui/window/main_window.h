// Tfrm_Main: the calculator's window. Its widgets are built from the design table; the state
// of a computation is the MainForm it owns, which every widget event is forwarded to, and
// after each event the widgets are brought in line with that state.
#pragma once

#include "app/main_form.h"
#include "app/window_keys.h"
#include "ui/form_builder.h"
#include "ui/window/qt_messages.h"
#include "userdata/userdata.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QAction;
#include <memory>
class QComboBox;

namespace quendril {

class ExplainAmounts;
class FocusKeys;
class WindowPrinting;
namespace help {
class HelpSystem;
class ContextHelpKeys;
class Tfrm_About;
} // namespace help

// The window shows its state after each event and then carries out the command the event's
// outcome names (close, print, help, the about box).
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    // session: the user data of this run (OpenUserData). messages: where boxes and beeps go;
    // nullptr for the real message boxes.
    explicit Tfrm_Main(UserDataSession session, MessageSink* messages = nullptr, QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    MainForm& core() { return core_; }
    MessageSink& messages() { return counted_; }
    WindowPrinting& printing() { return *printing_; }
    ExplainAmounts& explainAmounts() { return *explain_; } // "How is this amount computed?"
    help::HelpSystem& helpSystem() { return *help_; }
    help::Tfrm_About& aboutBox(); // made when first asked for
    const UserDataSession& session() const { return session_; }
    // The widget of a control; the part of the window it lies in (a pop-up panel, a page) is
    // built the first time one of its controls is asked for. nullptr for names that are no widget.
    QWidget* control(ControlId name);
    // The text a control shows on screen: a list's selected item, an edit's text without its
    // alignment blanks, a label's or button's caption.
    QString shownText(ControlId name);
    QAction* menuAction(MenuId name) const;
    // Brings every widget in line with the state (normally done after each event) and gives
    // the focus to the control the event's outcome asks for.
    void sync(const EventOutcome& outcome = {});
    // Saves the user data without a box; false and the error's text when it failed. Nothing
    // is written when this window does not write the user data file.
    bool saveEntries(std::string* failure);
    // The session ends (a signal): no box may wait for an answer, their texts go to stderr.
    // Saves the entries and cleans up as a close does; false when anything failed.
    bool endSession();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FocusKeys; // the focus and key rules of the 1996 toolkit, on the controls

    // What an event's outcome asks of the window itself, once the outcome is shown
    // (window_commands.cpp).
    void carryOut(const FrontEndCommand& command);

    // A part of the window left unbuilt until the state first shows it or one of its
    // controls is asked for: rows [first, last) of the design table, a control hidden on the
    // window with its contents (page -1) or the contents of notebook page `page`.
    struct LaterPart {
        size_t first = 0, last = 0;
        int page = -1;
        bool built = false;
    };
    void buildPart(LaterPart& part);
    void bindControl(size_t row);
    void bindMenu();
    // Brings the widget of row `row` in line with its state; `mayShow` false leaves its
    // visibility as it is (a part just built is placed and filled before it is shown).
    void syncControl(size_t row, bool mayShow);
    // The widget of a control if it is built, else nullptr (builds nothing).
    QWidget* builtControl(ControlId name) const;
    // Runs one event of the view on the state, then shows the state, acts on its outcome and
    // carries out the command it names.
    void run(const std::function<EventOutcome()>& event);
    // Runs the pending focus-out of a control now; its outcome is refused when the control
    // refused its value (then the click that moved the focus is dropped). A control left with
    // Shift+Tab that moves the focus on (the current points field on to SBP) leaves it where
    // Shift+Tab put it, or Shift+Tab would go round the same two controls for ever.
    EventOutcome flushExit();
    // At the end of the run: the pending focus-out runs, and the control that has the focus
    // is named for the state's close rules (closing.cpp).
    ControlId focusAtClose();
    // What goes with the run when it ends: the page file of the last printed report, and an
    // open help window. False when the page file could not be deleted (the error is told).
    bool cleanUpAtEnd();
    // Hands what a close would save now to the answer to a signal (SessionEnd::Publish).
    void publishState();
    void requestHelp(int context);

    QtMessages qtMessages_;
    CountingMessages counted_; // every box of the window and its state goes through here
    UserDataSession session_;
    MainForm core_;
    PerControl<QWidget*> widgets_;                    // nullptr while unbuilt
    PerControl<std::vector<std::string>> shownItems_; // the items a list was given last
    std::vector<LaterPart> later_;
    std::unordered_map<ControlId, size_t> laterPartOf_; // control -> its entry in later_
    std::unordered_map<const QObject*, ControlId> names_;
    PerMenuItem<QAction*> actions_;
    ui::BuiltForm built_;
    ui::Notebook* notebook_ = nullptr;
    QTimer* tmr_Reserve_ = nullptr; // built from the design table, a child of the client area
    ControlId pendingExit_;
    FocusMove pendingExitMove_ = FocusMove::Tab; // how that control was left
    int boxDepth_ = 0;                           // a message box is up: its focus changes are not the user's
    int syncDepth_ = 0;                          // the state is being shown: widget signals are ours
    bool shown_ = false;
    std::unique_ptr<WindowPrinting> printing_;
    ExplainAmounts* explain_ = nullptr; // a child of the window
    std::unique_ptr<help::HelpSystem> help_;
    std::unique_ptr<help::ContextHelpKeys> helpKeys_;
    help::Tfrm_About* frm_About_ = nullptr; // a child dialog, freed with the window
    // Filters the events of every bound control. Declared last, so that it is freed first:
    // no focus or key rule runs on a window being taken apart.
    std::unique_ptr<FocusKeys> focusKeys_;
};

} // namespace quendril
