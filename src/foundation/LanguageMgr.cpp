#include "foundation/LanguageMgr.h"

#include "foundation/XmlFile.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

struct MenuCaption {
    const char* key;
    const char* english;
};

// The English captions of the soft-key menus and a few built-in texts, with
// their keys. A caption that occurs twice maps to the key of its first pair.
constexpr std::array<MenuCaption, 66> kMenuCaptions = {{
    {"miApp", "App"},
    {"miExit", "Exit"},
    {"miActions", "Actions"},
    {"miTrekMate", "About Trek Mate..."},
    {"miBack", "Back"},
    {"miFlagMode", "Flag Mode"},
    {"miOrder", "Order(#)"},
    {"miSettlement", "Settlement"},
    {"miCleanCount", "Clean Count"},
    {"miSaveClean", "Save Clean"},
    {"miOk", "Ok"},
    {"miNewService", "New Service"},
    {"miNewServices", "New Services"},
    {"miAdjustLine", "Adjust Line"},
    {"miStart", "Start"},
    {"miEndRoute", "End Route"},
    {"miPreparation", "Preparation"},
    {"miStartRoute", "Start Route"},
    {"miInstructions", "Navigate"},
    {"miUndeliverable", "Undeliverable"},
    {"miSelectStop", "Select Stop"},
    {"miDeparted", "Departed"},
    {"miArrived", "Arrived"},
    {"miVoiceRecorder", "Voice recorder"},
    {"miAdd", "Add"},
    {"miCancel", "Cancel"},
    {"miSave", "Save"},
    {"miCancelTransaction", "Cancel Transaction"},
    {"miDelete", "Delete"},
    {"miQuitW", "Quit Wearer"},
    {"miQuitP", "Quit Product"},
    {"miMakeALike", "Make-A-Like"},
    {"miTest", "Test Communication"},
    {"miUp", "Up"},
    {"miDown", "Down"},
    {"miChangeStopOrder", "Change Stop Order"},
    {"miCommonPhrases", "Common Phrases"},
    {"miOpenHrs", "Open hours"},
    {"miStopArrival", "Stop Arrival"},
    {"miSettings", "Settings"},
    {"lblStartRoute", "Start Route"},
    {"msgRouteNoAvailable", "No new route information available"},
    {"lblMainMemory", "Main Memory"},
    {"lblVisited", "Visited"},
    {"lblSettled", "Settled"},
    {"lblUndel", "Undelivered"},
    {"lblInstr", "Instructions"},
    {"lblReplaceMode", "Replace Mode"},
    {"lblAddWearer", "Add Wearer"},
    {"lblAddProduct", "Add Product"},
    {"lblAddProdContract", "Add Product Contract"},
    {"lblChangeQty", "Change Quantity"},
    {"lblExchange", "Exchange"},
    {"lblWorkOrder", "Work Order"},
    {"lblWearerPage2", "Wearer Page 2"},
    {"lblAddProdContrPg", "Add new service"},
    {"lblQuitProdContr", "Quit service"},
    {"lblAddTempDelStop", "Add temporary delivery stop"},
    {"miInstructions", "Navigate"},
    {"lblNext", "Next"},
    {"lblQuitProdContract", "Quit Product Contract"},
    {"msgServerKELNoAvailable",
     "Not able to create normal return message.Connection is not possible, check if Vantor server is down and "
     "log files."},
    {"miSoilScanAccept", "Accept"},
    {"miSoilScanCancel", "Cancel"},
    {"miSoilCountAccept", "Save"},
    {"miSoilCountCancel", "Cancel"},
}};

// A character counts in a key when its low byte is printable ASCII; line
// feeds, tabs, other controls and high characters are dropped.
bool CountsInKey(char32_t c)
{
    const unsigned low = static_cast<unsigned>(c) & 0xFFU;
    return low >= 32 && low <= 126;
}

// Parses the entry that starts at `start`; the start of the next entry, or
// -1 when no entry can be read there. A line without "=" joins the key of
// the next line that has one. The text is characters (UTF-32), or bytes
// when every one is ASCII and so a character of its own.
template <class Char>
long ParseEntry(std::basic_string_view<Char> text, long start, std::basic_string<Char>& key,
                std::basic_string<Char>& value)
{
    key.clear();
    value.clear();
    if (start < 0)
        return -1;
    const std::size_t eq = text.find(Char('='), static_cast<std::size_t>(start));
    if (eq == std::basic_string_view<Char>::npos)
        return -1;
    const auto from = static_cast<std::size_t>(start);
    const std::basic_string_view<Char> rawKey = text.substr(from, eq - from);
    // Nearly every key is clean: taken whole rather than a character at a time.
    if (std::all_of(rawKey.begin(), rawKey.end(), [](Char c) { return CountsInKey(static_cast<char32_t>(c)); })) {
        key.assign(rawKey);
    } else {
        for (Char c : rawKey) {
            if (CountsInKey(static_cast<char32_t>(c)))
                key.push_back(c);
        }
    }
    if (key.empty() || eq + 1 == text.size())
        return -1;
    const std::size_t lineEnd = text.find(Char('\n'), eq + 1);
    if (lineEnd == std::basic_string_view<Char>::npos) {
        value = text.substr(eq + 1);
        return value.empty() ? -1 : static_cast<long>(text.size());
    }
    value = text.substr(eq + 1, lineEnd - eq - 1);
    return static_cast<long>(lineEnd + 1);
}

template <class Char>
bool IsBlankFrom(std::basic_string_view<Char> text, std::size_t start)
{
    for (std::size_t i = start; i < text.size(); ++i) {
        if (static_cast<char32_t>(text[i]) > U' ')
            return false;
    }
    return true;
}

// The entry's key and text are taken over as they are when they are bytes
// already.
std::string ToUtf8(std::string& ascii)
{
    return std::move(ascii);
}

std::string ToUtf8(const std::u32string& chars)
{
    return utf8::Encode(chars);
}

template <class Char>
bool ParseAll(std::basic_string_view<Char> chars, std::vector<CLanguage>& entries)
{
    const long length = static_cast<long>(chars.size());
    std::basic_string<Char> key;
    std::basic_string<Char> value;
    long pos = 0;
    entries.reserve(static_cast<std::size_t>(std::count(chars.begin(), chars.end(), Char('\n'))) + 1);
    while (pos < length) {
        const long next = ParseEntry(chars, pos, key, value);
        if (next <= pos || key.empty())
            return IsBlankFrom(chars, static_cast<std::size_t>(pos));
        entries.emplace_back(ToUtf8(key), ToUtf8(value));
        pos = next;
    }
    return true;
}

bool IsAscii(std::string_view text)
{
    // One pass without a branch per byte: the compiler does it in words.
    unsigned char any = 0;
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace

bool CLanguageMgr::ParseEntries(std::string_view text, std::vector<CLanguage>& entries)
{
    // A file of ASCII (the shipped English one) is read as it lies, without
    // a copy of four bytes per character.
    if (IsAscii(text))
        return ParseAll(text, entries);
    const std::u32string chars = utf8::Decode(text);
    return ParseAll(std::u32string_view(chars), entries);
}

int CLanguageMgr::Load()
{
    const std::optional<std::string> bytes = DeviceFile::ReadBytes(filePath_);
    if (!bytes)
        return 0;
    std::string text = codepage::AnsiToUtf8(*bytes);
    // Looked for first: most files hold neither, and the search is quicker
    // than a pass that moves every byte.
    if (text.find('\r') != std::string::npos || text.find('\x03') != std::string::npos)
        std::erase_if(text, [](char c) { return c == '\r' || c == '\x03'; });
    std::vector<CLanguage> entries;
    if (!ParseEntries(text, entries))
        return 0;
    entries_ = std::move(entries);
    return 1;
}

const CLanguage* CLanguageMgr::Find(std::string_view key) const
{
    for (const CLanguage& entry : entries_) {
        if (entry.GetKey() == key)
            return &entry;
    }
    return nullptr;
}

std::string CLanguageMgr::Translate(const std::string& key) const
{
    if (entries_.empty())
        return {};
    const CLanguage* entry = Find(key);
    return entry ? entry->GetText() : key;
}

std::string CLanguageMgr::TranslateDefault(const std::string& englishText) const
{
    return TranslateDefaultEx(englishText, true);
}

std::string CLanguageMgr::TranslateDefaultEx(const std::string& englishText, bool mark) const
{
    if (englishText.empty())
        return {};
    for (const MenuCaption& caption : kMenuCaptions) {
        if (englishText != caption.english)
            continue;
        if (const CLanguage* entry = Find(caption.key))
            return entry->GetText();
        break;
    }
    return mark ? englishText + "Not translated!!" : englishText;
}

std::string CLanguageMgr::ToText() const
{
    std::string text;
    for (const CLanguage& entry : entries_)
        text += entry.ToLine();
    return text;
}

bool CLanguageMgr::Save() const
{
    return WriteTextFile(filePath_, ToText());
}
