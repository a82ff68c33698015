#pragma once
// A validated service URL: scheme http or https, a host of plain name
// characters (or a bracketed IPv6 address), a port 1-65535 and a path of
// plain characters with an optional query. Text from the settings becomes a
// URL only through Compose or Parse, never by pasting it into a request.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CHttpTransportUrl {
public:
    enum class Problem { None, BadScheme, BadHost, BadPort, BadPath };

    // hostSetting: "name", "10.0.0.5", "http://name" or "https://name" (the
    // scheme defaults to http). pathAndQuery starts with "/" and may end in
    // "?query" ("/vadididizudedavozeve/VADIdidizuDedAvozeve?WSDL").
    static std::optional<CHttpTransportUrl> Compose(std::string_view hostSetting, long port,
                                                    std::string_view pathAndQuery,
                                                    Problem* problem = nullptr);
    // "scheme://host[:port]/path[?query]"; the port defaults to 80 or 443.
    static std::optional<CHttpTransportUrl> Parse(std::string_view url, Problem* problem = nullptr);

    static bool IsValidHost(std::string_view host);
    // Segments of [A-Za-z0-9._~-], none empty, "." or ".."; query of
    // [A-Za-z0-9._~=&-].
    static bool IsValidPathAndQuery(std::string_view pathAndQuery);

    const std::string& Scheme() const { return scheme_; }  // "http" or "https"
    const std::string& Host() const { return host_; }
    std::uint16_t Port() const { return port_; }
    const std::string& PathAndQuery() const { return path_; }
    bool IsSecure() const { return scheme_ == "https"; }
    std::string Text() const;  // scheme://host:port/path?query

private:
    std::string scheme_;
    std::string host_;
    std::uint16_t port_ = 80;
    std::string path_ = "/";
};
