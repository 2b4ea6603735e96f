#pragma once

#include "core/decoding/observation_table.h"
#include "core/map/map_colour.h"
#include "core/map/map_view.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// The size of a text in the label font, in pixels.
struct TextExtent {
    double width = 0.0;
    double height = 0.0;
};
using TextMeasure = std::function<TextExtent(std::string_view text)>;

// A rectangle on the surface in pixels; empty when it has no area.
struct PixelRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    bool empty() const { return !(right > left) || !(bottom > top); }
    // Rectangles that only touch do not overlap.
    bool overlaps(const PixelRect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void unite(const PixelRect& o);
    bool operator==(const PixelRect&) const = default;
};

struct Segment {
    PixelPoint a;
    PixelPoint b;
};

// The wind barb of the station model, from the wind direction dd and the mean speed. The staff
// points to where the wind comes from; at its outer end pennants (50 kn), full barbs (10 kn)
// and a half barb (5 kn), the speed rounded to 5 kn, on the clockwise side of the staff.
enum class WindMark {
    None,     // speed or direction not reported: nothing drawn
    Calm,     // 0: a circle around the station
    Variable, // dd 99: no barb
    Barb,     // a staff, perhaps without barbs (below 2.5 kn)
};
struct WindBarb {
    WindMark mark = WindMark::None;
    int direction = 0;   // degrees, where the wind comes from
    double knots = 0.0;  // the speed rounded to 5 kn
    int pennants = 0;
    int fullBarbs = 0;
    int halfBarbs = 0;
    std::vector<Segment> lines;                    // the staff and the barbs, relative to the station
    std::vector<std::array<PixelPoint, 3>> flags;  // filled pennants
    PixelRect extent; // around the lines and pennants (a staff alone along an axis has no width)
};

// The barb for a direction code dd (tens of degrees, 99 variable) and a speed in knots,
// rounded to 5 kn for the drawing.
WindBarb WindBarbForKnots(int dd, double knots);
// The same for a speed text in m/s.
WindBarb WindBarbFor(int dd, std::string_view speedMetresPerSecond);
// The barb of a report's values: a speed sent in knots is drawn as sent, one in m/s turned
// into knots once; nothing when direction or speed is not reported.
WindBarb WindBarbFor(const ReportValues& values);

// The pictures of the station model, each from one WMO code table. A report's table decides
// between the manned and the automatic station's set (the quantity's detail).
enum class ModelSymbolSet : std::uint8_t {
    PresentWeather,          // ww, 4677
    PresentWeatherAutomatic, // wawa, 4680
    PastWeather,             // W1 W2, 4561
    PastWeatherAutomatic,    // Wa1 Wa2, 4531
    CloudLow,                // CL, 0513
    CloudMiddle,             // CM, 0515
    CloudHigh,               // CH, 0509
};
inline constexpr ModelSymbolSet kModelSymbolSets[] = {
    ModelSymbolSet::PresentWeather, ModelSymbolSet::PresentWeatherAutomatic, ModelSymbolSet::PastWeather,
    ModelSymbolSet::PastWeatherAutomatic, ModelSymbolSet::CloudLow, ModelSymbolSet::CloudMiddle,
    ModelSymbolSet::CloudHigh,
};

// Whether a code figure of a set is plotted. Figures that say there is nothing to show (CL 0,
// W 0 to 2, ww 00 to 03, wawa 00) and figures the table leaves unused have no picture.
bool HasModelSymbol(ModelSymbolSet set, int code);
// The colour a picture is drawn in: present and past weather as the present-weather symbols
// (red thunderstorm and freezing precipitation, green precipitation), cloud genera black.
Rgb ModelSymbolColour(ModelSymbolSet set, int code);

struct ModelSymbol {
    ModelSymbolSet set = ModelSymbolSet::PresentWeather;
    int code = 0;
    PixelPoint topLeft; // of its kModelSymbolSize square
    bool operator==(const ModelSymbol&) const = default;
};

// The station model around the station at (0, 0), in pixels (y downward), in the WMO places:
//
//              CH
//     T        CM     PPP
//     ww      (N)     ppp a
//     Td       CL     W1 W2
//
//   the cloud-cover circle at the station (N) with the wind barb out of it; the cloud genera
//   in a column through the station: CM just above the circle, CH above CM, CL just below;
//   T upper left and Td lower left, beside that column; the present weather left of the
//   circle; the pressure upper right as three digits (1013.2 -> 132); the tendency's change
//   with its sign and unit ("+1.2 hPa") and the symbol of its characteristic right of the
//   circle; past weather lower right, W2 beside W1 when it differs. A label the barb would
//   cross moves off it (barb_clearance.h).
struct ModelText {
    std::string text;
    Rgb colour;
    PixelPoint topLeft;
    TextExtent size;
};
struct StationModel {
    double circleRadius = 0.0;
    int cloudCover = 9;                 // N 0 ... 8; 9: sky obscured or not reported (a cross)
    std::vector<Segment> cloudLines;    // the lines of N 1, 3, 5 and the cross of 9
    double cloudFillStart = 0.0;        // filled sector, degrees clockwise from north
    double cloudFillSpan = 0.0;
    std::vector<Segment> cloudGaps;     // white: the gap of N 7
    WindBarb wind;
    double calmRadius = 0.0;            // with WindMark::Calm
    std::vector<ModelText> texts;       // T, Td, pressure, tendency change (those reported)
    std::vector<ModelSymbol> symbols;   // present and past weather, cloud genera (those plotted)
    int tendencyCode = -1;               // the characteristic a, 0 ... 8; -1 for none
    PixelPoint tendencyTopLeft;          // of its picture's square, kTendencySymbolSize wide
    PixelRect bounds;                    // everything above
};

inline constexpr double kModelCircleRadius = 4.5;
inline constexpr int kModelSymbolSize = 19; // every picture of the model, as the map's symbols

// The model of a row: from its values; a row made of texts alone (no value present, as some
// callers build them) from its texts and codes, without tendency, cloud genera and past
// weather. The tendency's change is written with the decimal separator given.
StationModel StationModelFor(const Observation& row, const TextMeasure& measure,
                             std::string_view decimalSeparator = ".");

// "132" for 1013.2 hPa: the tenths of the sea-level pressure, last three digits.
std::string PressureCode(double hectopascal);
// The same from the pressure text of a row made of texts alone; empty when the text is not
// a number (absent, not reported, a mountain station's other level).
std::string PressureCode(std::string_view pressureText);

} // namespace brisowell
