/*
 * Builds display lines and signature file paths from the document's current stop, invoice and
 * route. Numbers pass through one formatter, so an invoice number looks the same on screen and in
 * a file name. The path functions put the storage root in front of a work folder and append the
 * name; SignatureFileExists later takes only that name and looks for it in three folders.
 */
#include "app/document/SettlementTexts.h"

#include "app/document/TMateDoc.h"
#include "foundation/DataFolder.h"
#include "foundation/DateText.h"
#include "foundation/LanguageMgr.h"
#include "platform/DeviceFile.h"
#include "transactions/Invoice.h"

#include <cstdio>

namespace {
std::string NumberText(double value)
{
    // The numbers are held as double; "%.0f" prints them without decimals or exponent, so 1234567
    // gives "1234567".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

std::string FileName(const std::string& path)
{
    // Without a backslash the whole text is already the name; "\Work\Inv_7.bmp" gives "Inv_7.bmp".
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string CurrentStopCaption(CTMateDoc& doc)
{
    const CStop* stop = doc.GetCurrentStop();
    if (!stop)
        return {};
    return " " + NumberText(stop->GetCustomerNumber()) + " " + stop->GetCustomerName();
}

std::string InvoiceLine(const CLanguageMgr& language, const CInvoice& invoice, const std::string& gap)
{
    std::string line = language.Translate("lblInvoice#") + " " + NumberText(invoice.GetNumber()) + gap +
                       FormatDateByFlags(invoice.GetDAT(), 1);
    // Only 'Y' means COD; any other value gives the charge label.
    line += " " + language.Translate(invoice.GetCOD() == 'Y' ? "lblCOD" : "lblCharge");
    return line;
}

std::string DeliveryNoteLine(CTMateDoc& doc)
{
    std::string note = doc.m_deliveryStop.GetSingleNoteNumber();
    // An empty number stands for no single note to name, so the label for several takes its place.
    if (note.empty())
        note = doc.m_language.Translate("lblMultiple");
    return doc.m_language.Translate("lblDelNote") + " " + note + " " +
           FormatDateByFlags(doc.m_currentRoute.GetDate(), 1);
}

std::string DocDataRoot(const CTMateDoc& doc)
{
    const std::string& location = doc.GetStorageLocation();
    // A leading backslash is kept as it is, so the root never gets a second one: "Storage Card"
    // and "\Storage Card" both end as "\Storage Card".
    if (location.empty() || location.front() == '\\')
        return location;
    return PrefixBackslash(location);
}

std::string InvoiceSignaturePath(CTMateDoc& doc)
{
    return WorkFolderPath(DocDataRoot(doc)) + "Inv_" + NumberText(doc.m_invoice.GetNumber()) + "_" +
           doc.m_currentRoute.GetRouteIDText() + ".bmp";
}

std::string DeliverySignaturePath(CTMateDoc& doc)
{
    const CStop* stop = doc.GetCurrentStop();
    // Without a current stop the id part stays empty and the rest of the name is still built.
    return WorkFolderPath(DocDataRoot(doc)) + "DeliveryStop_" + (stop ? stop->GetStopID() : std::string()) + "_" +
           doc.m_currentRoute.GetRouteIDText() + ".bmp";
}

bool SignatureFileExists(const CTMateDoc& doc, const std::string& workPath)
{
    const std::string root = DocDataRoot(doc);
    const std::string name = FileName(workPath);
    // The folder of workPath is ignored. The name is joined directly to each folder, so these
    // paths must end in a separator.
    for (const std::string& folder : {WorkFolderPath(root), ExportFolderPath(root), DoneFolderPath(root)}) {
        if (DeviceFile::Exists(folder + name))
            return true;
    }
    return false;
}

std::string TranslateOr(const CLanguageMgr& language, const std::string& key, const std::string& english)
{
    // Both an empty result and the key itself count as a missing entry, so a translation identical
    // to its key is replaced by the English text too.
    const std::string text = language.Translate(key);
    return text.empty() || text == key ? english : text;
}
