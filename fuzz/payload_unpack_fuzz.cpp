// libFuzzer target for the decoding of downloaded payloads: whatever the
// server sends, unpacking must fail cleanly or give text, never crash, hang
// or grow beyond its cap. The first byte picks the entry point, so the fuzzer
// reaches the gzip reader without having to invent valid base64 first.
#include "sync/PayloadCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kCap = std::size_t{1} << 20;

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        const auto text = PayloadCodec::Unpack(input, kCap);
        if (text && text->size() > 3 * kCap)  // a Windows-1252 byte is at most three UTF-8 bytes
            std::abort();
        break;
    }
    case 1: {
        const auto bytes = PayloadCodec::Gunzip(input, kCap);
        if (bytes && bytes->size() > kCap)
            std::abort();
        break;
    }
    default:
        // What the device packs, the codec unpacks: ASCII comes back with its
        // line ends as line feeds.
        if (IsAscii(input)) {
            const auto packed = PayloadCodec::Pack(input);
            if (!packed || PayloadCodec::Unpack(*packed, kCap) != PayloadCodec::CrLfToLf(input))
                std::abort();
        }
        break;
    }
    return 0;
}
