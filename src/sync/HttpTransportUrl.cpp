/*
 * Turns setting text or a whole URL into a checked URL object, or into nothing plus a reason.
 * Parse cuts its text into scheme, host, port and path and hands them to Compose, which alone runs
 * the full checks and fills the fields, so both entries enforce the same rules. The first check
 * that fails decides the reported problem. Nothing is kept between calls.
 */
#include "sync/HttpTransportUrl.h"

#include <algorithm>
#include <cctype>

namespace {

// The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be. '%'
// is not accepted, so percent escapes fail wherever this is used.
bool IsPlain(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '~' || c == '-';
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Splits "scheme://rest"; an absent scheme gives "" and the whole text.
std::pair<std::string, std::string_view> SplitScheme(std::string_view text)
{
    const auto mark = text.find("://");
    if (mark == std::string_view::npos)
        return {"", text};
    return {Lower(text.substr(0, mark)), text.substr(mark + 3)};
}

bool IsKnownScheme(const std::string& scheme)
{
    return scheme == "http" || scheme == "https";
}

bool IsValidIpv6(std::string_view inner)
{
    return !inner.empty() && std::all_of(inner.begin(), inner.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

std::optional<std::uint16_t> ParsePort(std::string_view digits)
{
    // Five digits at most keep the value at 99999 or less, so the sum cannot overflow. "00080"
    // gives 80; "0", "65536" and "+80" give nothing.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    if (value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<CHttpTransportUrl> CHttpTransportUrl::Compose(std::string_view hostSetting, long port,
                                                            std::string_view pathAndQuery, Problem* problem)
{
    auto fail = [&](Problem why) {
        if (problem != nullptr)
            *problem = why;
        return std::nullopt;
    };
    auto [scheme, host] = SplitScheme(Trim(hostSetting));
    if (scheme.empty())
        scheme = "http";
    if (!IsKnownScheme(scheme))
        return fail(Problem::BadScheme);
    // A setting such as "name:8080" fails here, because ':' is valid only inside brackets; the
    // port comes from the argument alone.
    if (!IsValidHost(host))
        return fail(Problem::BadHost);
    if (port < 1 || port > 65535)
        return fail(Problem::BadPort);
    if (!IsValidPathAndQuery(pathAndQuery))
        return fail(Problem::BadPath);
    CHttpTransportUrl url;
    url.scheme_ = scheme;
    url.host_ = std::string(host);
    url.port_ = static_cast<std::uint16_t>(port);
    url.path_ = std::string(pathAndQuery);
    if (problem != nullptr)
        *problem = Problem::None;
    return url;
}

std::optional<CHttpTransportUrl> CHttpTransportUrl::Parse(std::string_view text, Problem* problem)
{
    auto fail = [&](Problem why) {
        if (problem != nullptr)
            *problem = why;
        return std::nullopt;
    };
    const auto [scheme, rest] = SplitScheme(text);
    if (!IsKnownScheme(scheme))
        return fail(Problem::BadScheme);
    // With neither '/' nor '?' the search gives npos, which min turns into the text's length: the
    // whole rest is then the authority.
    const auto authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view given = rest.substr(authorityEnd);
    std::string path;
    if (given.empty() || given.front() == '?')
        path.push_back('/');
    path.append(given);

    // The port follows the last ':' that is not inside an IPv6 bracket.
    const auto bracketEnd = authority.rfind(']');
    const auto colon = authority.rfind(':');
    // In "[::1]:8080" the last colon (5) lies after the bracket (4) and starts a port; in "[::1]"
    // it lies at 2, inside the address.
    const bool hasPort = colon != std::string_view::npos && (bracketEnd == std::string_view::npos || colon > bracketEnd);
    const std::string_view host = hasPort ? authority.substr(0, colon) : authority;
    std::uint16_t port = scheme == "https" ? 443 : 80;
    if (hasPort) {
        const auto parsed = ParsePort(authority.substr(colon + 1));
        if (!parsed)
            return fail(Problem::BadPort);
        port = *parsed;
    }
    // The scheme is put back because Compose would otherwise default to http and lose https.
    return Compose(scheme + "://" + std::string(host), port, path, problem);
}

bool CHttpTransportUrl::IsValidHost(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    if (host.front() == '[')
        return host.size() > 2 && host.back() == ']' && IsValidIpv6(host.substr(1, host.size() - 2));
    if (host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return IsPlain(c) && c != '~'; });
}

bool CHttpTransportUrl::IsValidPathAndQuery(std::string_view pathAndQuery)
{
    if (pathAndQuery.empty() || pathAndQuery.front() != '/')
        return false;
    const auto mark = pathAndQuery.find('?');
    // The leading slash guarantees mark is at least 1, so mark - 1 cannot wrap: "/a?b" has mark 2
    // and leaves "a".
    std::string_view path = pathAndQuery.substr(1, mark == std::string_view::npos ? std::string_view::npos : mark - 1);
    if (mark != std::string_view::npos) {
        const std::string_view query = pathAndQuery.substr(mark + 1);
        if (!std::all_of(query.begin(), query.end(), [](char c) { return IsPlain(c) || c == '=' || c == '&'; }))
            return false;
    }
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const bool last = slash == std::string_view::npos;
        // "/a/" passes because the loop ends once nothing follows the slash, while "/a//b" yields
        // an empty segment and fails.
        if ((segment.empty() && !last) || segment == "." || segment == "..")
            return false;
        if (!std::all_of(segment.begin(), segment.end(), IsPlain))
            return false;
        path = last ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

std::string CHttpTransportUrl::Text() const
{
    return scheme_ + "://" + host_ + ":" + std::to_string(port_) + path_;
}
