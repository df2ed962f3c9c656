#pragma once

#include "app/form_design.h"

#include <QLabel>

namespace quendril::ui {

// A panel: outer bevel, border gap, inner bevel and a caption drawn inside them. It is a
// QLabel, so text()/setText() read and write the caption as for any label. A single-border
// panel has a one-pixel frame and places its contents inside it (clientOrigin).
class DesignPanel : public QLabel {
    Q_OBJECT
public:
    explicit DesignPanel(QWidget* parent = nullptr);
    void setBevels(form::Bevel inner, form::Bevel outer, int bevelWidth, int borderWidth);
    void setSingleBorder(bool on);
    QPoint clientOrigin() const;
    // An amount panel shows its caption whole: smaller when it does not fit, the whole text
    // as tool tip (WholeTextTip).
    void setWholeText(bool on);
    // Where the caption goes: inside the bevels.
    QRect captionRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool wholeText_ = false;
    form::Bevel inner_ = form::Bevel::None;
    form::Bevel outer_ = form::Bevel::Raised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    bool singleBorder_ = false;
};

} // namespace quendril::ui
