// Escaping and unescaping of XML attribute texts, and the upload mask.
#include "foundation/XmlEscape.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace {

struct Entity {
    char32_t character;
    const char* entity;
};

// The typographic characters that travel as numeric entities. The ellipsis is
// escaped but never unescaped, so it comes back as its entity.
constexpr std::array<Entity, 9> kNumeric = {{
    {0x2018, "&#8216;"},
    {0x2019, "&#8217;"},
    {0x201A, "&#8218;"},
    {0x201C, "&#8220;"},
    {0x201D, "&#8221;"},
    {0x201E, "&#8222;"},
    {0x20AC, "&#8364;"},
    {0x2122, "&#8482;"},
    {0x2026, "&#8230;"},
}};

// The replacements of XmlUnescape, applied one after the other in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kUnescape = {{
    {"&amp;", "&"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&quot;", "\""},
    {"&apos;", "'"},
    {"&#8216;", "\u2018"},
    {"&#8217;", "\u2019"},
    {"&#8218;", "\u201A"},
    {"&#8220;", "\u201C"},
    {"&#8221;", "\u201D"},
    {"&#8222;", "\u201E"},
    {"&#8364;", "\u20AC"},
    {"&#8482;", "\u2122"},
}};

const char* EscapeOf(char32_t c, bool keepAmp)
{
    switch (c) {
    case U'&': return keepAmp ? nullptr : "&amp;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'"': return "&quot;";
    case U'\'': return "&apos;";
    default: break;
    }
    if (c < 0x2018)
        return nullptr;
    for (const Entity& e : kNumeric) {
        if (e.character == c)
            return e.entity;
    }
    return nullptr;
}

// The three-byte UTF-8 character at text[i], or 0 when none starts there.
char32_t ThreeByteChar(std::string_view text, std::size_t i)
{
    if (i + 2 >= text.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return 0;
    return (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
}

// No replacement writes a character that a later one would replace again,
// so one pass gives the same result as the rows applied one after another.
// Bytes that are not replaced pass through untouched.
std::string Escape(std::string_view text, bool keepAmp)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char32_t c = byte < 0x80 ? byte : ThreeByteChar(text, i);
        if (const char* entity = c ? EscapeOf(c, keepAmp) : nullptr) {
            out += entity;
            if (c >= 0x80)
                i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Every leftmost, non-overlapping occurrence of a row's text replaced in
// one pass; the rows' texts start with "&", and at most one matches at a
// place.
using EntityRows = std::span<const std::pair<std::string_view, std::string_view>>;

std::string ReplaceEntities(std::string_view text, EntityRows rows)
{
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at)) {
        const std::string_view rest = text.substr(at);
        // The byte after "&" tells most rows apart without comparing them.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return rest.size() > 1 && r.first[1] == rest[1] && rest.starts_with(r.first);
        });
        if (row == rows.end()) {
            ++at;
            continue;
        }
        out.append(text, done, at - done);
        out += row->second;
        at += row->first.size();
        done = at;
    }
    out.append(text, done);
    return out;
}

bool IsWhiteSpace(char32_t c)
{
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The length in bytes of the UTF-8 character that starts with this byte.
std::size_t SequenceLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

std::string_view TrimLeft(std::string_view text)
{
    std::size_t skip = 0;
    // A printable ASCII character starts nearly every value.
    while (skip < text.size() && !(text[skip] > ' ' && static_cast<unsigned char>(text[skip]) < 0x80)) {
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[skip])), text.size() - skip);
        const std::u32string c = utf8::Decode(text.substr(skip, length));
        if (c.size() != 1 || !IsWhiteSpace(c[0]))
            break;
        skip += length;
    }
    return text.substr(skip);
}

}  // namespace

std::string XmlEscape(std::string_view text)
{
    return Escape(text, false);
}

std::string XmlAttribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + XmlEscape(value) + "\"";
}

std::string XmlEscapeKeepAmp(std::string_view text)
{
    return Escape(text, true);
}

std::string XmlUnescape(std::string_view text)
{
    const std::string_view trimmed = TrimLeft(text);
    if (trimmed.find('&') == std::string_view::npos)
        return std::string(trimmed);
    // Only "&amp;" gives a character that a later row could match again, so
    // the rows after it are applied together: their texts all run from "&"
    // to ";" with neither inside, so no two of them can overlap, and what
    // they give holds no "&". Two passes give what the rows one after
    // another give, without a search of the whole text per row.
    const std::string out = ReplaceEntities(trimmed, std::span(kUnescape).first(1));
    return ReplaceEntities(out, std::span(kUnescape).subspan(1));
}

std::string MaskXmlForUpload(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '<')
            out += "!lt;";
        else if (c != '\r' && c != '\x03')
            out.push_back(c);
    }
    return out;
}
