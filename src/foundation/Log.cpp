/*
 * Each entry is built completely, with its time, its conversion to single bytes and its line feed,
 * before the lock is taken, so threads wait for one another only during the append itself. The
 * debug variant checks the mode first and then uses the same writer with the current storage name.
 * The folder helpers join folder and file name as plain text, so a folder has to bring its own
 * closing backslash.
 */
#include "foundation/Log.h"

#include "foundation/AppContext.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"

#include <QLocale>

#include <mutex>

namespace {

// Serialises the appends of the user interface and the worker threads.
std::mutex g_logMutex;

}  // namespace

std::string LogFilePath(std::string_view storageRoot)
{
    return std::string(storageRoot) + "\\KELXmlV2\\Log" + "\\trekmate.log";
}

void WriteLog(std::string_view storageRoot, std::string_view message, bool withTime)
{
    std::string entry(message);
    if (withTime)
        entry += " date/time : " + GetNowText();
    std::string bytes = codepage::Utf8ToLowBytes(entry);
    bytes += '\n';
    const std::string path = LogFilePath(storageRoot);
    std::lock_guard lock(g_logMutex);
    DeviceFile::Append(path, bytes);
}

void WriteDebugLog(std::string_view message, bool withTime)
{
    if (!AppContext::DebugMode())
        return;
    WriteLog(AppContext::StorageName(), message, withTime);
}

std::string GetNowText()
{
    const QDateTime now = Clock::Now();
    const QString date = QLocale().toString(now.date(), QLocale::ShortFormat);
    return date.toStdString() + " " + now.toString(QStringLiteral("HH:mm:ss")).toStdString();
}

std::string GetTimestamp()
{
    return Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
}

void DeleteLogFilesByPattern(std::string_view pattern)
{
    // The backslash stays with the folder: "\Log\*.log" splits into "\Log\" and "*.log", and
    // folder + name is a full path again. A pattern without a backslash is listed in the root.
    const std::size_t slash = pattern.rfind('\\');
    const std::string folder(slash == std::string_view::npos ? std::string_view() : pattern.substr(0, slash + 1));
    const std::string_view wildcard = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
    for (const std::string& name : DeviceFile::List(folder.empty() ? "\\" : folder, wildcard))
        DeviceFile::Remove(folder + name);
}

void CopyFolderFiles(std::string_view sourceFolder, std::string_view targetFolder)
{
    const std::string source(sourceFolder);
    const std::string target(targetFolder);
    for (const std::string& name : DeviceFile::List(source, "*"))
        DeviceFile::Copy(source + name, target + name, true);
}
