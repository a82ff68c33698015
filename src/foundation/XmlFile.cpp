// Reading the data folder's 8-bit text files and writing them back.
#include "foundation/XmlFile.h"

#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr std::size_t kPieceSize = 1023;

bool IsDroppedByte(char c)
{
    return c == '\r' || c == '\x03';
}

bool IsSpecialByte(unsigned char b)
{
    return b >= 0x80 || b == '\r' || b == '\x03';
}

// The UTF-8 form of each byte 0x80-0xFF of the ANSI code page.
const std::array<std::string, 128>& HighByteTexts()
{
    static const std::array<std::string, 128> texts = [] {
        std::array<std::string, 128> table;
        for (int b = 0x80; b <= 0xFF; ++b)
            table[b - 0x80] = codepage::AnsiToUtf8(std::string(1, static_cast<char>(b)));
        return table;
    }();
    return texts;
}

// True when one of the eight bytes of the word may be special: a byte of
// 0x80 or more, CR or U+0003 (the classic test for a zero byte, applied to
// the word XORed with each of the two).
bool MayHoldSpecial(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return ((word & kHighs) | hasZero(word ^ (kOnes * '\r')) | hasZero(word ^ (kOnes * 0x03))) != 0;
}

// The position of the first special byte at or after from, or the size.
// Plain ASCII, nearly all of a file, is stepped over eight bytes at a time.
std::size_t NextSpecial(std::string_view bytes, std::size_t from)
{
    std::size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (MayHoldSpecial(word))
            break;
    }
    for (; i < bytes.size(); ++i) {
        if (IsSpecialByte(static_cast<unsigned char>(bytes[i])))
            return i;
    }
    return bytes.size();
}

// Windows-1252 bytes to text without CR and U+0003, in one pass that copies
// runs of plain ASCII whole; a text of plain ASCII is returned as it is.
std::string BytesToText(std::string bytes)
{
    std::size_t i = NextSpecial(bytes, 0);
    if (i == bytes.size())
        return bytes;
    const std::array<std::string, 128>& high = HighByteTexts();
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    std::size_t run = 0;
    for (; i < bytes.size(); i = NextSpecial(bytes, i + 1)) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text.append(bytes, run, i - run);
        if (b >= 0x80)
            text += high[b - 0x80];
        run = i + 1;
    }
    text.append(bytes, run, std::string::npos);
    return text;
}

// A piece ends at its first zero byte, as a C string would.
std::string_view UpToZero(std::string_view bytes)
{
    return bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
}

void RemoveDroppedChars(std::string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(), IsDroppedByte), text.end());
}

}  // namespace

std::string ReadTextFile(std::string_view path)
{
    std::optional<std::string> bytes = DeviceFile::ReadBytes(path);
    if (!bytes)
        return {};
    const std::size_t zero = bytes->find('\0');
    if (zero != std::string::npos)
        bytes->resize(zero);
    return BytesToText(std::move(*bytes));
}

std::string ReadXmlFile(std::string_view path)
{
    return ReadTextFile(path);
}

TextFileHandle OpenTextFile(std::string_view path)
{
    const std::filesystem::path host = DevicePath::ToHost(path);
    if (host.empty())
        return nullptr;
    TextFileHandle file(std::fopen(host.c_str(), "r"));
    struct stat info {};
    if (file && (::fstat(::fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode)))
        return nullptr;
    return file;
}

std::string ReadOpenFile(TextFileHandle file)
{
    std::string text;
    if (!file)
        return text;
    char piece[kPieceSize];
    while (!std::feof(file.get()) && !std::ferror(file.get())) {
        const std::size_t n = std::fread(piece, 1, sizeof piece, file.get());
        text += codepage::AnsiToUtf8(UpToZero(std::string_view(piece, n)));
    }
    file.reset();
    RemoveDroppedChars(text);
    return text;
}

bool FileContainsInitN(std::string_view path, std::string_view text)
{
    if (text.empty())
        return false;
    TextFileHandle file = OpenTextFile(path);
    if (!file)
        return true;
    std::string read;
    char piece[kPieceSize];
    while (!std::feof(file.get()) && !std::ferror(file.get())) {
        const std::size_t n = std::fread(piece, 1, sizeof piece, file.get());
        // Only the tail that may complete a match needs looking at again.
        const std::size_t from = read.size() >= text.size() ? read.size() - text.size() + 1 : 0;
        read += codepage::AnsiToUtf8(UpToZero(std::string_view(piece, n)));
        if (read.find(text, from) != std::string::npos)
            return true;
    }
    return false;
}

bool WriteTextFile(std::string_view path, std::string_view text)
{
    return static_cast<bool>(DeviceFile::Write(path, codepage::Utf8ToAnsi(UpToZero(text))));
}
