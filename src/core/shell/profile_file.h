#pragma once

#include "core/common/error.h"

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// Writes like POSIX write(): returns the number of bytes written, or -1 with errno set.
// Tests swap it in to make a write fail part-way, as on a full disk.
using FileWriter = std::function<long(int fd, const char* data, std::size_t size)>;

// The fault of ReplaceFileContents, with the system's description apart for windows that
// word the message in their own language.
class FileWriteError : public CoreError {
public:
    FileWriteError(const std::string& path, int error)
        : CoreError(FaultDetail{FaultKind::FileNotWritten, {path}, error, {}}), m_reason(std::strerror(error))
    {
    }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// Replaces the file's contents without ever leaving it truncated: the bytes go to a new
// file in the same folder, are flushed to disk and then renamed over the old file. On any
// failure the old file stays as it was, the new one is removed and FileWriteError is thrown.
// A symbolic link is written through, so the link itself stays in place.
void ReplaceFileContents(const std::string& path, std::string_view bytes, const FileWriter& writer = {});
// The same with the contents given in parts, written one after the other.
void ReplaceFileContents(const std::string& path, std::span<const std::string_view> parts,
                         const FileWriter& writer = {});

// An INI file in memory with the behaviour of the classic Windows profile functions:
// section and key names match without regard to ASCII letter case; a value is the text
// after the first "=" without surrounding blanks, at most 255 characters; writing a key
// replaces its value on its own line, appends a missing key at the end of its section and
// a missing section at the end of the file. Every other line keeps its bytes and line end.
//
// Names and values are UTF-8 here. On disk the file is Windows-1252; a file that begins
// with the UTF-8 byte-order mark is read and written as UTF-8, and a file is saved that
// way when one of its texts has no Windows-1252 form, so no folder name is ever mangled.
// The text is held in the file's own encoding and only the values read or written are
// converted, so a file of accented letters costs its own size, not two or three times it.
// Lines starting with ";" or "#" are comments; lines before the first section belong to
// none. With duplicates, the first section of a name and its first key of a name count.
class ProfileFile {
public:
    static constexpr std::size_t kMaxValueLength = 255;

    ProfileFile() = default; // an empty file

    static ProfileFile FromBytes(std::string_view bytes);

    // A missing file loads as empty; a file that exists but cannot be read throws
    // CoreError, so that a later save cannot overwrite contents never seen.
    static ProfileFile Load(const std::string& path);

    // The key's value, or defaultValue when the section or key is missing; either cut to
    // maxLength characters, kMaxValueLength as the profile functions do. One pair of
    // matching quotes around a value is dropped.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t maxLength = kMaxValueLength) const;

    // A path is never cut, since a cut path names another folder or file. No file or folder
    // name the system accepts is longer than kMaxPathBytes (PATH_MAX), so a longer value
    // names nothing: it gives defaultValue, like a missing key, instead of being held.
    static constexpr std::size_t kMaxPathBytes = 4096;
    std::string GetPath(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // The decimal number at the start of the value (0 when it does not start with a digit,
    // capped at INT32_MAX); defaultValue when the key is missing or its value empty.
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;

    // Line breaks inside the value become blanks: they would split the key's line. A value
    // with surrounding blanks or enclosed in quotes is written inside double quotes, so
    // that GetString gives it back unchanged.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    std::string Bytes() const;

    // Finds the named sections in one pass over the file, so that a file of millions of
    // lines is read once for all of them, not once per name. Only a matter of speed.
    void FindSections(std::initializer_list<std::string_view> sections) const;

    void Save(const std::string& path, const FileWriter& writer = {}) const;

private:
    // The text is one string, edited in place: a file of millions of lines costs its own
    // size once, not an object per line. Offsets are byte positions in m_text.
    struct SectionRange {
        std::size_t header; // start of the "[name]" line
        std::size_t body;   // start of the line after it
        std::size_t end;    // start of the next section's header, or the text's end
    };
    struct CachedSection {
        std::string lowerName;
        bool found = false;
        SectionRange range{};
    };

    bool findSection(std::string_view section, SectionRange& range) const;
    // The key's value in the file's encoding, blanks and one pair of quotes dropped.
    bool rawValue(std::string_view section, std::string_view key, std::string_view& value) const;
    // A UTF-8 text in the file's encoding; false when Windows-1252 has no form for it.
    bool toFileEncoding(std::string_view utf8, std::string& out) const;
    std::string fromFileEncoding(std::string_view text) const;
    // A name as the lines are compared with it; nullopt when the file cannot hold it.
    std::optional<std::string> lowerName(std::string_view name) const;
    void switchToUtf8();
    bool findKey(const SectionRange& range, std::string_view key, std::size_t& lineStart) const;
    // Replaces count bytes at position with the text and moves the cached ranges along.
    void edit(std::size_t position, std::size_t count, std::string_view text);
    // Start of the line before the one that starts at position (or ends the text there).
    std::size_t previousLineStart(std::size_t position) const;

    std::string m_text;             // the file's bytes after any byte-order mark, line ends as they are
    std::string m_newline = "\r\n"; // line end for new lines: the file's own style
    bool m_utf8 = false;            // m_text is UTF-8: the file began with the byte-order mark, or
                                   // a text written needed more than Windows-1252
    // Sections looked up so far; a program asks for the same three again and again.
    mutable std::vector<CachedSection> m_sections;
};

} // namespace brisowell
