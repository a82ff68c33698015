/*
 * Turns the names of modes and spellings into their enum values and back. Each enum has one table
 * of pairs, and both directions scan that table from the top, so a name that parses prints back
 * unchanged. The scans are templates over the table, and the public functions only pick the table
 * to use.
 */
#include "peer/PeerOptions.h"

#include <array>
#include <utility>

namespace peer {
namespace {
// The size is written out, so a new mode needs a row and a higher count. A count raised without
// its row leaves a zeroed pair, which would make the empty name parse as Normal.
constexpr std::array<std::pair<PeerMode, std::string_view>, 16> kNames = {{
    {PeerMode::Normal, "normal"},
    {PeerMode::Fault, "fault"},
    {PeerMode::Message, "message"},
    {PeerMode::Pda004, "pda004"},
    {PeerMode::Pda006, "pda006"},
    {PeerMode::Pda007, "pda007"},
    {PeerMode::Http500, "http500"},
    {PeerMode::Open404, "open404"},
    {PeerMode::Empty, "empty"},
    {PeerMode::Html, "html"},
    {PeerMode::HtmlProbe, "html-probe"},
    {PeerMode::Truncated, "truncated"},
    {PeerMode::Unended, "unended"},
    {PeerMode::BadPayload, "bad-payload"},
    {PeerMode::BlankMessage, "blank-message"},
    {PeerMode::NoReturnValue, "no-return-value"},
}};
constexpr std::array<std::pair<Spelling, std::string_view>, 5> kSpellings = {{
    {Spelling::Quotes, "quotes"},
    {Spelling::QuotEntities, "quot"},
    {Spelling::Apostrophes, "apostrophes"},
    {Spelling::AposEntities, "apos"},
    {Spelling::NoAttribute, "none"},
}};

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const std::array<std::pair<Value, std::string_view>, N>& names, std::string_view name)
{
    // The match is exact: "fault" parses, "Fault" does not.
    for (const auto& [value, text] : names) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

template <typename Value, std::size_t N>
std::string NameOf(const std::array<std::pair<Value, std::string_view>, N>& names, Value value)
{
    for (const auto& [known, text] : names) {
        if (known == value)
            return std::string(text);
    }
    return {};
}
}  // namespace

std::optional<PeerMode> ParsePeerMode(std::string_view name)
{
    return ValueOf(kNames, name);
}

std::string PeerModeName(PeerMode mode)
{
    return NameOf(kNames, mode);
}

std::optional<Spelling> ParseSpelling(std::string_view name)
{
    return ValueOf(kSpellings, name);
}

std::string SpellingName(Spelling spelling)
{
    return NameOf(kSpellings, spelling);
}

}  // namespace peer
