#include "help/contexthelp.h"

#include "help/helpcontext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace quendril::help {

void SetHelpContext(QObject* object, int context)
{
    if (object) object->setProperty(kHelpContextProperty, context);
}

int OwnHelpContext(const QObject* object)
{
    if (!object) return 0;
    const QVariant v = object->property(kHelpContextProperty);
    return v.isValid() ? v.toInt() : 0;
}

std::vector<int> HelpContextChain(const QWidget* control)
{
    std::vector<int> chain;
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.push_back(OwnHelpContext(w));
    return chain;
}

int HelpContextFor(const QWidget* control) { return FirstHelpContext(HelpContextChain(control)); }

bool IsContextHelpKey(int key, Qt::KeyboardModifiers modifiers)
{
    constexpr Qt::KeyboardModifiers kHeld = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return key == Qt::Key_F1 && !(modifiers & kHeld);
}

void ConnectHelpButton(QAbstractButton* button, ShowContext show)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button, show = std::move(show)] {
        if (const int context = HelpContextFor(button)) show(context);
    });
}

ContextHelpKeys::ContextHelpKeys(QWidget* window, ShowContext show, QObject* parent)
    : QObject(parent), window_(window), show_(std::move(show))
{
    qApp->installEventFilter(this);
}

ContextHelpKeys::~ContextHelpKeys()
{
    if (qApp) qApp->removeEventFilter(this);
}

namespace {

bool BelongsTo(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == window) return true;
    return false;
}

void CloseOpenMenus()
{
    // A submenu closes before its parent menu; the bound only guards against a popup that
    // refuses to close.
    for (int i = 0; i < 8; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !popup->close()) break;
    }
}

} // namespace

int ContextHelpKeys::contextForKeyTarget(QObject* target) const
{
    if (!window_) return -1;
    if (auto* menu = qobject_cast<QMenu*>(target)) {
        // The window's menus hang off its menu bar; a menu with no parent of the window still
        // counts while the window is the active one.
        if (!BelongsTo(menu, window_) && QApplication::activeWindow() != window_) return -1;
        return OwnHelpContext(menu->activeAction());
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget->window() != window_) return -1;
    return HelpContextFor(widget);
}

bool ContextHelpKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1) return false;
    const int context = contextForKeyTarget(watched);
    if (context < 0) return false;
    // This window's F1 stops here whatever it opens: Shift+F1 and the modified keys open
    // nothing, and no control sees the key.
    if (IsContextHelpKey(key->key(), key->modifiers()) && !key->isAutoRepeat() && context > 0) {
        if (qobject_cast<QMenu*>(watched)) CloseOpenMenus();
        show_(context);
    }
    return true;
}

} // namespace quendril::help
