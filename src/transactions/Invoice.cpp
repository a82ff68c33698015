/*
 * Reads an invoice file into header fields and sorted rows, and writes them back as one XML text.
 * Load answers from memory when number and key match the last successful read; otherwise ReadXml
 * takes the newest copy, fills the attributes, then the rows. Every failure inside ReadXml goes
 * through FailRead, so no mix of two invoices remains. Save does not touch the loaded state, and
 * it builds the file name from the number and key just as the read does.
 */
#include "transactions/Invoice.h"

#include "data/DataReport.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "route/RouteFormat.h"
#include "transactions/InvoiceFiles.h"
#include "transactions/InvoiceFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows are kept in ascending N (as unsigned numbers) and, within one N, in
// ascending C (ordinal); rows that compare equal keep their order.
bool RowBefore(const CInvoiceItem& a, const CInvoiceItem& b)
{
    if (a.GetN() != b.GetN())
        return a.GetN() < b.GetN();
    return a.GetC() < b.GetC();
}

// An invoice number that can name a file: a finite number, not negative.
bool IsFileNumber(double number)
{
    return std::isfinite(number) && number >= 0;
}

}  // namespace

CInvoice::~CInvoice()
{
    DeleteAllRows();
}

void CInvoice::SetFolder(const std::string& storageName)
{
    m_folder = PrefixBackslash(storageName);
}

bool CInvoice::Load(double number, const std::string& key)
{
    if (number == GetNumber() && GetNumber() > 0 && key == m_loadedKey)
        return true;
    // The number must be set before ReadXml, which takes the file name from GetNumber.
    SetNumber(number);
    if (number < 0)
        return false;
    return ReadXml(key);
}

bool CInvoice::ReadXml(const std::string& key)
{
    // InsertRow adds to the rows already there, so the old ones must go before the new file is
    // read.
    DeleteAllRows();
    if (!IsFileNumber(GetNumber()) || !CheckFileNameId(key, "route key of an invoice"))
        return FailRead();
    const InvoiceFileText file = ReadNewestInvoiceFile(m_folder, InvoiceXmlName(WholeText(GetNumber()), key));
    if (!file.unreadable.empty())
        LogDataProblem("Load Error: " + file.path + " cannot be read (" + file.unreadable +
                       "); the invoice is not loaded and the file is kept");
    if (!file.opened || file.text.empty())
        return FailRead();
    const CXmlElement root = ParseXml(file.text);
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + file.path + " is not readable XML; the invoice is not loaded");
        return FailRead();
    }
    ReadAttributes(root);
    ReadRows(root);
    // Noted last, after the whole read, so that Load's shortcut cannot take a half-read invoice
    // for a loaded one.
    m_loadedKey = key;
    return true;
}

// Nothing of an earlier invoice may stay behind a read that failed.
bool CInvoice::FailRead()
{
    ResetInvoice();
    return false;
}

// The folder and the FutureInv switch survive the reset: they are the caller's settings, and the
// next Load needs them.
void CInvoice::ResetInvoice()
{
    DeleteAllRows();
    ResetHeader();
    m_id.clear();
    m_tpl = 0;
    m_tma = 0;
    m_pay = 0;
    m_col = 0;
    m_pid.clear();
    m_min = 0;
    m_loadedKey.clear();
}

// A new field needs its line here, in ToXml and in the reset; missing from ToXml, it would be lost
// at the next save.
void CInvoice::ReadAttributes(const CXmlElement& root)
{
    m_id = AttrText(root, "ID");
    SetDAT(AttrText(root, "DAT"));
    SetTYPE(AttrDouble(root, "TYPE"));
    SetCOD(AttrFlag(root, "COD"));
    SetPAM(AttrDouble(root, "PAM"));
    m_tpl = AttrDouble(root, "TPL");
    m_tma = AttrDouble(root, "TMA");
    m_pay = AttrDouble(root, "PAY");
    m_col = AttrDouble(root, "COL");
    SetUND(AttrText(root, "UND"));
    m_pid = AttrText(root, "PID");
    m_min = AttrDouble(root, "MIN");
    SetSTA(AttrText(root, "STA"));
    SetCHK(AttrText(root, "CHK"));
}

// The FutureInv switch takes effect only here, so SetFlag must come before the Load it is meant
// for.
void CInvoice::ReadRows(const CXmlElement& root)
{
    ForEachChild(FindChildElement(root, "INVS_ROWS"), [&](const CXmlElement& element) {
        // A comment or stray text between the rows is no charge line.
        if (!element.IsNull())
            InsertRow(CInvoiceItem::FromXml(element, m_readFutureInv));
    });
}

void CInvoice::InsertRow(std::unique_ptr<CInvoiceItem> row)
{
    // The upper bound places a new row behind its equals, which keeps them in file order. With N
    // values 1, 2, 2, 5 and equal C, another 2 goes to index 3. The search relies on the rows
    // being sorted already and on a row that is not null.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                     [](const std::unique_ptr<CInvoiceItem>& a,
                                        const std::unique_ptr<CInvoiceItem>& b) { return RowBefore(*a, *b); });
    m_rows.insert(at, std::move(row));
}

// Amounts are written with two decimals and TYPE with none, so finer fractions held in memory do
// not survive a save and a new read.
std::string CInvoice::ToXml() const
{
    std::string out = "<Invoice";
    AppendInvoiceText(out, "ID", m_id);
    AppendInvoiceText(out, "DAT", GetDAT());
    AppendInvoiceAttr(out, "TYPE", InvoiceFixed(GetTYPE(), 0));
    AppendInvoiceAttr(out, "COD", FlagValue(GetCOD()));
    AppendInvoiceAttr(out, "PAM", InvoiceFixed(GetPAM(), 2));
    AppendInvoiceAttr(out, "TPL", InvoiceFixed(m_tpl, 2));
    AppendInvoiceAttr(out, "TMA", InvoiceFixed(m_tma, 2));
    AppendInvoiceAttr(out, "PAY", InvoiceFixed(m_pay, 2));
    AppendInvoiceAttr(out, "COL", InvoiceFixed(m_col, 2));
    AppendInvoiceText(out, "UND", GetUND());
    AppendInvoiceText(out, "PID", m_pid);
    AppendInvoiceAttr(out, "MIN", InvoiceFixed(m_min, 2));
    AppendInvoiceText(out, "STA", GetSTA());
    AppendInvoiceText(out, "CHK", GetCHK());
    out += "><INVS_ROWS>";
    out += JoinListItemTexts(m_rows, &CInvoiceItem::ToXml);
    out += "</INVS_ROWS>\r\n</Invoice>";
    return out;
}

bool CInvoice::Save(const std::string& key)
{
    if (!IsFileNumber(GetNumber())) {
        LogDataProblem("Not saved: an invoice without a number");
        return false;
    }
    if (!CheckFileNameId(key, "route key of an invoice"))
        return false;
    // The target is the Work folder even when the invoice was read from another one.
    const std::string path = WorkFolderPath(m_folder) + InvoiceXmlName(WholeText(GetNumber()), key);
    const FileResult written = DeviceFile::Write(path, InvoiceFileBytes(ToXml()));
    // The step that saves the invoice tells the driver, once, in its words.
    if (!written) {
        LogDataProblem("Not saved: " + path + ": " + written.error);
        return false;
    }
    return true;
}

void CInvoice::DeleteAllRows()
{
    DeleteAllListItems(m_rows);
}

CInvoiceItem* CInvoice::GetRow(int index) const
{
    // The range is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return index >= 0 && index < GetRowCount() ? m_rows[static_cast<std::size_t>(index)].get() : nullptr;
}

// Finds the row by address, so an equal row of another invoice gives -1.
int CInvoice::IndexOfRow(const CInvoiceItem* row) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].get() == row)
            return static_cast<int>(i);
    }
    return -1;
}
