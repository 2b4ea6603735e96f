#pragma once

#include <iosfwd>
#include <string>

namespace brisowell::cli {

inline constexpr int kFetchStored = 0;
inline constexpr int kFetchFault = 2;    // any other failure or bad usage; an earlier file stays
inline constexpr int kFetchNotFound = 4; // the archive has no file of this time (404, 410)

// brisowell-fetch: downloads the bulletin file of one observation time into DIR/YYMMDDHH_syn.wmo
// with the desktop program's transfer and prints its path. The desktop program's settings
// file is the default one, and "daten" in dataParent the default data folder, as the desktop
// program finds them. Needs a QCoreApplication; runs its own event loop.
int RunFetchCommand(int argc, const char* const* argv, const std::string& defaultSettingsFile,
                    const std::string& dataParent, std::ostream& out, std::ostream& err, bool progressToErr);

} // namespace brisowell::cli
