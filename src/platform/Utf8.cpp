/*
 * Converts between UTF-8 bytes and code points, and counts and cuts text by character. Decode,
 * DecodeAt, Length and Substr step through the text with one shared decoder, so they agree on
 * where a character ends and on how malformed bytes count. Encode builds its text through Append.
 */
#include "platform/Utf8.h"

namespace utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[i]; advances i. Returns kReplacement for
// bad input and then clears `valid` when given.
char32_t DecodeOne(std::string_view text, std::size_t& i, bool* valid = nullptr)
{
    const auto bad = [valid] {
        if (valid)
            *valid = false;
        return kReplacement;
    };
    // The index must be below text.size(), as it is not checked here. At least one byte is
    // consumed even for bad input, which is what ends the loops of the callers.
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; }
    else return bad();
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed and starts the next character: C3 41
        // gives U+FFFD, then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return bad();
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // The smallest value allowed for each number of continuation bytes, which refuses overlong
    // forms: C0 80 yields 0, below 0x80.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return bad();
    return c;
}

}  // namespace

std::optional<char32_t> DecodeAt(std::string_view text, std::size_t& i)
{
    // A flag, not a comparison with U+FFFD, because the text may hold a well-formed U+FFFD of its
    // own.
    bool valid = true;
    std::size_t next = i;
    const char32_t c = DecodeOne(text, next, &valid);
    if (!valid)
        return std::nullopt;
    i = next;
    return c;
}

std::u32string Decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
        out.push_back(DecodeOne(text, i));
    return out;
}

void Append(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example U+00E9: 0xE9 >> 6 is 3, giving C3, and the low six bits, 0x29, give A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view chars)
{
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars)
        Append(out, c);
    return out;
}

std::size_t Length(std::string_view text)
{
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        DecodeOne(text, i);
        ++n;
    }
    return n;
}

std::string Substr(std::string_view text, std::size_t start, std::size_t count)
{
    std::size_t i = 0;
    std::size_t index = 0;
    while (i < text.size() && index < start) {
        DecodeOne(text, i);
        ++index;
    }
    const std::size_t from = i;
    std::size_t taken = 0;
    // Counting from zero avoids start + count, which would overflow with the default count.
    while (i < text.size() && taken < count) {
        DecodeOne(text, i);
        ++taken;
    }
    return std::string(text.substr(from, i - from));
}

char32_t FoldCase(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // 0xD7 is the multiplication sign, which has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    return c;
}

}  // namespace utf8
