#pragma once
// The one place where the keys and taps of the program's windows are routed.
// A key goes to the key hooks from the widget it was sent to up to the shown
// screen, then to the frame's own keys; keys of a dialog or an open menu
// (another window) keep to their own handling. Before that, the input guard
// holds back every tap and key that comes within the key interval after a
// screen switch, after a dialog or menu of the program opened or closed, or
// after a cell editor opened: it belongs to the input that did it, not to
// what is now under the finger (see InputGuard).
#include "app/frame/InputGuard.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

class KeyRouter : public QObject {
public:
    struct Targets {
        // The frame's window, whose widgets the router serves.
        QWidget* window = nullptr;
        // The shown screen: the last widget whose hook is asked.
        std::function<QWidget*()> screen;
        // The frame's own keys; true when the key was used up.
        std::function<bool(QKeyEvent&)> frameKeys;
        // A key the guard held back: Enter and Escape still count as the
        // previous key for the frame's key interval.
        std::function<void(QKeyEvent&)> keyHeld;
    };

    KeyRouter(Targets targets, std::int64_t intervalMs);
    ~KeyRouter() override;
    KeyRouter(const KeyRouter&) = delete;
    KeyRouter& operator=(const KeyRouter&) = delete;

    // A new screen is shown now.
    void NoteScreenSwitch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RouteKey(QWidget& receiver, QKeyEvent& key);
    bool IsPassedOnToParent(const QEvent& event, const QWidget& receiver) const;
    // Whether a widget of this window belongs to the program: the frame's
    // window or one opened over it (a dialog, a menu).
    bool IsProgramWindow(const QWidget& window) const;
    // A dialog or menu of the program opened or closed, or a cell editor
    // opened.
    bool ChangesWhatIsUnderTheFinger(const QWidget& widget, QEvent::Type type) const;

    Targets targets_;
    InputGuard guard_;
    // The key being routed and the widget it was sent to: a key that the
    // widget leaves goes on to its parents as the same event, and is routed
    // only once.
    const QEvent* routedKey_ = nullptr;
    QPointer<QWidget> routedReceiver_;
};
