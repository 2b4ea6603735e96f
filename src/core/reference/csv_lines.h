#pragma once

#include "core/common/input_file.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// One data line of a reference list: its 1-based line number in the file, the number of
// fields it has and the first of them (as many as the list uses) as Windows-1252 bytes of
// the list; the list converts what it keeps.
struct DataLine {
    std::size_t lineNumber = 0;
    std::size_t fieldCount = 0;
    std::vector<std::string_view> fields;
};

// Calls f for every data line of a reference list (Windows-1252 bytes). A line ends with
// CR LF, a lone LF or a lone CR. Lines starting with "#" and lines of two
// characters or fewer are skipped. No quoting: every separator splits. Only the first
// usedFields fields are kept; the rest are counted, so a line of millions of separators
// costs no memory. The DataLine is reused from line to line.
void ForEachDataLine(std::string_view bytes, char separator, std::size_t usedFields,
                     const std::function<void(DataLine&)>& f);

// A text field of a reference list in UTF-8, cut after maxCharacters characters: a field of
// millions of letters is never shown, and as UTF-8 it could take three times its bytes.
std::string ListText(std::string_view field, std::size_t maxCharacters);

// Reads a list file from folder/fileName; throws CoreError naming the file when it
// cannot be read, is no regular file or exceeds the size cap of its kind.
std::string ReadListFile(const std::string& folder, const std::string& fileName, InputKind kind);

} // namespace brisowell
