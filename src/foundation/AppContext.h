#pragma once
// The few values of the document that the core's services read on every
// call (the log, the data-folder dump, the business-hours loader): the
// storage name and the debug-mode flag. The core cannot reach the document,
// so the document pushes them here whenever it sets them. Thread-safe: the
// background export thread writes the log too.
#include <string>

class AppContext {
public:
    // The "Storagelocation" setting as the document keeps it: "" for the
    // device's own storage, otherwise a root such as "\Storage Card".
    static void SetStorageName(const std::string& name);
    static std::string StorageName();

    static void SetDebugMode(bool on);
    static bool DebugMode();
};
