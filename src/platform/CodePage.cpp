/*
 * Converts between UTF-8 and one-byte text by way of code points. Towards UTF-8 each byte is
 * mapped to a character and appended; the other way the text is decoded and each character becomes
 * exactly one byte. The functions differ only in how they treat bytes 0x80-0x9F and characters
 * that do not fit.
 */
#include "platform/CodePage.h"

#include "platform/Utf8.h"

#include <array>

namespace codepage {
namespace {

// Characters of bytes 0x80-0x9F in Windows-1252; the rest equal ISO-8859-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char AnsiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // U+0080 to U+009F must go through the table too: U+20AC sits at index 0 and gives 0x80,
    // U+0081 at index 1 gives 0x81, but U+0080 is not in it and becomes '?'.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// One pass without a branch per byte: the compiler does it in words.
bool IsAscii(std::string_view bytes)
{
    // Any byte of 0x80 or more leaves its top bit set in the sum of ORs; empty text counts as
    // ASCII.
    unsigned char any = 0;
    for (char ch : bytes)
        any |= static_cast<unsigned char>(ch);
    return any < 0x80;
}

std::size_t FirstHighByte(std::string_view bytes, std::size_t from)
{
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return i;
    }
    return bytes.size();
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes)
{
    if (IsAscii(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, nearly all of a file, are the same in UTF-8: copied
        // whole.
        const std::size_t high = FirstHighByte(bytes, at);
        out.append(bytes.substr(at, high - at));
        if (high == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[high]);
        // Byte 0x80 becomes U+20AC, three bytes in UTF-8, and 0xE9 stays U+00E9, two bytes, so the
        // result can outgrow the reserved size.
        if (b < 0xA0)
            utf8::Append(out, kHigh[b - 0x80]);
        else
            utf8::Append(out, b);
        at = high + 1;
    }
    return out;
}

std::string Utf8ToAnsi(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : utf8::Decode(text))
        out.push_back(AnsiByte(c));
    return out;
}

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes)
        utf8::Append(out, static_cast<unsigned char>(ch));
    return out;
}

std::string Utf8ToLatin1(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : utf8::Decode(text))
        out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

std::string Utf8ToLowBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : utf8::Decode(text))
        out.push_back(static_cast<char>(c & 0xFF));
    return out;
}

}  // namespace codepage
