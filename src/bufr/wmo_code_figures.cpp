#include "bufr/wmo_code_figures.h"

#include <cmath>

namespace brisowell {

int OktasFromPercent(double percent)
{
    if (percent > 100.0)
        return 9;
    if (percent <= 0.0)
        return 0;
    if (percent >= 100.0)
        return 8;
    // One to seven oktas for any cover between none and overcast, even a trace or a gap.
    const long oktas = std::lround(percent / 12.5);
    return oktas < 1 ? 1 : oktas > 7 ? 7 : static_cast<int>(oktas);
}

int VisibilityCodeFromMetres(double metres)
{
    if (metres < 100.0)
        return 0;
    if (metres <= 5000.0)
        return static_cast<int>(metres / 100.0); // 01-50: tenths of a kilometre
    if (metres < 6000.0)
        return 50;
    if (metres < 30000.0)
        return 50 + static_cast<int>(metres / 1000.0); // 56-79: whole kilometres
    if (metres < 35000.0)
        return 80;
    if (metres < 70000.0)
        return 81 + static_cast<int>((metres - 35000.0) / 5000.0); // 81-87: steps of 5 km
    return metres == 70000.0 ? 88 : 89;
}

int CloudBaseCodeFromMetres(double metres)
{
    static constexpr double kUpper[] = {50, 100, 200, 300, 600, 1000, 1500, 2000, 2500};
    for (int code = 0; code < 9; ++code)
        if (metres < kUpper[code])
            return code;
    return 9;
}

int LayerHeightCodeFromMetres(double metres)
{
    if (metres < 0.0)
        return 0;
    if (metres <= 1500.0)
        return static_cast<int>(metres / 30.0); // 00-50: steps of 30 m
    if (metres < 1800.0)
        return 50;
    if (metres <= 9000.0)
        return 56 + static_cast<int>((metres - 1800.0) / 300.0); // 56-80: steps of 300 m
    if (metres < 10500.0)
        return 80;
    if (metres <= 21000.0)
        return 81 + static_cast<int>((metres - 10500.0) / 1500.0); // 81-88: steps of 1,500 m
    return 89;
}

} // namespace brisowell
