#pragma once
// A synchronisation host for tests: translations are the keys themselves and
// everything shown is noted as "kind|title|text" (a route not saved as
// "notsaved|file|where it is kept").
#include "sync/SyncHost.h"

#include <string>
#include <vector>

class SyncTestHost : public SyncHost {
public:
    std::string Translate(const std::string& key) override { return key; }
    std::string TranslateDefault(const std::string& text) override
    {
        return text == "Route already closed." ? "Tour schon abgeschlossen." : text;
    }
    void ShowError(const std::string& text, const std::string& title) override { Note("error", title, text); }
    void ShowStatus(const std::string& text, const std::string& title) override { Note("status", title, text); }
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        Note("message", caption, text);
    }
    // "notsaved|<the device's file>|memory", "device" or "lost".
    void ShowDownloadNotSaved(const FileResult& failure, DownloadKept kept) override
    {
        Note("notsaved", failure.file,
             kept == DownloadKept::OnDevice ? "device" : kept == DownloadKept::InMemory ? "memory" : "lost");
    }
    void RecordReplication() override { ++replications; }

    std::vector<std::string> shown;
    int replications = 0;

private:
    void Note(const char* kind, const std::string& title, const std::string& text)
    {
        shown.push_back(std::string(kind) + "|" + title + "|" + text);
    }
};
