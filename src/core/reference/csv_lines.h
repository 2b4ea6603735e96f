#pragma once

#include "core/common/input_file.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// One data line of a reference list: its 1-based line number in the file, the number of
// fields it has and the first of them (as many as the list uses), converted to UTF-8.
struct DataLine {
    std::size_t lineNumber = 0;
    std::size_t fieldCount = 0;
    std::vector<std::string> fields;
};

// Calls f for every data line of a reference list (Windows-1252 bytes). A line ends with
// CR LF or a lone CR; a lone LF stays in the line. Lines starting with "#" and lines of two
// characters or fewer are skipped. No quoting: every separator splits. Only the first
// usedFields fields are kept; the rest are counted, so a line of millions of separators
// costs no memory. The DataLine is reused from line to line.
void ForEachDataLine(std::string_view bytes, char separator, std::size_t usedFields,
                     const std::function<void(DataLine&)>& f);

// Reads a list file from folder/fileName; throws CoreError naming the file when it
// cannot be read, is no regular file or exceeds the size cap of its kind.
std::string ReadListFile(const std::string& folder, const std::string& fileName, InputKind kind);

} // namespace brisowell
