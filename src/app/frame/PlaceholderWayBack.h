#pragma once
// A placeholder stands for a screen the driver cannot work yet. Back, or its
// own Cancel or Back action, leaves it to the last real screen before it;
// this remembers that screen as the screens come and go.
#include "app/frame/ScreenClass.h"

#include <optional>

class CTMateDoc;
class ViewRegistry;

class PlaceholderWayBack {
public:
    struct Screen {
        ScreenClass cls;
        int index;
    };

    // A screen is now shown.
    void NoteShown(Screen screen, const ViewRegistry& views, CTMateDoc& doc);
    // The next screen is shown without a command: it came from nowhere.
    void ForgetShown() { shown_.reset(); }
    // The screen that the command returns to from the placeholder shown as
    // the current screen; none when the command does not leave one.
    std::optional<Screen> WayBack(int command, int currentScreen, const CTMateDoc& doc) const;

private:
    std::optional<Screen> shown_;
    // While a placeholder shows: the last real screen before it.
    std::optional<Screen> return_;
};
