#pragma once
// How the test web service behaves: what it serves, where it records, and
// which failure it plays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace peer {

enum class PeerMode {
    Normal,      // answers as the laundry's service does
    Fault,       // processRequest: HTTP 500 with a SOAP fault
    Message,     // processRequest: a result message with an ordinary code (PDA001)
    Pda004,      // processRequest: a result message with code PDA004
    Pda006,      // ... PDA006
    Pda007,      // ... PDA007
    Http500,     // processRequest: HTTP 500 with a plain text body
    Open404,     // the service address itself answers HTTP 404
    Empty,       // processRequest: HTTP 200 with an empty body
    Html,        // processRequest: HTTP 200 with an HTML page
    HtmlProbe,   // the empty probe request is answered with an HTML page
    Truncated,   // processRequest: the answer is cut in the middle
    BadPayload,  // download: a complete answer whose payload is a cut gzip stream
};

std::optional<PeerMode> ParsePeerMode(std::string_view name);
std::string PeerModeName(PeerMode mode);

struct PeerOptions {
    // Route data, served one entry per download request in name order: a
    // file as it is, a folder of a route's data files packed (see
    // RouteFolderPayload.h). After the last one the service answers PDA004
    // (no more data).
    std::filesystem::path dataDir;
    // Decoded uploads are written here as upload-001.xml, ...; none when empty.
    std::filesystem::path recordDir;
    PeerMode mode = PeerMode::Normal;
    // Every processRequest answer waits this long first (Stop cuts it short).
    int delayMs = 0;
};

}  // namespace peer
