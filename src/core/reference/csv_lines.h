#pragma once

#include "core/common/input_file.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// One data line of a reference list: its 1-based line number in the file and the
// fields split at the separator, converted to UTF-8.
struct DataLine {
    std::size_t lineNumber = 0;
    std::vector<std::string> fields;
};

// Reads the data lines of a reference list (Windows-1252 bytes). A line ends with CR LF
// or a lone CR; a lone LF stays in the line. Lines starting with "#" and lines of two
// characters or fewer are skipped. No quoting: every separator splits.
std::vector<DataLine> ReadDataLines(std::string_view bytes, char separator);

// Reads a list file from folder/fileName; throws CoreError naming the file when it
// cannot be read, is no regular file or exceeds the size cap of its kind.
std::string ReadListFile(const std::string& folder, const std::string& fileName, InputKind kind);

} // namespace brisowell
