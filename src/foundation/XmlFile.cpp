// Reading the data folder's 8-bit text files and writing them back.
#include "foundation/XmlFile.h"

#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr std::size_t kPieceSize = 1023;

bool IsDroppedByte(char c)
{
    return c == '\r' || c == '\x03';
}

// Windows-1252 bytes to text without CR and U+0003. Both are ASCII, so they
// can be dropped before the conversion; pure ASCII needs no conversion.
std::string BytesToText(std::string bytes)
{
    bool dropped = false;
    bool high = false;
    for (char c : bytes) {
        dropped |= IsDroppedByte(c);
        high |= static_cast<unsigned char>(c) >= 0x80;
    }
    if (dropped)
        bytes.erase(std::remove_if(bytes.begin(), bytes.end(), IsDroppedByte), bytes.end());
    return high ? codepage::AnsiToUtf8(bytes) : bytes;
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
