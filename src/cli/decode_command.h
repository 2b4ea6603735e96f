#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brisowell::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFault = 2;     // unreadable file, bad data, fault in the run, bad usage
inline constexpr int kExitNoReports = 3; // the selection holds no report

// brisowell-decode: decodes a bulletin file with the program's core and prints the rows.
// dataFolder holds the default station and country lists. Its messages are in the language of
// --lang, which language receives once the options are read (it stays as it was when they
// cannot be). bufrWorker is the command that starts a BUFR worker process (the tool itself with
// kBufrWorkerOption); without it BUFR files are read in this process.
int RunDecodeCommand(int argc, const char* const* argv, const std::string& dataFolder, std::ostream& out,
                     std::ostream& err, std::string* language = nullptr,
                     const std::vector<std::string>& bufrWorker = {});

} // namespace brisowell::cli
