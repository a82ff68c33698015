#pragma once
// Why a step of the HTTP transport failed: the value CHttpTransport::LastError
// holds after a failed open or post. The codes are those of the hand-held's
// network library where one fits, so the message table and the server's
// documentation speak of the same numbers. An HTTP status of 400 or more on
// the open stands in the last error as the status number itself.
#include <cstdint>

namespace TransportError {

enum Code : std::uint32_t {
    None = 0,  // nothing recorded (also: a post without an open service)

    // A step that did not finish within its time-out.
    OpenTimeOut = 106,           // the open, a GET, or a post without SOAP action
    ActionTimeOut = 108,         // a post with a SOAP action (processRequest)
    ConnectActionTimeOut = 126,  // a post with the transport's connect action

    InternalError = 12004,        // the HTTP library could not be set up
    InvalidUrl = 12005,           // the URL failed validation (host, port, path)
    UnrecognizedScheme = 12006,   // neither http:// nor https://
    NameNotResolved = 12007,      // the host name cannot be resolved
    Cancelled = 12017,            // the caller's abort flag stopped the transfer
    CannotConnect = 12029,        // connection refused or unreachable
    ConnectionAborted = 12030,    // the peer closed early: nothing, or a truncated answer
    ConnectionReset = 12031,      // send or receive failed on an open connection
    InvalidCertificate = 12045,   // https: certificate or host name not trusted
    InvalidServerResponse = 12152,  // the answer is not HTTP
    RedirectFailed = 12156,       // too many redirects, or one to another scheme
    SecureChannelError = 12157,   // https: the TLS handshake failed

    // Codes of our own, beyond the library's range.
    AnswerTooLarge = 13001,  // the answer exceeded the transport's cap
};

// True for a last error that is an HTTP status rather than a code above.
constexpr bool IsHttpStatus(std::uint32_t code) { return code >= 400 && code < 600; }

}  // namespace TransportError
