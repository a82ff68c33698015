// Texts read from XML attributes, cut to the size of the old 8-bit buffers
// and unescaped, as text or as a number.
#include "foundation/TextConvert.h"

#include "foundation/XmlEscape.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"

namespace {

// At most this many characters survive, as in a 256-byte buffer.
constexpr std::size_t kNarrowCharacters = 255;

}  // namespace

std::string NarrowAndUnescape(std::string_view text)
{
    std::string bytes;
    for (char32_t c : utf8::Decode(text)) {
        // A character whose low byte is 0 ends the text like a terminator.
        if (bytes.size() == kNarrowCharacters || (c & 0xFF) == 0)
            break;
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return XmlUnescape(codepage::AnsiToUtf8(bytes));
}

double UnescapedToDouble(std::string_view text)
{
    return StringToDouble(NarrowAndUnescape(text));
}
