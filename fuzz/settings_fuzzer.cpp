// The settings file over any bytes. Reading it, writing the values back and reading again
// gives the same values; so does writing new values, taken from the input, and reading
// them back. The writer works on real files, in a folder of its own (in memory where the
// system offers /dev/shm), and must leave nothing else behind.

#include "fuzz_support.h"

#include "core/common/windows1252.h"
#include "core/shell/settings.h"
#include "core/shell/settings_table.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include <unistd.h>

using namespace brisowell;
namespace fs = std::filesystem;

namespace {

const std::string kProgramFolder = "/opt/brisowell";
const std::string kRemoteUrl = "http://weather.uwyo.edu";

class Folder {
public:
    Folder()
    {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "brisowell-settings-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const Folder& folder()
{
    static const Folder f;
    return f;
}

// Every key of the table holds the same text in both.
bool operator==(const SettingsFromFile& a, const SettingsFromFile& b)
{
    for (const SettingDecl& decl : SettingsTable())
        if (SettingText(decl, a) != SettingText(decl, b))
            return false;
    return true;
}

void writeBack(const std::string& path, const SettingsFromFile& s)
{
    SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
    FUZZ_CHECK(std::distance(fs::directory_iterator(folder().path), fs::directory_iterator{}) == 1);
}

// A text as the options dialog could hand it over: UTF-8, one line, no surrounding blanks,
// at most the 255 characters a value can hold.
std::string dialogText(std::string_view piece)
{
    std::string text = fuzz::isValidUtf8(piece) ? std::string(piece) : utf8FromWindows1252(piece);
    for (;;) {
        text = CleanProfileText(text);
        std::size_t chars = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == ProfileFile::kMaxValueLength)
                break;
        if (i == text.size())
            return text;
        text.resize(i);
    }
}

std::int32_t numberFrom(std::string_view piece)
{
    std::uint32_t h = 2166136261u;
    for (char c : piece)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<std::int32_t>(h % (static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) + 1u));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::string path = (folder().path / "brisowell.ini").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        FUZZ_CHECK(out.good());
    }

    // Read, write back, read again.
    const SettingsFromFile first = SettingsRead(path, kProgramFolder, kRemoteUrl);
    writeBack(path, first);
    const SettingsFromFile second = SettingsRead(path, kProgramFolder, kRemoteUrl);
    FUZZ_CHECK(second == first);

    // New values from the lines of the input, written over that file and read back.
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
        pieces.push_back(bytes.substr(start, lf - start));
        start = lf + 1;
    }
    auto piece = [&pieces](std::size_t k) { return k < pieces.size() ? pieces[pieces.size() - 1 - k] : std::string_view{}; };
    SettingsFromFile wanted;
    Settings& s = wanted.settings;
    s.LocalPath = dialogText(piece(0));
    s.RemoteURL = dialogText(piece(1));
    s.RemotePath = dialogText(piece(2));
    s.Language = dialogText(piece(3));
    s.UseProxy = !piece(4).empty() && (piece(4).front() & 1) != 0;
    s.ProxyServer = dialogText(piece(5));
    s.FileToOpenFlag = !piece(6).empty() && (piece(6).front() & 1) != 0;
    wanted.FileToOpen = dialogText(piece(7));
    s.ProxyPort = numberFrom(piece(8));
    for (std::size_t n = 0; n < kColumnCount; ++n)
        wanted.TableColSize[n] = numberFrom(piece(9 + n));
    writeBack(path, wanted);
    FUZZ_CHECK(SettingsRead(path, kProgramFolder, kRemoteUrl) == wanted);
    return 0;
}
