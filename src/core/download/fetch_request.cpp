/*
 * Prepares what a download needs before it starts: the local and remote file names of an
 * observation time, the parts of an address, the proxy choice and the time itself as texts.
 * ObservationTextsOf and ObservationFromText give the year, month, day and hour texts that the
 * file name functions take. Host names of addresses and of proxies go through the same check.
 * Unusable input comes back as nullopt, so callers test the result first. The functions share no
 * state.
 */
#include "core/download/fetch_request.h"

#include "core/decoding/bulletin_reader.h"

#include <cctype>

namespace brisowell {
namespace {

// A text of two characters or fewer comes back whole, so "2007" and "07" both give "07".
std::string_view lastTwo(std::string_view s) { return s.size() > 2 ? s.substr(s.size() - 2) : s; }

bool validHostName(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    // '@', ':' and '[' are not accepted, so user names and bracketed IPv6 addresses fail here. The
    // cast matters because isalnum is undefined for negative char values.
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '-' || c == '.' || c == '_'))
            return false;
    }
    return true;
}

// A decimal port 1..65535 of at most five digits.
std::optional<std::uint16_t> portFromText(std::string_view digits)
{
    // The length limit keeps value at 99999 or less, so the sum below cannot overflow. Leading
    // zeros pass: "00080" is 80.
    if (digits.empty() || digits.size() > 5)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}



std::string twoDigits(int n)
{
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// Characters that must not reach a request target through a file-name pattern: blanks,
// controls, and those that would end the path ("?", "#") or climb out of it ("\").
bool fitsAFileName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u == 127 || c == '?' || c == '#' || c == '\\')
            return false;
    }
    // Two dots in a row are refused anywhere, even inside "a..b"; a single dot and "/" pass.
    return name.find("..") == std::string_view::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The name as a server reads it: "%2e%2e" is "..", so the checks must see it decoded too.
std::string percentDecoded(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A '%' without two hex digits behind it is copied as it stands. The length test comes
        // first so that both reads stay inside the name.
        if (name[i] == '%' && i + 2 < name.size() && hexValue(name[i + 1]) >= 0 && hexValue(name[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(name[i + 1]) * 16 + hexValue(name[i + 2])));
            i += 2;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

} // namespace

std::string FetchFileName(std::string_view year, std::string_view month, std::string_view day,
                          std::string_view hour)
{
    // Month, day and hour are copied unchanged, so they must already have two digits: "2007",
    // "01", "18", "12" give "07011812_syn.wmo".
    std::string name(lastTwo(year));
    name.append(month).append(day).append(hour).append("_syn.wmo");
    return name;
}

std::string LocalFileName(std::string_view remoteName, std::string_view year, std::string_view month,
                          std::string_view day, std::string_view hour)
{
    std::string name = FetchFileName(year, month, day, hour);
    // Without a '/' the search gives npos, and npos + 1 wraps to 0, so the whole name is taken.
    // Cutting the folders off keeps a dot in a folder name from starting the extension.
    const std::string_view file = remoteName.substr(remoteName.find_last_of('/') + 1);
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string_view::npos)
        return name;
    std::string extension(file.substr(dot));
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The replacement counts on FetchFileName ending in the four characters ".wmo".
    if (extension == ".bufr" || extension == ".bin")
        name.replace(name.size() - 4, 4, extension); // "_syn.wmo" -> "_syn.bufr"
    return name;
}

std::optional<std::string> RemoteFileName(std::string_view pattern, std::string_view year,
                                          std::string_view month, std::string_view day,
                                          std::string_view hour)
{
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"{YYYY}", year}, {"{YY}", lastTwo(year)}, {"{MM}", month}, {"{DD}", day}, {"{HH}", hour}};
    std::string name;
    std::size_t i = 0;
    // One pass from left to right; inserted values are not scanned again. "{YYYY}{MM}/{DD}" with
    // 2007, 01 and 18 gives "200701/18".
    while (i < pattern.size()) {
        bool replaced = false;
        if (pattern[i] == '{') {
            for (const auto& [placeholder, value] : fields) {
                // Near the end of the pattern substr returns fewer characters, so an unclosed
                // "{MM" matches nothing and is copied.
                if (pattern.substr(i, placeholder.size()) == placeholder) {
                    name.append(value);
                    i += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            name.push_back(pattern[i++]);
    }
    // The decoded name serves the check only; the returned one keeps its percent codes. "%2e%2e/x"
    // passes the first test and fails the second.
    if (!fitsAFileName(name) || !fitsAFileName(percentDecoded(name)))
        return std::nullopt;
    return name;
}

std::optional<FetchAddress> ParseFetchAddress(std::string_view address)
{
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u == 127)
            return std::nullopt;
    }
    const auto schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    FetchAddress a;
    for (char c : address.substr(0, schemeEnd))
        a.scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (a.scheme == "http")
        a.port = 80;
    else if (a.scheme == "https")
        a.port = 443;
    else
        return std::nullopt;

    const std::string_view rest = address.substr(schemeEnd + 3);
    const auto slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    // User names in the address are not supported: "user@host" is no host name.
    std::string_view host = authority;
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        // Once there is a colon a valid port must follow, so "host:" is refused instead of getting
        // the scheme's port.
        const auto port = portFromText(authority.substr(colon + 1));
        if (!port)
            return std::nullopt;
        a.port = *port;
        host = authority.substr(0, colon);
    }
    if (!validHostName(host))
        return std::nullopt;
    a.host = std::string(host);
    a.target = slash == std::string_view::npos ? std::string("/") : std::string(rest.substr(slash));
    return a;
}

std::optional<ProxyChoice> ChooseProxy(bool proxyEnabled, std::string_view proxyServer, std::int32_t proxyPort)
{
    ProxyChoice choice;
    // Switched off is a valid answer, not a failure: the choice has useProxy false, and server and
    // port are not looked at.
    if (!proxyEnabled)
        return choice;
    // The range is tested before the cast below, which would turn 65616 into 80.
    if (!validHostName(proxyServer) || proxyPort <= 0 || proxyPort > 65535)
        return std::nullopt;
    choice.useProxy = true;
    choice.host = std::string(proxyServer);
    choice.port = static_cast<std::uint16_t>(proxyPort);
    return choice;
}

std::optional<ProxyChoice> ProxyFromText(std::string_view hostAndPort)
{
    const auto colon = hostAndPort.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto port = portFromText(hostAndPort.substr(colon + 1));
    if (!port)
        return std::nullopt;
    // ChooseProxy checks the host part, so ":8080" gives nullopt.
    return ChooseProxy(true, hostAndPort.substr(0, colon), *port);
}

DateTime LatestMainHour(const DateTime& utcNow)
{
    // Integer division drops the remainder: hour 17 gives 17 / 6 * 6 = 12, hour 5 gives 0. The
    // hour never goes below 0, so the date stays the same.
    return DateTime::FromParts(utcNow.year(), utcNow.month(), utcNow.day(), utcNow.hour() / 6 * 6, 0, 0);
}

ObservationTexts ObservationTextsOf(const DateTime& time)
{
    return {std::to_string(time.year()), twoDigits(time.month()), twoDigits(time.day()), twoDigits(time.hour())};
}

std::optional<ObservationTexts> ObservationFromText(std::string_view text)
{
    // The reader of the file names: a real date and hour, so the name it makes is one the
    // decoder takes.
    const auto time = ParseObservationTime(text);
    if (!time || time->year() < 2000)
        return std::nullopt;
    return ObservationTextsOf(*time);
}

} // namespace brisowell
