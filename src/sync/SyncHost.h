#pragma once
// What a synchronisation needs from the program around it: translations, the
// message boxes and pop-ups of an interactive run, and the settings write
// after an answer was processed. The application implements it; a run on the
// background export thread calls it from that thread, so an implementation
// posts what it shows to the user-interface thread.
#include <string>

class SyncHost {
public:
    virtual ~SyncHost() = default;

    // The text of a translation key; the key itself when the table lacks it.
    virtual std::string Translate(const std::string& key) = 0;
    // A text of the service shown in the driver's language when it is one of
    // the built-in English texts; otherwise the text itself.
    virtual std::string TranslateDefault(const std::string& text) { return text; }
    // Error message box: error icon, OK button.
    virtual void ShowError(const std::string& text, const std::string& title) = 0;
    // Short-lived progress pop-up; returns when it has closed.
    virtual void ShowStatus(const std::string& text, const std::string& title) = 0;
    // Plain message box with an OK button (result messages of the service).
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // A run ended successfully: the settings file gets the current date and
    // time as LastDateReplication.
    virtual void RecordReplication() = 0;
    // A question with two buttons (the message dialog in the given layout):
    // true only for the first (OK) button. A host that cannot ask declines.
    virtual bool Ask(const std::string& /*text*/, const std::string& /*title*/, const std::string& /*okCaption*/,
                     const std::string& /*cancelCaption*/, int /*layout*/)
    {
        return false;
    }
};
