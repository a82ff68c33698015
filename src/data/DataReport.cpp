/*
 * Logs data problems; a message is logged before its box is shown, so the log line does not wait
 * for the driver.
 */
#include "data/DataReport.h"

#include "foundation/AppContext.h"
#include "foundation/Log.h"
#include "foundation/MessageBoxHook.h"

void LogDataProblem(const std::string& text)
{
    WriteLog(AppContext::StorageName(), text, true);
}

void ShowDataMessage(const std::string& text, const std::string& caption)
{
    LogDataProblem(caption + ": " + text);
    MessageBoxHook::ShowOk(text, caption, MessageBoxIcon::Error);
}
