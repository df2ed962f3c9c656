// Where the window goes on the screen when it is first shown, with or without a window manager.
#include "ui/form_builder.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

namespace quendril::ui {

QPoint FirstShownPlace(int screenWidth, int windowWidth)
{
    return QPoint((screenWidth - windowWidth) / 2, form::MainWindowDesign().shownTop);
}

void PlaceOnScreen(QWidget* window)
{
    auto target = [window]() -> std::optional<QPoint> {
        QScreen* screen = window->screen();
        if (!screen) return std::nullopt;
        const QRect area = screen->geometry();
        // The frame's width from the window's own and the frame's sides: the frame geometry Qt
        // reports while the window manager takes the window on can be a passing one.
        const QMargins sides = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        return area.topLeft() + FirstShownPlace(area.width(), window->width() + sides.left() + sides.right());
    };
    auto place = [window, target] {
        if (auto at = target()) window->move(*at);
    };
    place();
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->frameMargins().isNull()) return; // the frame is known already: the place is final
    // The frame comes with the window manager's answer to the first showing, and a busy window
    // manager may place the window on its own after our first move: the frame is checked and
    // put back until it has stayed in its place for a moment. Without a window manager the frame
    // never comes, and the window stays where it is.
    auto* wait = new QTimer(window);
    wait->setInterval(20);
    struct Watch {
        int tries = 0;
        int settled = 0; // checks in a row that found the framed window in its place
    };
    auto watch = std::make_shared<Watch>();
    QObject::connect(wait, &QTimer::timeout, window, [window, wait, watch, target, place] {
        QWindow* h = window->windowHandle();
        // Moved only once the window manager has framed and mapped it: a move asked for while
        // it is still taking the window on can be lost, and Qt would not know.
        const bool framed = h && !h->frameMargins().isNull() && h->isExposed();
        if (framed) {
            const auto at = target();
            if (at && window->frameGeometry().topLeft() != *at) {
                place();
                watch->settled = 0;
            } else {
                ++watch->settled;
            }
        }
        if (watch->settled >= 25 || ++watch->tries >= 500) {
            wait->stop();
            wait->deleteLater();
        }
    });
    wait->start();
}

} // namespace quendril::ui
