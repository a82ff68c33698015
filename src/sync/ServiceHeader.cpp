/*
 * Builds the service header as one line of XML and, in a second step, escapes it for the SOAP
 * body. The function value chooses both the encoding named in the declaration and the name sent in
 * the function element. BindingNamespace also serves the request documents, so a change to it
 * reaches them too.
 */
#include "sync/ServiceHeader.h"

#include "foundation/XmlEscape.h"

namespace {
// The host name of the service's own binding namespaces; the service compares
// the namespaces of what it receives with its bindings.
constexpr std::string_view kBindingBase = "http://kelwebservice";
constexpr std::string_view kBindingFolder = "/webservice/generated/xmlbindings/";

// The empty xmlns takes the element out of the root's default namespace. The content is not
// escaped here, so it must be valid XML content already.
std::string Element(std::string_view name, std::string_view content)
{
    std::string text = "    <";
    text.append(name).append(" xmlns=\"\">").append(content).append("</").append(name).append(">");
    return text;
}

std::string_view Encoding(ServiceFunction function)
{
    // Uploads travel as one byte per character; the other requests are UTF-8.
    return function == ServiceFunction::RouteUpload ? "ISO-8859-1" : "UTF-8";
}
}  // namespace

std::string BindingNamespace(std::string_view element)
{
    // The parts are joined without adding a separator, so the folder constant has to keep its
    // slash at both ends.
    std::string text(kBindingBase);
    text.append(kBindingFolder).append(element);
    return text;
}

std::string ServiceFunctionName(ServiceFunction function)
{
    switch (function) {
    case ServiceFunction::TestConnection: return "PDATESTCONNECTION";
    case ServiceFunction::RouteDownload: return "PDAROUTEDATAUSDOWNLOAD";
    case ServiceFunction::RouteUpload: return "PDAROUTEDATAUSUPLOAD";
    }
    // Reached only by a value outside the enumeration; the function element would then be empty.
    return {};
}

std::string ServiceHeaderDocument(ServiceFunction function, std::string_view version,
                                  const ServiceIdentity& identity)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"";
    text.append(Encoding(function)).append("\" standalone=\"yes\"?>");
    text.append("<KELServiceHeader  xmlns=\"").append(BindingNamespace("KELServiceHeader")).append("\">");
    text.append(Element("messageID", "ID009"));
    text.append(Element("transactionType", "New"));
    text.append(Element("function", ServiceFunctionName(function)));
    // Name and version form one word without a blank: version 25.31 gives ZODUZE25.31.
    text.append(Element("application", "ZODUZE" + std::string(version)));
    text.append(Element("customer", identity.customer));
    text.append(Element("webuser", identity.webUser));
    text.append("</KELServiceHeader>");
    return text;
}

std::string EscapedServiceHeader(ServiceFunction function, std::string_view version,
                                 const ServiceIdentity& identity)
{
    return XmlEscapeKeepAmp(ServiceHeaderDocument(function, version, identity));
}
