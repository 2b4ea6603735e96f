#pragma once

// Code figures of FM 12 reports turned into numbers and plain-language texts.
// Language-dependent texts come from the catalog at the moment of the call.

#include "core/presentation/catalog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brisowell::modMetFunc {

// Group 1snTTT or 2snTdTdTd: degrees Celsius; 0 when the last three characters are
// not one number (slashes).
double GroupTemperature(std::string_view group);

// Relative humidity in %, -99 when the dew point is above the temperature. Over water at
// every temperature, as WMO-No. 8 defines it (the dew point is one over water too).
double RelativeHumidity(double temperature, double dewPoint);
// The ratio itself: Magnus formula over water, e_w(t) = 6.112 exp(17.62 t / (243.12 + t)) hPa.
double HumidityOverWater(double temperature, double dewPoint);

// The texts of code figures are views into the catalog or into fixed texts: they live as
// long as the catalog does.
std::string_view CloudBaseFromCode(const Catalog& catalog, std::string_view h);  // code table 1600
std::string_view VisibilityFromCode(const Catalog& catalog, std::string_view vv); // code table 4377, km
std::string_view CloudCoverFromCode(const Catalog& catalog, std::string_view n); // code table 2700
std::string_view WeatherFromCode(const Catalog& catalog, std::int64_t ww);        // code table 4677
// Present weather of an automatic station reporting with ix 7.
std::string_view AutomaticWeatherFromCode(const Catalog& catalog, std::int64_t wawa); // code table 4680
std::string_view TendencyFromCode(const Catalog& catalog, std::int64_t a);        // code table 0200
std::string BeaufortFromSpeed(double metresPerSecond);

// Wind indicator iw (code table 1855): 3 and 4 give speeds in knots, 0 and 1 in m/s.
inline bool SpeedInKnots(int iw) { return iw == 3 || iw == 4; }
// A speed of 0 or the direction 00 is a calm (the catalog's msgCalm): north is 36.
std::string_view WindDirFromCode(const Catalog& catalog, std::int64_t dd, double ff); // code table 0877

} // namespace brisowell::modMetFunc
