#include "cli/archive_input.h"

#include "core/decoding/bulletin_reader.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace brisowell::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBulletinSuffix = "_syn.wmo";

bool isBulletinName(const std::string& name)
{
    return name.size() >= kBulletinSuffix.size()
           && std::string_view(name).substr(name.size() - kBulletinSuffix.size()) == kBulletinSuffix;
}

// The bulletin files below a folder, sorted by path. Folder by folder with their own
// iterators, so a folder that cannot be read is named and the others are still searched.
void searchFolder(const fs::path& root, std::vector<std::string>& files, std::vector<std::string>& faults)
{
    std::vector<fs::path> pending{root};
    std::vector<std::string> found;
    while (!pending.empty()) {
        const fs::path folder = std::move(pending.back());
        pending.pop_back();
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            const fs::file_status own = it->symlink_status(typeError);
            if (!typeError && fs::is_directory(own)) {
                pending.push_back(it->path());
                continue;
            }
            if (isBulletinName(it->path().filename().string()))
                found.push_back(it->path().string()); // a link to a file counts; reading checks the rest
        }
        if (ec)
            faults.push_back(folder.string() + ": Cannot read the folder: " + ec.message());
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

// The same file named twice (itself and in its folder, or as "a/./b") is decoded once. Links
// are not resolved: the name carries the observation time, so two names are two files.
std::string identity(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec)
        p = path;
    return p.lexically_normal().string();
}

} // namespace

CollectedInputs CollectBulletinFiles(const std::vector<std::string>& arguments)
{
    CollectedInputs inputs;
    inputs.series = arguments.size() > 1;
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
        std::error_code ec;
        if (fs::is_directory(argument, ec)) {
            inputs.series = true;
            searchFolder(argument, paths, inputs.faults);
        } else {
            paths.push_back(argument);
        }
    }
    std::set<std::string> seen;
    for (std::string& path : paths) {
        if (!seen.insert(identity(path)).second)
            continue;
        const DateTime time = ObservationTimeFromFileName(FileNameFromPath(path));
        inputs.files.push_back({std::move(path), time});
    }
    std::stable_sort(inputs.files.begin(), inputs.files.end(), [](const BulletinInput& a, const BulletinInput& b) {
        return a.time.secondsSinceEpoch < b.time.secondsSinceEpoch;
    });
    return inputs;
}

std::optional<DateTime> ParseObservationTime(std::string_view text)
{
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int year = two(0) + (two(0) < 30 ? 2000 : 1900);
    const int month = two(2);
    const int day = two(4);
    const int hour = two(6);
    if (month < 1 || month > 12 || day < 1 || hour > 23)
        return std::nullopt;
    const DateTime t = DateTime::FromParts(year, month, day, hour, 0, 0);
    if (t.day() != day) // 31 April and the like roll over into the next month
        return std::nullopt;
    return t;
}

std::optional<long> ParseStationNumber(std::string_view text)
{
    if (text.empty() || text.size() > 5
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long n = 0;
    for (char c : text)
        n = n * 10 + (c - '0');
    return n;
}

} // namespace brisowell::cli
