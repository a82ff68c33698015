#pragma once
// What a synchronisation needs from the program around it: translations, the
// message boxes and pop-ups of an interactive run, and the settings write
// after an answer was processed. The application implements it; a run on the
// background export thread calls it from that thread, so an implementation
// posts what it shows to the user-interface thread.
#include "platform/FileResult.h"

#include <string>

// Where a route that the service sent and the device could not save is kept
// now: in the device's folder (the next data exchange or start saves it), in
// memory only (lost if the program ends first), or nowhere.
enum class DownloadKept { Lost, InMemory, OnDevice };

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
    // A route of the download could not be saved: why (the reason and the
    // device's name of the file) and where it is kept. The program tells it
    // in its one failure wording; this default names the outcome's key.
    virtual void ShowDownloadNotSaved(const FileResult& failure, DownloadKept kept)
    {
        const char* key = kept == DownloadKept::OnDevice  ? "msgRouteKeptOnDevice"
                          : kept == DownloadKept::InMemory ? "msgRouteKeptInMemory"
                                                           : "msgRouteNotSaved";
        ShowError(Translate(key) + (failure.file.empty() ? "" : "\n" + failure.file), Translate("msgIntImport"));
    }
    // A question with two buttons (the message dialog in the given layout):
    // true only for the first (OK) button. A host that cannot ask declines.
    virtual bool Ask(const std::string& /*text*/, const std::string& /*title*/, const std::string& /*okCaption*/,
                     const std::string& /*cancelCaption*/, int /*layout*/)
    {
        return false;
    }
};
