/*
 * Converts between plain bytes and the forms in which SOAP texts carry them: gzip, base64 and
 * escaped XML text, and cuts the content of an element out of a text. To read packed data, the
 * steps are ElementText, Unbase64 and Gunzip; line breaks have to be removed before Unbase64,
 * which accepts none. The decoders return no value when the input is malformed, whereas Unescape
 * keeps what it does not know. The functions share no state.
 */
#include "peer/PeerCodec.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>

namespace peer {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 15 is the largest window in zlib, and adding 16 selects the gzip header and trailer instead of
// the zlib ones. Both directions use the same value.
constexpr int kGzipWindow = 15 + 16;

// The place in the alphabet is the six-bit value. Characters outside it, among them '=' and line
// breaks, give -1.
int Sextet(char c)
{
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool DecodeGroup(std::string_view group, std::string& out)
{
    // Expects exactly four characters. A '=' in third place counts as padding only if the fourth
    // is one too; otherwise Sextet() refuses it below. "TQ==" has padding 2, so one byte is kept:
    // 19 and 16 give 77, the letter M.
    const int padding = (group[3] == '=') + (group[2] == '=' && group[3] == '=');
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        int sextet = 0;
        if (i < 4 - padding) {
            sextet = Sextet(group[i]);
            if (sextet < 0)
                return false;
        }
        value = (value << 6) | static_cast<std::uint32_t>(sextet);
    }
    const char bytes[3] = {static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 3 - padding);
    return true;
}

void AppendUtf8(std::string& out, unsigned long code)
{
    // The caller has limited the code to 0x10FFFF, so four bytes are enough. 0xE9 takes the second
    // branch and becomes C3 A9: 0xC0 with the upper bits 3, then 0x80 with the lower six bits
    // 0x29.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Gets what follows the '#': "x41" and "65" both append an A. Nothing is appended on failure.
bool AppendReference(std::string_view digits, std::string& out)
{
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    unsigned long code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
    // The end has to be reached, so "65a" is refused in decimal; a number too large for the type
    // is reported through the error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || code > 0x10FFFF)
        return false;
    AppendUtf8(out, code);
    return true;
}

// Takes the name without '&' and ';'. On false the output is unchanged, so the caller can put the
// original text there.
bool AppendEntity(std::string_view entity, std::string& out)
{
    if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "amp") out += '&';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else if (entity.size() > 1 && entity[0] == '#')
        return AppendReference(entity.substr(1), out);
    else
        return false;
    return true;
}
}  // namespace

std::string Gzip(std::string_view bytes)
{
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    // The room is enough for the whole result, so one deflate call with Z_FINISH completes the
    // stream; the string is cut to the real length afterwards.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> Gunzip(std::string_view gzip)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    std::string out;
    std::array<char, 16384> block{};
    int status = Z_OK;
    // Each round adds what inflate wrote into the block. Z_STREAM_END is the good end. With input
    // cut short, inflate can make no progress and returns an error status, which also ends the
    // loop; the part unpacked so far is then dropped.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(block.data(), block.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

std::string Base64(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 3; ++k)
            value = (value << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes give n + 1 characters and the rest is padding. "M" alone is 0x4D0000,
        // whose first two sextets are 19 and 16, so the result is "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(value >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::optional<std::string> Unbase64(std::string_view text)
{
    // Each group needs four characters. An empty text passes and gives an empty string, not a
    // missing value.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        if (!DecodeGroup(text.substr(i, 4), out))
            return std::nullopt;
    }
    return out;
}

// Goes through the text once and does not look again at what it has written, so "&amp;lt;" becomes
// "&lt;" and a second call is needed to get '<'.
std::string Unescape(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = text.find('&', at);
        const std::size_t semi = amp == std::string_view::npos ? amp : text.find(';', amp);
        // Also true when there is no '&' left, since semi then takes over that result. The rest is
        // copied unchanged.
        if (semi == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, amp - at));
        // An unknown reference such as "&foo;" is kept with its '&' and ';'.
        if (!AppendEntity(text.substr(amp + 1, semi - amp - 1), out))
            out.append(text.substr(amp, semi - amp + 1));
        at = semi + 1;
    }
    return out;
}

// Escapes double quotes too, so the result also fits into an attribute written with them.
// Apostrophes stay as they are.
std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A plain text search, not a parser: the tag has to be given with its prefix, the content ends at
// the first matching end tag, and it is returned still escaped.
std::optional<std::string> ElementText(std::string_view text, std::string_view tag)
{
    const std::string open = "<" + std::string(tag);
    std::size_t start = text.find(open);
    while (start != std::string_view::npos) {
        // The character after the name has to end it, so a search for "Code" passes over
        // "<CodeList>" and goes on to the next match.
        const char next = start + open.size() < text.size() ? text[start + open.size()] : '\0';
        if (next == '>' || next == ' ')
            break;
        start = text.find(open, start + 1);
    }
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t contentStart = text.find('>', start);
    const std::size_t end = text.find("</" + std::string(tag) + ">", contentStart);
    if (contentStart == std::string_view::npos || end == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(contentStart + 1, end - contentStart - 1));
}

}  // namespace peer
