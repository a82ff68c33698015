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
    // The file stays where it is and nothing behind it is read: an older
    // copy would be saved over it later, without the records it lost.
    const auto keep = [&](const std::string& path, const std::string& why) {
        WriteLog(logRoot, "Load Error: " + path + " " + why + "; it is kept as it is and will not be overwritten",
                 true);
        document.result = load_result::kFailed;
        document.stuckPath = path;
        return document;
    };
    for (const std::string& path : paths) {
        FileBytes bytes = DeviceFile::Read(path);
        if (bytes.state == FileBytes::State::Missing)
            continue;
        const TextRead read = TextOfRead(std::move(bytes));
        if (read.failed)
            return keep(path, "cannot be read (" + read.error + ")");
        // Every list writes at least its root tags: an empty file lost what
        // it held.
        if (read.text.empty())
            return keep(path, "is empty");
        CXmlElement root = ParseXml(read.text);
        if (root.IsNull())
            return keep(path, "is not whole XML (cut short or damaged)");
        document.result = load_result::kRead;
        document.root = root;
        document.path = path;
        return document;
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
    // The driver is told the name of the file that is kept.
    DeviceFile::RefuseWrite(stuckPath, "it is kept as it is, so " + path + " was not written");
    return true;
}
