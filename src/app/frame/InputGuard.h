#pragma once
// Every input acts once. Within the key interval after the program put
// something new under the driver's finger (a screen, a dialog or menu that
// opened or closed, a cell editor) a tap or a key belongs to the input that
// made it so: the second tap of a double tap, a second Enter, a key held
// down. It is held back, so that it cannot press a button of the new screen
// or dialog, or move the caret of the new editor. A whole tap is held or
// passed together: its release and moves follow its press.
//
// Characters typed into a field that takes text are never held back, nor
// Enter's new line in a text of several lines: they are what the driver or
// the barcode reader types into the field the driver is on, they give no
// command, and a lost one would change a count or a code without a word.
// Every other key (Enter, Escape, the arrows, Tab, Backspace, a space on a
// button) is held back.
#include <QEvent>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QWidget;

class InputGuard {
public:
    explicit InputGuard(std::int64_t intervalMs) : intervalMs_(intervalMs) {}

    // Something new shows under the driver's finger now.
    void NoteOpened();

    // Whether a tap event (mouse press, double click, move, release, or a
    // touch) is held back. `buttonsDown`: a move with a button held.
    bool HoldsTap(QEvent::Type type, bool buttonsDown);
    // Whether a key press that `receiver` was sent is held back.
    bool HoldsKey(const QKeyEvent& key, const QWidget& receiver);

    static bool IsTap(QEvent::Type type);

private:
    bool IsFresh() const;

    std::int64_t intervalMs_;
    std::optional<std::int64_t> openedAt_;
    // Counts the openings, so that a key held down since before the last
    // one is known.
    std::uint64_t openings_ = 0;
    bool tapHeld_ = false;
    int downKey_ = 0;
    std::uint64_t downKeyOpenings_ = 0;
};
