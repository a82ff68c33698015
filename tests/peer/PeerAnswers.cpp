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
constexpr std::size_t kLineWidth = 76;

std::string Envelope(std::string_view body)
{
    std::string text(kDeclaration);
    text.append(kEnvelopeStart).append("<env:Body>").append(body).append("</env:Body>").append(kEnvelopeEnd);
    return text;
}

std::string ReturnValue(std::string_view content)
{
    std::string body = "<ns0:processRequestResponse xmlns:ns0=\"urn:KEL\"><returnValue>";
    body.append(content).append("</returnValue></ns0:processRequestResponse>");
    return Envelope(body);
}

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
    return Envelope("");
}

std::string ResultAnswer(std::string_view message, std::string_view code)
{
    std::string document(kDeclaration);
    document.append("<PDAResult><Message>").append(Escape(message)).append("</Message>");
    document.append("<Code>").append(Escape(code)).append("</Code></PDAResult>");
    return ReturnValue(Escape(document));
}

std::string PayloadAnswer(std::string_view data)
{
    return ReturnValue(BrokenIntoLines(Base64(Gzip(data))));
}

std::string BrokenPayloadAnswer(std::string_view data)
{
    const std::string gzip = Gzip(data);
    return ReturnValue(BrokenIntoLines(Base64(gzip.substr(0, gzip.size() / 2))));
}

std::string FaultAnswer(std::string_view reason)
{
    std::string body = "<env:Fault><faultcode>env:Server</faultcode><faultstring>";
    body.append(Escape(reason)).append("</faultstring></env:Fault>");
    return Envelope(body);
}

std::string HtmlPage()
{
    return "<html><head><title>Welcome</title></head><body><h1>It works</h1></body></html>";
}

}  // namespace peer
