#pragma once

// What a meteogram draws, made from a station's history: the series on one time axis in
// fixed units (°C, hPa, m/s, mm, oktas), broken where an observation is missing or a value
// was not reported, so that a gap is drawn as a gap and never as a zero. Plain numbers, so
// the drawing (Qt Charts) and the tests read the same model.

#include "core/history/station_history.h"

#include <string>
#include <vector>

namespace brisowell {

struct ChartPoint {
    double t = 0;     // seconds since 1970-01-01 UTC
    double value = 0;
};
using ChartSegment = std::vector<ChartPoint>; // drawn as one line

struct ChartSeries {
    std::vector<ChartSegment> segments;
    bool empty() const { return segments.empty(); }
};

// A wind mark at an observation: direction in degrees (where the wind comes from), speed in
// m/s; calm and variable have no direction.
struct WindArrow {
    double t = 0;
    double degrees = 0;
    double speed = 0;
    bool calm = false;
    bool variable = false;
};

// An amount over its period, which ends at the observation.
struct PrecipitationBar {
    double start = 0;
    double end = 0;
    double millimetres = 0;
    bool trace = false; // less than 0.1 mm
};

struct Meteogram {
    std::string stationNo;
    std::string stationName;
    double first = 0; // the time axis: the first and last observation time read
    double last = 0;
    ChartSeries temperature, dewPoint, pressure, windSpeed, gust, cloudCover;
    std::vector<WindArrow> wind;
    std::vector<PrecipitationBar> precipitation;
};

inline constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

// Rules: the pressure is the sea-level pressure; wind and gusts are in m/s whatever the
// station sent (knots converted); the gust is the highest of 910ff and 911ff; the cloud cover
// is N in oktas (9, sky obscured, is no amount). Of the precipitation amounts of a report
// (section 1, section 3, 24 hours) the one with the shortest stated period is drawn, and only
// where its period does not overlap the bar before it; an amount without a period cannot be
// placed and is left out.
Meteogram MeteogramOf(const StationHistory& history);

} // namespace brisowell
