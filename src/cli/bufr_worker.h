#pragma once

// The worker process of brisowell-decode's BUFR runs (see bufr_workers.h): brisowell-decode
// started again with kBufrWorkerOption, talking over the socket that is its standard input.

#include <string_view>

namespace brisowell::cli {

// Not in --help: the tool starts itself with it.
inline constexpr std::string_view kBufrWorkerOption = "--bufr-worker";

// Answers requests until the socket closes: reads each file's bytes with the BUFR reader and
// sends back its time or its reports. Returns 0 when the tool closed the socket, 2 when it
// sent what is no request or the reply could not be sent.
int RunBufrWorker(int socket);

} // namespace brisowell::cli
