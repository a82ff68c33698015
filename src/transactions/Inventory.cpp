/*
 * Keeps the product lines of one inventory change, searches them and writes the whole change as
 * XML. Lines stay in insertion order, and each Find method returns the first match or null. The
 * list owns the lines, so a returned pointer is valid only until its line is removed or the lines
 * are replaced. ToXml puts the fields from HeadXml in front of the lines, reading the members as
 * they are at that moment.
 */
#include "transactions/Inventory.h"

#include "foundation/AppContext.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"

#include <utility>

namespace {

// Only the value is escaped; the name goes in as it is and has to be a valid tag name.
std::string Text(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + XmlEscape(value) + "</" + name + ">";
}

std::string Whole(const char* name, double value)
{
    return std::string("<") + name + ">" + FormatDecimal(value, 0) + "</" + name + ">";
}

// The logged IDs are fixed text, so this may be called only when both are -1.
void TraceUnidentified(const std::string& productCode, const std::string& sizeCode)
{
    WriteDebugLog("\t\t\tStart Add Product", true);
    WriteDebugLog("\t\t\t\tProduct id: -1 Size id: -1", true);
    WriteDebugLog("\t\t\tEnd Add Product", true);
    WriteDebugLog("\t\t\t\tThere is a product id -1 from product code " + productCode + ", and size " + sizeCode +
                      "! ",
                  true);
}

}  // namespace

void CInventory::AddProduct(double pid, double sid, double qty, double chg, double tid, double fid, double price,
                            double orgPid, double orgSid, const std::string& productCode,
                            const std::string& sizeCode)
{
    auto line = std::make_unique<CInventoryProduct>();
    line->PID = pid;
    line->SID = sid;
    line->Qty = qty;
    line->Chg = chg;
    line->TID = tid;
    line->FID = fid;
    line->Price = price;
    line->OrgPID = orgPid;
    line->OrgSID = orgSid;
    line->ProductCode = productCode;
    line->SizeCode = sizeCode;
    m_products.push_back(std::move(line));
    // The line is already stored here; the trace changes nothing in the list and needs both IDs to
    // be -1 as well as debug mode.
    if (pid == -1 && sid == -1 && AppContext::DebugMode())
        TraceUnidentified(productCode, sizeCode);
}

void CInventory::AppendProduct(std::unique_ptr<CInventoryProduct> line)
{
    if (line)
        m_products.push_back(std::move(line));
}

void CInventory::SetProducts(ObjectList<CInventoryProduct> lines)
{
    // The new lines were moved into the parameter before this runs, so emptying the list does not
    // touch them. Null entries are then dropped by AppendProduct.
    DeleteAllProducts();
    for (auto& line : lines)
        AppendProduct(std::move(line));
}

CInventoryProduct* CInventory::GetFirstProduct() const
{
    return m_products.empty() ? nullptr : m_products.front().get();
}

CInventoryProduct* CInventory::FindProduct(double pid, double sid) const
{
    for (const auto& line : m_products) {
        if (line->PID == pid && line->SID == sid)
            return line.get();
    }
    return nullptr;
}

CInventoryProduct* CInventory::FindOrgProduct(double pid, double sid) const
{
    // Matches the product given back in an exchange, not the one in PID and SID that FindProduct
    // compares.
    for (const auto& line : m_products) {
        if (line->OrgPID == pid && line->OrgSID == sid)
            return line.get();
    }
    return nullptr;
}

CInventoryProduct* CInventory::FindProductByCode(const std::string& code) const
{
    for (const auto& line : m_products) {
        if (line->ProductCode == code)
            return line.get();
    }
    return nullptr;
}

CInventoryProduct* CInventory::FindProductByCodes(const std::string& code, const std::string& size) const
{
    for (const auto& line : m_products) {
        if (line->ProductCode == code && line->SizeCode == size)
            return line.get();
    }
    return nullptr;
}

bool CInventory::HasProductWithChosenSize(double pid, const std::string& size) const
{
    for (const auto& line : m_products) {
        // Compares the chosen size, whereas FindProductByCodes looks at SizeCode.
        if (line->PID == pid && line->ChosenSizeCode == size)
            return true;
    }
    return false;
}

bool CInventory::AllProductsHaveSize() const
{
    for (const auto& line : m_products) {
        // Lines without a product code are passed over, so an empty list or one with only such
        // lines counts as complete.
        if (!line->ProductCode.empty() && line->ChosenSizeCode.empty())
            return false;
    }
    return true;
}

int CInventory::RemoveProduct(double pid, double sid, int code)
{
    for (std::size_t i = 0; i < m_products.size(); ++i) {
        const CInventoryProduct& line = *m_products[i];
        // For code 5 either pair of IDs may match. A line with PID 20, SID 2, OrgPID 10 and OrgSID
        // 1 is removed by (10, 1) with code 5, but with code 3 only by (20, 2).
        const bool byOrg = code == 5 && line.OrgPID == pid && line.OrgSID == sid;
        if (byOrg || (line.PID == pid && line.SID == sid)) {
            DeleteListItemAt(m_products, i);
            // Leaves at once, since the reference to the line is dead and the later positions have
            // shifted. A result of 0 is a success that emptied the list, so callers compare with
            // -1.
            return static_cast<int>(m_products.size());
        }
    }
    return -1;
}

void CInventory::RemoveLastProduct()
{
    // On an empty list size() - 1 would wrap around to a huge position.
    if (!m_products.empty())
        DeleteListItemAt(m_products, m_products.size() - 1);
}

// Leaves the Transaction element open; ToXml adds the lines and closes it.
std::string CInventory::HeadXml() const
{
    return "<Transaction><Code>" + std::to_string(m_code) + "</Code>" + Text("ReasonCode", m_reasonCode) +
           Text("Ref", m_ref) + Text("Rem", m_rem) + Text("WID", m_wid) + Whole("Nr", m_nr) +
           Text("FName", m_fName) + Text("FirstName", m_firstName) + Text("EmblemName", m_emblemName) +
           Text("Admin", m_admin) + Whole("Dpt", m_dpt) + Whole("Fun", m_fun) + Whole("LockID", m_lockId) +
           Text("Bank", m_bank) + Text("Lock", m_lock) + Text("WearerRem", m_wearerRem);
}

std::string CInventory::ToXml(double decimals) const
{
    // The cast drops a fraction, so 2.9 gives 2 decimals; the number is passed to the lines only,
    // as the head is written without decimals.
    const int priceDecimals = static_cast<int>(decimals);
    std::string text = HeadXml() + "<Inventory>";
    for (const auto& line : m_products)
        text += line->ToXml(priceDecimals);
    return text + "</Inventory></Transaction>";
}
