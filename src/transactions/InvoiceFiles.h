#pragma once
// Where invoice files lie and how their bytes are made.
//
// An invoice file passes through three folders: the data folder holds it as
// downloaded, Work holds it once the driver changed it at the stop, and
// Export holds it from the stop's departure until the upload. When the stop
// is visited again before the upload, the driver's new changes go to Work
// while the older copy may still wait in Export; so the copy in Work is the
// newest, then the one in Export, then the downloaded one.
#include <string>
#include <string_view>
#include <vector>

// "Inv_" + number text + "_" + key + ".xml"; "Inv_" + number text + ".xml"
// for the empty key. The caller checks that both are safe name parts.
std::string InvoiceXmlName(std::string_view numberText, std::string_view key);
// The paths of the file in Work, Export and the data folder, newest first.
std::vector<std::string> InvoiceFilePaths(const std::string& root, const std::string& name);

struct InvoiceFileText {
    bool opened = false;
    std::string path;  // the file read; the last path tried when none opened
    std::string text;
    std::string unreadable;  // why the file at path is there and cannot be read
};
// The text of the newest copy of the file. A copy that is there and cannot
// be read ends the search unopened: an older copy behind it would show, and
// then be saved as, what the driver already changed.
InvoiceFileText ReadNewestInvoiceFile(const std::string& root, const std::string& name);

// The file bytes of an invoice text: one byte per character. Every value of
// the text was written for the file already (AttrValue), so it holds no
// character above U+00FF.
std::string InvoiceFileBytes(std::string_view text);
