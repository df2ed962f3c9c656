// "How is this amount computed?": a right click on an amount (its context menu), Ctrl+E over
// one, or the Help menu's item shows the steps the cycle records for it (every amount of the
// page when none is under the mouse) in a box whose text can be selected, copied and printed.
#pragma once

#include "names/form_names.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QAction;
class QDialog;
class QPlainTextEdit;

namespace quendril {

class Tfrm_Main;

class ExplainAmounts : public QObject {
    Q_OBJECT
public:
    explicit ExplainAmounts(Tfrm_Main& window);
    // The amount shown at a point of the screen (its label or panel, or a widget on it).
    std::optional<ControlId> amountAt(QPoint global) const;
    // Shows the box with the explanation of the amount, or of every amount of the page.
    void explain(std::optional<ControlId> amount);
    // The box and its text (nullptr before it is first shown).
    QDialog* box() const { return box_; }
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tfrm_Main& window_;
    QDialog* box_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

// The caption of the Help menu's item and of the context menu's.
inline constexpr const char* kExplainItemText = "Ho&w is this amount computed?";

} // namespace quendril
