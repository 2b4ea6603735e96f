#pragma once

#include "core/common/input_file.h"

#include <string>
#include <string_view>

namespace brisowell {

// Blank trimming as the decoder needs it: only the blank character, not tabs or line ends.
std::string_view trimBlanks(std::string_view s);
std::string_view trimLeadingBlanks(std::string_view s);

// Substring by 1-based position and length that never reads outside the text:
// a start past the end gives the empty text, a length past the end is cut.
std::string_view mid(std::string_view s, std::size_t position1, std::size_t length);

// Position of the first occurrence of a short pattern at or after from, or npos. A plain
// loop: for the short texts of one report it beats find(), which calls memchr per blank.
std::size_t findShort(std::string_view text, std::string_view pattern, std::size_t from = 0);

// Position of the first occurrence of pattern in a long text, or npos. The text's sixteen-byte
// blocks are tested for the pattern's first two characters side by side, and only where both
// stand is the rest compared: fast for patterns whose characters the text holds everywhere
// (a station number in a bulletin of digits), where memchr-based searches stop at every one.
std::size_t findInBlocks(std::string_view text, std::string_view pattern);

// A file name or path as a message line shows it: control characters as escapes ("\n",
// "\t", "\x1b"), DEL as "\x7f", the C1 characters as "\u0085", every byte that is not part
// of valid UTF-8 as "\xff", and the backslash doubled. The shown text names the file without
// doubt, stays on one line and cannot steer a terminal; other characters (umlauts) stay.
std::string EscapedName(std::string_view name);


} // namespace brisowell
