#include "sync/PayloadCodec.h"

#include "foundation/Base64.h"
#include "platform/CodePage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr int kGzipWindowBits = 16 + MAX_WBITS;  // a gzip wrapper, not zlib's
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;  // zlib counts in uInt

bool StartsWithGzipMagic(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::size_t Base64Length(std::size_t bytes)
{
    return (bytes + 2) / 3 * 4;
}

// The size a single-member gzip stream declares in its trailer (modulo 4 GiB):
// a hint for the output buffer, never trusted beyond the cap.
std::size_t DeclaredSize(std::string_view gz)
{
    if (gz.size() < 18)
        return 0;
    const auto byte = [&](std::size_t k) { return static_cast<std::size_t>(static_cast<unsigned char>(gz[gz.size() - 4 + k])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Inflates one gzip member from the front of input into out[filled..], never
// letting the output grow beyond cap. Returns the bytes of input it used, or
// nothing on corrupt, truncated or oversized data.
std::optional<std::size_t> InflateMember(z_stream& zs, std::string_view input, std::string& out,
                                         std::size_t& filled, std::size_t cap)
{
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    zs.avail_in = 0;
    std::size_t inputLeft = input.size();
    for (;;) {
        if (zs.avail_in == 0 && inputLeft > 0) {
            const std::size_t chunk = std::min(inputLeft, kMaxChunk);
            zs.avail_in = static_cast<uInt>(chunk);
            inputLeft -= chunk;
        }
        if (filled == out.size()) {
            if (filled > cap)
                return std::nullopt;
            out.resize(std::min(cap + 1, std::max<std::size_t>(out.size() * 2, 1 << 16)));
        }
        const std::size_t room = std::min(out.size() - filled, kMaxChunk);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + filled);
        zs.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        filled += room - zs.avail_out;
        if (filled > cap)
            return std::nullopt;
        if (rc == Z_STREAM_END)
            return input.size() - inputLeft - zs.avail_in;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inputLeft == 0)
            return std::nullopt;  // the stream ends before its trailer
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return std::nullopt;
    }
}

// Where the run of ASCII bytes that starts at `at` ends; eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t at)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (std::uint64_t word = 0; at + 8 <= bytes.size(); at += 8) {
        std::memcpy(&word, bytes.data() + at, 8);
        if ((word & kHighBits) != 0)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

// Keeps runs of ASCII bytes as they are and hands every run of other bytes
// to convert: the exact conversions then only see the few bytes that need
// them. Splitting at ASCII bytes never cuts a UTF-8 sequence apart.
template <typename Convert>
std::string ConvertNonAscii(std::string bytes, Convert convert)
{
    std::size_t at = AsciiRunEnd(bytes, 0);
    if (at == bytes.size())
        return bytes;
    std::string out(bytes, 0, at);
    out.reserve(bytes.size() + bytes.size() / 8);
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80)
            ++end;
        out += convert(std::string_view(bytes).substr(at, end - at));
        at = end;
        end = AsciiRunEnd(bytes, at);
        out.append(bytes, at, end - at);
        at = end;
    }
    return out;
}

// Turns every carriage return + line feed into a line feed, in place.
void RemoveCrBeforeLf(std::string& bytes)
{
    char* const begin = bytes.data();
    char* const end = begin + bytes.size();
    char* write = begin;
    const char* read = begin;
    while (const char* cr = static_cast<const char*>(std::memchr(read, '\r', static_cast<std::size_t>(end - read)))) {
        const bool pair = cr + 1 < end && cr[1] == '\n';
        const std::size_t keep = static_cast<std::size_t>(cr - read) + (pair ? 0 : 1);
        std::memmove(write, read, keep);
        write += keep;
        read = cr + 1;
    }
    std::memmove(write, read, static_cast<std::size_t>(end - read));
    write += end - read;
    bytes.resize(static_cast<std::size_t>(write - begin));
}

}  // namespace

std::optional<std::string> PayloadCodec::Pack(std::string_view body)
{
    // One byte per character, as the body's declared encoding ISO-8859-1 has
    // it; a body of plain ASCII is that already and is not copied.
    const bool ascii = AsciiRunEnd(body, 0) == body.size();
    const auto gz = ascii ? Gzip(body) : Gzip(ConvertNonAscii(std::string(body), codepage::Utf8ToLowBytes));
    if (!gz)
        return std::nullopt;
    return EncodeBlocks(*gz);
}

std::optional<std::string> PayloadCodec::Unpack(std::string_view encoded, std::size_t cap)
{
    const auto bytes = Base64Decode(StripLineBreaks(encoded));
    if (!bytes)
        return std::nullopt;
    auto inflated = Gunzip(*bytes, cap);
    if (!inflated)
        return std::nullopt;
    RemoveCrBeforeLf(*inflated);
    return ConvertNonAscii(std::move(*inflated), codepage::AnsiToUtf8);
}

std::optional<std::string> PayloadCodec::Gzip(std::string_view bytes, int level)
{
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::optional<std::string> result;
    try {
        std::string out(deflateBound(&zs, static_cast<uLong>(bytes.size())), '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        std::size_t inputLeft = bytes.size();
        std::size_t outputLeft = out.size();
        int rc = Z_OK;
        while (rc == Z_OK) {
            if (zs.avail_in == 0) {
                zs.avail_in = static_cast<uInt>(std::min(inputLeft, kMaxChunk));
                inputLeft -= zs.avail_in;
            }
            if (zs.avail_out == 0) {
                zs.avail_out = static_cast<uInt>(std::min(outputLeft, kMaxChunk));
                outputLeft -= zs.avail_out;
            }
            rc = deflate(&zs, inputLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        }
        if (rc == Z_STREAM_END) {
            out.resize(zs.total_out);
            result = std::move(out);
        }
    } catch (const std::bad_alloc&) {
        result.reset();
    }
    deflateEnd(&zs);
    return result;
}

std::optional<std::string> PayloadCodec::Gunzip(std::string_view bytes, std::size_t cap)
{
    if (!StartsWithGzipMagic(bytes)) {
        if (bytes.size() > cap)
            return std::nullopt;
        return std::string(bytes);
    }
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK)
        return std::nullopt;
    std::optional<std::string> result;
    try {
        std::string out(std::min(cap, DeclaredSize(bytes)) + 1, '\0');
        std::size_t filled = 0;
        std::string_view rest = bytes;
        bool ok = true;
        // Members follow each other; bytes after the last one that are not a
        // gzip member are ignored.
        while (ok && StartsWithGzipMagic(rest)) {
            const auto used = InflateMember(zs, rest, out, filled, cap);
            ok = used.has_value() && inflateReset(&zs) == Z_OK;
            if (ok)
                rest.remove_prefix(*used);
        }
        if (ok) {
            out.resize(filled);
            result = std::move(out);
        }
    } catch (const std::bad_alloc&) {
        result.reset();
    }
    inflateEnd(&zs);
    return result;
}

std::string PayloadCodec::EncodeBlocks(std::string_view bytes)
{
    const std::size_t fullBlocks = bytes.size() / kBlockBytes;
    const std::size_t lastBlock = bytes.size() % kBlockBytes;
    const std::size_t total = fullBlocks * Base64Length(kBlockBytes) + Base64Length(lastBlock);
    std::string out(total + 1, '\0');  // room for the zero the block encoder adds
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kBlockBytes) {
        const std::size_t n = std::min(kBlockBytes, bytes.size() - at);
        Base64EncodeBlock(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), n, out.data() + written,
                          out.size() - written);
        written += Base64Length(n);
    }
    out.resize(total);
    return out;
}

std::string PayloadCodec::StripLineBreaks(std::string_view text)
{
    std::string out(text.size(), '\0');
    std::size_t n = 0;
    for (char c : text) {
        out[n] = c;
        n += c != '\n' && c != '\r' && c != '\t';
    }
    out.resize(n);
    return out;
}

std::string PayloadCodec::CrLfToLf(std::string_view bytes)
{
    std::string out(bytes);
    RemoveCrBeforeLf(out);
    return out;
}
