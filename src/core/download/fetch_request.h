#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisowell {

// "YYMMDDHH_syn.wmo" from the texts of the observation-time lists: the last two
// characters of the year, then month, day and hour as chosen.
std::string FetchFileName(std::string_view year, std::string_view month, std::string_view day,
                          std::string_view hour);

// Where a download connects and what it asks for.
struct ConnectionTarget {
    std::string ConnectHost;   // host the socket connects to
    std::uint16_t port = 80;
    std::string RequestTarget; // target of the request line
    std::string hostHeader;    // value of the Host header: the server's host[:port]
};

// Splits an address "http://host[:port]/path" into host, port and target. Without a proxy
// the socket goes to the host (port 80 unless the address names one); through a proxy it
// goes to the proxy and asks for the whole address. The Host header always names the
// server of the address, as HTTP/1.1 asks. nullopt when the proxy is on but its name is
// empty, or the host or port of the address is not usable.
std::optional<ConnectionTarget> ChooseConnection(std::string_view address, bool proxyEnabled,
                                                 std::string_view proxyServer, std::int32_t proxyPort);

// The one request of a download.
std::string RequestText(const ConnectionTarget& target);

} // namespace brisowell
