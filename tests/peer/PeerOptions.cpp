#include "peer/PeerOptions.h"

#include <array>
#include <utility>

namespace peer {
namespace {
constexpr std::array<std::pair<PeerMode, std::string_view>, 13> kNames = {{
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
    {PeerMode::BadPayload, "bad-payload"},
}};
}  // namespace

std::optional<PeerMode> ParsePeerMode(std::string_view name)
{
    for (const auto& [mode, text] : kNames) {
        if (text == name)
            return mode;
    }
    return std::nullopt;
}

std::string PeerModeName(PeerMode mode)
{
    for (const auto& [value, text] : kNames) {
        if (value == mode)
            return std::string(text);
    }
    return {};
}

}  // namespace peer
