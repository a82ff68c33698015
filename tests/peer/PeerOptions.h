#pragma once
// How the test web service behaves: what it serves, where it records, and
// which failure it plays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace peer {

enum class PeerMode {
    Normal,         // answers as the laundry's service does
    Fault,          // processRequest: HTTP 500 with a SOAP fault
    Message,        // processRequest: a result message with an ordinary code (PDA001)
    Pda004,         // processRequest: a result message with code PDA004
    Pda006,         // ... PDA006
    Pda007,         // ... PDA007
    Http500,        // processRequest: HTTP 500 with a plain text body
    Open404,        // the service address itself answers HTTP 404
    Empty,          // processRequest: HTTP 200 with an empty body
    Html,           // processRequest: HTTP 200 with an HTML page
    HtmlProbe,      // the empty probe request is answered with an HTML page
    Truncated,      // processRequest: the answer is cut in the middle
    Unended,        // processRequest: the normal answer without its envelope end
    BadPayload,     // download: a complete answer whose payload is a cut gzip stream
    BlankMessage,   // tests and uploads: success with a Message of one blank
    NoReturnValue,  // download: the packed route data without returnValue around it
};

std::optional<PeerMode> ParsePeerMode(std::string_view name);
std::string PeerModeName(PeerMode mode);

// How the result document's empty namespace attribute of Message and Code
// reaches the device once the document is escaped into the answer.
enum class Spelling {
    Quotes,         // &lt;Message xmlns=""&gt;
    QuotEntities,   // &lt;Message xmlns=&quot;&quot;&gt;
    Apostrophes,    // &lt;Message xmlns=''&gt;
    AposEntities,   // &lt;Message xmlns=&apos;&apos;&gt;
    NoAttribute,    // &lt;Message&gt;
};

std::optional<Spelling> ParseSpelling(std::string_view name);
std::string SpellingName(Spelling spelling);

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
    Spelling spelling = Spelling::QuotEntities;
};

}  // namespace peer
