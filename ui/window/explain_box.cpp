/*
 * Shows how the amounts on the window are computed, in one dialog that is reused. Three routes
 * lead to explain(): a shortcut, a Help menu item and the context menu over an amount. The first
 * and the last use amountAt() to turn a screen position into a control; without a control every
 * explanation is listed. Copy and Print take the text the dialog holds when they are clicked.
 */
#include "ui/window/explain_box.h"

#include "app/explain_amounts.h"
#include "app/shown_state.h"
#include "ui/window/main_window.h"
#include "ui/window/printing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace quendril {

ExplainAmounts::ExplainAmounts(Tfrm_Main& window) : QObject(&window), window_(window)
{
    window.installEventFilter(this);
    // Ctrl+E: the amount under the mouse, or every amount of the page.
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), &window);
    connect(key, &QShortcut::activated, this, [this] { explain(amountAt(QCursor::pos())); });
    // Without a menu of this name the item is left out; the shortcut and the context menu still
    // work.
    if (QMenu* help = window.menuBar()->findChild<QMenu*>("mnu_Help")) {
        QAction* item = help->addAction(QString::fromLatin1(kExplainItemText));
        item->setObjectName("explainAmounts");
        connect(item, &QAction::triggered, this, [this] { explain(std::nullopt); });
    }
}

// Climbs from the innermost widget at the point towards the window, so a point on a child of an
// amount counts as the amount. Whether it is visible is asked of the core's controls, not of the
// widget.
std::optional<ControlId> ExplainAmounts::amountAt(QPoint global) const
{
    const std::vector<ControlId>& amounts = ShownAmountControls();
    for (QWidget* w = QApplication::widgetAt(global); w && w != &window_; w = w->parentWidget()) {
        const auto id = ctl::ControlNamed(w->objectName().toStdString());
        if (id && std::find(amounts.begin(), amounts.end(), *id) != amounts.end() &&
            window_.core().controls[*id].visible)
            return id;
    }
    return std::nullopt;
}

// Returning false lets the event go on as usual, so a right click away from the amounts keeps its
// normal effect. exec() returns only when the menu has closed, which is why the menu can be a
// local object.
bool ExplainAmounts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_ || event->type() != QEvent::ContextMenu) return false;
    const auto* e = static_cast<QContextMenuEvent*>(event);
    const std::optional<ControlId> amount = amountAt(e->globalPos());
    if (!amount) return false;
    QMenu menu(&window_);
    QAction* item = menu.addAction(QString::fromLatin1(kExplainItemText));
    connect(item, &QAction::triggered, this, [this, amount] { explain(amount); });
    menu.exec(e->globalPos());
    return true;
}

// Computes the explanations afresh on each call, then drops those of other amounts when one was
// asked for. If that throws, the exception's message takes the place of the text, so the box opens
// either way.
void ExplainAmounts::explain(std::optional<ControlId> amount)
{
    QString shown;
    try {
        std::vector<Explanation> list = ExplainShownAmounts(window_.core());
        if (amount) std::erase_if(list, [&](const Explanation& e) { return e.amount != ctl::Name(*amount); });
        shown = QString::fromStdString(ExplanationsText(window_.core().controls, list));
    } catch (const std::exception& e) {
        shown = QString::fromStdString(e.what());
    }
    // Built on the first call only. Close hides the box, so later calls just change its text and
    // bring it to the front.
    if (!box_) {
        box_ = new QDialog(&window_);
        box_->setObjectName("explainBox");
        box_->setWindowTitle("How is this amount computed?");
        auto* layout = new QVBoxLayout(box_);
        text_ = new QPlainTextEdit(box_);
        text_->setObjectName("explainText");
        text_->setReadOnly(true);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Must follow setReadOnly, which sets these flags itself and would take the keyboard
        // selection away again.
        text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text_->setAccessibleName("How is this amount computed?");
        QFont mono("Liberation Mono");
        mono.setStyleHint(QFont::Monospace);
        text_->setFont(mono);
        // At least as wide as 82 characters of this font, since long lines are not wrapped.
        text_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(82, 'x')), 360);
        layout->addWidget(text_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box_);
        QPushButton* copy = buttons->addButton("&Copy", QDialogButtonBox::ActionRole);
        copy->setObjectName("explainCopy");
        connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text()); });
        // Print: on the window's printer (Print Setup chooses it), in the report's face.
        QPushButton* print = buttons->addButton("&Print", QDialogButtonBox::ActionRole);
        print->setObjectName("explainPrint");
        connect(print, &QPushButton::clicked, this, [this] {
            QTextDocument page;
            QFont face("Liberation Mono", 10);
            face.setStyleHint(QFont::Monospace);
            page.setDefaultFont(face);
            page.setPlainText(text());
            // Uses the printer object the window holds, so settings made there apply here too.
            page.print(&window_.printing().printer());
        });
        connect(buttons, &QDialogButtonBox::rejected, box_, &QDialog::hide);
        layout->addWidget(buttons);
    }
    text_->setPlainText(shown);
    box_->show();
    box_->raise();
    box_->activateWindow();
    text_->setFocus();
}

// Empty as long as the box has not been made.
QString ExplainAmounts::text() const { return text_ ? text_->toPlainText() : QString(); }

} // namespace quendril
