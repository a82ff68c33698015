/*
 * Loads the contract product catalogue, merges a pending change set into it, writes the result
 * back and answers lookups on it. Load_Base gets the texts from ReadTexts, parses the base into a
 * list ordered by group code, then merges the change set, and saves when the catalogue file held a
 * tag. m_keepFile ties loading to saving: a load that fails sets it, and Save then refuses to
 * overwrite the file until a later load clears it. The lookups return null when nothing matches,
 * and the groups and products they point to stay owned by their lists.
 */
#include "data/ProdGroupMgr.h"

#include "data/DataReport.h"
#include "data/RecordFields.h"
#include "foundation/XmlFile.h"

#include <string_view>
#include <utility>

// Only the name is taken from this rule here; Load_Base makes its own skip test. Neither customer
// nor key is in the name, so every key reads the same file.
const ListFileRule CProdGroupMgr::kFile{"ContractProduct", false, KeyInName::Never, LoadSkip::SameKey};

namespace {

// The tag tells what the catalogue file holds: the whole catalogue, or a change set for the base
// copy. The search is for this exact text, so a tag with spaces inside it would not be recognised.
constexpr std::string_view kWholeTag = "<INIT>Y</INIT>";
constexpr std::string_view kChangeSetTag = "<INIT>N</INIT>";

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::string RemoveAll(std::string text, std::string_view part)
{
    // The search resumes at the erased position, not after it, because the following text has
    // moved there; two adjacent tags are thus both removed.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

std::unique_ptr<CContractProd> ReadProduct(const CXmlElement& element)
{
    auto product = std::make_unique<CContractProd>();
    product->SetId(AttrTruncated(element, "PI"));
    product->SetCode(AttrUnescaped(element, "PC"));
    product->SetDescription(AttrUnescaped(element, "PD"));
    product->SetType(GetXmlAttributeInt(element, "T", 0));
    product->SetPrice(AttrDouble(element, "PR"));
    ForEachChild(FindChildElement(element, "S"), [&](const CXmlElement& size) {
        product->AddSize(AttrTruncated(size, "SI"), AttrUnescaped(size, "SC"));
    });
    ForEachChild(FindChildElement(element, "F"), [&](const CXmlElement& method) {
        product->AddFinishingMethod(AttrTruncated(method, "FI"), AttrUnescaped(method, "FC"));
    });
    return product;
}

std::unique_ptr<CContractProdGroup> ReadGroup(const CXmlElement& element)
{
    auto group = std::make_unique<CContractProdGroup>();
    group->SetDescription(AttrText(element, "PGD"));
    group->SetCode(AttrText(element, "PGC"));
    ForEachChild(FindChildElement(element, "PL"),
                 [&](const CXmlElement& product) { group->AddProduct(ReadProduct(product)); });
    return group;
}

bool CodeBefore(const CContractProdGroup& a, const CContractProdGroup& b)
{
    // Codes compare as text, so "10" sorts before "9".
    return a.GetCode() < b.GetCode();
}

// A known product takes the change set's codes, description, type, and the
// codes of its sizes and finishing methods by id; new ones are appended.
void MergeProduct(CContractProd& known, const CContractProd& changed)
{
    known.SetCode(changed.GetCode());
    known.SetDescription(changed.GetDescription());
    known.SetType(changed.GetType());
    // Sizes and finishing methods that the change set does not mention stay as they are; a merge
    // deletes nothing.
    for (const auto& size : changed.GetSizes()) {
        const int id = ToIntTowardZero(size->GetId());
        if (CContractProdSize* own = known.FindSize("", id))
            own->SetCode(size->GetCode());
        else
            known.AddSize(id, size->GetCode());
    }
    for (const auto& method : changed.GetFinishingMethods()) {
        if (CContractProdFm* own = known.FindFinishingMethod("", method->GetId()))
            own->SetCode(method->GetCode());
        else
            known.AddFinishingMethod(method->GetId(), method->GetCode());
    }
}

}  // namespace

std::string CProdGroupMgr::CataloguePath() const
{
    return ListFilePath(GetFolder(), kFile, 0, "");
}

std::string CProdGroupMgr::BaseCopyPath() const
{
    // The same file name as the catalogue, one folder further down.
    return GetFolder() + "\\KELXmlV2\\Done\\" + ListFileName(kFile, 0, "");
}

// Sorts the file text into base and changeSet. An untagged or whole catalogue becomes the base
// with no change set; a change set is paired with the base copy, or becomes the base itself when
// that copy is empty. On a read failure only unreadable tells what happened, and both texts stay
// empty.
CProdGroupMgr::Texts CProdGroupMgr::ReadTexts() const
{
    Texts texts;
    TextRead catalogue = ReadTextFileOrFailure(CataloguePath());
    if (catalogue.failed) {
        texts.unreadable = catalogue.error;
        return texts;
    }
    std::string working = std::move(catalogue.text);
    if (Contains(working, kChangeSetTag)) {
        texts.changed = true;
        TextRead baseCopy = ReadTextFileOrFailure(BaseCopyPath());
        if (baseCopy.failed) {
            texts.unreadable = baseCopy.error;
            return texts;
        }
        // Parse makes a group of each child of the root, so a tag left in the text could be taken
        // for one.
        texts.base = RemoveAll(RemoveAll(std::move(baseCopy.text), kChangeSetTag), kWholeTag);
        working = RemoveAll(std::move(working), kChangeSetTag);
        // Without a base copy the change set is all there is.
        if (texts.base.empty())
            texts.base = std::exchange(working, {});
    }
    if (Contains(working, kWholeTag)) {
        texts.changed = true;
        // The exchange leaves working empty for certain, which a plain move does not promise; the
        // test below and changeSet depend on that.
        texts.base = RemoveAll(std::exchange(working, {}), kWholeTag);
    }
    // A file without a tag, such as the one Save writes.
    if (!working.empty() && texts.base.empty())
        texts.base = std::exchange(working, {});
    texts.changeSet = std::move(working);
    return texts;
}

int CProdGroupMgr::Load_Base(const std::string& key)
{
    // With an empty key, any loaded groups are enough to skip; with another key only the loaded
    // key counts, even if its load found nothing.
    if (key.empty() ? !IsEmpty() : key == GetLoadedKey())
        return load_result::kNothing;
    SetLoadedKey(key);
    // Cleared before reading, so that an earlier failure does not block Save once the files can be
    // read.
    m_keepFile = false;

    const Texts texts = ReadTexts();
    if (!texts.unreadable.empty()) {
        // This covers an unreadable base copy too: a Save now would overwrite a change set that
        // was not merged.
        m_keepFile = true;
        LogDataProblem("Load Error: the contract product catalogue cannot be read (" + texts.unreadable +
                       "); nothing was loaded and the files are kept as they are");
        return load_result::kFailed;
    }
    if (texts.base.empty())
        return load_result::kNothing;
    if (Parse(texts.base, "") != load_result::kRead) {
        m_keepFile = true;
        LogDataProblem("Load Error: the contract product catalogue (" + CataloguePath() + " or " + BaseCopyPath() +
                       ") is not readable XML; nothing was loaded and the files are kept as they are");
        return load_result::kFailed;
    }
    // The base must be in the list by now, as the merge looks for its groups there. If this parse
    // fails, the base groups stay loaded although the result is kFailed.
    if (!texts.changeSet.empty() && Parse("", texts.changeSet) != load_result::kRead) {
        m_keepFile = true;
        LogDataProblem("Load Error: the change set in " + CataloguePath() +
                       " is not readable XML; it was not merged and is kept as it is");
        return load_result::kFailed;
    }
    // Once saved, the merged list carries no tag, so the next read takes it as the base and does
    // not open the base copy.
    if (texts.changed)
        Save(key);
    return load_result::kRead;
}

// Load_Base passes one text at a time: a base replaces the list, a change set is merged into it.
// Two empty texts count as read and change nothing.
int CProdGroupMgr::Parse(const std::string& base, const std::string& changeSet)
{
    const std::string& text = base.empty() ? changeSet : base;
    if (text.empty())
        return load_result::kRead;
    const CXmlElement root = ParseXml(text);
    // The old groups go even when the base does not parse; a change set that does not parse leaves
    // the list alone.
    if (!base.empty() && changeSet.empty())
        DeleteAll();
    if (root.IsNull())
        return load_result::kFailed;
    ForEachChild(root, [&](const CXmlElement& element) {
        if (changeSet.empty())
            AddGroupSorted(ReadGroup(element));
        else
            MergeGroup(ReadGroup(element));
    });
    return load_result::kRead;
}

void CProdGroupMgr::AddGroupSorted(std::unique_ptr<CContractProdGroup> group)
{
    // Groups with equal codes are both kept here; only MergeGroup looks for an existing one.
    if (group)
        InsertOrdered(std::move(group), CodeBefore);
}

void CProdGroupMgr::MergeGroup(std::unique_ptr<CContractProdGroup> group)
{
    if (!group)
        return;
    const std::string code = group->GetCode();
    CContractProdGroup* known = FindFirst([&](const CContractProdGroup& own) { return own.GetCode() == code; });
    if (!known) {
        // The groups are in code order: this is before the first greater one.
        InsertOrdered(std::move(group), CodeBefore);
        return;
    }
    known->SetDescription(group->GetDescription());
    // TakeProducts hands over the products, so a new one can be moved into the known group, while
    // a known one only takes over values.
    for (auto& product : group->TakeProducts()) {
        if (CContractProd* own = known->FindProductById(*product))
            MergeProduct(*own, *product);
        else
            known->AddProduct(std::move(product));
    }
}

bool CProdGroupMgr::Save(const std::string& key)
{
    // The key is recorded before any check, so it changes even when the save is refused or fails.
    SetLoadedKey(key);
    const std::string path = CataloguePath();
    if (m_keepFile) {
        LogDataProblem("Not saved: " + path + " could not be read and is kept as it is");
        return false;
    }
    if (!WriteTextFile(path, ToXml())) {
        LogDataProblem("Not saved: " + path + " could not be written");
        return false;
    }
    return true;
}

std::string CProdGroupMgr::ToXml() const
{
    std::string xml = "<CRP>";
    for (const auto& group : *this)
        xml += group->ToXml();
    return xml + "\r\n</CRP>";
}

CContractProdGroup* CProdGroupMgr::FindGroupByDescription(const std::string& description) const
{
    return FindFirst([&](const CContractProdGroup& group) { return group.GetDescription() == description; });
}

CContractProdGroup* CProdGroupMgr::FindGroupByDisplayText(const std::string& text) const
{
    // Compares with the code, one space and the description: code "10" and description "Shirts"
    // match "10 Shirts".
    return FindFirst(
        [&](const CContractProdGroup& group) { return group.GetCode() + " " + group.GetDescription() == text; });
}

// Searches only the list passed in, such as one group's products; the result is valid while that
// list keeps the product.
CContractProd* CProdGroupMgr::FindProductByCode(const ObjectList<CContractProd>& products, const std::string& code)
{
    for (const auto& product : products) {
        if (product->GetCode() == code)
            return product.get();
    }
    return nullptr;
}

CContractProd* CProdGroupMgr::FindProductByDescription(const ObjectList<CContractProd>& products,
                                                       const std::string& description)
{
    for (const auto& product : products) {
        if (product->GetDescription() == description)
            return product.get();
    }
    return nullptr;
}

std::unique_ptr<CContractProdText> CProdGroupMgr::DescribeProduct(int productId, int sizeId, int fmId) const
{
    for (const auto& group : *this) {
        for (const auto& product : group->GetProducts()) {
            if (product->GetId() != productId)
                continue;
            auto text = std::make_unique<CContractProdText>();
            text->SetProductCode(product->GetCode());
            text->SetProductDescription(product->GetDescription());
            // A size or method that is not found just leaves its code unset in the result; null is
            // returned only when no product has the id.
            if (const CContractProdSize* size = product->FindSize("", sizeId))
                text->SetSizeCode(size->GetCode());
            if (const CContractProdFm* method = product->FindFinishingMethod("", fmId))
                text->SetFmCode(method->GetCode());
            return text;
        }
    }
    return nullptr;
}

std::unique_ptr<CContractProdIds> CProdGroupMgr::FindProductIds(const std::string& productCode,
                                                                const std::string& sizeCode,
                                                                const std::string& fmCode) const
{
    for (const auto& group : *this) {
        for (const auto& product : group->GetProducts()) {
            if (product->GetCode() != productCode)
                continue;
            // Both lookups go by code, with -1 given as the id. A product with the right code but
            // without the size or method is passed over, since a later product with the same code
            // may still match all three.
            const CContractProdSize* size = product->FindSize(sizeCode, -1);
            const CContractProdFm* method = size ? product->FindFinishingMethod(fmCode, -1) : nullptr;
            if (!method)
                continue;
            auto ids = std::make_unique<CContractProdIds>();
            ids->SetSizeId(ToIntTowardZero(size->GetId()));
            ids->SetFmId(method->GetId());
            ids->SetProductId(product->GetId());
            return ids;
        }
    }
    return nullptr;
}
