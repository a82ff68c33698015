/*
 * Builds the name of an invoice file, lists the places it may lie in and reads the first copy
 * found. ReadNewestInvoiceFile follows the order of InvoiceFilePaths, so that order alone decides
 * which copy wins. A missing copy or a folder moves the search on; any other failure ends it.
 */
#include "transactions/InvoiceFiles.h"

#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"

#include <cerrno>
#include <cstring>

std::string InvoiceXmlName(std::string_view numberText, std::string_view key)
{
    std::string name = "Inv_";
    name += numberText;
    if (!key.empty()) {
        name += '_';
        name += key;
    }
    return name + ".xml";
}

std::vector<std::string> InvoiceFilePaths(const std::string& root, const std::string& name)
{
    return {WorkFolderPath(root) + name, ExportFolderPath(root) + name, DataFolderPath(root) + name};
}

InvoiceFileText ReadNewestInvoiceFile(const std::string& root, const std::string& name)
{
    InvoiceFileText result;
    for (const std::string& path : InvoiceFilePaths(root, name)) {
        result.path = path;
        if (DeviceFile::IsFolder(path))
            continue;  // a folder opens too, but holds no text
        TextFileHandle file = OpenTextFile(path);
        if (!file && OpenFailedAsMissing())
            continue;
        // strerror needs the errno of the failed open, so no call that may change it belongs
        // between the open and here.
        const TextRead read = file ? ReadOpenFileOrFailure(std::move(file))
                                   : TextRead{{}, true, std::string("cannot open: ") + std::strerror(errno)};
        if (read.failed) {
            result.unreadable = read.error;
            return result;
        }
        result.opened = true;
        result.text = read.text;
        return result;
    }
    return result;
}

std::string InvoiceFileBytes(std::string_view text)
{
    return codepage::Utf8ToLatin1(text);
}
