#pragma once

#include <string>
#include <string_view>

namespace brisowell {

// Data files and bulletins are Windows-1252 bytes; the core keeps UTF-8 inside.
// Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same number, as most decoders do, so no byte is ever lost.
std::string utf8FromWindows1252(std::string_view bytes);

// The reverse, for files the program writes; characters outside the code page become '?'.
std::string windows1252FromUtf8(std::string_view utf8);

} // namespace brisowell
