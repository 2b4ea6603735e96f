#pragma once

#include "core/download/body_check.h"
#include "core/presentation/catalog.h"

#include <cstdint>
#include <string>

namespace brisowell {

// How a download ended. Only Stored replaces the local file; every other end leaves a file
// of that name as it was.
enum class TransferOutcome {
    Stored,           // a complete 2xx answer is the new bulletin file
    NotFound,         // 404 or 410: the archive has no file of this time
    HttpStatus,       // any other answer that is not 2xx
    Timeout,          // nothing arrived for the allowed seconds
    TooSlow,          // less than the allowed bytes a second over the allowed seconds
    TimeLimit,        // the whole download took longer than allowed
    TooLarge,         // more than the allowed bytes, announced, received or decoded
    Incomplete,       // the connection ended before the answer did
    LengthUnknown,    // an answer without a length: what arrived is kept under another name
    BadAnswer,        // an answer no file may be taken from (see AnswerFault)
    WrongContent,     // a complete answer that is neither a bulletin file nor a BUFR file
    Stopped,          // the user (or the program) stopped it
    CertificateError, // the server's certificate is not trusted
    InsecureRedirect, // a redirect from https down to http
    TooManyRedirects,
    NetworkError,     // host not found, connection refused, proxy failures ...
    FileError,        // the local file could not be written
    BadAddress,       // nothing usable to connect to: address, proxy, CA file, name pattern
};

// Why an answer was refused before its body was judged.
enum class AnswerFault {
    None,
    ConflictingLengths, // two Content-Length headers that differ
    PartialContent,     // 206: a part of the file
    HeadersTooLarge,    // more header lines than any server sends
    BadEncoding,        // a compressed body that does not decode
};

// The common causes of a connection that failed, told in the interface language.
enum class NetworkCause { Other, Refused, HostNotFound, ProxyNotFound, TlsFailed };

struct TransferReport {
    TransferOutcome outcome = TransferOutcome::Stopped;
    std::string host;        // the archive's host, for messages
    std::string path;        // the local file, for FileError
    int status = 0;          // HTTP status of the last answer, 0 when none came
    std::string reason;      // its reason phrase
    std::int64_t received = 0; // bytes of the body received (decoded)
    std::int64_t expected = -1; // announced length of the body, -1 when none
    std::int64_t limit = 0;  // seconds of the timeout or time limit, bytes of the size limit,
                             // bytes a second of the speed limit that ended it
    std::int64_t limitSeconds = 0; // for TooSlow: the seconds the speed was measured over
    AnswerFault fault = AnswerFault::None; // for BadAnswer
    BodyKind bodyKind = BodyKind::Other;   // for WrongContent
    std::string mediaType;   // the answer's Content-Type, media type only, for WrongContent
    std::string keptPath;    // for LengthUnknown: where what arrived was kept
    int networkError = 0;    // the network layer's error number, for NetworkError
    NetworkCause cause = NetworkCause::Other; // for NetworkError; Other: detail says what
    std::string detail;      // the network layer's or file system's description
    int systemError = 0;     // for FileError: the system's errno, named in the interface language
    std::string message;     // for BadAddress: the finished message
};

// Kept short on purpose: archives send one file per time, never chains of redirects.
inline constexpr int kMaxRedirects = 5;

// The catalog message that tells the user how a download ended without a file: the cause
// and that an earlier file stayed as it was. Empty for Stored; the "not found" and "aborted"
// texts for NotFound and Stopped.
std::string TransferMessage(const TransferReport& report, const Catalog& catalog);

} // namespace brisowell
