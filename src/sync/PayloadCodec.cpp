#include "sync/PayloadCodec.h"

#include "foundation/Base64.h"
#include "platform/CodePage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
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

// Inflates one gzip member from the front of input into out, never letting
// out grow beyond cap. Returns the bytes of input it used, or nothing on
// corrupt, truncated or oversized data.
std::optional<std::size_t> InflateMember(z_stream& zs, std::string_view input, std::string& out,
                                         std::size_t cap)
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
        const std::size_t used = out.size();  // never above cap here
        const std::size_t room = std::min({std::max<std::size_t>(out.size(), 1 << 16), kMaxChunk,
                                           cap + 1 - used});
        out.resize(used + room);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        zs.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(used + room - zs.avail_out);
        if (out.size() > cap)
            return std::nullopt;
        if (rc == Z_STREAM_END)
            return input.size() - inputLeft - zs.avail_in;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inputLeft == 0)
            return std::nullopt;  // the stream ends before its trailer
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> PayloadCodec::Pack(std::string_view body)
{
    // One byte per character, as the body's declared encoding ISO-8859-1 has it.
    const auto gz = Gzip(codepage::Utf8ToLowBytes(body));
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
    return codepage::AnsiToUtf8(CrLfToLf(*inflated));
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
        std::string out;
        out.reserve(std::min(cap, bytes.size() * 4) + 1);
        std::string_view rest = bytes;
        bool ok = true;
        // Members follow each other; bytes after the last one that are not a
        // gzip member are ignored.
        while (ok && StartsWithGzipMagic(rest)) {
            const auto used = InflateMember(zs, rest, out, cap);
            ok = used.has_value() && inflateReset(&zs) == Z_OK;
            if (ok)
                rest.remove_prefix(*used);
        }
        if (ok)
            result = std::move(out);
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
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\n' && c != '\r' && c != '\t')
            out.push_back(c);
    }
    return out;
}

std::string PayloadCodec::CrLfToLf(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out.push_back(bytes[i]);
    }
    return out;
}
