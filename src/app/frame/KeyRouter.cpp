/*
 * Filters the events of the whole application and decides whether a tap or key reaches its widget
 * in the frame's windows. eventFilter lets events it does not route pass at once, reports windows
 * that come and go to the guard, then asks the guard about taps and keys. A key that the guard
 * lets through in the frame's own window goes on to RouteKey, where a true result ends the key.
 */
#include "app/frame/KeyRouter.h"

#include "app/controls/CellEdit.h"
#include "app/controls/KeyHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

KeyRouter::KeyRouter(Targets targets, std::int64_t intervalMs) : targets_(std::move(targets)), guard_(intervalMs)
{
    qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter()
{
    qApp->removeEventFilter(this);
}

void KeyRouter::NoteScreenSwitch()
{
    guard_.NoteOpened();
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress;
    const bool shownOrHidden = type == QEvent::Show || type == QEvent::Hide;
    if (!key && !shownOrHidden && !InputGuard::IsTap(type))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsProgramWindow(*widget->window()))
        return false;
    if (shownOrHidden) {
        if (ChangesWhatIsUnderTheFinger(*widget, type))
            guard_.NoteOpened();
        return false;
    }
    if (!key) {
        // A move with no button down passes even while a tap is held; HoldsTap reads this flag for
        // moves only.
        const bool buttonsDown =
            type != QEvent::MouseMove || static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        return guard_.HoldsTap(type, buttonsDown);
    }
    // Qt offers a key that a widget ignores to its parent as the same event object. This test must
    // come before routedKey_ and routedReceiver_ are overwritten, or each parent would count as a
    // new receiver and ask the hooks again.
    if (IsPassedOnToParent(*event, *widget))
        return false;
    routedKey_ = event;
    routedReceiver_ = widget;
    auto& keyEvent = *static_cast<QKeyEvent*>(event);
    if (guard_.HoldsKey(keyEvent, *widget)) {
        if (targets_.keyHeld)
            targets_.keyHeld(keyEvent);
        return true;
    }
    if (widget->window() != targets_.window)
        return false;
    return RouteKey(*widget, keyEvent);
}

bool KeyRouter::RouteKey(QWidget& receiver, QKeyEvent& key)
{
    QWidget* screen = targets_.screen();
    if (screen && (&receiver == screen || screen->isAncestorOf(&receiver))) {
        for (QWidget* widget = &receiver; widget; widget = widget->parentWidget()) {
            auto* hook = dynamic_cast<KeyHook*>(widget);
            if (hook && hook->PreTranslateKey(key, receiver))
                return true;
            if (widget == screen)
                break;
        }
    }
    return targets_.frameKeys(key);
}

bool KeyRouter::IsPassedOnToParent(const QEvent& event, const QWidget& receiver) const
{
    // Only addresses are compared, so the stored event is not read after it is gone.
    return &event == routedKey_ && routedReceiver_ && &receiver != routedReceiver_ &&
           receiver.isAncestorOf(routedReceiver_);
}

bool KeyRouter::IsProgramWindow(const QWidget& window) const
{
    for (const QWidget* widget = &window; widget; widget = widget->parentWidget()) {
        if (widget == targets_.window)
            return true;
    }
    return false;
}

bool KeyRouter::ChangesWhatIsUnderTheFinger(const QWidget& widget, QEvent::Type type) const
{
    // Inside a window only the showing of a cell editor counts, not its hiding.
    if (!widget.isWindow())
        return type == QEvent::Show && qobject_cast<const CCellEdit*>(&widget);
    if (&widget == targets_.window)
        return false;
    // A tool tip comes and goes by itself and takes no input.
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Popup:
        return true;
    default:
        return false;
    }
}
