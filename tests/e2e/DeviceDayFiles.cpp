#include "e2e/DeviceDayFiles.h"

#include "e2e/RouteDayChecks.h"

#include <QByteArray>
#include <QImage>

#include <pugixml.hpp>

#include <cstdint>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace device_day {

namespace {

std::uint32_t Little(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The file header's size and the pixel rows its info header describes fit
// the bytes, and the picture decodes.
std::string WhyNotWholeBitmap(const std::string& bytes)
{
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return "no bitmap header";
    if (Little(bytes, 2, 4) != bytes.size())
        return "the header says " + std::to_string(Little(bytes, 2, 4)) + " bytes, the file has " +
               std::to_string(bytes.size());
    const std::uint32_t offset = Little(bytes, 10, 4);
    const auto width = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(Little(bytes, 22, 4));
    const std::uint32_t bits = Little(bytes, 28, 2);
    const std::uint64_t stride = (static_cast<std::uint64_t>(width > 0 ? width : 0) * bits + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    if (width <= 0 || rows == 0 || offset + stride * rows > bytes.size())
        return "the pixel rows do not fit the file";
    QImage picture;
    if (!picture.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP"))
        return "the bitmap does not decode";
    return "";
}

// RIFF/WAVE with a format chunk, and a data chunk whose length is the
// bytes that follow it.
std::string WhyNotWholeWave(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return "no RIFF/WAVE header";
    if (Little(bytes, 4, 4) != bytes.size() - 8)
        return "the RIFF length is not the file's";
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t length = Little(bytes, at + 4, 4);
        if (id == "fmt ")
            format = length >= 16;
        if (id == "data" && !format)
            return "data before the format";
        if (id == "data")
            return length == bytes.size() - at - 8 ? "" : "the data length is not the file's";
        at += 8 + length + (length & 1);
    }
    return "no data chunk";
}

enum class Comparison {
    Same,         // the bytes after the masks
    OnceEach,     // the same records, a repeated one counted once
    Diary,        // on both devices; its lines are not compared
};

struct Mask {
    std::regex pattern;
    std::string replacement;
};

struct Rule {
    std::regex path;
    Comparison comparison;
    std::vector<Mask> masks;
};

// What the clock puts into the day's files: the two days run at different
// moments, and a step done again after a kill takes the time of its new
// run. Times of day, date-time stamps ("yyyyMMddHHmmss"), the time of a
// scanned bag ("HHmmss"), and the minutes counted from them.
const std::vector<Mask>& ClockMasks()
{
    static const std::vector<Mask> masks = {
        {std::regex(R"(\b[0-9]{2}:[0-9]{2}(:[0-9]{2})?\b)"), "hh:mm"},
        {std::regex(R"("20[0-9]{12}")"), R"("yyyyMMddHHmmss")"},
        {std::regex(R"(\bT="[0-9]{6}")"), R"(T="HHmmss")"},
        {std::regex(R"((Minutes|\bVM|\bTM)="[0-9]*")"), R"($1="")"},
    };
    return masks;
}

std::vector<Mask> With(std::vector<Mask> masks, const std::vector<Mask>& more)
{
    masks.insert(masks.end(), more.begin(), more.end());
    return masks;
}

// The first rule whose path matches decides.
const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules = {
        // The program's log is a diary of every start: a day that was
        // killed has a start more per kill, and lines of what each start
        // finished.
        {std::regex("KELXmlV2/Log/.*"), Comparison::Diary, {}},
        // The settings point at each day's own test web service, and note
        // the time of the last exchange.
        {std::regex(".*/TMate\\.properties"), Comparison::Same,
         With(ClockMasks(), {{std::regex("Port=[0-9]+"), "Port="}})},
        // A stop's transactions: the consumption point's scan (kind "9")
        // that a kill before its count was accepted has the driver repeat
        // is a second record with its own time; a record repeated is
        // counted once.
        {std::regex("KELXmlV2/(Work|Export|Done)/StopTransaction_.*\\.xml"), Comparison::OnceEach, ClockMasks()},
        {std::regex(".*\\.xml"), Comparison::Same, ClockMasks()},
        // Signatures and voice memos: drawn and recorded again after a
        // kill, the same strokes and the same sound; and whole.
        {std::regex(".*"), Comparison::Same, {}},
    };
    return rules;
}

const Rule& RuleFor(const std::string& path)
{
    for (const Rule& rule : Rules()) {
        if (std::regex_match(path, rule.path))
            return rule;
    }
    return Rules().back();
}

std::string Masked(const Rule& rule, std::string text)
{
    for (const Mask& mask : rule.masks)
        text = std::regex_replace(text, mask.pattern, mask.replacement);
    return text;
}

std::string Compare(const Rule& rule, const std::string& reference, const std::string& day)
{
    switch (rule.comparison) {
    case Comparison::Diary:
        return "";
    case Comparison::OnceEach: {
        const auto records = [&](const std::string& bytes) {
            const std::vector<std::string> list = route_day::Records(Masked(rule, bytes));
            return std::set<std::string>(list.begin(), list.end());
        };
        const std::set<std::string> expected = records(reference);
        const std::set<std::string> got = records(day);
        std::string text;
        for (const std::string& record : expected)
            text += got.count(record) ? "" : "\n    missing: " + record;
        for (const std::string& record : got)
            text += expected.count(record) ? "" : "\n    more: " + record;
        return text;
    }
    case Comparison::Same:
        break;
    }
    const std::string expected = Masked(rule, reference);
    const std::string got = Masked(rule, day);
    if (expected == got)
        return "";
    std::size_t at = 0;
    while (at < expected.size() && at < got.size() && expected[at] == got[at])
        ++at;
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "\n    differs at byte " + std::to_string(at) + ": expected ..." + expected.substr(from, 160) +
           "\n    got ..." + got.substr(from, 160);
}

}  // namespace

std::string WithoutClock(std::string text)
{
    for (const Mask& mask : ClockMasks())
        text = std::regex_replace(text, mask.pattern, mask.replacement);
    return text;
}

Files Read(const fs::path& root)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = route_day::ReadText(entry.path());
    }
    return files;
}

std::string WhyNotWhole(const std::string& name, const std::string& bytes)
{
    if (name.ends_with(".xml")) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
        return parsed ? "" : std::string("the XML does not parse: ") + parsed.description();
    }
    if (name.ends_with(".bmp"))
        return WhyNotWholeBitmap(bytes);
    if (name.ends_with(".wav"))
        return WhyNotWholeWave(bytes);
    return "";
}

std::vector<std::string> Differences(const Files& reference, const Files& day)
{
    std::vector<std::string> differences;
    for (const auto& [path, bytes] : reference) {
        const Rule& rule = RuleFor(path);
        if (rule.comparison == Comparison::Diary)
            continue;
        const auto other = day.find(path);
        if (other == day.end()) {
            differences.push_back(path + ": missing");
            continue;
        }
        const std::string why = WhyNotWhole(path, other->second);
        if (!why.empty())
            differences.push_back(path + ": not whole: " + why);
        const std::string difference = Compare(rule, bytes, other->second);
        if (!difference.empty())
            differences.push_back(path + ":" + difference);
    }
    for (const auto& [path, bytes] : day) {
        if (!reference.count(path) && RuleFor(path).comparison != Comparison::Diary)
            differences.push_back(path + ": not left by the uninterrupted day");
    }
    return differences;
}

}  // namespace device_day
