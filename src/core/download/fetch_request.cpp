#include "core/download/fetch_request.h"

#include <cctype>

namespace brisowell {
namespace {

std::string_view lastTwo(std::string_view s) { return s.size() > 2 ? s.substr(s.size() - 2) : s; }

bool validHostName(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '-' || c == '.' || c == '_'))
            return false;
    }
    return true;
}

// host[:port] of an address without its scheme; false when the port is not a number
// in 1..65535 or the host has characters no host name may have.
bool splitAuthority(std::string_view authority, std::string& host, std::uint16_t& port)
{
    port = 80;
    host = std::string(authority);
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        if (digits.empty() || digits.size() > 5)
            return false;
        std::uint32_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (value == 0 || value > 65535)
            return false;
        port = static_cast<std::uint16_t>(value);
        host = std::string(authority.substr(0, colon));
    }
    return validHostName(host);
}

} // namespace

std::string FetchFileName(std::string_view year, std::string_view month, std::string_view day,
                          std::string_view hour)
{
    std::string name(lastTwo(year));
    name.append(month).append(day).append(hour).append("_syn.wmo");
    return name;
}

std::optional<ConnectionTarget> ChooseConnection(std::string_view address, bool proxyEnabled,
                                                 std::string_view proxyServer, std::int32_t proxyPort)
{
    // The address starts with "http://"; everything up to the first "/" after it is the
    // server, possibly with a port.
    const std::string_view rest = address.size() > 7 ? address.substr(7) : std::string_view{};
    const auto slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);

    ConnectionTarget t;
    std::string host;
    std::uint16_t port = 80;
    if (!splitAuthority(authority, host, port))
        return std::nullopt;
    t.hostHeader = std::string(authority);

    if (proxyEnabled) {
        if (proxyServer.empty() || !validHostName(proxyServer) || proxyPort <= 0 || proxyPort > 65535)
            return std::nullopt;
        t.ConnectHost = std::string(proxyServer);
        t.port = static_cast<std::uint16_t>(proxyPort);
        t.RequestTarget = std::string(address);
        return t;
    }
    t.ConnectHost = host;
    t.port = port;
    t.RequestTarget = slash == std::string_view::npos ? std::string("/") : std::string(rest.substr(slash));
    return t;
}

std::string RequestText(const ConnectionTarget& t)
{
    return "GET " + t.RequestTarget + " HTTP/1.1\r\nHost: " + t.hostHeader
           + "\r\nConnection: close\r\nAccept: */*\r\n\r\n";
}

} // namespace brisowell
