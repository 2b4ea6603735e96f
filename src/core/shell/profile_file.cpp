#include "core/shell/profile_file.h"

#include "core/common/error.h"
#include "core/common/text.h"
#include "core/common/windows1252.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisowell {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trimWhite(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// "[name]" with optional blanks around; anything after the "]" is ignored.
bool sectionName(std::string_view line, std::string_view& name)
{
    const std::string_view t = trimWhite(line);
    if (t.empty() || t.front() != '[')
        return false;
    const auto close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = trimWhite(t.substr(1, close - 1));
    return true;
}

// "key=value": the position of the "=" of a key line, npos for any other line.
std::size_t keyEquals(std::string_view line, std::string_view& key)
{
    const std::string_view t = trimWhite(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[')
        return std::string_view::npos;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return eq;
    key = trimWhite(line.substr(0, eq));
    return key.empty() ? std::string_view::npos : eq;
}

// Cuts UTF-8 text after its first n characters.
std::string cutCharacters(std::string_view s, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n)
            return std::string(s.substr(0, i));
    }
    return std::string(s);
}

// The line end for new lines: that of the file's first line, CR LF for a file of one line.
std::string newlineOf(std::string_view text)
{
    const auto lf = text.find('\n');
    if (lf == std::string_view::npos)
        return "\r\n";
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

bool isBlankLine(std::string_view text) { return trimWhite(text).empty(); }

// Reading drops blanks and tabs around a value and one pair of quotes enclosing it; a value
// that has either goes inside double quotes, so it reads back as written.
bool needsQuotes(std::string_view value)
{
    if (value.empty())
        return false;
    const auto white = [](char c) { return c == ' ' || c == '\t'; };
    if (white(value.front()) || white(value.back()))
        return true;
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

[[noreturn]] void throwWriteError(const std::string& path, int err)
{
    throw FileWriteError(path, err);
}

long posixWrite(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

// A name no other writer picks: the process id and a counter; O_EXCL guards the rest.
std::string temporaryName(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    return (target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                                    std::to_string(counter++)))
        .string();
}

} // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes, const FileWriter& writer)
{
    const std::string_view parts[] = {bytes};
    ReplaceFileContents(path, parts, writer);
}

void ReplaceFileContents(const std::string& path, std::span<const std::string_view> parts, const FileWriter& writer)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    if (ec)
        target = path;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }

    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempPath = temporaryName(target);
        // 0666 lets the umask decide, as for any new file of the user.
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            throwWriteError(path, errno);
    }

    auto fail = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempPath.c_str());
        throwWriteError(path, err);
    };

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        fail(errno);

    const FileWriter& write = writer ? writer : FileWriter(posixWrite);
    for (const std::string_view bytes : parts) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const long n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(errno);
            if (n == 0)
                fail(ENOSPC);
            done += static_cast<std::size_t>(n);
        }
    }
    if (::fsync(fd) != 0)
        fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        fail(errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        fail(errno);

    // Make the rename itself durable; the file is complete either way, so errors do not count.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

ProfileFile ProfileFile::FromBytes(std::string_view bytes)
{
    // The text stays in the file's own encoding: a file of accented letters would take two or
    // three times its size as UTF-8. Only the values asked for and written are converted.
    ProfileFile file;
    if (bytes.starts_with(kUtf8Bom)) {
        file.m_utf8 = true;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    file.m_text = bytes;
    file.m_newline = newlineOf(file.m_text);
    return file;
}

bool ProfileFile::toFileEncoding(std::string_view utf8, std::string& out) const
{
    if (m_utf8) {
        out = utf8;
        return true;
    }
    out = windows1252FromUtf8(utf8);
    return utf8FromWindows1252(out) == utf8;
}

std::string ProfileFile::fromFileEncoding(std::string_view text) const
{
    return m_utf8 ? std::string(text) : utf8FromWindows1252(text);
}

namespace {

// Above this size the UTF-8 form is made through a temporary file: beside the old text it
// would hold up to four times the file in memory (letters above 127 take two or three bytes).
constexpr std::size_t kConvertThroughFileFrom = std::size_t{1} << 20;
constexpr std::size_t kEditRoom = std::size_t{1} << 20;

struct TemporaryFile {
    std::FILE* file = std::tmpfile();
    ~TemporaryFile()
    {
        if (file)
            std::fclose(file);
    }
};

// The UTF-8 form of a large Windows-1252 text, written piece by piece to a temporary file,
// the text freed, and read back: the two forms never exist at once. nullopt, the text
// untouched, when no temporary file can be written; throws when the written form cannot be
// read back (the text is gone by then).
bool convertThroughFile(std::string& text)
{
    const TemporaryFile temporary;
    if (!temporary.file)
        return false;
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::size_t converted = 0;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        const std::string piece = utf8FromWindows1252(std::string_view(text).substr(at, kPiece));
        if (std::fwrite(piece.data(), 1, piece.size(), temporary.file) != piece.size())
            return false;
        converted += piece.size();
    }
    if (std::fflush(temporary.file) != 0 || std::fseek(temporary.file, 0, SEEK_SET) != 0)
        return false;
    std::string().swap(text);
    // Room for the values written after the switch, so that no edit moves the whole text.
    text.reserve(converted + kEditRoom);
    text.resize(converted);
    if (converted > 0 && std::fread(text.data(), 1, converted, temporary.file) != converted)
        throw CoreError(FaultDetail{FaultKind::SettingsNotConverted, {}, 0, {}});
    return true;
}

} // namespace

void ProfileFile::switchToUtf8()
{
    if (m_text.size() < kConvertThroughFileFrom || !convertThroughFile(m_text))
        m_text = utf8FromWindows1252(m_text);
    m_utf8 = true;
    m_sections.clear(); // every offset after the first letter above 127 has moved
}

ProfileFile ProfileFile::Load(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return ProfileFile{};
    if (ec)
        throw CoreError(FaultDetail{FaultKind::FileNotRead, {path}, ec.value(), {}});
    std::string bytes = readWholeFile(path, InputKind::Settings);
    if (std::string_view(bytes).starts_with(kUtf8Bom))
        return FromBytes(bytes);
    // The bytes become the text without a copy.
    ProfileFile file;
    file.m_text = std::move(bytes);
    file.m_newline = newlineOf(file.m_text);
    return file;
}

namespace {

// One line of the text from position start: its text without the line end, and where the
// next line starts (the text's size after the last line).
struct TextLine {
    std::string_view text;
    std::size_t next;
    bool hasEnd;
};

TextLine lineAt(std::string_view text, std::size_t start)
{
    const auto lf = text.find('\n', start);
    if (lf == std::string_view::npos)
        return {text.substr(start), text.size(), false};
    const bool crlf = lf > start && text[lf - 1] == '\r';
    return {text.substr(start, lf - start - (crlf ? 1 : 0)), lf + 1, true};
}

} // namespace

std::optional<std::string> ProfileFile::lowerName(std::string_view name) const
{
    // Names are compared in the file's encoding; one it cannot hold is in no line of it.
    std::string lower;
    if (!toFileEncoding(name, lower))
        return std::nullopt;
    for (char& c : lower)
        c = lowerAscii(c);
    return lower;
}

void ProfileFile::FindSections(std::initializer_list<std::string_view> sections) const
{
    std::vector<CachedSection> wanted;
    for (std::string_view section : sections) {
        const std::optional<std::string> lower = lowerName(section);
        if (!lower)
            continue;
        const bool known = std::any_of(m_sections.begin(), m_sections.end(),
                                       [&](const CachedSection& c) { return c.lowerName == *lower; });
        if (!known)
            wanted.push_back({*lower, false, {}});
    }
    if (wanted.empty())
        return;
    std::size_t open = 0; // sections found whose end is not known yet
    std::vector<CachedSection*> ending;
    std::string_view name;
    for (std::size_t at = 0; at < m_text.size();) {
        // Only a line whose first character past blanks is "[" can be a header.
        std::size_t first = at;
        while (first < m_text.size() && (m_text[first] == ' ' || m_text[first] == '\t'))
            ++first;
        const TextLine line = lineAt(m_text, at);
        if (first < m_text.size() && m_text[first] == '[' && sectionName(line.text, name)) {
            for (CachedSection* c : ending)
                c->range.end = at;
            ending.clear();
            for (CachedSection& c : wanted) {
                if (!c.found && c.lowerName.size() == name.size() && equalsNoCase(name, c.lowerName)) {
                    c.found = true;
                    c.range = {at, line.next, m_text.size()};
                    ending.push_back(&c);
                    ++open;
                }
            }
            if (open == wanted.size() && ending.empty())
                break; // every one found and ended
        }
        at = line.next;
    }
    m_sections.insert(m_sections.end(), wanted.begin(), wanted.end());
}

bool ProfileFile::findSection(std::string_view section, SectionRange& range) const
{
    const std::optional<std::string> lower = lowerName(section);
    if (!lower)
        return false;
    for (const CachedSection& cached : m_sections) {
        if (cached.lowerName == *lower) {
            range = cached.range;
            return cached.found;
        }
    }
    CachedSection found{*lower, false, {}};
    std::string_view name;
    for (std::size_t at = 0; at < m_text.size();) {
        const TextLine line = lineAt(m_text, at);
        if (!found.found) {
            if (sectionName(line.text, name) && equalsNoCase(name, *lower)) {
                found.found = true;
                found.range = {at, line.next, m_text.size()};
            }
        } else if (sectionName(line.text, name)) {
            found.range.end = at;
            break;
        }
        at = line.next;
    }
    m_sections.push_back(found);
    range = found.range;
    return found.found;
}

bool ProfileFile::findKey(const SectionRange& range, std::string_view key, std::size_t& lineStart) const
{
    const std::optional<std::string> lower = lowerName(key);
    if (!lower)
        return false;
    for (std::size_t at = range.body; at < range.end;) {
        const TextLine line = lineAt(m_text, at);
        std::string_view name;
        if (keyEquals(line.text, name) != std::string_view::npos && equalsNoCase(name, *lower)) {
            lineStart = at;
            return true;
        }
        at = line.next;
    }
    return false;
}

void ProfileFile::edit(std::size_t position, std::size_t count, std::string_view text)
{
    m_text.replace(position, count, text);
    const std::size_t added = text.size();
    auto shift = [&](std::size_t& offset) { offset = offset - count + added; };
    // Offsets are line starts, the edit is a value inside a line or a line inserted at a line
    // start. A line inserted at a section's body or end belongs to that section; one inserted
    // at a header's start comes before it.
    for (CachedSection& cached : m_sections) {
        if (!cached.found)
            continue;
        if (cached.range.header >= position)
            shift(cached.range.header);
        if (cached.range.body > position)
            shift(cached.range.body);
        if (cached.range.end >= position)
            shift(cached.range.end);
    }
}

std::size_t ProfileFile::previousLineStart(std::size_t position) const
{
    if (position == 0)
        return 0;
    const std::size_t ownEnd = m_text[position - 1] == '\n' ? position - 1 : position;
    if (ownEnd == 0)
        return 0;
    const std::size_t lf = m_text.rfind('\n', ownEnd - 1);
    return lf == std::string::npos ? 0 : lf + 1;
}

bool ProfileFile::rawValue(std::string_view section, std::string_view key, std::string_view& value) const
{
    SectionRange range{};
    std::size_t at = 0;
    if (!findSection(section, range) || !findKey(range, key, at))
        return false;
    const std::string_view text = lineAt(m_text, at).text;
    std::string_view ignored;
    value = trimWhite(text.substr(keyEquals(text, ignored) + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                   std::size_t maxLength) const
{
    std::string_view value;
    if (!rawValue(section, key, value))
        return cutCharacters(defaultValue, maxLength);
    // Cut before converting: a value of millions of letters costs only what is kept of it.
    if (!m_utf8)
        return utf8FromWindows1252(value.substr(0, std::min(maxLength, value.size())));
    return cutCharacters(value, maxLength);
}

std::string ProfileFile::GetPath(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::string_view value;
    if (!rawValue(section, key, value) || value.size() > kMaxPathBytes)
        return std::string(defaultValue);
    std::string path = fromFileEncoding(value);
    if (path.size() > kMaxPathBytes)
        return std::string(defaultValue);
    return path;
}

std::int32_t ProfileFile::GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const std::string value = GetString(section, key, "");
    if (value.empty())
        return defaultValue;
    std::int64_t number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        if (number > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(number);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string clean(value);
    for (char& c : clean)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (needsQuotes(clean))
        clean = '"' + clean + '"';
    // The line goes into the text in the file's encoding; a text that Windows-1252 cannot
    // hold turns the whole file into UTF-8 (saved with a byte-order mark).
    std::string keyText;
    std::string valueText;
    std::string headerText;
    if (!toFileEncoding(key, keyText) || !toFileEncoding(clean, valueText)
        || !toFileEncoding("[" + std::string(section) + "]", headerText)) {
        switchToUtf8();
        keyText = key;
        valueText = clean;
        headerText = "[" + std::string(section) + "]";
    }
    const std::string keyLine = keyText + "=" + valueText;

    SectionRange range{};
    if (!findSection(section, range)) {
        std::string added;
        if (!m_text.empty()) {
            // The last line gets its line end; a blank line separates the new section.
            const TextLine last = lineAt(m_text, previousLineStart(m_text.size()));
            if (!last.hasEnd)
                added += m_newline;
            if (!isBlankLine(last.text))
                added += m_newline;
        }
        const std::size_t header = m_text.size() + added.size();
        const std::string headerLine = headerText + m_newline;
        added += headerLine + keyLine + m_newline;
        const std::size_t oldEnd = m_text.size();
        m_text += added;
        // The section that ran to the end now ends at the new header; the new one runs to the end.
        const std::string lower = lowerName(section).value_or(std::string());
        std::erase_if(m_sections, [&](const CachedSection& c) { return c.lowerName == lower; });
        for (CachedSection& cached : m_sections)
            if (cached.found && cached.range.end == oldEnd)
                cached.range.end = header;
        m_sections.push_back({lower, true, {header, header + headerLine.size(), m_text.size()}});
        return;
    }

    std::size_t at = 0;
    if (findKey(range, key, at)) {
        // Keep the line's own spelling of the key and its spacing around "=".
        const std::string_view text = lineAt(m_text, at).text;
        std::string_view ignored;
        std::size_t valueStart = keyEquals(text, ignored) + 1;
        while (valueStart < text.size() && (text[valueStart] == ' ' || text[valueStart] == '\t'))
            ++valueStart;
        edit(at + valueStart, text.size() - valueStart, valueText);
        return;
    }

    // After the section's last non-blank line, so blank lines before the next section stay there.
    std::size_t insertAt = range.end;
    while (insertAt > range.body) {
        const std::size_t previous = previousLineStart(insertAt);
        if (previous < range.body || !isBlankLine(lineAt(m_text, previous).text))
            break;
        insertAt = previous;
    }
    std::string inserted = keyLine + m_newline;
    if (insertAt == m_text.size() && !m_text.empty() && m_text.back() != '\n')
        inserted = m_newline + inserted; // the section's last line had no line end
    edit(insertAt, 0, inserted);
}

std::string ProfileFile::Bytes() const { return m_utf8 ? std::string(kUtf8Bom) + m_text : m_text; }

void ProfileFile::Save(const std::string& path, const FileWriter& writer) const
{
    // The text is written as it stands, without a second copy of a large file.
    const std::string_view parts[] = {m_utf8 ? kUtf8Bom : std::string_view(), m_text};
    ReplaceFileContents(path, parts, writer);
}

} // namespace brisowell
