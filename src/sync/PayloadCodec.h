#pragma once
// The bulk data that travels inside the SOAP part String_2.
// Upload: the body's characters as one byte each (the low 8 bits), gzipped at
// level 6 into one real gzip stream, then cut into blocks of 2047 bytes, each
// block base64-encoded on its own and the encodings joined (so "=" padding
// stands inside the text at every 2732nd character).
// Download: line feeds, carriage returns and tabs removed, base64-decoded,
// gunzipped (a payload that is not gzip passes through as it is),
// carriage return + line feed turned into line feed, read as Windows-1252.
// Everything happens in memory; no work files are written.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class PayloadCodec {
public:
    static constexpr std::size_t kBlockBytes = 2047;
    static constexpr std::size_t kDefaultCap = std::size_t{64} << 20;  // decompressed bytes

    // The packed text (never empty); nothing when compression fails.
    static std::optional<std::string> Pack(std::string_view body);
    // The decoded text (UTF-8); nothing when the text is not base64, the gzip
    // data is corrupt or truncated, or it inflates beyond cap bytes.
    static std::optional<std::string> Unpack(std::string_view encoded, std::size_t cap = kDefaultCap);

    // The steps, for tests and the benchmark.
    static std::optional<std::string> Gzip(std::string_view bytes, int level = 6);
    // Every gzip member in turn; bytes that do not start with the gzip magic
    // pass through unchanged (as zlib's gz reader does).
    static std::optional<std::string> Gunzip(std::string_view bytes, std::size_t cap = kDefaultCap);
    static std::string EncodeBlocks(std::string_view bytes);
    static std::string StripLineBreaks(std::string_view text);
    static std::string CrLfToLf(std::string_view bytes);
};
