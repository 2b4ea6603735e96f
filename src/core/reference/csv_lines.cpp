/*
 * Reads reference lists and hands their data lines to a callback, one at a time. Fields are views
 * into the caller's bytes, so nothing is copied until a list converts a field with ListText. The
 * bytes must outlive every view the callback keeps.
 */
#include "core/reference/csv_lines.h"

#include "core/common/text.h"
#include "core/common/windows1252.h"

#include <algorithm>
#include <filesystem>

namespace brisowell {

void ForEachDataLine(std::string_view bytes, char separator, std::size_t usedFields,
                     const std::function<void(DataLine&)>& f)
{
    DataLine data;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Lines end in CR LF as the lists are shipped, or in a lone LF or CR as an editor on
        // another system may leave them.
        const std::size_t brk = bytes.find_first_of("\r\n", pos);
        const std::size_t end = brk == std::string_view::npos ? bytes.size() : brk;
        const std::string_view line = bytes.substr(pos, end - pos);
        // Counted before the skip below, so comments and short lines count too and the numbers
        // match those in an editor.
        ++lineNumber;
        pos = end;
        if (pos < bytes.size()) {
            const bool cr = bytes[pos] == '\r';
            ++pos;
            // CR LF is taken as one break; otherwise its LF would count as an extra empty line.
            if (cr && pos < bytes.size() && bytes[pos] == '\n')
                ++pos;
        }
        if (line.size() <= 2 || line.front() == '#')
            continue;
        data.lineNumber = lineNumber;
        data.fieldCount = 0;
        data.fields.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t sep = line.find(separator, start);
            const std::size_t stop = sep == std::string_view::npos ? line.size() : sep;
            // With usedFields 3, the line "a,b,c,d" keeps three fields but counts four. A
            // separator at the line's end adds an empty field.
            if (data.fieldCount++ < usedFields)
                data.fields.push_back(line.substr(start, stop - start));
            if (sep == std::string_view::npos)
                break;
            start = sep + 1;
        }
        // The next line overwrites data, so f must not hold on to the reference.
        f(data);
    }
}

std::string ListText(std::string_view field, std::size_t maxCharacters)
{
    // One byte of the list is one character.
    return utf8FromWindows1252(field.substr(0, std::min(field.size(), maxCharacters)));
}

std::string ReadListFile(const std::string& folder, const std::string& fileName, InputKind kind)
{
    return readWholeFile((std::filesystem::path(folder) / fileName).string(), kind);
}

} // namespace brisowell
