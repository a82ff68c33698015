#pragma once
// Reads the tags of a simple XML text one after the other, without building
// a tree, for the large list files: a declaration, elements with quoted
// attributes, and white space between them. What it reads is what the parser
// gives for such a text. Anything else (text, comments, processing
// instructions, a DOCTYPE, character references, CDATA, line breaks or tabs
// in values, names beyond ASCII letters, digits and "_:.-", malformed or
// mismatched tags, a zero byte) makes the call that meets it return false:
// the caller then parses the text instead.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class CXmlScanner {
public:
    static constexpr std::size_t kMaxAttributes = 16;

    struct Attribute {
        std::string_view name;
        std::string_view value;  // as written: entities unresolved
        bool hasEntity = false;
    };

    struct Tag {
        std::string_view name;
        std::array<Attribute, kMaxAttributes> attributes;
        std::size_t count = 0;
        bool empty = false;  // "<a/>": no content and no end tag follow

        // The first attribute of the name; null when missing.
        const Attribute* Find(std::string_view attribute) const;
    };

    // The text stays where it is and must outlive the scanner; its zero
    // terminator stops every step.
    explicit CXmlScanner(const std::string& text) : at_(text.c_str()), end_(text.c_str() + text.size()) {}

    // Steps over the declaration at the very start, and white space.
    bool Prolog();
    // Reads the start tag that follows white space.
    bool StartTag(Tag& tag);
    // True when, after white space, an end tag follows.
    bool AtEndTag();
    // Reads the end tag of the name that follows white space.
    bool EndTag(std::string_view name);
    // True when only white space is left.
    bool AtEnd();

    // An attribute value as the parser gives it: its five named entities
    // resolved (the scanner lets no other "&" through); "" for a missing
    // attribute. The value itself when it has none, else the buffer holding
    // the result.
    static std::string_view Resolve(const Attribute* attribute, std::string& buffer);

    // Names are a few characters: compared here, not through a call.
    static bool SameName(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

private:
    void SkipSpace();
    std::string_view Name();
    bool Attributes(Tag& tag);
    bool Value(Attribute& attribute);

    const char* at_;
    const char* end_;
};
