#include "foundation/XmlScanner.h"

#include <cstdint>

namespace {

enum CharClass : std::uint8_t {
    kSpace = 1,      // the parser's white space
    kNameStart = 2,  // ASCII letters, "_" and ":"
    kName = 4,       // and digits, "-" and "."
    kValueStop = 8,  // ends or refuses a plain run of a value: quotes, "&", "<", controls, zero
};

constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c)
        classes[c] = kValueStop;
    for (char c : {' ', '\t', '\n', '\r'})
        classes[static_cast<unsigned char>(c)] |= kSpace;
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':')
            classes[c] |= kNameStart | kName;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[c] |= kName;
    }
    for (char c : {'"', '\'', '&', '<'})
        classes[static_cast<unsigned char>(c)] |= kValueStop;
    return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

bool Is(char c, CharClass kind)
{
    return (kClasses[static_cast<unsigned char>(c)] & kind) != 0;
}

struct Entity {
    std::string_view text;  // after the "&"
    char character;
};

constexpr std::array<Entity, 5> kEntities = {{
    {"amp;", '&'},
    {"lt;", '<'},
    {"gt;", '>'},
    {"quot;", '"'},
    {"apos;", '\''},
}};

// The named entity that starts right after an "&", or null.
const Entity* EntityAt(std::string_view rest)
{
    for (const Entity& entity : kEntities) {
        if (rest.starts_with(entity.text))
            return &entity;
    }
    return nullptr;
}

}  // namespace

const CXmlScanner::Attribute* CXmlScanner::Tag::Find(std::string_view attribute) const
{
    for (std::size_t i = 0; i < count; ++i) {
        if (SameName(attributes[i].name, attribute))
            return &attributes[i];
    }
    return nullptr;
}

// Inline: white space is looked for between every two parts of a tag.
inline void CXmlScanner::SkipSpace()
{
    while (Is(*at_, kSpace))
        ++at_;
}

bool CXmlScanner::Prolog()
{
    // Only the declaration in its plain form; the parser steps over it to
    // the first "?>" without looking inside.
    const std::string_view text(at_, static_cast<std::size_t>(end_ - at_));
    if (text.starts_with("<?xml ")) {
        const std::size_t end = text.find("?>", 5);
        if (end == std::string_view::npos)
            return false;
        at_ += end + 2;
    }
    SkipSpace();
    return true;
}

// A name, or "" when none starts here.
inline std::string_view CXmlScanner::Name()
{
    const char* start = at_;
    if (!Is(*at_, kNameStart))
        return {};
    while (Is(*at_, kName))
        ++at_;
    return {start, static_cast<std::size_t>(at_ - start)};
}

bool CXmlScanner::StartTag(Tag& tag)
{
    SkipSpace();
    if (*at_ != '<')
        return false;
    ++at_;
    tag.count = 0;
    tag.empty = false;
    tag.name = Name();
    return !tag.name.empty() && Attributes(tag);
}

// The attributes up to and with the tag's ">" or "/>". Every attribute
// follows white space, and after its value only white space, "/" or ">" may
// come.
bool CXmlScanner::Attributes(Tag& tag)
{
    for (;;) {
        if (*at_ == '>') {
            ++at_;
            return true;
        }
        if (*at_ == '/') {
            tag.empty = true;
            if (*++at_ != '>')
                return false;
            ++at_;
            return true;
        }
        if (!Is(*at_, kSpace))
            return false;
        SkipSpace();
        if (!Is(*at_, kNameStart))
            continue;  // the tag's end, or a fault, comes next
        if (tag.count == kMaxAttributes)
            return false;
        Attribute& attribute = tag.attributes[tag.count++];
        attribute.name = Name();
        SkipSpace();
        if (*at_ != '=')
            return false;
        ++at_;
        SkipSpace();
        if (!Value(attribute))
            return false;
    }
}

// A quoted value, its quotes stepped over. A value that the parser would
// change other than by resolving a named entity is refused.
bool CXmlScanner::Value(Attribute& attribute)
{
    const char quote = *at_;
    if (quote != '"' && quote != '\'')
        return false;
    const char* start = ++at_;
    attribute.hasEntity = false;
    for (;; ++at_) {
        while (!Is(*at_, kValueStop))
            ++at_;
        const char c = *at_;
        if (c == quote)
            break;
        if (c == '&') {
            if (!EntityAt(std::string_view(at_ + 1, static_cast<std::size_t>(end_ - at_ - 1))))
                return false;
            attribute.hasEntity = true;
        } else if (c != '"' && c != '\'') {
            return false;  // a control, the zero at the end, or "<"
        }
    }
    attribute.value = {start, static_cast<std::size_t>(at_ - start)};
    ++at_;
    return true;
}

bool CXmlScanner::AtEndTag()
{
    SkipSpace();
    return at_[0] == '<' && at_[1] == '/';
}

bool CXmlScanner::EndTag(std::string_view name)
{
    if (!AtEndTag() || static_cast<std::size_t>(end_ - at_ - 2) < name.size() ||
        !SameName(std::string_view(at_ + 2, name.size()), name))
        return false;
    at_ += 2 + name.size();
    SkipSpace();
    if (*at_ != '>')
        return false;
    ++at_;
    return true;
}

bool CXmlScanner::AtEnd()
{
    SkipSpace();
    return at_ == end_;
}

std::string_view CXmlScanner::Resolve(const Attribute* attribute, std::string& buffer)
{
    if (!attribute || !attribute->hasEntity)
        return attribute ? attribute->value : std::string_view();
    const std::string_view value = attribute->value;
    buffer.clear();
    std::size_t done = 0;
    for (std::size_t amp = value.find('&'); amp != std::string_view::npos; amp = value.find('&', done)) {
        const Entity* entity = EntityAt(value.substr(amp + 1));
        buffer.append(value, done, amp - done);
        buffer += entity ? entity->character : '&';
        done = amp + 1 + (entity ? entity->text.size() : 0);
    }
    buffer.append(value, done);
    return buffer;
}
