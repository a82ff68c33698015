#include "app/frame/KeyRouter.h"

#include "app/controls/KeyHook.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

KeyRouter::KeyRouter(Targets targets, std::int64_t intervalMs) : targets_(std::move(targets)), intervalMs_(intervalMs)
{
    qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter()
{
    qApp->removeEventFilter(this);
}

void KeyRouter::NoteScreenSwitch()
{
    switchTime_ = Clock::TickMs();
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress;
    const bool tap = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick;
    if (!key && !tap)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != targets_.window)
        return false;
    if (tap)
        return IsTapAfterSwitch();
    if (IsPassedOnToParent(*event, *widget))
        return false;
    routedKey_ = event;
    routedReceiver_ = widget;
    return RouteKey(*widget, *static_cast<QKeyEvent*>(event));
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
    return &event == routedKey_ && routedReceiver_ && &receiver != routedReceiver_ &&
           receiver.isAncestorOf(routedReceiver_);
}

bool KeyRouter::IsTapAfterSwitch() const
{
    return switchTime_ && Clock::TickMs() - *switchTime_ <= intervalMs_;
}
