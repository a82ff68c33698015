#include "transactions/TransactionFiles.h"

#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/XmlFile.h"
#include "platform/DevicePath.h"
#include "platform/DeviceFile.h"

namespace {

// A free name beside the file: the name without its extension, the stamp,
// then a counter when that is taken. Nothing of the old name is followed by a
// ".", so no key pattern "*_<key>.*" matches it.
std::string AsideName(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    const std::size_t dot = path.rfind('.');
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? path.substr(0, dot)
                                 : path;
    const std::string stem = base + "-unreadable-" + GetTimestamp();
    std::string candidate = stem + ".bad";
    for (int n = 2; DeviceFile::Exists(candidate) && n < 1000; ++n)
        candidate = stem + "-" + std::to_string(n) + ".bad";
    return candidate;
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TransactionDocument ReadTransactionDocument(const std::string& logRoot, const std::vector<std::string>& paths)
{
    TransactionDocument document;
    for (const std::string& path : paths) {
        const TextRead read = ReadTextFileOrFailure(path);
        if (read.failed) {
            // It cannot even be copied aside: it stays, and nothing behind it
            // may be written over it.
            WriteLog(logRoot, "Load Error: " + path + " cannot be read (" + read.error +
                                  "); it is kept and will not be overwritten", true);
            document.result = load_result::kFailed;
            document.stuckPath = path;
            return document;
        }
        const std::string& text = read.text;
        if (text.empty())
            continue;
        CXmlElement root = ParseXml(text);
        if (!root.IsNull()) {
            if (document.result != load_result::kFailed)
                document.result = load_result::kRead;
            document.root = root;
            document.path = path;
            return document;
        }
        document.result = load_result::kFailed;
        if (SetAsideUnreadableFile(logRoot, path).empty()) {
            document.stuckPath = path;
            return document;  // what lies behind it must not be written over it
        }
    }
    return document;
}

std::string SetAsideUnreadableFile(const std::string& logRoot, const std::string& path)
{
    const std::string aside = AsideName(path);
    const FileResult moved = DeviceFile::Move(path, aside, false);
    if (!moved) {
        WriteLog(logRoot, "Load Error: " + path + " is not readable XML and could not be set aside (" + moved.error +
                              "); it is kept and will not be overwritten", true);
        return {};
    }
    WriteLog(logRoot, "Load Error: " + path + " is not readable XML; it was kept as " + aside, true);
    return aside;
}

bool CheckTransactionId(const std::string& logRoot, const std::string& id, const std::string& what)
{
    if (IsSafeNamePart(id))
        return true;
    WriteLog(logRoot, "Refused " + what + " \"" + id + "\": it cannot be part of a file name", true);
    return false;
}

bool WriteTransactionFile(const std::string& logRoot, const std::string& path, const std::string& text)
{
    if (WriteTextFile(path, text))
        return true;
    WriteLog(logRoot, "Write Error: " + path + " could not be written", true);
    return false;
}

bool IsStuckFile(const std::string& path, const std::string& stuckPath)
{
    if (stuckPath.empty() || !DevicePath::SameName(FileNameOf(path), FileNameOf(stuckPath)))
        return false;
    DeviceFile::RefuseWrite(path, "the unreadable file " + stuckPath + " is kept");
    return true;
}
