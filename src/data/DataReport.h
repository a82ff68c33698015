#pragma once
// How the data classes tell about trouble with their files: a log line
// always, and for the few failures the driver must see, a message box that
// goes through the core's message-box hook (the app layer shows it).
#include <string>

// One line in the log of the document's storage, with the time.
void LogDataProblem(const std::string& text);
// Logs the text and shows it with an OK button under the caption.
void ShowDataMessage(const std::string& text, const std::string& caption);
