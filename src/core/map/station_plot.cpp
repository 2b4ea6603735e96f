#include "core/map/station_plot.h"

#include "core/map/pressure_tendency.h"

#include "core/common/text.h"
#include "core/decoding/grid_rows.h"
#include "core/common/numbers.h"
#include "core/common/round_half_even.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace brisowell {
namespace {

// The format functions refuse values beyond 15 digits; such a value is shown as it is.
std::string formatWhole(double v) { return std::fabs(v) < 1e15 ? FormatWhole(v) : NumberText(v); }
std::string formatOneDecimal(double v) { return std::fabs(v) < 1e14 ? FormatOneDecimal(v) : NumberText(v); }

std::uint8_t colourPart(double v) { return static_cast<std::uint8_t>(std::min(255.0, RoundHalfEven(v))); }

std::uint8_t boundedShade(double v)
{
    const int part = colourPart(v);
    return static_cast<std::uint8_t>(kDarkestShade + (part * (255 - kDarkestShade) + 127) / 255);
}

// A number of the report from its values; a row made of texts alone (no values) reads its
// text. Speeds in m/s as the table counts them: a knot is half a metre per second.
std::optional<double> reportedNumber(const Observation& row, Q q, const std::string& text)
{
    const Quantity& v = row.values[q];
    if (v.present()) {
        if (!v.reported())
            return std::nullopt;
        return v.unit == Unit::Knot ? *v.value() / 2.0 : *v.value();
    }
    if (!IsWholeTextNumeric(text))
        return std::nullopt;
    return LeadingNumber(trimBlanks(text));
}

// Absent ("-") and not-reported values are no numbers: they draw no label.
bool startsWithNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

std::size_t rowCount(const ObservationTable& table)
{
    return std::min(table.rows.size(), static_cast<std::size_t>(std::max(0, table.ObsCount)));
}

} // namespace

std::string_view MapElementText(MapElement element)
{
    const int i = static_cast<int>(element);
    if (i >= 0 && i < static_cast<int>(kMapElementTexts.size()))
        return kMapElementTexts[static_cast<std::size_t>(i)];
    const int v = i - static_cast<int>(MapElement::Precipitation);
    if (v >= 0 && v < static_cast<int>(kValueMapElementTexts.size()))
        return kValueMapElementTexts[static_cast<std::size_t>(v)];
    return {};
}

std::optional<MapElement> MapElementFromText(std::string_view text)
{
    for (std::size_t i = 0; i < kMapElementTexts.size(); ++i) {
        if (kMapElementTexts[i] == text)
            return static_cast<MapElement>(i);
    }
    for (std::size_t i = 0; i < kValueMapElementTexts.size(); ++i) {
        if (kValueMapElementTexts[i] == text)
            return static_cast<MapElement>(static_cast<int>(MapElement::Precipitation) + static_cast<int>(i));
    }
    return std::nullopt;
}

Rgb WeatherSymbolColour(int ww)
{
    constexpr Rgb red{255, 0, 0};
    constexpr Rgb green{0, 160, 0};
    // Thunderstorm and lightning; freezing drizzle or rain (also in the past hour); fog depositing rime.
    if (ww == 13 || ww == 17 || ww == 24 || ww == 29 || ww == 48 || ww == 49 || ww == 56 || ww == 57
        || ww == 66 || ww == 67 || ww >= 91)
        return red;
    // Precipitation within sight, in the past hour, and at the station: drizzle, rain, snow, showers.
    if ((ww >= 14 && ww <= 16) || (ww >= 20 && ww <= 27) || (ww >= 50 && ww <= 90))
        return green;
    return kBlack;
}

Rgb TemperatureColour(double v)
{
    if (v > 0)
        return {boundedShade(7.0 * v), 0, 0};
    return {0, 0, boundedShade(10.0 * std::fabs(v))};
}

namespace {

// A number of tenths as a label: "12.3", "-0.4", "7".
std::string tenthsLabel(std::int32_t tenths)
{
    return tenths % 10 == 0 ? std::to_string(tenths / 10) : formatOneDecimal(tenths / 10.0);
}

// An amount from the values: the first reported of section 1, section 3 and 24 hours; a
// trace is "<0.1".
void precipitationContent(const ReportValues& v, PlotContent& out)
{
    for (const Q q : {Q::Precipitation1, Q::Precipitation3, Q::Precipitation24h}) {
        const Quantity& p = v[q];
        if (p.state == ValueState::Trace) {
            out.label = "<0.1";
        } else if (p.reported()) {
            out.label = tenthsLabel(p.tenths);
        } else {
            continue;
        }
        out.colour = kPrecipitationColour;
        return;
    }
}

} // namespace

int SymbolSize(SymbolSet set) { return set == SymbolSet::Tendency ? kTendencySymbolSize : kSymbolSize; }

PlotContent StationContent(const Observation& row, MapElement element, std::string_view decimalSeparator)
{
    PlotContent out;
    switch (element) {
    case MapElement::Precipitation:
        precipitationContent(row.values, out);
        break;
    case MapElement::MaximumTemperature:
    case MapElement::MinimumTemperature: {
        const Quantity& t = row.values[element == MapElement::MaximumTemperature ? Q::MaximumTemperature
                                                                                 : Q::MinimumTemperature];
        if (t.reported()) {
            out.colour = TemperatureColour(t.tenths / 10.0);
            out.label = tenthsLabel(t.tenths);
        }
        break;
    }
    case MapElement::SnowDepth: {
        const Quantity& s = row.values[Q::SnowDepth];
        if (s.reported() && s.tenths > 0) { // no snow (0 cm) leaves the map clear
            out.colour = kSnowColour;
            out.label = tenthsLabel(s.tenths);
        } else if (s.state == ValueState::Trace) {
            out.colour = kSnowColour;
            out.label = "<1";
        }
        break;
    }
    case MapElement::Temperature:
        if (const auto t = reportedNumber(row, Q::AirTemperature, row.ObsTemp)) {
            out.colour = TemperatureColour(*t);
            out.label = formatOneDecimal(*t);
        }
        break;
    case MapElement::Humidity:
        // The column's figure, shown when there is one: from T and Td (-99 for a dew point
        // above the temperature, as the column has it), or the humidity sent itself.
        if (row.values[Q::RelativeHumidity].present()
                ? row.values[Q::RelativeHumidity].reported()
                      || (row.values[Q::AirTemperature].reported() && row.values[Q::DewpointTemperature].reported())
                : startsWithNumber(row.ObsHumidity))
            out.label = row.ObsHumidity;
        break;
    case MapElement::Pressure: {
        // The column's text, with the suffix " (Bergst.)" at mountain stations.
        const bool mountain = !row.values[Q::SeaLevelPressure].present() && row.values[Q::StandardSurface].reported();
        const Quantity& p = row.values[mountain ? Q::StationPressure : Q::SeaLevelPressure];
        if ((p.present() || mountain) ? p.reported() : startsWithNumber(row.ObsPressure))
            out.label = row.ObsPressure;
        break;
    }
    case MapElement::Tendency: {
        const TendencyMark mark = TendencyMarkOf(row.values, decimalSeparator);
        out.label = mark.change;
        out.colour = mark.colour;
        if (mark.characteristic >= 0)
            out.symbol = {SymbolSet::Tendency, mark.characteristic};
        break;
    }
    case MapElement::Wind:
        if (const auto ff = reportedNumber(row, Q::WindSpeed, row.ObsWindSpeed))
            out.label = formatWhole(*ff);
        break;
    case MapElement::Gust:
        if (const auto fx = reportedNumber(row, Q::GustPeriod, row.ObsGust); fx && *fx > 0)
            out.label = formatWhole(*fx);
        break;
    case MapElement::Weather: {
        const int ww = row.ObsWeatherCode;
        const int n = row.ObsCloudCoverCode;
        // Codes beyond the pictures (ww above 99) show nothing rather than a wrong picture.
        if (ww > 3) {
            if (ww <= kLastWeatherSymbol)
                out.symbol = {SymbolSet::Weather, ww};
        } else if (n <= kLastCloudCoverSymbol) {
            out.symbol = {SymbolSet::CloudCover, n};
        }
        break;
    }
    case MapElement::StationModel: // laid out with its texts measured: StationModelFor
    case MapElement::None:
        break;
    }
    return out;
}

std::vector<StationPlot> LayoutStations(const ObservationTable& table, MapElement element,
                                        const MapProjection& projection, const TextMeasure& measure,
                                        std::string_view decimalSeparator)
{
    std::vector<StationPlot> plots;
    const std::size_t count = rowCount(table);
    plots.reserve(count);
    std::optional<TextExtent> zeros; // "00", measured once: it places every symbol
    // As in the grid, a report superseded by a later one of the same station is not shown:
    // drawing both would put two values at one place.
    const std::vector<bool> visible = VisibleRows(table.rows);
    for (std::size_t i = 0; i < count; ++i) {
        if (table.rows.position(i).second == kNoCoordinate || !visible[i])
            continue;
        const Observation row = table.rows[i];
        StationPlot plot;
        plot.row = static_cast<int>(i + 1);
        plot.station = projection.toPixel(row.ObsLon, row.ObsLat);
        plot.content = StationContent(row, element, decimalSeparator);
        if (element == MapElement::StationModel) {
            auto model = std::make_shared<StationModel>(StationModelFor(row, measure, decimalSeparator));
            const PixelRect& b = model->bounds;
            plot.bounds = {plot.station.x + b.left, plot.station.y + b.top, plot.station.x + b.right,
                           plot.station.y + b.bottom};
            plot.model = std::move(model);
        } else if (plot.content.symbol.set == SymbolSet::Tendency) {
            // The change and the picture side by side, as in the station model, the pair
            // centred on the station.
            const double side = kTendencySymbolSize;
            const bool text = !plot.content.label.empty();
            const TextExtent size = text ? measure(plot.content.label) : TextExtent{};
            const double width = (text ? size.width + kTendencySymbolGap : 0.0) + side;
            const double left = plot.station.x - width / 2;
            plot.symbolTopLeft = {left + width - side, plot.station.y - side / 2};
            plot.bounds = {plot.symbolTopLeft.x, plot.symbolTopLeft.y, plot.symbolTopLeft.x + side,
                           plot.symbolTopLeft.y + side};
            if (text) {
                plot.topLeft = {left, plot.station.y - size.height / 2};
                plot.bounds.unite({plot.topLeft.x, plot.topLeft.y, plot.topLeft.x + size.width,
                                   plot.topLeft.y + size.height});
            }
        } else if (plot.content.symbol.set != SymbolSet::None) {
            if (!zeros)
                zeros = measure("00");
            plot.symbolTopLeft = {plot.station.x - zeros->width / 2, plot.station.y - zeros->height / 2};
            plot.bounds = {plot.symbolTopLeft.x, plot.symbolTopLeft.y, plot.symbolTopLeft.x + kSymbolSize,
                           plot.symbolTopLeft.y + kSymbolSize};
        } else if (!plot.content.label.empty()) {
            const TextExtent size = measure(plot.content.label);
            plot.topLeft = {plot.station.x - size.width / 2, plot.station.y - size.height / 2};
            plot.bounds = {plot.topLeft.x, plot.topLeft.y, plot.topLeft.x + size.width, plot.topLeft.y + size.height};
        }
        plots.push_back(std::move(plot));
    }
    return plots;
}

bool PlotsSetLabelFont(const ObservationTable& table)
{
    const std::size_t count = rowCount(table);
    for (std::size_t i = 0; i < count; ++i)
        if (table.rows.position(i).second != kNoCoordinate)
            return true;
    return false;
}

std::string MapTitle(std::string_view elementText, const ObservationTable& table)
{
    if (table.ObsCount == 0 && table.ObsDateTime == DateTime{})
        return std::string(elementText);
    return std::string(elementText) + ", " + FormatDateMinutes(table.ObsDateTime);
}

} // namespace brisowell
