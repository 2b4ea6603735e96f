#include "core/decoding/bulletin_files.h"

#include "core/common/ordered_parallel.h"
#include "core/decoding/bulletin_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace brisowell {
namespace {

namespace fs = std::filesystem;

// The files a folder search collects; a name of that ending that is no observation time
// is collected too, so that it is named instead of passed over in silence.
bool isBulletinName(const std::string& name)
{
    return name.size() >= kBulletinNameSuffix.size()
           && std::string_view(name).substr(name.size() - kBulletinNameSuffix.size()) == kBulletinNameSuffix;
}

// The names BUFR files are searched by in folders (a file named on the command line is one
// by its bytes, whatever its name).
bool isBufrName(const std::string& name)
{
    const fs::path extension = fs::path(name).extension();
    std::string lower = extension.string();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == ".bufr" || lower == ".bin";
}

// The bulletin and BUFR files below a folder, sorted by path. Folder by folder with their own
// iterators, so a folder that cannot be read is named and the others are still searched.
void searchFolder(const fs::path& root, std::vector<std::string>& files, std::vector<InputFault>& faults,
                  const Catalog& catalog)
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
            if (isBulletinName(it->path().filename().string()) || isBufrName(it->path().filename().string()))
                found.push_back(it->path().string()); // a link to a file counts; reading checks the rest
        }
        if (ec)
            faults.push_back(
                {folder.string(),
                 DescribeFault({FaultKind::FolderNotRead, {folder.string()}, ec.value(), {}}, catalog.faults)});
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

CollectedInputs CollectBulletinFiles(const std::vector<std::string>& arguments, const Catalog& catalog,
                                     const ValuesFileTime& valuesFileTime, unsigned jobs)
{
    CollectedInputs inputs;
    inputs.series = arguments.size() > 1;
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
        std::error_code ec;
        if (fs::is_directory(argument, ec)) {
            inputs.series = true;
            searchFolder(argument, paths, inputs.faults, catalog);
        } else {
            paths.push_back(argument);
        }
    }
    std::set<std::string> seen;
    std::erase_if(paths, [&](const std::string& path) { return !seen.insert(identity(path)).second; });

    // A BUFR file: ordered by the time of its messages, which takes reading them, so the
    // files are looked at on `jobs` threads. One without land reports is named, as is one
    // that cannot be read.
    struct Kind {
        bool isValuesFile = false;
        std::optional<DateTime> time;
        std::optional<std::string> fault;
    };
    auto kindOf = [&](std::size_t i) {
        Kind kind;
        if (!valuesFileTime)
            return kind;
        try {
            kind.isValuesFile = valuesFileTime(paths[i], kind.time);
        } catch (const std::exception& e) {
            kind.fault = FaultText(e, catalog);
        }
        return kind;
    };
    OrderedParallel(paths.size(), jobs, kindOf, [&](std::size_t i, Kind kind) {
        std::string& path = paths[i];
        if (kind.fault) {
            inputs.faults.push_back({path, std::move(*kind.fault)});
            return;
        }
        if (kind.isValuesFile) {
            if (kind.time)
                inputs.files.push_back({std::move(path), *kind.time});
            else
                inputs.faults.push_back(
                    {path, DescribeFault({FaultKind::NoBufrLandReports, {path}, 0, {}}, catalog.faults)});
            return;
        }
        const std::optional<DateTime> time = ObservationTimeFromFileName(FileNameFromPath(path));
        if (!time) {
            inputs.faults.push_back({path, FormatMessage(catalog.msgBadBulletinName, {path})});
            return;
        }
        inputs.files.push_back({std::move(path), *time});
    });
    std::stable_sort(inputs.files.begin(), inputs.files.end(), [](const BulletinInput& a, const BulletinInput& b) {
        return a.time.secondsSinceEpoch < b.time.secondsSinceEpoch;
    });
    return inputs;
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

} // namespace brisowell
