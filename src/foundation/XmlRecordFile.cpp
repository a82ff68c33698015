// Writing one received record of the route-data download into its data file.
#include "foundation/XmlEscape.h"

#include "platform/DeviceFile.h"

#include <algorithm>

namespace {

// The payload carries angle brackets as these two marker characters.
constexpr unsigned char kStartMarker = 0xA1;
constexpr unsigned char kEndMarker = 0xA2;

char LowByte(char32_t c)
{
    return static_cast<char>(c & 0xFF);
}

// The record's bytes: low byte of each character in [start, start + length),
// ending early at a character whose low byte is 0 or at the end of the text.
std::string RecordBytes(std::u32string_view record, int start, int length)
{
    std::string bytes;
    const long long end = static_cast<long long>(start) + length;
    for (long long i = start; i < end; ++i) {
        if (i < 0 || i >= static_cast<long long>(record.size()))
            break;
        const char c = LowByte(record[i]);
        if (c == '\0')
            break;
        const bool quoteFollows = i + 1 < end && i + 1 < static_cast<long long>(record.size()) &&
                                  LowByte(record[i + 1]) == '"';
        if (static_cast<unsigned char>(c) == kStartMarker)
            bytes.push_back('<');
        else if (static_cast<unsigned char>(c) == kEndMarker)
            bytes.push_back('>');
        else if (!(c == '\\' && quoteFollows))
            bytes.push_back(c);
    }
    return bytes;
}

}  // namespace

bool WriteXmlRecordFile(std::u32string_view tag, int tagLength, std::u32string_view record, int start,
                        int length, std::string_view path)
{
    std::string name;
    if (tagLength > 0 && !tag.empty()) {
        for (char32_t c : tag.substr(0, std::min<std::size_t>(tag.size(), tagLength)))
            name.push_back(LowByte(c));
    }
    std::string bytes;
    if (!name.empty())
        bytes += "<" + name + ">";
    bytes += RecordBytes(record, start, length);
    if (!name.empty())
        bytes += "</" + name + ">";
    return static_cast<bool>(DeviceFile::Write(path, bytes));
}
