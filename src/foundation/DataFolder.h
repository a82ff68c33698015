#pragma once
// The layout of the data folder under a data root, and the lookup of invoice
// and soil-ticket files across the folders that a stop's files pass through.
// A data root is "" (the device's own storage) or the name of a storage
// folder, with or without a leading backslash; paths are plain concatenations.
#include "foundation/XmlFile.h"

#include <string>
#include <vector>

// "\" + text, or "" for the empty text.
std::string PrefixBackslash(const std::string& text);

// root + "\KELXmlV2\" and its subfolders, each ending in a backslash.
std::string DataFolderPath(const std::string& root);
std::string WorkFolderPath(const std::string& root);
std::string ExportFolderPath(const std::string& root);
std::string DoneFolderPath(const std::string& root);
std::string LogFolderPath(const std::string& root);
std::string NavigationFolderPath(const std::string& root);

// "Inv_" + number ("%.0f") + "_" + key + "." + extension.
std::string InvoiceFileName(double number, const std::string& key, const std::string& extension);
// "SoilTicket_" + id + "_" + key + "." + extension.
std::string SoilTicketFileName(const std::string& id, const std::string& key, const std::string& extension);

// The path of the first existing file among Export, Work and (only with
// alsoDataFolder) the data folder itself; "" when none holds it or when the
// key, id or extension is not a plain name part.
std::string FindInvoiceFile(const std::string& root, const std::string& key, double number,
                            const std::string& extension, bool alsoDataFolder);
// For each ticket ID, the paths of its copies that are there, in the order
// of the lookup above: none for an ID that is not a plain name part, and
// none at all when the key or extension is not.
std::vector<std::vector<std::string>> FindSoilTicketCopies(const std::string& root, const std::string& key,
                                                           const std::vector<std::string>& ids,
                                                           const std::string& extension, bool alsoDataFolder);

// The invoice lookup, opening the first file that opens for reading (read
// it with ReadOpenFile); null when none opens.
TextFileHandle OpenInvoiceFile(const std::string& root, const std::string& key, double number,
                               const std::string& extension, bool alsoDataFolder);
