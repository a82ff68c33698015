#pragma once
// The one place where the keys and taps of the program's window are routed.
// A key goes to the key hooks from the widget it was sent to up to the shown
// screen, then to the frame's own keys; keys of a dialog or an open menu
// (another window) keep to their own handling. A tap that comes within the
// key interval after a screen switch is dropped: it belongs to the tap that
// switched the screen, not to the button now under the finger.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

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
    bool IsTapAfterSwitch() const;

    Targets targets_;
    std::int64_t intervalMs_;
    std::optional<std::int64_t> switchTime_;
    // The key being routed and the widget it was sent to: a key that the
    // widget leaves goes on to its parents as the same event, and is routed
    // only once.
    const QEvent* routedKey_ = nullptr;
    QPointer<QWidget> routedReceiver_;
};
