/*
 * Converts between bytes and base64 text. The block functions work group by group, 3 bytes against
 * 4 characters, and pass results through small writers that guard the caller's buffer; the string
 * functions size a buffer, call the block functions and trim the result. Encoding stops when its
 * buffer is full, while decoding goes on checking the text and drops the surplus bytes. The
 * decoding table is built from the encoder's alphabet, so the two cannot drift apart.
 */
#include "foundation/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable()
{
    // -1 marks a byte outside the alphabet. '=' is one of them, so padding has to be tested apart
    // from the table.
    std::array<int, 256> table{};
    for (int& v : table)
        v = -1;
    // 64 and not the array size, which also counts the closing zero.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

int Value(char c)
{
    // Without the cast a char above 0x7F could be negative and index before the table.
    return kDecode[static_cast<unsigned char>(c)];
}

// Writes into a caller's buffer that may run out in the middle of a group.
class BlockWriter {
public:
    BlockWriter(char* buffer, std::size_t size) : buffer_(buffer), size_(size) {}
    bool Put(char c)
    {
        if (used_ >= size_)
            return false;
        buffer_[used_++] = c;
        return true;
    }
    void Terminate()
    {
        if (used_ < size_)
            buffer_[used_] = '\0';
    }

private:
    char* buffer_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Encodes one group of 1 to 3 bytes; false once the buffer is full.
bool EncodeGroup(const std::uint8_t* in, std::size_t count, BlockWriter& out)
{
    const unsigned b0 = in[0];
    const unsigned b1 = count > 1 ? in[1] : 0;
    const unsigned b2 = count > 2 ? in[2] : 0;
    // For the single byte 'M' (77), 77 >> 2 = 19 gives 'T' and (77 & 3) << 4 = 16 gives 'Q'; the
    // two absent bytes become padding: "TQ==".
    const char chars[4] = {
        kAlphabet[b0 >> 2],
        kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)],
        count > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=',
        count > 2 ? kAlphabet[b2 & 0x3F] : '=',
    };
    for (char c : chars) {
        if (!out.Put(c))
            return false;
    }
    return true;
}

// Counts the bytes of the decoded text and drops those beyond the capacity.
class ByteSink {
public:
    ByteSink(std::uint8_t* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void Put(unsigned value)
    {
        if (count_ < capacity_)
            buffer_[count_++] = static_cast<std::uint8_t>(value & 0xFF);
    }
    std::size_t Count() const { return count_; }

private:
    std::uint8_t* buffer_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

// Decodes the group at g; last tells whether it ends the text.
bool DecodeGroup(const char* g, bool last, ByteSink& sink)
{
    const int v0 = Value(g[0]);
    const int v1 = Value(g[1]);
    if (v0 < 0 || v1 < 0)
        return false;
    // Bytes go out before the rest of the group is checked, so a failed decode may leave output
    // behind.
    sink.Put((static_cast<unsigned>(v0) << 2) | (static_cast<unsigned>(v1) >> 4));
    if (g[2] == '=')
        return g[3] == '=' && last;
    const int v2 = Value(g[2]);
    if (v2 < 0)
        return false;
    sink.Put((static_cast<unsigned>(v1) << 4) | (static_cast<unsigned>(v2) >> 2));
    if (g[3] == '=')
        return last;
    const int v3 = Value(g[3]);
    if (v3 < 0)
        return false;
    sink.Put((static_cast<unsigned>(v2) << 6) | static_cast<unsigned>(v3));
    return true;
}

std::size_t DecodedCapacity(std::size_t n)
{
    // Upper bound that counts padding as data: "TQ==" gives 3, though one byte is decoded;
    // Base64Decode cuts the string to the real count.
    std::size_t capacity = 3 * (n / 4);
    if (n % 4 == 2)
        capacity += 1;
    else if (n % 4 == 3)
        capacity += 2;
    return capacity;
}

}  // namespace

bool IsBase64Char(unsigned char c)
{
    return kDecode[c] >= 0;
}

void Base64EncodeBlock(const std::uint8_t* bytes, std::size_t n, char* buffer, std::size_t bufferSize)
{
    BlockWriter out(buffer, bufferSize);
    for (std::size_t i = 0; i < n; i += 3) {
        const std::size_t count = n - i < 3 ? n - i : 3;
        if (!EncodeGroup(bytes + i, count, out))
            return;
    }
    out.Terminate();
}

bool Base64DecodeBlock(const char* text, std::size_t n, std::uint8_t* buffer, std::size_t& countInOut)
{
    // The sink must take the capacity before the next line resets countInOut.
    ByteSink sink(buffer, countInOut);
    countInOut = 0;
    std::size_t i = 0;
    for (; n - i >= 4; i += 4) {
        const bool ok = DecodeGroup(text + i, n - i == 4, sink);
        countInOut = sink.Count();
        if (!ok)
            return false;
    }
    // One to three characters left over make the text invalid; an empty text succeeds with no
    // bytes.
    return i == n;
}

std::string Base64Encode(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    // One character extra for the zero that Terminate writes: 4 bytes need 4 * 2 + 1 = 9, and
    // pop_back then leaves 8.
    std::string text(4 * ((n + 2) / 3) + 1, '\0');
    Base64EncodeBlock(reinterpret_cast<const std::uint8_t*>(bytes.data()), n, text.data(), text.size());
    text.pop_back();
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    std::string bytes(DecodedCapacity(text.size()), '\0');
    std::size_t count = bytes.size();
    if (!Base64DecodeBlock(text.data(), text.size(), reinterpret_cast<std::uint8_t*>(bytes.data()), count))
        return std::nullopt;
    bytes.resize(count);
    return bytes;
}
