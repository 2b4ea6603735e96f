#pragma once

#include "core/common/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisowell {

// "YYMMDDHH_syn.wmo" from the texts of the observation-time lists: the last two
// characters of the year, then month, day and hour as chosen. The local file always has
// this name, whatever the archive calls it, because the decoder reads the time from it.
std::string FetchFileName(std::string_view year, std::string_view month, std::string_view day,
                          std::string_view hour);

// The local name of a file the archive calls remoteName: FetchFileName, with the extension
// of a BUFR file (".bufr", ".bin", any case) where the remote name has one, so that the
// data folder tells the two kinds apart as the archive does. The decoding follows the
// bytes either way.
std::string LocalFileName(std::string_view remoteName, std::string_view year, std::string_view month,
                          std::string_view day, std::string_view hour);

// The default of the RemoteName setting: the archive names its files like the local ones.
inline constexpr std::string_view kDefaultRemoteName = "{YY}{MM}{DD}{HH}_syn.wmo";

// The archive's name of the file of one observation time: the pattern with {YYYY}, {YY},
// {MM}, {DD} and {HH} replaced by the time's four-digit year, two-digit year, month, day
// and hour. Everything else is copied, an unknown or unclosed brace included. nullopt when
// the result is empty or holds a character no file name in an address may hold (a "/"
// from a pattern may stand: archives that sort by month use "{YYYY}{MM}/...").
std::optional<std::string> RemoteFileName(std::string_view pattern, std::string_view year,
                                          std::string_view month, std::string_view day,
                                          std::string_view hour);

// A download address taken apart: only "http" and "https" with a host name are usable.
struct FetchAddress {
    std::string scheme;      // "http" or "https", lower case
    std::string host;
    std::uint16_t port = 0;  // the scheme's port unless the address names one
    std::string target;      // "/" and what follows the host, "/" when nothing does
};

// Splits "scheme://host[:port]/path". nullopt for any other scheme, an empty or malformed
// host name (a blank or a control character in it), a port outside 1..65535, or blanks and
// control characters anywhere in the address (they would end up in the request).
std::optional<FetchAddress> ParseFetchAddress(std::string_view address);

// The proxy a download goes through, from the proxy settings.
struct ProxyChoice {
    bool useProxy = false;
    std::string host;
    std::uint16_t port = 0;
};

// nullopt when the proxy is switched on but its name or port is not usable, so the
// download says so instead of trying.
std::optional<ProxyChoice> ChooseProxy(bool proxyEnabled, std::string_view proxyServer, std::int32_t proxyPort);

// "HOST:PORT" of a --proxy option; nullopt when either part is missing or unusable.
std::optional<ProxyChoice> ProxyFromText(std::string_view hostAndPort);

// The most recent main synoptic hour (00, 06, 12, 18 UTC) at or before utcNow.
DateTime LatestMainHour(const DateTime& utcNow);

// The four texts of the observation-time lists: "2024", "01", "15", "12".
struct ObservationTexts {
    std::string year, month, day, hour;
};
ObservationTexts ObservationTextsOf(const DateTime& time);

// "YYMMDDHH" of a command line: a real date and hour of this century (month 01-12, a day of
// that month, hour 00-23), as the file names take them.
std::optional<ObservationTexts> ObservationFromText(std::string_view yymmddhh);

} // namespace brisowell
