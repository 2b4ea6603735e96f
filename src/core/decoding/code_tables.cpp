#include "core/decoding/code_tables.h"

#include "core/common/error.h"
#include "core/common/numbers.h"

#include <array>
#include <cmath>

namespace brisowell::modMetFunc {
namespace {

// A code read from malformed text (a minus sign) can fall outside a table.
template <typename Table>
std::string_view tableEntry(const Table& table, std::int64_t index)
{
    // Tested while still signed: after the cast, -1 would be a huge subscript.
    if (index < 0 || index >= static_cast<std::int64_t>(table.size()))
        throw CoreError(FaultDetail{FaultKind::SubscriptOutOfRange, {std::to_string(index)}, 0, {}});
    return table[static_cast<std::size_t>(index)];
}

// The texts of the hundred two-digit codes, made once.
const std::array<std::string, 100>& visibilityTexts()
{
    static const std::array<std::string, 100> texts = [] {
        std::array<std::string, 100> t;
        static const std::array<const char*, 11> kHigh = {
            "> 70", "< 0.05", "0.05", "0.2", "0.5", "1", "2", "4", "10", "20", "> 50",
        };
        // Code 16 gives 16 / 10 = 1.6, code 56 gives 6, code 81 gives 35 and code 88 gives 35 + 7
        // * 5 = 70. Codes 89 to 99 take entries 0 to 10 of kHigh, so its eleven texts must match
        // that span.
        for (int code = 0; code < 100; ++code) {
            std::string& text = t[static_cast<std::size_t>(code)];
            if (code == 0)
                text = "< 0.1";
            else if (code <= 50)
                text = NumberText(code / 10.0);
            else if (code <= 55)
                text = "-";
            else if (code <= 80)
                text = std::to_string(code - 50);
            else if (code <= 88)
                text = std::to_string(35 + (code - 81) * 5);
            else
                text = kHigh[static_cast<std::size_t>(code - 89)];
        }
        return t;
    }();
    return texts;
}

bool isTwoDigits(std::string_view s)
{
    return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

} // namespace

double GroupTemperature(std::string_view group)
{
    // For "11057" the last three characters are "057", hence 5.7, and the 1 in second place makes
    // it -5.7; a 0 there leaves 5.7.
    const std::string_view last3 = group.size() > 3 ? group.substr(group.size() - 3) : group;
    if (!IsWholeTextNumeric(last3))
        return 0.0;
    const double v = LeadingNumber(last3) / 10.0;
    const bool negative = group.size() >= 2 && group[1] == '1';
    return negative ? -v : v;
}

double RelativeHumidity(double temperature, double dewPoint)
{
    // Equal values pass on and give 100.
    if (dewPoint > temperature)
        return -99.0;
    return HumidityOverWater(temperature, dewPoint);
}

namespace {

// The saturation vapour pressure over water (Magnus form, WMO-No. 8), in hPa.
double saturation(double t) { return 6.112 * std::exp(17.62 * t / (243.12 + t)); }

// Reported temperatures are whole tenths of a degree: their saturation pressures are made
// once, for -99.9 to 99.9 degC, each from the very number a report's tenths give, so that a
// looked-up value equals the computed one bit for bit.
constexpr int kTenthsRange = 999;
const std::array<double, 2 * kTenthsRange + 1>& saturationOfTenths()
{
    static const auto table = [] {
        std::array<double, 2 * kTenthsRange + 1> t{};
        for (int k = -kTenthsRange; k <= kTenthsRange; ++k)
            t[static_cast<std::size_t>(k + kTenthsRange)] = saturation(k / 10.0);
        return t;
    }();
    return table;
}

double saturationOf(double t)
{
    if (t >= -kTenthsRange / 10.0 && t <= kTenthsRange / 10.0) {
        const long k = std::lround(t * 10.0);
        if (static_cast<double>(k) / 10.0 == t)
            return saturationOfTenths()[static_cast<std::size_t>(k + kTenthsRange)];
    }
    return saturation(t);
}

} // namespace

double HumidityOverWater(double temperature, double dewPoint)
{
    // Both vapour pressures over water, below 0 degC too: a dew point is reported over
    // water, and the humidity is defined with respect to water at all temperatures.
    return saturationOf(dewPoint) / saturationOf(temperature) * 100.0;
}

std::string_view CloudBaseFromCode(const Catalog& catalog, std::string_view h)
{
    if (h == "/")
        return catalog.msgNotReported;
    return tableEntry(catalog.CloudBaseText, WholeNumber(h));
}

std::string_view CloudCoverFromCode(const Catalog& catalog, std::string_view n)
{
    if (n == "/")
        return catalog.msgNotReported;
    return tableEntry(catalog.CloudCoverText, WholeNumber(n));
}

std::string_view WeatherFromCode(const Catalog& catalog, std::int64_t ww)
{
    return tableEntry(catalog.WeatherText, ww);
}

std::string_view AutomaticWeatherFromCode(const Catalog& catalog, std::int64_t wawa)
{
    return tableEntry(catalog.WeatherTextAutomatic, wawa);
}

std::string_view TendencyFromCode(const Catalog& catalog, std::int64_t a)
{
    if (a >= 0 && a <= 3)
        return catalog.TendencyRising;
    if (a == 4)
        return catalog.TendencySteady;
    if (a >= 5 && a <= 8)
        return catalog.TendencyFalling;
    return "-";
}

std::string_view VisibilityFromCode(const Catalog& catalog, std::string_view vv)
{
    if (vv == "//")
        return catalog.msgNotReported;
    // One slash beside a digit, as in "/5", ends here. Two digits give 0 to 99, so the lookup in
    // the hundred texts needs no range check.
    if (!isTwoDigits(vv))
        return "-";
    const int code = (vv[0] - '0') * 10 + (vv[1] - '0');
    return visibilityTexts()[static_cast<std::size_t>(code)];
}

std::string BeaufortFromSpeed(double v)
{
    if (v <= 0.2)
        return "0";
    // Upper limits (exclusive) of forces 1..12; 0.2 < v < 0.3 counts as force 1.
    static const std::array<double, 12> kLimits = {
        1.6, 3.4, 5.5, 8.0, 10.8, 13.9, 17.2, 20.8, 24.5, 28.5, 32.7, 36.0,
    };
    // The first limit above the speed decides: 5.5 is not below 5.5, so the loop stops at 8.0,
    // index 3, and gives "4". From 36.0 on no limit is left.
    for (std::size_t i = 0; i < kLimits.size(); ++i)
        if (v < kLimits[i])
            return std::to_string(i + 1);
    return ">12";
}

std::string_view WindDirFromCode(const Catalog& catalog, std::int64_t dd, double ff)
{
    // Comes before the sectors, so direction 27 with speed 0 is a calm.
    if (ff == 0.0 || dd == 0)
        return catalog.msgCalm;
    // Entry 0 spans the turn of the scale, 34 to 36 and 1 to 2. A direction outside the ranges,
    // such as 37, keeps -1 and ends as "-".
    int entry = -1;
    if (dd == 34 || dd == 35 || dd == 36 || (dd >= 1 && dd <= 2))
        entry = 0;
    else if (dd >= 3 && dd <= 6)
        entry = 1;
    else if (dd >= 7 && dd <= 11)
        entry = 2;
    else if (dd >= 12 && dd <= 15)
        entry = 3;
    else if (dd >= 16 && dd <= 20)
        entry = 4;
    else if (dd >= 21 && dd <= 24)
        entry = 5;
    else if (dd >= 25 && dd <= 29)
        entry = 6;
    else if (dd >= 30 && dd <= 33)
        entry = 7;
    else if (dd == 99)
        entry = 8;
    return entry < 0 ? std::string_view("-") : std::string_view(catalog.WindDirText[static_cast<std::size_t>(entry)]);
}

} // namespace brisowell::modMetFunc
