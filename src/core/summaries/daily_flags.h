#pragma once

// How the flags of a daily summary are named: a key for JSON, a text in either language
// for tables (the command-line formats and the history window).

#include "core/summaries/daily_summary.h"

#include <array>

namespace brisowell {

struct DailyFlagText {
    DailyFlag flag;
    const char* key;
    const char* english;
    const char* german;
};

inline constexpr std::array<DailyFlagText, kDailyFlags> kDailyFlagTexts = {{
    {DailyFlag::MaximumFromTemperatures, "max_from_temperatures", "max from temperatures",
     "Maximum aus Temperaturen"},
    {DailyFlag::MinimumFromTemperatures, "min_from_temperatures", "min from temperatures",
     "Minimum aus Temperaturen"},
    {DailyFlag::PrecipitationDayMissing, "precipitation_18utc_missing", "precipitation: 18 UTC period missing",
     "Niederschlag: Zeitraum bis 18 UTC fehlt"},
    {DailyFlag::PrecipitationNightMissing, "precipitation_06utc_missing", "precipitation: 06 UTC period missing",
     "Niederschlag: Zeitraum bis 06 UTC fehlt"},
    {DailyFlag::PrecipitationTrace, "precipitation_trace", "precipitation: trace", "Niederschlag: Spuren"},
    {DailyFlag::SnowDepthTrace, "snow_depth_trace", "snow depth: less than 0.5 cm", "Schneehöhe: unter 0,5 cm"},
    {DailyFlag::SnowCoverNotContinuous, "snow_cover_not_continuous", "snow cover not continuous",
     "Schneedecke nicht geschlossen"},
}};

} // namespace brisowell
