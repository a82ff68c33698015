// Writing one received record of the route-data download into its data file.
#include "foundation/XmlEscape.h"

#include "platform/DeviceFile.h"

#include <algorithm>
#include <string>

namespace {

// The payload carries angle brackets as these two marker characters.
constexpr char32_t kStartMarker = 0xA1;
constexpr char32_t kEndMarker = 0xA2;

char LowByte(char32_t c)
{
    return static_cast<char>(c & 0xFF);
}

// The file is read back through the device's code page (Windows-1252), which
// reads the bytes 0x80-0x9F as other characters, and a character above U+00FF
// has no byte at all: its low byte could be a quote or an angle bracket and
// break the file ("™" would end an attribute). Such a character is written
// as a numeric character reference, as the device's other writers do.
bool NeedsReference(char32_t c)
{
    return (c >= 0x80 && c < 0xA0) || c > 0xFF;
}

// The stretch [start, start + length), cut to the record's end.
std::u32string_view Stretch(std::u32string_view record, int start, int length)
{
    const long long begin = std::max<long long>(start, 0);
    const long long end = std::min<long long>(static_cast<long long>(start) + length,
                                              static_cast<long long>(record.size()));
    if (start < 0 || begin >= end)
        return {};
    return record.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string RecordBytes(std::u32string_view stretch)
{
    std::string bytes;
    bytes.reserve(stretch.size());
    for (std::size_t i = 0; i < stretch.size(); ++i) {
        const char32_t c = stretch[i];
        if (c == kStartMarker) {
            bytes.push_back('<');
        } else if (c == kEndMarker) {
            bytes.push_back('>');
        } else if (c == U'\\' && i + 1 < stretch.size() && stretch[i + 1] == U'"') {
            // The quote itself is written next.
        } else if (NeedsReference(c)) {
            bytes += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
        } else {
            bytes.push_back(LowByte(c));
        }
    }
    return bytes;
}

}  // namespace

FileResult WriteXmlRecordFile(std::u32string_view tag, int tagLength, std::u32string_view record, int start,
                              int length, std::string_view path)
{
    const std::u32string_view stretch = Stretch(record, start, length);
    // Cutting the record at the character 0 could leave a file that parses
    // but lacks the rest of its records.
    if (stretch.find(U'\0') != std::u32string_view::npos)
        return FileResult::Failure("the record holds the character 0");
    std::string name;
    if (tagLength > 0 && !tag.empty()) {
        for (char32_t c : tag.substr(0, std::min<std::size_t>(tag.size(), tagLength)))
            name.push_back(LowByte(c));
    }
    std::string bytes;
    if (!name.empty())
        bytes += "<" + name + ">";
    bytes += RecordBytes(stretch);
    if (!name.empty())
        bytes += "</" + name + ">";
    return DeviceFile::Write(path, bytes);
}
