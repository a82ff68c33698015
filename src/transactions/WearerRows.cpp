/*
 * Builds the text rows of the wearer list from the customer's wearers and the stop's pending
 * changes, and leads a row's text back to its data. BuildWearerLines fills the shared index with
 * wearer lines and marks. ProductRows finds the owner by the number in a wearer row, makes a
 * Source for each garment or pending product and passes it to AddRow, which looks up the product,
 * writes the text and picks the mark. FindProductRow repeats that build without adding marks.
 * SetLogRoot belongs before product rows are built, because a missing product is logged and
 * reloaded with its values.
 */
#include "transactions/WearerRows.h"

#include "data/Product.h"
#include "data/ProductMgr.h"
#include "data/Wearer.h"
#include "data/WearerIndex.h"
#include "data/WearerMark.h"
#include "data/WearerMgr.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"
#include "transactions/Inventory.h"
#include "transactions/InventoryMgr.h"

#include <QString>

#include <algorithm>

// What one product row is built from: the product and size it shows, the
// quantity, the line behind it and how the pending changes touch it.
struct CWearerRows::Source {
    std::string wid;
    double wearerNumber = 0;
    double productId = 0;
    double sizeId = 0;
    // Only garments fill this; it is the size text used when the product does not list the size.
    std::string sizeCode;
    double quantity = 0;
    bool quantityChanged = false;
    // Set on both sides of an exchange; oldProduct tells them apart.
    bool added = false;
    bool oldProduct = false;
    SelectedProduct line;
};

namespace {

// Code and description stay unset here; AddRow fills them from the product it finds.
SelectedProduct LineOf(const CWearerGarment& garment)
{
    SelectedProduct line;
    line.productId = garment.GetI();
    line.sizeId = garment.GetS();
    line.quantity = garment.GetQ();
    line.changes = garment.GetC();
    line.templateId = garment.GetT();
    line.fmId = garment.GetF();
    line.price = garment.GetR();
    return line;
}

SelectedProduct LineOf(const CInventoryProduct& product)
{
    SelectedProduct line;
    line.productId = product.PID;
    line.sizeId = product.SID;
    line.quantity = product.Qty;
    line.changes = product.Chg;
    line.templateId = product.TID;
    line.fmId = product.FID;
    line.price = product.Price;
    return line;
}

}  // namespace

CWearerRows::CWearerRows(CWearerMgr& wearers, CInventoryMgr& changes, CProductMgr& products, CWearerIndex& index,
                         const CConfig& config)
    : m_wearers(wearers), m_changes(changes), m_products(products), m_index(index), m_config(config)
{
}

void CWearerRows::SetLogRoot(const std::string& dataRoot, const std::string& routeId)
{
    m_logRoot = dataRoot;
    m_routeId = routeId;
}

std::string CWearerRows::WearerRowText(double number, const std::string& name, int width)
{
    const std::string digits = FormatDecimal(number, 0);
    return PadRightBlanks(digits, width - static_cast<int>(utf8::Length(digits))) + name;
}

double CWearerRows::RowNumber(const std::string& text)
{
    // Without a blank, find gives npos and the whole text is read. The number must therefore be
    // followed by a blank, or the name runs into it.
    return StringToDouble(text.substr(0, text.find(' ')));
}

std::string CWearerRows::NamePart(const std::string& text, int width)
{
    // The number and its blanks are plain ASCII, so characters and bytes
    // agree up to the name.
    const std::size_t blank = std::min(text.find(' '), text.size());
    // Width minus digit count is the same figure WearerRowText passes to the padding: for number
    // 42 in width 8 both use 6. The clamp keeps substr from throwing when the width does not suit
    // the text.
    const long start = std::clamp(static_cast<long>(width) - static_cast<long>(blank), 0L,
                                  static_cast<long>(text.size()));
    return text.substr(static_cast<std::size_t>(start));
}

bool CWearerRows::MatchesFilter(const std::string& name, const std::string& filter)
{
    return QString::fromStdString(name).toLower().contains(QString::fromStdString(filter).toLower());
}

std::vector<std::string> CWearerRows::SortByName(std::vector<std::string> rows, int width)
{
    // Names compare byte by byte, so "Zorn" comes before "adams" and accented UTF-8 letters come
    // after plain ones.
    std::stable_sort(rows.begin(), rows.end(), [width](const std::string& a, const std::string& b) {
        return NamePart(a, width) < NamePart(b, width);
    });
    return rows;
}

void CWearerRows::BuildWearerLines(int width)
{
    // A filled index is left alone, so a new width or a new wearer shows up here only after the
    // index was cleared.
    if (!m_index.GetWearerLines().empty())
        return;
    for (const auto& wearer : m_wearers) {
        const std::string text = WearerRowText(wearer->GetNr(), wearer->GetFamilyName(), width);
        // A wearer row is its own parent in the index, so its marks take the row text twice;
        // product marks take the product text and the wearer row's text.
        m_index.AddWearerLine(wearer->GetNr(), text);
        if (wearer->GetActive() == 'N')
            m_index.AddMark(text, text, CWearerMark::kInactive);
        if (m_changes.HasQuitWearer(wearer->GetId()))
            m_index.AddMark(text, text, CWearerMark::kQuit);
    }
    for (const auto& change : m_changes) {
        // Only code 1 brings a wearer of its own; other changes belong to wearers that already
        // have a line.
        if (change->GetCode() != 1)
            continue;
        const std::string text = WearerRowText(change->GetNr(), change->GetFName(), width);
        m_index.AddWearerLine(change->GetNr(), text);
        m_index.AddMark(text, text, CWearerMark::kNew);
    }
}

WearerRowOwner CWearerRows::FindOwner(const std::string& wearerRowText) const
{
    // Only the number decides, not the name. A stored wearer wins over a transaction with the same
    // number, and both pointers stay null when neither is found.
    const double number = RowNumber(wearerRowText);
    if (CWearer* wearer = m_wearers.FindByNr(number))
        return {wearer, nullptr};
    return {nullptr, m_changes.FindByNr(number)};
}

std::vector<WearerProductRow> CWearerRows::ProductRows(const std::string& wearerRowText, bool addMarks)
{
    std::vector<WearerProductRow> rows;
    const WearerRowOwner owner = FindOwner(wearerRowText);
    Source source;
    source.wearerNumber = RowNumber(wearerRowText);
    if (owner.wearer) {
        source.wid = owner.wearer->GetId();
        for (const auto& garment : owner.wearer->GetGarments()) {
            Source row = source;
            row.productId = garment->GetI();
            row.sizeId = garment->GetS();
            row.sizeCode = garment->GetSC();
            row.quantity = garment->GetQ();
            row.line = LineOf(*garment);
            // An exchange is looked for before a quantity change, so a garment with both shows as
            // exchanged. Example: product 10 with quantity 5, exchanged for product 11, calls
            // AddRow for 11 with quantity 5 as new and then for 10, which gets no visible row.
            if (const CInventoryProduct* exchange = m_changes.FindExchange(source.wid, row.productId, row.sizeId)) {
                // The new product shows with the garment's quantity; the old
                // one is marked as exchanged away.
                Source replacement = row;
                replacement.productId = exchange->PID;
                replacement.sizeId = exchange->SID;
                replacement.added = true;
                replacement.line = LineOf(*exchange);
                AddRow(rows, replacement, wearerRowText, addMarks);
                row.added = true;
                row.oldProduct = true;
            } else if (const CInventoryProduct* change =
                           m_changes.FindQtyChange(source.wid, row.productId, row.sizeId)) {
                // Both the shown quantity and the line come from the change, so acting on the row
                // works with the changed values and not the garment's.
                row.quantity = change->Qty;
                row.quantityChanged = true;
                row.line = LineOf(*change);
            }
            AddRow(rows, row, wearerRowText, addMarks);
        }
        // Products added by code 3 are not among the garments yet, so they follow as rows of their
        // own; AddRow recognises them by asking the changes.
        for (const auto& change : m_changes) {
            if (change->GetWID() != source.wid || change->GetCode() != 3)
                continue;
            for (const auto& product : change->GetProducts()) {
                Source row = source;
                row.productId = product->PID;
                row.sizeId = product->SID;
                row.quantity = product->Qty;
                row.line = LineOf(*product);
                AddRow(rows, row, wearerRowText, addMarks);
            }
        }
    } else if (owner.transaction) {
        // This wearer exists only as a transaction, so its products are the whole list.
        source.wid = owner.transaction->GetWID();
        for (const auto& product : owner.transaction->GetProducts()) {
            Source row = source;
            row.productId = product->PID;
            row.sizeId = product->SID;
            row.quantity = product->Qty;
            row.line = LineOf(*product);
            AddRow(rows, row, wearerRowText, addMarks);
        }
    }
    // Equal texts keep the order they were built in, which lets FindProductRow count occurrences
    // the same way on each build from unchanged data.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const WearerProductRow& a, const WearerProductRow& b) { return a.text < b.text; });
    return rows;
}

void CWearerRows::AddRow(std::vector<WearerProductRow>& rows, const Source& source, const std::string& wearerRowText,
                         bool addMarks)
{
    // A product that cannot be found even after the reload gives neither a row nor a mark.
    const CProduct* product = FindProduct(source.productId, source.wearerNumber);
    if (!product)
        return;
    WearerProductRow row;
    row.text = ProductRowText(*product, source.sizeId, source.sizeCode);
    row.quantity = source.quantity;
    row.line = source.line;
    row.line.code = product->GetCode();
    row.line.description = product->GetDescription();

    // The first case that fits wins: a changed quantity hides a quit, and a quit hides an
    // addition. -1 means no mark.
    int kind = -1;
    if (source.quantityChanged)
        kind = CWearerMark::kChangedQuantity;
    else if (source.added)
        kind = source.oldProduct ? CWearerMark::kExchangedOld : CWearerMark::kNew;
    else if (m_changes.HasQuitWearer(source.wid) ||
             m_changes.HasQuitProduct(source.wid, source.productId, source.sizeId))
        kind = CWearerMark::kQuit;
    else if (m_changes.HasNewWearer(source.wid) ||
             m_changes.HasAddedProduct(source.wid, source.productId, source.sizeId))
        kind = CWearerMark::kNew;
    // A mark already in the index beats the kind worked out above, so cancelling a change must
    // also remove its mark or the row keeps showing it.
    const int marked = m_index.FindMark(row.text, wearerRowText);
    if (marked < 0 && kind >= 0 && addMarks)
        m_index.AddMark(row.text, wearerRowText, kind);
    row.markKind = marked >= 0 ? marked : kind;
    // The old product of an exchange leaves after its mark is stored, so the index knows it though
    // the list does not show it.
    if (!source.oldProduct)
        rows.push_back(std::move(row));
}

const CProduct* CWearerRows::FindProduct(double productId, double wearerNumber)
{
    // Id 0 returns at once, without log entries or a reload.
    const CProduct* product = m_products.FindById(productId);
    if (product || productId == 0)
        return product;
    // Logged with the wearer's number: the log leaves the device, the
    // wearer's name stays on it.
    const std::string where =
        " PID = " + FormatDecimal(productId, 0) + " for line selected  " + FormatDecimal(wearerNumber, 0);
    WriteLog(m_logRoot, " prod is null for" + where, true);
    WriteLog(m_logRoot, " prod loaded again for" + where, true);
    product = m_products.FindById(productId);
    if (product)
        return product;
    WriteLog(m_logRoot, " prod is still null for" + where + " reload all again!!!", true);
    // The folder is set before Load, which reads the route's whole catalogue again, not just this
    // product.
    m_products.SetFolder(m_logRoot);
    m_products.Load(m_routeId);
    product = m_products.FindById(productId);
    if (!product)
        WriteLog(m_logRoot, " prod is still null for" + where + " also after reload all again!!!", true);
    return product;
}

std::string CWearerRows::ProductRowText(const CProduct& product, double sizeId, const std::string& sizeCode) const
{
    const ProductSize* size = product.FindSizeById(sizeId);
    // Code A100 in size 52 gives " A100 52". The leading blank is what IsProductRow tests; with no
    // size text the row ends in a blank.
    return " " + ProductName(product.GetCode(), product.GetDescription()) + " " + (size ? size->code : sizeCode);
}

std::string CWearerRows::ProductName(const std::string& code, const std::string& description) const
{
    return m_config.GetProductSelect() == 1 ? code : description;
}

bool CWearerRows::FindProductRow(const std::string& wearerRowText, const std::string& rowText, int occurrence,
                                 WearerProductRow& row)
{
    for (WearerProductRow& candidate : ProductRows(wearerRowText, false)) {
        if (candidate.text != rowText)
            continue;
        // The counter drops only on rows with the same text: occurrence 1 passes the first match
        // and takes the second. When nothing fits, `row` is left untouched.
        if (occurrence-- == 0) {
            row = std::move(candidate);
            return true;
        }
    }
    return false;
}
