/*
 * Turns the elements of a contract file into lines, keeps them sorted by product code and answers
 * questions about them. Load passes ReadLine and ProductCodeOf to the shared list loader, and
 * ReadLine calls ReadScheme for the nested entries. Lines for pending changes enter through
 * AddLine and leave through RemoveMatchingLine; their change type tells them apart from loaded
 * lines, and IsChangeApplied tests it too.
 */
#include "data/ContractLineMgr.h"

#include "foundation/XmlFile.h"

#include <utility>

const ListFileRule CContractLineMgr::kFile{"Contracts_", true, KeyInName::WhenNotEmpty,
                                           LoadSkip::SameKeyWhileNotEmpty};

namespace {

// Sets no description, so the entry of a contract line is known by its id and code alone.
std::unique_ptr<CDelScheme> ReadScheme(const CXmlElement& element)
{
    auto scheme = std::make_unique<CDelScheme>();
    scheme->SetID(AttrTruncated(element, "SDI"));
    scheme->SetCode(AttrUnescaped(element, "DSC"));
    scheme->SetFQ(GetXmlAttributeInt(element, "FQ", 0));
    scheme->SetOQ(GetXmlAttributeInt(element, "OQ", 0));
    ForEachChild(FindChildElement(element, "TSS"), [&](const CXmlElement& period) {
        scheme->AddPeriod(AttrText(period, "TSD"), AttrText(period, "TED"), AttrText(period, "TR"));
    });
    return scheme;
}

// Leaves the change type at its default 0, which marks the line as loaded.
std::unique_ptr<CContractLine> ReadLine(const CXmlElement& element)
{
    auto line = std::make_unique<CContractLine>();
    line->SetLineId(AttrTruncated(element, "PLI"));
    line->SetCustomerId(AttrTruncated(element, "CI"));
    line->SetContractNr(AttrTruncated(element, "CN"));
    line->SetProductId(AttrTruncated(element, "PI"));
    line->SetProductCode(AttrUnescaped(element, "PC"));
    line->SetProductDescription(AttrUnescaped(element, "PD"));
    line->SetBillingMethod(GetXmlAttributeInt(element, "BM", 0));
    line->SetContractQty(AttrTruncated(element, "CQ"));
    line->SetSizeCode(AttrUnescaped(element, "SZC"));
    line->SetSizeId(AttrTruncated(element, "SZI"));
    line->SetFmId(AttrTruncated(element, "FMI"));
    line->SetFmCode(AttrUnescaped(element, "FMC"));
    line->SetDateActive(AttrText(element, "DA"));
    ForEachChild(FindChildElement(element, "SDLS"),
                 [&](const CXmlElement& scheme) { line->AddDeliveryScheme(ReadScheme(scheme)); });
    return line;
}

std::string ProductCodeOf(const CContractLine& line)
{
    return line.GetProductCode();
}

// Strictly less: equal codes do not come before each other, so a new line with code A1 lands after
// the A1 lines already present.
bool CodeBefore(const CContractLine& a, const CContractLine& b)
{
    return a.GetProductCode() < b.GetProductCode();
}

}  // namespace

int CContractLineMgr::Load(double customerNumber, const std::string& key)
{
    m_customerNumber = customerNumber;
    return LoadRecords(kFile, customerNumber, key, ReadLine, ProductCodeOf);
}

void CContractLineMgr::ResetLoadedKey()
{
    // The key and the customer are reset together, so neither still describes the earlier load.
    CRecordList::ResetLoadedKey();
    m_customerNumber = -1;
}

void CContractLineMgr::AddLine(std::unique_ptr<CContractLine> line)
{
    if (line)
        InsertOrdered(std::move(line), CodeBefore);
}

CContractLine* CContractLineMgr::FindByLineId(int lineId) const
{
    return FindFirst([&](const CContractLine& line) { return line.GetLineId() == lineId; });
}

CContractLine* CContractLineMgr::FindByProductId(int productId) const
{
    return FindFirst([&](const CContractLine& line) { return line.GetProductId() == productId; });
}

bool CContractLineMgr::HasProductSizeFm(int productId, int sizeId, int fmId) const
{
    return FindFirst([&](const CContractLine& line) {
               return line.GetProductId() == productId && line.GetSizeId() == sizeId && line.GetFmId() == fmId;
           }) != nullptr;
}

bool CContractLineMgr::IsChangeApplied(int lineId, int productId, int sizeId, int fmId, int changeType) const
{
    return FindFirst([&](const CContractLine& line) {
               if (line.GetChangeType() != changeType)
                   return false;
               const bool sameProduct =
                   line.GetProductId() == productId && line.GetFmId() == fmId && line.GetSizeId() == sizeId;
               // A line id of 0 or less is not compared, since lines that exist only through
               // pending changes would otherwise match each other by it.
               return sameProduct || (lineId > 0 && line.GetLineId() == lineId);
           }) != nullptr;
}

bool CContractLineMgr::RemoveMatchingLine(int lineId, int changeType, const std::string& productCode,
                                          const std::string& sizeCode, const std::string& fmCode)
{
    for (int i = 0; i < GetCount(); ++i) {
        const CContractLine& line = *GetAt(i);
        const bool matches = lineId > 0 && line.GetLineId() == lineId
                                 ? line.GetChangeType() == changeType
                                 : line.GetProductCode() == productCode && line.GetSizeCode() == sizeCode &&
                                       line.GetFmCode() == fmCode && line.GetChangeType() == changeType;
        if (matches) {
            // The reference to the line is dead after this call, so the method returns at once.
            DeleteAt(i);
            return true;
        }
    }
    return false;
}
