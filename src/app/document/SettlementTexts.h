#pragma once
// Texts and places shared by the settlement and signature dialogs: the stop
// caption of their titles, the invoice and delivery-note lines, the data
// root, and the names of the signature bitmaps.
#include <string>

class CInvoice;
class CLanguageMgr;
class CTMateDoc;

// " <customer number> <customer name>" of the current stop; "" without one.
std::string CurrentStopCaption(CTMateDoc& doc);

// Translate("lblInvoice#") + " <number>" + gap + "<short date>" + " " and
// Translate("lblCOD") or Translate("lblCharge").
std::string InvoiceLine(const CLanguageMgr& language, const CInvoice& invoice, const std::string& gap);

// Translate("lblDelNote") + " <note> <route date>", the note being the
// stop's only delivery note or Translate("lblMultiple").
std::string DeliveryNoteLine(CTMateDoc& doc);

// The data root of the storage location: "" or "\" + name.
std::string DocDataRoot(const CTMateDoc& doc);

// Full paths of the signature bitmaps in the Work folder:
// Inv_<invoice number>_<route>.bmp and DeliveryStop_<stop>_<route>.bmp.
std::string InvoiceSignaturePath(CTMateDoc& doc);
std::string DeliverySignaturePath(CTMateDoc& doc);
// True when a bitmap of that name is in Work, Export or Done already.
bool SignatureFileExists(const CTMateDoc& doc, const std::string& workPath);

// The text of the key, or the English text when the table has no entry.
std::string TranslateOr(const CLanguageMgr& language, const std::string& key, const std::string& english);
