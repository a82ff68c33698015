/*
 * Builds the answer texts of a web service played by the tests, good ones as well as broken ones.
 * SOAP answers are put together from the inside out: the content is built and encoded first, then
 * wrapped in the response element, and last in the envelope. Result documents are escaped as text,
 * while route data goes through gzip, base64 and line breaking. The service description and the
 * HTML page stand outside the envelope. No state is kept, so the calls can come in any order.
 */
#include "peer/PeerAnswers.h"

#include "peer/PeerCodec.h"

namespace peer {
namespace {
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kEnvelopeStart =
    "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
constexpr std::string_view kEnvelopeEnd = "</env:Envelope>";
constexpr std::string_view kBindings = "http://kel.test/webservice/generated/xmlbindings/";
constexpr std::size_t kLineWidth = 76;

std::string Envelope(std::string_view body)
{
    std::string text(kDeclaration);
    text.append(kEnvelopeStart).append("<env:Body>").append(body).append("</env:Body>").append(kEnvelopeEnd);
    return text;
}

// The operation's answer with its one part.
std::string Response(std::string_view element, std::string_view content)
{
    // An empty element name leaves out the inner element, and the content then stands directly in
    // the response.
    std::string body = "<ns0:processRequestResponse xmlns:ns0=\"urn:KEL\">";
    if (!element.empty())
        body.append("<").append(element).append(">");
    body.append(content);
    if (!element.empty())
        body.append("</").append(element).append(">");
    body.append("</ns0:processRequestResponse>");
    return Envelope(body);
}

// Puts a line break between pieces of 76 characters and none at the end: 200 characters become
// lines of 76, 76 and 48. An empty text stays empty.
std::string BrokenIntoLines(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += kLineWidth) {
        if (at > 0)
            out += "\r\n";
        out.append(text.substr(at, kLineWidth));
    }
    return out;
}

// The name serves twice in the result document, as its root element and as the last part of its
// namespace. A value outside the enumeration gives an empty name.
std::string_view DocumentElement(Function function)
{
    switch (function) {
    case Function::Test: return "PDATestConnectionValidResponse";
    case Function::Download: return "PDARouteDataUSDownloadResponse";
    case Function::Upload: return "PDARouteDataUSUploadResponse";
    }
    return {};
}

bool UsesApostrophes(Spelling spelling)
{
    return spelling == Spelling::Apostrophes || spelling == Spelling::AposEntities;
}

// The character data of the inner document.
std::string EscapeText(std::string_view text)
{
    // Quotes stay as they are, since they need no escaping in character data between tags.
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

// The inner document as text of the answer's result element; the entity
// spellings escape the quote character too.
std::string EscapeDocument(std::string_view document, Spelling spelling)
{
    // A quote character is escaped when the spelling asks for that very character; with the other
    // spellings it goes through unchanged. Markup characters are escaped in all cases.
    std::string out;
    for (const char c : document) {
        if (c == '"' && spelling == Spelling::QuotEntities)
            out += "&quot;";
        else if (c == '\'' && spelling == Spelling::AposEntities)
            out += "&apos;";
        else
            out += EscapeText(std::string_view(&c, 1));
    }
    return out;
}

std::string ResultDocument(Function function, std::string_view message, std::string_view code, Spelling spelling)
{
    // One quote character is used for the whole document, so the XML declaration and the
    // attributes match.
    const std::string q = UsesApostrophes(spelling) ? "'" : "\"";
    const auto attribute = [&q](std::string_view name, std::string_view value) {
        return " " + std::string(name) + "=" + q + std::string(value) + q;
    };
    const std::string_view root = DocumentElement(function);
    std::string document = "<?xml" + attribute("version", "1.0") + attribute("encoding", "UTF-8") +
                           attribute("standalone", "yes") + "?>";
    document.append("<").append(root).append(attribute("xmlns", std::string(kBindings) + std::string(root)));
    document.append(">");
    // An empty xmlns takes Message and Code out of the namespace of the root. Without the
    // attribute they inherit it, which is the case that NoAttribute produces.
    const std::string emptyNamespace = spelling == Spelling::NoAttribute ? "" : attribute("xmlns", "");
    document.append("<Message").append(emptyNamespace).append(">").append(EscapeText(message)).append("</Message>");
    document.append("<Code").append(emptyNamespace).append(">").append(EscapeText(code)).append("</Code>");
    document.append("</").append(root).append(">");
    return document;
}
}  // namespace

std::string ServiceDescription()
{
    std::string text(kDeclaration);
    text.append("<definitions name=\"KELService\" targetNamespace=\"urn:KEL\" "
                "xmlns=\"http://schemas.xmlsoap.org/wsdl/\"><portType name=\"KELPort\">"
                "<operation name=\"processRequest\"/></portType></definitions>");
    return text;
}

std::string ProbeAnswer()
{
    // An envelope with an empty body, without a response element.
    return Envelope("");
}

std::string ResultAnswer(Function function, std::string_view message, std::string_view code, Spelling spelling)
{
    const std::string_view element = function == Function::Download ? "returnValue" : "result";
    // Message and code are escaped twice, once as text of the inner document and once with the
    // whole document: "a<b" becomes "a&lt;b" and then "a&amp;lt;b". A reader has to undo both
    // steps in turn.
    return Response(element, EscapeDocument(ResultDocument(function, message, code, spelling), spelling));
}

std::string PayloadAnswer(std::string_view data)
{
    return Response("returnValue", BrokenIntoLines(Base64(Gzip(data))));
}

std::string BrokenPayloadAnswer(std::string_view data)
{
    // The cut is made before the base64 step, so the text still decodes without error and the
    // failure shows up when unpacking, where the end of the stream is absent.
    const std::string gzip = Gzip(data);
    return Response("returnValue", BrokenIntoLines(Base64(gzip.substr(0, gzip.size() / 2))));
}

std::string UnwrappedPayloadAnswer(std::string_view data)
{
    return Response("", BrokenIntoLines(Base64(Gzip(data))));
}

std::string FaultAnswer(std::string_view reason)
{
    std::string body = "<env:Fault><faultcode>env:Server</faultcode><faultstring>";
    // The reason is escaped, so markup characters in it cannot break the envelope.
    body.append(Escape(reason)).append("</faultstring></env:Fault>");
    return Envelope(body);
}

std::string HtmlPage()
{
    // Has neither an envelope nor a response element, like a web server that answers in place of
    // the service.
    return "<html><head><title>Welcome</title></head><body><h1>It works</h1></body></html>";
}

}  // namespace peer
