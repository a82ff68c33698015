/*
 * Builds one route data text from a folder of XML files, and converts UTF-8 to single-byte text.
 * PackRouteFolder lists and sorts the files and takes the route ID from a file name. Two tables
 * then decide which files become which sections and in what order: first the sections made of one
 * file, then those gathering one file per record. ReadText cleans and converts each text before
 * its brackets are replaced. A missing section is left out, but a section file that is present and
 * cannot be used ends the packing with nothing.
 */
#include "peer/RouteFolderPayload.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace peer {
namespace {
constexpr char kStartMarker = '\xA1';
constexpr char kEndMarker = '\xA2';

// The section name serves twice: as the element written around the file's text and as the root
// element the file must have.
struct SingleSection {
    std::string_view section;
    std::string_view prefix;  // the file is prefix + route + ".xml", or prefix alone when keyless
    bool keyed;
};

// In the order the service sends them.
constexpr std::array<SingleSection, 12> kSingleSections = {{
    {"Route", "Route_", true},
    {"Config", "Config.xml", false},
    {"AdjRns", "AdjReason_", true},
    {"ContactCategories", "ContactCategory_", true},
    {"SafetyChecks", "Safety_", true},
    {"Words", "Words_", true},
    {"Flags", "Flags_", true},
    {"FMS", "FinishingMethods_", true},
    {"Products", "Products_", true},
    {"DSS", "DeliverySchemes_", true},
    {"CRP", "ContractProduct.xml", false},
    {"StopHeaderData", "Stop_", true},
}};

struct RecordSection {
    std::string_view section;
    std::string_view record;
    std::string_view prefix;  // prefix + record ID + "_" + route + ".xml"
    bool wrapped;             // the file's root element wraps the records' content
};

constexpr std::array<RecordSection, 12> kRecordSections = {{
    {"ContactCalls", "CaD", "Call_", false},
    {"StopData", "StopRouteData", "StopData_", true},
    {"Invoices", "InvD", "Inv_", false},
    {"SoilTickets", "SoilTicketD", "SoilTicket_", false},
    {"Departments", "DpD", "Department_", true},
    {"Functions", "FctD", "Function_", true},
    {"EmblemTemplates", "EmbTD", "EmblemTemplate_", true},
    {"Wearers", "WeaD", "Wearer_", true},
    {"CustomerProducts", "CPD", "CustomerProduct_", true},
    {"Lockers", "LkD", "Locker_", true},
    {"CustomerContracts", "CustContractData", "Contracts_", true},
    {"DeliveryNotes", "DelNotesData", "DeliveryStop_", true},
}};

// Gives nothing when the file cannot be opened and an empty string when it holds only blanks.
// Callers look for the root's tags at the very start and end of the text, so whatever surrounds
// the root has to go here.
std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    // The text is placed inside other elements, where a declaration is not allowed. One that never
    // ends takes the whole text with it.
    if (text.rfind("<?xml", 0) == 0) {
        const auto end = text.find("?>");
        text.erase(0, end == std::string::npos ? text.size() : end + 2);
    }
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : Utf8ToWindows1252(text.substr(first, last - first + 1));
}

std::string Marked(std::string_view xml)
{
    std::string out(xml);
    std::replace(out.begin(), out.end(), '<', kStartMarker);
    std::replace(out.begin(), out.end(), '>', kEndMarker);
    return out;
}

std::string BackslashQuoted(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// The name of the root element; "" when the text does not start with one.
std::string RootName(std::string_view xml)
{
    if (xml.empty() || xml[0] != '<')
        return {};
    const auto end = xml.find_first_of(" \t\r\n/>", 1);
    return end == std::string_view::npos ? std::string() : std::string(xml.substr(1, end - 1));
}

// What lies between the root's start tag and its end tag.
std::optional<std::string_view> RootContent(std::string_view xml)
{
    const std::string root = RootName(xml);
    const auto open = xml.find('>');
    const std::string close = "</" + root + ">";
    // The last test catches a start tag that does not close before the end tag, as in <A </A>,
    // where the length below would wrap under zero. For <A x="1">hi</A> the content is 15 - 4 - 8
    // - 1 = 2 characters from position 9.
    if (root.empty() || open == std::string_view::npos || xml.size() < close.size() ||
        xml.substr(xml.size() - close.size()) != close || open + 1 > xml.size() - close.size())
        return std::nullopt;
    return xml.substr(open + 1, xml.size() - close.size() - open - 1);
}

// The file's own root stays inside the section element: a plain start tag, the file with marked
// brackets, a plain end tag. A file with another root gives nothing.
std::optional<std::string> SinglePart(const SingleSection& section, std::string_view xml)
{
    if (RootName(xml) != section.section)
        return std::nullopt;
    std::string body;
    if (section.section == "Route") {
        // The route header's own end tag is the section's end tag.
        constexpr std::string_view kEnd = "</Route>";
        // The end tag is cut off before marking and put back below with real brackets, so that the
        // section closes only once. A self-closing root has no such tag and is refused.
        if (xml.size() < kEnd.size() || xml.substr(xml.size() - kEnd.size()) != kEnd)
            return std::nullopt;
        body = BackslashQuoted(Marked(xml.substr(0, xml.size() - kEnd.size())));
    } else if (section.section == "StopHeaderData") {
        body = BackslashQuoted(Marked(xml)) + "</" + std::string(section.section) + ">";
    } else {
        body = Marked(xml) + "</" + std::string(section.section) + ">";
    }
    if (section.section == "Route")
        body += "</Route>";
    return "<" + std::string(section.section) + ">" + body + "\n";
}

// Record ID -> file of the section, for the files named prefix + ID + "_" + route + ".xml".
std::map<std::string, std::filesystem::path> RecordFiles(const std::vector<std::filesystem::path>& files,
                                                         std::string_view prefix, const std::string& route)
{
    // With prefix StopData_ and route 501, the 21 characters of StopData_3101_501.xml less 9 and 8
    // leave the ID 3101. StopData_501.xml has only 16 and is passed over, as prefix and suffix
    // would share its underscore. The map keeps IDs in text order, so 10 comes before 9.
    const std::string suffix = "_" + route + ".xml";
    std::map<std::string, std::filesystem::path> found;
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        if (name.size() > prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.emplace(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), path);
    }
    return found;
}

std::optional<std::string> RecordPart(const RecordSection& section, const std::string& id, std::string_view xml,
                                      const std::filesystem::path& folder, const std::string& route)
{
    std::string content(xml);
    // A wrapped file gives up its root, which the record element replaces; any other file goes in
    // whole, root included.
    if (section.wrapped) {
        const auto inner = RootContent(xml);
        if (!inner)
            return std::nullopt;
        content = *inner;
    }
    // The BussHrs file of the same ID is optional. Its text, root included, follows the stop's own
    // content inside the same record.
    if (section.section == "StopData") {
        const auto hours = ReadText(folder / ("BussHrs_" + id + "_" + route + ".xml"));
        if (hours)
            content += *hours;
    }
    const std::string record(section.record);
    return std::string(1, kStartMarker) + record + " ID=\"" + id + "\"" + kEndMarker + Marked(content) +
           kStartMarker + "/" + record + kEndMarker;
}

std::optional<std::string> RouteIdOf(const std::vector<std::filesystem::path>& files)
{
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        // Route_ and .xml make up 10 characters, so the ID has at least one: Route_501.xml has 13
        // and gives the 3 of 501. Of several such files the first in the caller's order wins.
        if (name.size() > 10 && name.rfind("Route_", 0) == 0 && name.substr(name.size() - 4) == ".xml")
            return name.substr(6, name.size() - 10);
    }
    return std::nullopt;
}

std::optional<std::string> PackSingles(const std::filesystem::path& folder, const std::string& route)
{
    std::string out;
    for (const auto& section : kSingleSections) {
        const std::string name = std::string(section.prefix) + (section.keyed ? route + ".xml" : "");
        // Absence just skips the section; once the file exists, failing to read it or finding the
        // wrong root abandons the packing.
        if (!std::filesystem::exists(folder / name))
            continue;
        const auto xml = ReadText(folder / name);
        const auto part = xml ? SinglePart(section, *xml) : std::nullopt;
        if (!part)
            return std::nullopt;
        out += *part;
    }
    return out;
}

std::optional<std::string> PackRecords(const std::filesystem::path& folder, const std::string& route,
                                       const std::vector<std::filesystem::path>& files)
{
    std::string out;
    for (const auto& section : kRecordSections) {
        const auto records = RecordFiles(files, section.prefix, route);
        // A section without records leaves no element at all, not an empty one.
        if (records.empty())
            continue;
        out += "<" + std::string(section.section) + ">";
        for (const auto& [id, path] : records) {
            const auto xml = ReadText(path);
            const auto part = xml ? RecordPart(section, id, *xml, folder, route) : std::nullopt;
            if (!part)
                return std::nullopt;
            out += *part;
        }
        out += "</" + std::string(section.section) + ">\n";
    }
    return out;
}
}  // namespace

std::optional<std::string> PackRouteFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the choice of route the same on every run.
    std::sort(files.begin(), files.end());
    const auto route = RouteIdOf(files);
    if (error || !route)
        return std::nullopt;
    const auto singles = PackSingles(folder, *route);
    const auto records = singles ? PackRecords(folder, *route, files) : std::nullopt;
    if (!records)
        return std::nullopt;
    return "<processResult>" + *singles + *records + "</processResult>\n";
}

std::string Utf8ToLatin1(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Only these two lead bytes reach U+0080 to U+00FF. For C3 A9 the result is 3 << 6 | 0x29
        // = 0xE9.
        if (lead == 0xC2 || lead == 0xC3) {
            const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            out += static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

namespace {

// Windows-1252's characters at the bytes 0x80-0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kWindows1252High = {{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
}};

char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t length)
{
    // A length of 1 here means a byte that cannot start a character. U+FFFD is in neither range
    // the caller accepts, so a broken or cut sequence ends up as '?'.
    if (length < 2 || i + length > text.size())
        return 0xFFFD;
    // The mask keeps the lead byte's value bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For E2 82
    // AC the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t c = static_cast<unsigned char>(text[i]) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

}  // namespace

std::string Utf8ToWindows1252(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const char32_t c = DecodeAt(text, i, length);
        // The position in the table is the byte's distance from 0x80: U+2122 stands at 25 and
        // becomes 0x99. Gaps hold 0, so a decoded 0, as from C0 80, must be kept from matching
        // one.
        const auto high = std::find(kWindows1252High.begin(), kWindows1252High.end(), c);
        if (c >= 0xA0 && c <= 0xFF)
            out += static_cast<char>(c);
        else if (c != 0 && high != kWindows1252High.end())
            out += static_cast<char>(0x80 + (high - kWindows1252High.begin()));
        else
            out += '?';
        i += length;
    }
    return out;
}

}  // namespace peer
