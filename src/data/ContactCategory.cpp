/*
 * Holds the contact categories as pairs of code and description in a list that can be searched
 * from either side. Load has LoadRecords build each record from the attributes C and Desc. ToXml
 * writes the same two values as child elements instead, so its output does not have the form that
 * Load reads.
 */
#include "data/ContactCategory.h"

#include "foundation/XmlEscape.h"

#include <utility>

CContactCategory::CContactCategory(std::string code, std::string description)
    : m_description(std::move(description)), m_code(std::move(code))
{
}

std::string CContactCategory::ToXml() const
{
    return "\r\n\t<ContactCategory>\r\n\t\t<C>" + XmlEscape(m_code) + "</C>\r\n\t\t<Desc>" + XmlEscape(m_description) +
           "</Desc>\r\n\t</ContactCategory>";
}

// The key joins the file name only when it is not empty. Loading the same key again is skipped
// only while the list holds categories, so an empty list is tried again.
const ListFileRule CContactCategoryMgr::kFile{"ContactCategory", false, KeyInName::WhenNotEmpty,
                                              LoadSkip::SameKeyWhileNotEmpty};

int CContactCategoryMgr::Load(const std::string& key)
{
    return LoadRecords(kFile, 0, key, [](const CXmlElement& element) {
        return std::make_unique<CContactCategory>(AttrUnescaped(element, "C"), AttrUnescaped(element, "Desc"));
    });
}

CContactCategory* CContactCategoryMgr::FindByCode(const std::string& code) const
{
    return FindFirst([&](const CContactCategory& category) { return category.GetCode() == code; });
}

// The first category with exactly this description wins. No match gives an empty text, which looks
// the same as a category whose code is empty.
std::string CContactCategoryMgr::GetCodeByDescription(const std::string& description) const
{
    const CContactCategory* found =
        FindFirst([&](const CContactCategory& category) { return category.GetDescription() == description; });
    return found ? found->GetCode() : std::string();
}

std::string CContactCategoryMgr::ToXml() const
{
    std::string xml = "<ContactCategories>";
    for (const auto& category : *this)
        xml += category->ToXml();
    return xml + "\r\n</ContactCategories>";
}
