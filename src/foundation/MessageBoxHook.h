#pragma once
// The core shows no windows. The rare core operation that must tell the
// driver something itself (a refused count) hands its OK box to the app
// layer, which installs its dialog seam here at start-up. Without a handler
// the box is dropped: the operation's result still tells the caller.
#include <functional>
#include <string>

enum class MessageBoxIcon { Information, Exclamation, Error, Question };

class MessageBoxHook {
public:
    using Handler = std::function<void(const std::string& text, const std::string& title, MessageBoxIcon icon)>;

    // An empty handler removes the installed one.
    static void SetHandler(Handler handler);
    // A modal box with an OK button and no owner window.
    static void ShowOk(const std::string& text, const std::string& title, MessageBoxIcon icon);
};
