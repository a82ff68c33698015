// Reading the data folder's 8-bit text files and writing them back.
#include "foundation/XmlFile.h"

#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kPieceSize = 1023;

// Whether the last OpenTextFile of this thread found no file at all.
thread_local bool t_openMissing = true;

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

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// True when one of the eight bytes of the word may be special: a byte of
// 0x80 or more, CR or U+0003 (the classic test for a zero byte, applied to
// the word XORed with each of the two).
bool MayHoldSpecial(std::uint64_t word)
{
    const auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return ((word & kHighs) | hasZero(word ^ (kOnes * '\r')) | hasZero(word ^ (kOnes * 0x03))) != 0;
}

std::uint64_t WordAt(std::string_view bytes, std::size_t at)
{
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

// The position of the first special byte at or after from, or the size.
// Plain ASCII, nearly all of a file, is stepped over eight bytes at a time.
std::size_t NextSpecial(std::string_view bytes, std::size_t from)
{
    std::size_t i = from;
    for (; i + 8 <= bytes.size() && !MayHoldSpecial(WordAt(bytes, i)); i += 8) {
    }
    for (; i < bytes.size(); ++i) {
        if (IsSpecialByte(static_cast<unsigned char>(bytes[i])))
            return i;
    }
    return bytes.size();
}

// The position of the last byte of 0x80 or more before end; there is one.
std::size_t PreviousHigh(std::string_view bytes, std::size_t end)
{
    for (; end >= 8 && (WordAt(bytes, end - 8) & kHighs) == 0; end -= 8) {
    }
    while (static_cast<unsigned char>(bytes[end - 1]) < 0x80)
        --end;
    return end - 1;
}

// Moves the bytes [run, end) to kept, where they belong once the bytes
// before them are dropped.
void MoveRun(std::string& bytes, std::size_t& kept, std::size_t run, std::size_t end)
{
    if (kept != run)
        std::memmove(bytes.data() + kept, bytes.data() + run, end - run);
    kept += end - run;
}

// Removes CR and U+0003 where the bytes lie, moving the runs between them
// forward; gives how many bytes the UTF-8 forms of the bytes of 0x80 and
// more add.
std::size_t DropBytes(std::string& bytes, const std::array<std::string, 128>& high)
{
    std::size_t kept = 0;  // the bytes kept so far are [0, kept)
    std::size_t run = 0;   // the kept run not yet moved starts here
    std::size_t growth = 0;
    for (std::size_t i = NextSpecial(bytes, 0); i < bytes.size(); i = NextSpecial(bytes, i + 1)) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80) {
            growth += high[b - 0x80].size() - 1;
            continue;
        }
        MoveRun(bytes, kept, run, i);
        run = i + 1;
    }
    MoveRun(bytes, kept, run, bytes.size());
    bytes.resize(kept);
    return growth;
}

// Windows-1252 bytes to text without CR and U+0003, where the bytes lie: a
// file's text is made without a second copy of it. The bytes of 0x80 and
// more are expanded from the end, each run moved once, into room that no
// byte still to be read takes.
std::string BytesToText(std::string bytes)
{
    const std::array<std::string, 128>& high = HighByteTexts();
    const std::size_t growth = DropBytes(bytes, high);
    if (growth == 0)
        return bytes;
    std::size_t read = bytes.size();
    bytes.resize(read + growth);
    std::size_t write = bytes.size();
    // write - read is what the high bytes before read still add.
    while (write > read) {
        const std::size_t at = PreviousHigh(bytes, read);
        const std::size_t run = read - (at + 1);
        write -= run;
        std::memmove(bytes.data() + write, bytes.data() + at + 1, run);
        const std::string& text = high[static_cast<unsigned char>(bytes[at]) - 0x80];
        write -= text.size();
        std::memcpy(bytes.data() + write, text.data(), text.size());
        read = at;
    }
    return bytes;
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
    return ReadTextFileOrFailure(path).text;
}

TextRead ReadTextFileOrFailure(std::string_view path)
{
    return TextOfRead(DeviceFile::Read(path));
}

TextRead TextOfRead(FileBytes read)
{
    if (read.Failed())
        return {{}, true, read.error};
    std::string& bytes = read.bytes;
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return {BytesToText(std::move(bytes)), false, {}};
}

std::string ReadXmlFile(std::string_view path)
{
    return ReadTextFile(path);
}

namespace {

// Opened without waiting: a named pipe without a writer would hold a plain
// open for good. A folder counts as no file; anything else that is no
// regular file (a named pipe, a socket, a device) is there and cannot be
// read.
TextFileHandle OpenHostTextFile(const std::filesystem::path& host)
{
    t_openMissing = true;
    if (host.empty())
        return nullptr;
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        t_openMissing = errno == ENOENT || errno == ENOTDIR;
        return nullptr;
    }
    struct stat info {};
    const bool looked = ::fstat(fd, &info) == 0;
    if (!looked || !S_ISREG(info.st_mode)) {
        const int code = looked ? EINVAL : errno;
        t_openMissing = looked && S_ISDIR(info.st_mode);
        ::close(fd);
        errno = t_openMissing ? EISDIR : code;
        return nullptr;
    }
    TextFileHandle file(::fdopen(fd, "r"));
    if (!file) {
        t_openMissing = false;
        ::close(fd);
        return nullptr;
    }
    if (FaultInjection::ReadFails(host.native())) {
        t_openMissing = false;
        errno = EIO;
        return nullptr;
    }
    return file;
}

}  // namespace

// The name as asked opens in one look; only a miss asks the
// case-insensitive lookup.
TextFileHandle OpenTextFile(std::string_view path)
{
    const std::filesystem::path asAsked = DevicePath::AsAsked(path);
    if (TextFileHandle file = OpenHostTextFile(asAsked))
        return file;
    if (!OpenFailedAsMissing())
        return nullptr;
    const std::filesystem::path host = DevicePath::ToHost(path);
    if (host == asAsked)
        return nullptr;
    return OpenHostTextFile(host);
}

bool OpenFailedAsMissing()
{
    return t_openMissing;
}

std::string ReadOpenFile(TextFileHandle file)
{
    return ReadOpenFileOrFailure(std::move(file)).text;
}

TextRead ReadOpenFileOrFailure(TextFileHandle file)
{
    TextRead read;
    if (!file)
        return read;
    char piece[kPieceSize];
    while (!std::feof(file.get()) && !std::ferror(file.get())) {
        const std::size_t n = std::fread(piece, 1, sizeof piece, file.get());
        read.text += codepage::AnsiToUtf8(UpToZero(std::string_view(piece, n)));
    }
    if (std::ferror(file.get())) {
        read = {{}, true, std::string("read error: ") + std::strerror(errno)};
        return read;
    }
    file.reset();
    RemoveDroppedChars(read.text);
    return read;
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
