#include "transfer/http_download.h"

#include "core/build_info.h"
#include "core/common/text.h"
#include "core/download/body_check.h"
#include "core/download/fetch_request.h"
#include "transfer/body_inflater.h"
#include "transfer/staged_file.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace brisowell::transfer {
namespace {

using Clock = std::chrono::steady_clock;

// libcurl is set up once for the process, before any thread may use it.
void initialiseCurl()
{
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool sameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A decimal length of at most 18 digits; nullopt for anything else.
std::optional<std::int64_t> lengthOf(std::string_view text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The reason phrases of the answers a proxy refuses a tunnel with (libcurl keeps no phrase).
std::string reasonOf(long status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 405: return "Method Not Allowed";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
    }
}

// The header of one answer, as it arrives line by line.
struct AnswerHead {
    int status = 0;
    std::string reason;
    std::vector<std::int64_t> lengths;
    bool chunked = false;
    std::string coding;      // Content-Encoding, lower case, "" for none or identity
    std::string contentType;
    bool location = false;
};

class Download {
public:
    Download(const TransferRequest& request, StagedFile& file, TransferEvents& events, const std::atomic<bool>& stop)
        : m_request(request), m_file(file), m_events(events), m_stop(stop)
    {
        if (const auto address = ParseFetchAddress(request.url)) {
            m_report.host = address->host;
            m_https = address->scheme == "https";
        }
        // Names in messages stay on one line, whatever bytes a folder name holds.
        m_report.path = EscapedName(request.localPath);
    }

    TransferReport run();

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        return static_cast<Download*>(self)->header(std::string_view(data, size * count)) ? size * count : 0;
    }
    static size_t onBody(char* data, size_t size, size_t count, void* self)
    {
        return static_cast<Download*>(self)->body(data, size * count) ? size * count : 0;
    }
    static int onRequestReady(void* self, char*, char*, int, int)
    {
        static_cast<Download*>(self)->m_events.connected();
        return CURL_PREREQFUNC_OK;
    }

    bool header(std::string_view line);
    bool headEnded();
    bool body(const char* data, std::size_t size);
    bool keep(const char* data, std::size_t size);
    void fail(TransferOutcome outcome)
    {
        if (!m_decided)
            m_report.outcome = outcome;
        m_decided = true;
    }
    void badAnswer(AnswerFault fault)
    {
        if (!m_decided)
            m_report.fault = fault;
        fail(TransferOutcome::BadAnswer);
    }
    bool watch(Clock::time_point now);
    void classifyCurlError(CURLcode code, CURL* curl, const char* message);
    void judgeBody();

    const TransferRequest& m_request;
    StagedFile& m_file;
    TransferEvents& m_events;
    const std::atomic<bool>& m_stop;
    TransferReport m_report;
    bool m_decided = false;   // the outcome is set; libcurl's own end is ignored
    bool m_https = false;

    AnswerHead m_head;        // of the answer now arriving
    bool m_final = false;     // the answer whose body counts has begun
    bool m_closeDelimited = false;
    std::int64_t m_headerBytes = 0;
    std::unique_ptr<BodyInflater> m_inflater;
    BodyEnds m_ends;

    Clock::time_point m_started, m_lastData, m_windowStart, m_lastProgress;
    std::int64_t m_arrived = 0;      // bytes of headers and body, as sent
    std::int64_t m_windowBytes = 0;
};

bool Download::header(std::string_view line)
{
    m_lastData = Clock::now();
    m_arrived += static_cast<std::int64_t>(line.size());
    m_headerBytes += static_cast<std::int64_t>(line.size());
    if (m_headerBytes > kMaxHeaderBytes) {
        m_report.limit = kMaxHeaderBytes;
        badAnswer(AnswerFault::HeadersTooLarge);
        return false;
    }
    if (m_final) // trailers of a chunked body
        return true;
    const std::string_view text = trimmed(line);
    if (text.substr(0, 5) == "HTTP/") {
        m_head = AnswerHead{};
        const std::size_t blank = text.find(' ');
        if (blank != std::string_view::npos) {
            const std::string_view rest = text.substr(blank + 1);
            m_head.status = static_cast<int>(lengthOf(rest.substr(0, 3)).value_or(0));
            if (rest.size() > 4)
                m_head.reason = std::string(trimmed(rest.substr(4)).substr(0, 200));
        }
        return true;
    }
    if (text.empty())
        return headEnded();
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return true;
    const std::string_view name = trimmed(text.substr(0, colon));
    const std::string_view value = trimmed(text.substr(colon + 1));
    if (sameNoCase(name, "Content-Length")) {
        const auto length = lengthOf(value);
        if (!length) {
            badAnswer(AnswerFault::ConflictingLengths);
            return false;
        }
        m_head.lengths.push_back(*length);
    } else if (sameNoCase(name, "Transfer-Encoding")) {
        m_head.chunked = lowered(value).find("chunked") != std::string::npos;
    } else if (sameNoCase(name, "Content-Encoding")) {
        const std::string coding = lowered(value);
        m_head.coding = coding == "identity" ? std::string() : coding;
    } else if (sameNoCase(name, "Content-Type")) {
        m_head.contentType = std::string(value.substr(0, 200));
    } else if (sameNoCase(name, "Location")) {
        m_head.location = true;
    }
    return true;
}

// The blank line after an answer's header: decides whether its body is read.
bool Download::headEnded()
{
    const int status = m_head.status;
    if (status < 200 || (status >= 300 && status < 400 && m_head.location))
        return true; // 1xx, or a redirect libcurl follows: the next answer decides
    m_final = true;
    m_report.status = status;
    m_report.reason = m_head.reason;
    m_events.receiving();
    if (status == 404 || status == 410) {
        fail(TransferOutcome::NotFound);
        return false;
    }
    if (status == 206) {
        badAnswer(AnswerFault::PartialContent);
        return false;
    }
    if (status != 200) {
        // Not read at all: an error answer's body may be endless, and no file is made of it.
        fail(TransferOutcome::HttpStatus);
        return false;
    }
    for (std::int64_t length : m_head.lengths) {
        if (length != m_head.lengths.front()) {
            badAnswer(AnswerFault::ConflictingLengths);
            return false;
        }
    }
    if (!m_head.lengths.empty() && m_head.lengths.front() > m_request.maxBytes) {
        m_report.limit = m_request.maxBytes;
        fail(TransferOutcome::TooLarge);
        return false;
    }
    if (!m_head.coding.empty()) {
        BodyInflater::Coding coding{};
        if (m_head.coding == "gzip" || m_head.coding == "x-gzip")
            coding = BodyInflater::Coding::Gzip;
        else if (m_head.coding == "deflate")
            coding = BodyInflater::Coding::Deflate;
        else {
            m_report.detail = "unknown content coding " + m_head.coding.substr(0, 40);
            badAnswer(AnswerFault::BadEncoding);
            return false;
        }
        m_inflater = std::make_unique<BodyInflater>(
            coding, [this](const char* data, std::size_t size) { return keep(data, size); });
    } else if (!m_head.lengths.empty() && !m_head.chunked) {
        m_report.expected = m_head.lengths.front();
    }
    m_closeDelimited = m_head.lengths.empty() && !m_head.chunked;
    m_report.mediaType = MediaTypeOf(m_head.contentType);
    return true;
}

bool Download::body(const char* data, std::size_t size)
{
    m_lastData = Clock::now();
    m_arrived += static_cast<std::int64_t>(size);
    if (!m_final)
        return true; // the body of a redirect that is followed
    if (m_decided)
        return false;
    if (m_inflater) {
        if (!m_inflater->add(data, size)) {
            if (!m_decided) {
                m_report.detail = m_inflater->error();
                badAnswer(AnswerFault::BadEncoding);
            }
            return false;
        }
        return true;
    }
    return keep(data, size);
}

// A decoded piece of the body goes to the staging file.
bool Download::keep(const char* data, std::size_t size)
{
    if (m_report.received + static_cast<std::int64_t>(size) > m_request.maxBytes) {
        m_report.limit = m_request.maxBytes;
        fail(TransferOutcome::TooLarge);
        return false;
    }
    int error = 0;
    if (!m_file.write(data, size, error)) {
        m_report.systemError = error;
        fail(TransferOutcome::FileError);
        return false;
    }
    m_ends.add(data, size);
    m_report.received += static_cast<std::int64_t>(size);
    const Clock::time_point now = Clock::now();
    if (now - m_lastProgress >= std::chrono::milliseconds(50)) {
        m_lastProgress = now;
        m_events.progress(m_report.received, m_report.expected > 0 ? m_report.expected : 0);
    }
    return true;
}

// The limits on time, checked between rounds of libcurl's work. False when one ended it.
bool Download::watch(Clock::time_point now)
{
    if (m_stop.load()) {
        fail(TransferOutcome::Stopped);
        return false;
    }
    if (now - m_lastData >= std::chrono::seconds(m_request.timeoutSeconds)) {
        m_report.limit = m_request.timeoutSeconds;
        fail(TransferOutcome::Timeout);
        return false;
    }
    if (now - m_started >= std::chrono::seconds(m_request.maxTimeSeconds)) {
        m_report.limit = m_request.maxTimeSeconds;
        fail(TransferOutcome::TimeLimit);
        return false;
    }
    // The speed over each whole measuring span, as curl's --speed-limit/--speed-time do:
    // a peer that sends a byte now and then never falls silent, but is far too slow.
    if (m_request.speedLimit > 0 && now - m_windowStart >= std::chrono::seconds(m_request.speedTimeSeconds)) {
        if (m_arrived - m_windowBytes < m_request.speedLimit * m_request.speedTimeSeconds) {
            m_report.limit = m_request.speedLimit;
            m_report.limitSeconds = m_request.speedTimeSeconds;
            fail(TransferOutcome::TooSlow);
            return false;
        }
        m_windowStart = now;
        m_windowBytes = m_arrived;
    }
    return true;
}

void Download::classifyCurlError(CURLcode code, CURL* curl, const char* message)
{
    m_report.detail = message[0] ? message : curl_easy_strerror(code);
    m_report.networkError = static_cast<int>(code);
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        fail(TransferOutcome::CertificateError);
        return;
    case CURLE_TOO_MANY_REDIRECTS:
        fail(TransferOutcome::TooManyRedirects);
        return;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only a redirect can lead to a scheme outside the allowed ones: the address was checked.
        fail(m_https ? TransferOutcome::InsecureRedirect : TransferOutcome::NetworkError);
        return;
    case CURLE_OPERATION_TIMEDOUT:
        m_report.limit = m_request.timeoutSeconds;
        fail(TransferOutcome::Timeout);
        return;
    case CURLE_OUT_OF_MEMORY:
        // libcurl refuses a single header line of more than 100 KB this way.
        if (!m_final) {
            m_report.limit = CURL_MAX_HTTP_HEADER;
            badAnswer(AnswerFault::HeadersTooLarge);
            return;
        }
        break;
    default:
        break;
    }
    switch (code) {
    case CURLE_COULDNT_CONNECT: m_report.cause = NetworkCause::Refused; break;
    case CURLE_COULDNT_RESOLVE_HOST: m_report.cause = NetworkCause::HostNotFound; break;
    case CURLE_COULDNT_RESOLVE_PROXY: m_report.cause = NetworkCause::ProxyNotFound; break;
    case CURLE_SSL_CONNECT_ERROR: m_report.cause = NetworkCause::TlsFailed; break;
    default: break;
    }
    long connectCode = 0;
    curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    if (!m_final && connectCode >= 300) {
        // The proxy refused the tunnel.
        m_report.status = static_cast<int>(connectCode);
        m_report.reason = reasonOf(connectCode);
        fail(TransferOutcome::HttpStatus);
    } else if (m_final) {
        fail(TransferOutcome::Incomplete); // the answer had begun: cut, reset or malformed
    } else {
        fail(TransferOutcome::NetworkError);
    }
}

// A body that libcurl saw end: only a whole bulletin or BUFR file becomes the local file.
void Download::judgeBody()
{
    if (!m_final) {
        m_report.detail = "no answer";
        fail(TransferOutcome::NetworkError);
        return;
    }
    if (m_inflater && !m_inflater->finished()) {
        fail(TransferOutcome::Incomplete); // cut at a flush point of the compressed stream
        return;
    }
    if (m_report.expected >= 0 && m_report.received != m_report.expected) {
        fail(TransferOutcome::Incomplete);
        return;
    }
    const std::string tail = m_ends.tail();
    const BodyKind kind = ClassifyBody(m_ends.head(), tail, m_ends.size());
    if (kind != BodyKind::BulletinFile && kind != BodyKind::BufrFile) {
        // A cut between two bulletins leaves a body that looks whole; one that does not even
        // look whole is a cut, whatever announced its length.
        m_report.bodyKind = kind;
        fail(m_closeDelimited && m_ends.head().substr(0, 1) == "\x01" ? TransferOutcome::Incomplete
                                                                        : TransferOutcome::WrongContent);
        return;
    }
    int error = 0;
    if (m_closeDelimited && !m_inflater) {
        // Only the closing of the connection ended this body, and a connection also closes
        // when a server or a proxy on the way breaks off between two bulletins: the content
        // cannot be told from a whole file, so it is kept, under another name, and said so.
        const std::string kept = m_request.localPath + ".incomplete";
        m_report.keptPath = EscapedName(kept);
        if (!m_file.commitAs(kept, error)) {
            m_report.systemError = error;
            fail(TransferOutcome::FileError);
            return;
        }
        fail(TransferOutcome::LengthUnknown);
        return;
    }
    if (m_stop.load()) {
        fail(TransferOutcome::Stopped);
        return;
    }
    if (!m_file.commit(error)) {
        m_report.systemError = error;
        fail(TransferOutcome::FileError);
        return;
    }
    fail(TransferOutcome::Stored);
}

TransferReport Download::run()
{
    initialiseCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!curl || !multi) {
        m_report.detail = "libcurl could not be started";
        m_report.outcome = TransferOutcome::NetworkError;
        return m_report;
    }
    char message[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    const std::string agent = "Brisowell/" + defaultBuildSettings().version;
    curl_easy_setopt(c, CURLOPT_URL, m_request.url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    // Never from https down to http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, m_https ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_request.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 64L * 1024);
    // The body is decoded here, not by libcurl, so that a stream cut at a flush point is told
    // from a finished one and a bomb is stopped while it unpacks.
    struct curl_slist* fields = curl_slist_append(nullptr, "Accept-Encoding: gzip, deflate");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(fields, &curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, fields);
    std::string proxy;
    if (!m_request.proxyHost.empty())
        proxy = "http://" + m_request.proxyHost + ":" + std::to_string(m_request.proxyPort);
    // An empty proxy also keeps libcurl from taking one from the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_blob ca{};
    if (!m_request.extraCaPem.empty()) {
        // Beside the system's certificates, which libcurl still finds through their folder.
        ca.data = const_cast<char*>(m_request.extraCaPem.data());
        ca.len = m_request.extraCaPem.size();
        ca.flags = CURL_BLOB_NOCOPY;
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &ca);
    }
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Download::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Download::onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, &Download::onRequestReady);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, this);

    m_started = m_lastData = m_windowStart = Clock::now();
    m_lastProgress = m_started - std::chrono::seconds(1);
    curl_multi_add_handle(multi.get(), c);
    std::optional<CURLcode> result;
    while (!result) {
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued))
            if (msg->msg == CURLMSG_DONE)
                result = msg->data.result;
        if (result || m_decided || !watch(Clock::now()))
            break;
        curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    curl_multi_remove_handle(multi.get(), c);

    if (m_report.received > 0)
        m_events.progress(m_report.received, m_report.expected > 0 ? m_report.expected : 0);
    if (!m_decided) {
        if (result && *result == CURLE_OK)
            judgeBody();
        else if (result)
            classifyCurlError(*result, c, message);
    }
    return m_report;
}

} // namespace

TransferReport RunTransfer(const TransferRequest& request, StagedFile& file, TransferEvents& events,
                           const std::atomic<bool>& stop)
{
    Download download(request, file, events, stop);
    return download.run();
}

} // namespace brisowell::transfer
