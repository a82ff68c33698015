/*
 * Builds the device paths of the data folder and finds a stop's invoice and soil-ticket files in
 * them. An invoice lookup checks the key and extension, lists the candidate paths in a fixed order
 * and takes the first that exists or opens; the ticket lookup collects the copies from all the
 * folders instead. The path and name builders check nothing themselves, so a caller that joins its
 * own names must check them first.
 */
#include "foundation/DataFolder.h"

#include "foundation/FileSets.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FolderIndex.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Where a stop's files lie over its life: finished in Export, being worked
// on in Work, received in the data folder.
std::vector<std::string> Candidates(const std::string& root, const std::string& name, bool alsoDataFolder)
{
    // This order is the priority of the lookups: a finished file in Export wins over one of the
    // same name in Work. With an empty name the result is the folder paths themselves.
    std::vector<std::string> paths{ExportFolderPath(root) + name, WorkFolderPath(root) + name};
    if (alsoDataFolder)
        paths.push_back(DataFolderPath(root) + name);
    return paths;
}

// The parts are passed as pointers so that the list copies no strings; they must not be null.
bool AreNameParts(std::initializer_list<const std::string*> parts)
{
    for (const std::string* part : parts) {
        if (!IsSafeNamePart(*part))
            return false;
    }
    return true;
}

std::string FindFirst(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // A folder that happens to bear the file's name is passed over, and the search goes on.
        if (DeviceFile::Exists(path) && !DeviceFile::IsFolder(path))
            return path;
    }
    return {};
}

// Each path is looked up once: a folder, or a file that is not there, gives
// no text.
TextFileHandle OpenFirst(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // A path that does not open does not end the search, so a later folder can still supply
        // the file.
        if (TextFileHandle file = OpenTextFile(path))
            return file;
    }
    return nullptr;
}

std::vector<std::string> InvoiceCandidates(const std::string& root, const std::string& key, double number,
                                           const std::string& extension, bool alsoDataFolder)
{
    // The empty list makes FindFirst return "" and OpenFirst return null, so a bad part needs no
    // error path of its own.
    if (!AreNameParts({&key, &extension}))
        return {};
    return Candidates(root, InvoiceFileName(number, key, extension), alsoDataFolder);
}

}  // namespace

std::string PrefixBackslash(const std::string& text)
{
    return text.empty() ? std::string() : "\\" + text;
}

std::string DataFolderPath(const std::string& root)
{
    // For the root "\Card" this gives "\Card\KELXmlV2\". A root that ended in a backslash would
    // put two in a row.
    return root + "\\KELXmlV2\\";
}

std::string WorkFolderPath(const std::string& root)
{
    return DataFolderPath(root) + "Work\\";
}

std::string ExportFolderPath(const std::string& root)
{
    return DataFolderPath(root) + "Export\\";
}

std::string DoneFolderPath(const std::string& root)
{
    return DataFolderPath(root) + "Done\\";
}

std::string LogFolderPath(const std::string& root)
{
    return DataFolderPath(root) + "Log\\";
}

std::string NavigationFolderPath(const std::string& root)
{
    return DataFolderPath(root) + "Navigation\\";
}

std::string InvoiceFileName(double number, const std::string& key, const std::string& extension)
{
    // The largest double has 309 digits before the point, so even with a sign and the closing null
    // it fits.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", number);
    return "Inv_" + std::string(digits) + "_" + key + "." + extension;
}

std::string SoilTicketFileName(const std::string& id, const std::string& key, const std::string& extension)
{
    return "SoilTicket_" + id + "_" + key + "." + extension;
}

std::string FindInvoiceFile(const std::string& root, const std::string& key, double number,
                            const std::string& extension, bool alsoDataFolder)
{
    return FindFirst(InvoiceCandidates(root, key, number, extension, alsoDataFolder));
}

std::vector<std::vector<std::string>> FindSoilTicketCopies(const std::string& root, const std::string& key,
                                                           const std::vector<std::string>& ids,
                                                           const std::string& extension, bool alsoDataFolder)
{
    // Sized before the checks, so the result has one entry per ID even when the key or extension
    // is refused, and callers can index it like ids.
    std::vector<std::vector<std::string>> copies(ids.size());
    if (!AreNameParts({&key, &extension}))
        return copies;
    std::vector<std::string> names;
    names.reserve(ids.size());
    for (const std::string& id : ids)
        names.push_back(IsSafeNamePart(id) ? SoilTicketFileName(id, key, extension) : std::string());
    // A large stop lists hundreds of tickets: each folder is looked at once
    // for all of them, through its name index, not once per ticket.
    const std::vector<std::string> folders = Candidates(root, "", alsoDataFolder);
    // Stays parallel to folders: the host paths serve the search, the device paths the result.
    std::vector<std::filesystem::path> hosts;
    for (const std::string& folder : folders)
        hosts.push_back(DevicePath::ToHost(folder));
    const auto found = FolderIndex::FindFiles(hosts, names);
    for (std::size_t f = 0; f < folders.size(); ++f) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // An ID that was refused left an empty name as its placeholder, which keeps i valid
            // for ids, names and copies alike. With folders as the outer loop, the copies of a
            // ticket come out in the order Export, Work, data folder.
            if (!names[i].empty() && found[f][i])
                copies[i].push_back(folders[f] + *found[f][i]);
        }
    }
    return copies;
}

TextFileHandle OpenInvoiceFile(const std::string& root, const std::string& key, double number,
                               const std::string& extension, bool alsoDataFolder)
{
    return OpenFirst(InvoiceCandidates(root, key, number, extension, alsoDataFolder));
}
