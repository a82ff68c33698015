/*
 * Builds the request documents by joining strings: one shared XML declaration, then a root element
 * whose default namespace comes from BindingNamespace. The child element resets that namespace
 * with an empty xmlns, so it and its contents belong to none. The result is plain XML until
 * EscapeRequestDocument turns it into text for the SOAP body.
 */
#include "sync/RequestDocuments.h"

#include "foundation/XmlEscape.h"
#include "sync/ServiceHeader.h"

namespace {
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

std::string RootStartTag(std::string_view name)
{
    std::string text = "<";
    text.append(name).append("  xmlns=\"").append(BindingNamespace(name)).append("\">");
    return text;
}

// The value is inserted raw, so it must already be valid XML content. "PDACode" with "12" gives
// eight blanks and <PDACode>12</PDACode>.
std::string CodeElement(std::string_view name, std::string_view value)
{
    std::string text = "        <";
    text.append(name).append(">").append(value).append("</").append(name).append(">");
    return text;
}
}  // namespace

std::string TestRequestDocument()
{
    std::string text(kDeclaration);
    text.append(RootStartTag("PDATestConnectionValidRequest"));
    text.append("<ConnectionValid xmlns=\"\">1</ConnectionValid>");
    text.append("</PDATestConnectionValidRequest>");
    return text;
}

std::string DownloadRequestDocument(std::string_view plantCode, std::string_view pdaCode,
                                    std::string_view version)
{
    std::string text(kDeclaration);
    text.append(RootStartTag("PDARouteDataUSDownloadRequest"));
    text.append("<PDARouteDataUSDownload xmlns=\"\">");
    text.append(CodeElement("PlantCode", plantCode));
    text.append(CodeElement("PDACode", pdaCode)).append("\n");
    text.append(CodeElement("AppVersion", version));
    text.append("</PDARouteDataUSDownload></PDARouteDataUSDownloadRequest>");
    return text;
}

std::string EscapeRequestDocument(std::string_view document)
{
    return XmlEscapeKeepAmp(document);
}
