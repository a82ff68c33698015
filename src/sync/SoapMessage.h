#pragma once
// The text of one SOAP 1.1 request, built as separate parts (prolog with the
// envelope start, header, body, envelope end) and joined on demand. It only
// writes text: it parses nothing and checks no well-formedness, and inserts
// no line breaks. Every operation that returns bool gives true for success
// and false when building the text ran out of memory; nothing throws.
#include <optional>
#include <string>
#include <string_view>

class CSoapMessage {
public:
    CSoapMessage() = default;
    virtual ~CSoapMessage() = default;

    // Empties every part and the joined message.
    void Clear();

    // Envelope start := the XML declaration (encoding "ISO-8859-1" when none is
    // given) followed by the envelope start tag with its namespaces.
    bool BeginEnvelope(std::optional<std::string_view> encoding = std::nullopt);
    bool EndEnvelope();  // envelope end := "</soap:Envelope>"

    bool BeginBody();  // body := "<soap:Body>" (replaces the body)
    bool EndBody();    // body += "</soap:Body>"
    // body += "<" [prefix ":"] name [" xmlns" [":" prefix] "=\"" namespace "\""] ">"
    bool BeginBodyElement(std::string_view name, std::optional<std::string_view> ns = std::nullopt,
                          std::optional<std::string_view> prefix = std::nullopt);
    bool EndBodyElement(std::string_view name, std::optional<std::string_view> prefix = std::nullopt);
    bool AddBodyText(std::string_view text);  // appended unchanged
    bool AddBodyElement(std::string_view name, std::optional<std::string_view> ns,
                        std::optional<std::string_view> prefix, std::string_view text);
    std::string GetBody() const;
    // Replaces the body; none leaves it unchanged.
    bool SetBody(std::optional<std::string_view> text);

    // The header twins of the body operations ("<soap:Header>", ...).
    bool BeginHeader();
    bool EndHeader();
    bool BeginHeaderElement(std::string_view name, std::optional<std::string_view> ns = std::nullopt,
                            std::optional<std::string_view> prefix = std::nullopt);
    bool EndHeaderElement(std::string_view name, std::optional<std::string_view> prefix = std::nullopt);
    bool AddHeaderText(std::string_view text);
    bool AddHeaderElement(std::string_view name, std::optional<std::string_view> ns,
                          std::optional<std::string_view> prefix, std::string_view text);

    // Whole message := envelope start + header + body + envelope end.
    bool Assemble();
    // The text joined by the last Assemble ("" after Clear).
    const std::string& GetMessage() const { return message_; }

private:
    std::string envelopeStart_;
    std::string envelopeEnd_;
    std::string header_;
    std::string body_;
    std::string message_;
};
