#pragma once

#include "core/decoding/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell::cli {

// A bulletin file of the command line, with the observation time its name stands for.
struct BulletinInput {
    std::string path;
    DateTime time;
};

struct CollectedInputs {
    // In observation-time order, then in the order of the arguments (the files of a folder
    // in path order); each file once.
    std::vector<BulletinInput> files;
    // Folders that could not be read, each with its fault; the others are still collected.
    std::vector<std::string> faults;
    // More than one argument or a folder: the output is a series, every row with its time.
    bool series = false;
};

// The file arguments as given, and the files named *_syn.wmo in the folders among them and
// in their subfolders. Links to folders are not followed, so no folder is searched twice.
// A path that does not exist stays in the list: reading it names the fault.
CollectedInputs CollectBulletinFiles(const std::vector<std::string>& arguments);

// YYMMDDHH as the file names spell the observation time (years 00-29: 2000-2029, 30-99:
// 1930-1999); nullopt when it is not eight digits or names no real date and hour.
std::optional<DateTime> ParseObservationTime(std::string_view text);

// A station number of one to five digits; nullopt otherwise.
std::optional<long> ParseStationNumber(std::string_view text);

} // namespace brisowell::cli
