#include "core/decoding/values_file.h"

#include <algorithm>
#include <map>

namespace brisowell {
namespace {

struct BlockRange {
    int first, last; // five-digit station numbers, both included
    std::string_view country;
};

// WMO station numbers are given out in ranges per country (WMO-No. 9, volume A); the
// ranges of the region's countries.
constexpr BlockRange kRanges[] = {
    {3000, 3999, "UK"},   {6020, 6199, "DN"},   {6200, 6399, "NL"},   {6400, 6599, "BX"},
    {6600, 6799, "SW"},   {7000, 7999, "FR"},   {10000, 10999, "DL"}, {11000, 11399, "OS"},
    {11400, 11799, "CZ"}, {11800, 11999, "SQ"}, {12000, 12999, "PL"}, {16000, 16599, "IY"},
};

} // namespace

std::string_view CountryOfStationNumber(std::string_view wmoNumber)
{
    if (wmoNumber.size() != 5 || !std::all_of(wmoNumber.begin(), wmoNumber.end(),
                                              [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    int number = 0;
    for (const char c : wmoNumber)
        number = number * 10 + (c - '0');
    for (const BlockRange& r : kRanges)
        if (number >= r.first && number <= r.last)
            return r.country;
    return {};
}

std::string_view CountryOfCentre(int centre)
{
    switch (centre) {
    case 74: return "UK"; // Exeter
    case 78: return "DL"; // Offenbach
    case 80: return "IY"; // Rome
    case 85: return "FR"; // Toulouse
    }
    return {};
}

DateTime MainObservationTime(const std::vector<ValuesReport>& reports)
{
    // By the nearest full hour: automatic stations report ten minutes before the hour
    // (11:50 for 12 UTC), and they belong to that hour's observation.
    std::map<std::int64_t, std::size_t> counts;
    for (const ValuesReport& r : reports) {
        const std::int64_t s = r.time.secondsSinceEpoch + 1800;
        ++counts[s - ((s % 3600) + 3600) % 3600];
    }
    DateTime main;
    std::size_t best = 0;
    for (const auto& [seconds, count] : counts) // in time order: the earliest wins a tie
        if (count > best) {
            best = count;
            main.secondsSinceEpoch = seconds;
        }
    return main;
}

} // namespace brisowell
