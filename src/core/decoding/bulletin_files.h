#pragma once

#include "core/common/date_time.h"
#include "core/presentation/catalog.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// A bulletin (or BUFR) file of a run over several, with the observation time its name stands for.
struct BulletinInput {
    std::string path;
    DateTime time;
};

// A file or folder that gives no input, with the message saying why (which may name it).
struct InputFault {
    std::string path;
    std::string message;
};

struct CollectedInputs {
    // In observation-time order, then in the order of the arguments (the files of a folder
    // in path order); each file once.
    std::vector<BulletinInput> files;
    // Folders that could not be read and files whose name is no observation time, each with
    // its fault; the others are still collected.
    std::vector<InputFault> faults;
    // More than one argument or a folder: the output is a series, every row with its time.
    bool series = false;
};

// Tells whether a file holds BUFR messages (by its bytes) and if so sets `time` to the main
// observation time of its land reports (nullopt: none). Throws when the file cannot be read.
using ValuesFileTime = std::function<bool(const std::string& path, std::optional<DateTime>& time)>;

// The file arguments as given, and the files named *_syn.wmo, *.bufr or *.bin in the folders
// among them and in their subfolders. With valuesFileTime, BUFR files are told by their bytes
// and ordered by their messages' time; the name rule below is for bulletin files. Links to folders are not followed, so no folder is searched twice.
// A path that does not exist stays in the list: reading it names the fault. A file whose
// name is not exactly YYMMDDHH_syn.wmo of a real date and hour is left out with the
// catalog's message. valuesFileTime is called on `jobs` threads at once.
CollectedInputs CollectBulletinFiles(const std::vector<std::string>& arguments, const Catalog& catalog,
                                     const ValuesFileTime& valuesFileTime = {}, unsigned jobs = 1);

// A station number of one to five digits; nullopt otherwise.
std::optional<long> ParseStationNumber(std::string_view text);

} // namespace brisowell
