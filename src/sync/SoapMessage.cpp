/*
 * Builds a SOAP message as text in separate parts (envelope start, header, body, envelope end)
 * that Assemble joins. The begin calls of the envelope, header and body replace their part, while
 * element, text and closing calls for header and body append, so each part must be built in
 * document order. The parts do not depend on each other, so the header may be built after the
 * body. Nesting is not checked and text is added unescaped.
 */
#include "sync/SoapMessage.h"

#include <new>
#include <utility>

namespace {

// The header, body and closing envelope tags all use the soap prefix declared here, so it can only
// be changed in all of them together.
constexpr std::string_view kEnvelopeTag =
    "<soap:Envelope"
    " xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
    " soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""
    " xmlns:soap-enc=\"http://schemas.xmlsoap.org/soap/encoding/\">";

// Building text can only fail by running out of memory; that becomes false.
template <typename Step>
bool Guarded(Step&& step)
{
    // Only std::bad_alloc becomes false; another exception still reaches the caller.
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Name a, namespace urn:x and prefix p give <p:a xmlns:p="urn:x">; without the prefix it is <a
// xmlns="urn:x">. An empty namespace that is present still writes xmlns="", unlike an absent one.
void AppendStartTag(std::string& part, std::string_view name, std::optional<std::string_view> ns,
                    std::optional<std::string_view> prefix)
{
    part += '<';
    if (prefix) {
        part += *prefix;
        part += ':';
    }
    part += name;
    if (ns) {
        part += " xmlns";
        if (prefix) {
            part += ':';
            part += *prefix;
        }
        part += "=\"";
        part += *ns;
        part += '"';
    }
    part += '>';
}

void AppendEndTag(std::string& part, std::string_view name, std::optional<std::string_view> prefix)
{
    part += "</";
    if (prefix) {
        part += *prefix;
        part += ':';
    }
    part += name;
    part += '>';
}

}  // namespace

// Needed before reuse for another message: a new body replaces only the old body, so an old header
// would otherwise be joined in again.
void CSoapMessage::Clear()
{
    envelopeStart_.clear();
    envelopeEnd_.clear();
    header_.clear();
    body_.clear();
    message_.clear();
}

bool CSoapMessage::BeginEnvelope(std::optional<std::string_view> encoding)
{
    return Guarded([&] {
        std::string start = "<?xml version=\"1.0\" encoding=\"";
        // This only names the encoding; the text added later is not converted to it.
        start += encoding.value_or("ISO-8859-1");
        start += "\" ?>";
        start += kEnvelopeTag;
        envelopeStart_ = std::move(start);
    });
}

bool CSoapMessage::EndEnvelope()
{
    return Guarded([&] { envelopeEnd_ = "</soap:Envelope>"; });
}

bool CSoapMessage::BeginBody()
{
    // Assigning discards whatever body was there, including one given through SetBody.
    return Guarded([&] { body_ = "<soap:Body>"; });
}

bool CSoapMessage::EndBody()
{
    return Guarded([&] { body_ += "</soap:Body>"; });
}

bool CSoapMessage::BeginBodyElement(std::string_view name, std::optional<std::string_view> ns,
                                    std::optional<std::string_view> prefix)
{
    return Guarded([&] { AppendStartTag(body_, name, ns, prefix); });
}

bool CSoapMessage::EndBodyElement(std::string_view name, std::optional<std::string_view> prefix)
{
    return Guarded([&] { AppendEndTag(body_, name, prefix); });
}

bool CSoapMessage::AddBodyText(std::string_view text)
{
    return Guarded([&] { body_ += text; });
}

bool CSoapMessage::AddBodyElement(std::string_view name, std::optional<std::string_view> ns,
                                  std::optional<std::string_view> prefix, std::string_view text)
{
    // Stops at the first step that fails; what the earlier steps appended stays in the body.
    return BeginBodyElement(name, ns, prefix) && AddBodyText(text) && EndBodyElement(name, prefix);
}

std::string CSoapMessage::GetBody() const
{
    return body_;
}

bool CSoapMessage::SetBody(std::optional<std::string_view> text)
{
    // No text means no change and counts as success, whereas an empty text empties the body.
    if (!text)
        return true;
    // Replaces the whole part, so the text has to bring its own soap:Body tags.
    return Guarded([&] { body_ = *text; });
}

bool CSoapMessage::BeginHeader()
{
    // A header that is never begun stays empty, and the assembled message then has no soap:Header
    // element.
    return Guarded([&] { header_ = "<soap:Header>"; });
}

bool CSoapMessage::EndHeader()
{
    return Guarded([&] { header_ += "</soap:Header>"; });
}

bool CSoapMessage::BeginHeaderElement(std::string_view name, std::optional<std::string_view> ns,
                                      std::optional<std::string_view> prefix)
{
    return Guarded([&] { AppendStartTag(header_, name, ns, prefix); });
}

bool CSoapMessage::EndHeaderElement(std::string_view name, std::optional<std::string_view> prefix)
{
    return Guarded([&] { AppendEndTag(header_, name, prefix); });
}

bool CSoapMessage::AddHeaderText(std::string_view text)
{
    return Guarded([&] { header_ += text; });
}

bool CSoapMessage::AddHeaderElement(std::string_view name, std::optional<std::string_view> ns,
                                    std::optional<std::string_view> prefix, std::string_view text)
{
    return BeginHeaderElement(name, ns, prefix) && AddHeaderText(text) && EndHeaderElement(name, prefix);
}

bool CSoapMessage::Assemble()
{
    return Guarded([&] {
        // Joined in a local string and moved at the end, so a failure leaves the previous message
        // as it was. The parts are kept, but later changes to them show only after another call.
        std::string whole;
        whole.reserve(envelopeStart_.size() + header_.size() + body_.size() + envelopeEnd_.size());
        whole += envelopeStart_;
        whole += header_;
        whole += body_;
        whole += envelopeEnd_;
        message_ = std::move(whole);
    });
}
