#pragma once
// A widget's own key handling. The key router offers a key to the widget it
// was sent to and then to each widget around it up to the shown screen,
// before the frame's Next, Back and arrow keys: as the hand-held offers a key
// to the focused window first and to its parents after it.
class QKeyEvent;
class QWidget;

class KeyHook {
public:
    virtual ~KeyHook() = default;
    // True when the key is used up and goes no further. `focus` is the
    // widget the key was sent to.
    virtual bool PreTranslateKey(QKeyEvent& key, QWidget& focus) = 0;

protected:
    KeyHook() = default;
    KeyHook(const KeyHook&) = default;
    KeyHook& operator=(const KeyHook&) = default;
};
