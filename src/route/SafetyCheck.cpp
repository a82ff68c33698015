#include "route/SafetyCheck.h"

#include "foundation/XmlEscape.h"

namespace {

// A mark as its attribute text: nothing for the character 0 (a mark that
// was missing in the file), and escaped, so that an odd character read from
// a file cannot break the element.
std::string MarkText(char mark)
{
    return mark == 0 ? std::string() : XmlEscape(std::string(1, mark));
}

}  // namespace

std::string CSafetyCheck::ToXml() const
{
    return "<SafCk  Code=\"" + XmlEscape(m_code) + "\" Des=\"" + XmlEscape(m_des) + "\" Ok=\"" + MarkText(m_ok) +
           "\" NM=\"" + MarkText(m_nm) + "\" />";
}
