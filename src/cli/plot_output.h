#pragma once

// brisowell-decode --plot: the meteogram of one station over bulletin files, drawn without a
// display into a PNG or SVG file, for a job that publishes it.

#include "core/decoding/bulletin_files.h"
#include "core/decoding/decoding_run.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace brisowell::cli {

struct PlotRequest {
    std::vector<std::string> arguments; // files and folders
    long station = 0;
    std::optional<DateTime> from, to;   // without from: the last ten days present
    std::string path;                   // .png or .svg
    std::pair<int, int> size{1000, 800};
    DecodeInput decoding;
    unsigned jobs = 2;
    ValuesFileTime valuesFileTime;
};

// Writes the picture; the exit code of the tool. A station without a report in the files,
// or no file in the range, is said on err and gives kExitNoReports.
int WritePlot(const PlotRequest& request, std::ostream& err);

} // namespace brisowell::cli
