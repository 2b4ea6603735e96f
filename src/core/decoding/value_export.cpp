/*
 * Turns the stored values of reports into a table of text cells and writes that table as
 * tab-separated or CSV text. A constant column list pairs a title function with a cell function;
 * ValueTableOf keeps the columns whose group is chosen, then runs their cell functions for each
 * row index in the caller's order. Decimal separator and speed unit are settled once, before the
 * first title is made, so headings and numbers agree. Both writers share one line builder and
 * differ in how they treat a field and in the byte-order mark.
 */
#include "core/decoding/value_export.h"

#include "core/common/text.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/grid_rows.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace brisowell {
namespace {

// What every cell of one table is written with.
struct Format {
    // Held by reference: a Format is only good while the rows and the catalog it was built from
    // are alive.
    const ObservationRows& rows;
    const Catalog& catalog;
    char decimal;
    bool knots; // speeds in knots; otherwise m/s
};

// A number given in units of 10^-decimals, with the language's separator and without trailing
// zeros: 123 tenths "12,3", -4 tenths "-0,4", 70 tenths "7". Integer arithmetic, so 0.1 never
// turns into 0.0999.
std::string fixedText(std::int64_t units, int decimals, char decimal)
{
    // Must return before the padding below: with 0 decimals its count would be 0 - 1, which wraps
    // to a huge unsigned number.
    if (decimals <= 0)
        return std::to_string(units);
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    // Negated as unsigned, because the lowest int64 has no positive counterpart and a signed
    // negation would overflow.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    // The sign is taken from the units, not from the whole part: -4 tenths has the whole part 0,
    // which would lose the minus.
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / static_cast<std::uint64_t>(scale));
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
    // The remainder loses its leading zeros as a number: 5 hundredths leave "5", which has to
    // become "05" to read 0.05 and not 0.5.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    // 20 hundredths shrink from "20" to "2"; when nothing is left, the separator is dropped too.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text.append(1, decimal).append(fraction);
    return text;
}

std::string tenthsText(std::int32_t tenths, const Format& f) { return fixedText(tenths, 1, f.decimal); }

// A measured quantity: its number, the grid's word for a state that is no number, nothing for
// an absent or slashed group.
std::string quantityText(const Quantity& v, const Format& f)
{
    // States without a case of their own end in the empty cell, so a new state stays blank until
    // it is given a text here.
    switch (v.state) {
    case ValueState::Reported: return tenthsText(v.tenths, f);
    case ValueState::Trace: return f.catalog.msgTrace;
    case ValueState::Variable: return f.catalog.WindDirText[8];
    case ValueState::NotContinuous: return f.catalog.msgSnowNotContinuous;
    case ValueState::NotMeasurable: return f.catalog.msgSnowNotMeasurable;
    default: return {};
    }
}

// The hours a total or an extreme covers, from its period in minutes; nothing when the
// report gives none.
std::string periodText(const Quantity& v, const Format& f)
{
    // A trace keeps its period, since it was observed over a known time although it has no amount.
    if ((v.state != ValueState::Reported && v.state != ValueState::Trace) || v.detail <= 0)
        return {};
    return fixedText(v.detail * 10 / 60, 1, f.decimal);
}

std::string speedText(const Quantity& v, const Format& f)
{
    // Left as they are: states shown as words or blank, speeds not in knots, and knots in a table
    // headed in knots. What remains is converted: 10 kn are 100 tenths, times 0.514444 gives 51.4,
    // rounded to 51 and written 5.1.
    if (!v.reported() || v.unit != Unit::Knot || f.knots)
        return quantityText(v, f);
    // A table of mixed units is written in m/s: the knots converted exactly, to a tenth.
    return tenthsText(static_cast<std::int32_t>(std::lround(v.tenths * 0.514444)), f);
}

// Visibility in km from VV (code table 4377); the open ranges keep their comparison, as a
// bound alone would claim more than the station said.
std::string visibilityText(const Quantity& v, const Format& f)
{
    const int code = v.whole();
    if (code == 0)
        return "< " + fixedText(1, 1, f.decimal);
    // The code is the distance in tenths of a km: 15 gives 1.5.
    if (code >= 1 && code <= 50)
        return fixedText(code, 1, f.decimal);
    // Whole km, offset by 50: 56 gives 6 and 80 gives 30.
    if (code >= 56 && code <= 80)
        return std::to_string(code - 50);
    // Steps of 5 km: 81 gives 35 and 88 gives 70.
    if (code >= 81 && code <= 88)
        return std::to_string(35 + (code - 81) * 5);
    // In hundredths of a km, as 0.05 does not fit into tenths; the index is the code less 89. So
    // 90 gives "< 0.05", 91 gives "0.05", 94 gives "1" and 99 gives "> 50".
    static constexpr std::int64_t kHundredths[] = {7000, 5, 5, 20, 50, 100, 200, 400, 1000, 2000, 5000}; // 89-99
    if (code >= 89 && code <= 99) {
        const std::string number = fixedText(kHundredths[code - 89], 2, f.decimal);
        return code == 89 || code == 99 ? "> " + number : code == 90 ? "< " + number : number;
    }
    // Codes 51 to 55 and those outside 0 to 99 leave the cell empty.
    return {};
}

// The humidity the grid shows: from temperature and dew point where both are there, else the
// humidity the station sent.
std::string humidityText(const ReportValues& v)
{
    const Quantity& t = v[Q::AirTemperature];
    const Quantity& td = v[Q::DewpointTemperature];
    const Quantity& rh = v[Q::RelativeHumidity];
    if (t.reported() && td.reported()) {
        const double h = modMetFunc::RelativeHumidity(*t.value(), *td.value());
        // Once both temperatures are there the result is final: if it is not finite the cell stays
        // empty, without falling back to the humidity sent.
        return std::isfinite(h) ? std::to_string(std::lround(h)) : std::string();
    }
    // A humidity sent outside 0 to 100 is left out; both bounds are accepted.
    if (rh.reported() && *rh.value() >= 0.0 && *rh.value() <= 100.0)
        return std::to_string(std::lround(*rh.value()));
    return {};
}

std::string degreesText(double degrees, const Format& f)
{
    // Values at or below kNoCoordinate mean no position. NaN passes that comparison, so it needs
    // the second test.
    if (degrees <= kNoCoordinate || !std::isfinite(degrees))
        return {};
    return fixedText(std::llround(degrees * 100.0), 2, f.decimal);
}

// The bare figure without its meaning; a reported 0 is written "0" and stays distinct from an
// empty cell.
std::string codeFigure(const Quantity& v) { return v.reported() ? std::to_string(v.whole()) : std::string(); }

// The text of an optional grid column (made from the values and the catalog), for a code the
// report gives; nothing for an absent or slashed one.
template <std::size_t extra>
std::string gridText(const Format& f, std::size_t i, const Quantity& v)
{
    // The quantity only decides whether there is a text; the text itself comes from the grid
    // column's own cell function, which reads the row again. Both must therefore speak of the same
    // quantity.
    return v.reported() ? kColumns[kGridColumns + extra].cell(f.rows, i) : std::string();
}

using TitleFn = std::string (*)(const Catalog&, bool knots);
using CellFn = std::string (*)(const Format&, std::size_t i);

// One column of the output. Title and cell are plain function pointers, so the lambdas in the list
// can capture nothing and get all they need through their arguments.
struct ValueColumn {
    ColumnGroup group;
    TitleFn title;
    CellFn cell;
};

// The quantity is a template argument so that each instance has exactly the signature of CellFn;
// the templates below work the same way.
template <Q q>
std::string measured(const Format& f, std::size_t i)
{
    return quantityText(f.rows.value(i, q), f);
}

// Reads the same quantity as the measured column beside it, since the period is kept in that
// quantity's detail.
template <Q q>
std::string period(const Format& f, std::size_t i)
{
    return periodText(f.rows.value(i, q), f);
}

template <Q q>
std::string code(const Format& f, std::size_t i)
{
    return codeFigure(f.rows.value(i, q));
}

// Nothing checks that q and extra belong together: a wrong pair would compile and show one
// quantity's text depending on another's presence.
template <Q q, std::size_t extra>
std::string codeText(const Format& f, std::size_t i)
{
    return gridText<extra>(f, i, f.rows.value(i, q));
}

template <std::size_t n>
std::string gridTitle(const Catalog& c, bool)
{
    return ClipTitle(c.ColumnTitle[n]);
}

// Here n counts the optional columns, the same numbering that gridText takes as extra.
template <std::size_t n>
std::string extraTitle(const Catalog& c, bool)
{
    return c.ExtraColumnTitle[n];
}

template <std::string CatalogExport::*title>
std::string exportTitle(const Catalog& c, bool)
{
    return c.exporting.*title;
}

// Puts the unit into the title from the same flag that speedText converts by, so heading and
// numbers cannot disagree.
template <std::string CatalogExport::*title>
std::string speedTitle(const Catalog& c, bool knots)
{
    return FormatMessage(c.exporting.*title, {knots ? "kn" : "m/s"});
}

constexpr ColumnGroup kAlways = ColumnGroup::Always;

// The order here is the order of the columns in the output. A coded cloud or past-weather quantity
// takes two neighbouring columns, first the figure, then its text.
const ValueColumn kValueColumns[] = {
    {kAlways, gridTitle<0>, [](const Format& f, std::size_t i) { return std::string(f.rows.stationName(i)); }},
    {kAlways, extraTitle<0>,
     [](const Format& f, std::size_t i) { return std::string(trimBlanks(f.rows.stationNo(i))); }},
    {kAlways, gridTitle<1>, measured<Q::AirTemperature>},
    {kAlways, exportTitle<&CatalogExport::dewPoint>, measured<Q::DewpointTemperature>},
    {kAlways, gridTitle<4>, [](const Format& f, std::size_t i) { return humidityText(f.rows.values(i)); }},
    {kAlways, exportTitle<&CatalogExport::windDirection>, measured<Q::WindDirection>},
    {kAlways, speedTitle<&CatalogExport::windSpeed>,
     [](const Format& f, std::size_t i) { return speedText(f.rows.value(i, Q::WindSpeed), f); }},
    {kAlways, speedTitle<&CatalogExport::gust>,
     [](const Format& f, std::size_t i) { return speedText(f.rows.value(i, Q::GustPeriod), f); }},
    {kAlways, gridTitle<8>,
     [](const Format& f, std::size_t i) { return visibilityText(f.rows.value(i, Q::VisibilityCode), f); }},
    {kAlways, exportTitle<&CatalogExport::seaLevelPressure>, measured<Q::SeaLevelPressure>},
    {kAlways, exportTitle<&CatalogExport::tendency>, measured<Q::PressureChange3h>},
    {kAlways, gridTitle<10>, measured<Q::SnowDepth>},
    {ColumnGroup::Country, extraTitle<1>,
     [](const Format& f, std::size_t i) { return std::string(f.rows.country(i)); }},
    {ColumnGroup::Position, extraTitle<2>,
     [](const Format& f, std::size_t i) { return degreesText(f.rows.position(i).second, f); }},
    {ColumnGroup::Position, extraTitle<3>,
     [](const Format& f, std::size_t i) { return degreesText(f.rows.position(i).first, f); }},
    {ColumnGroup::Precipitation, exportTitle<&CatalogExport::precipitation1>, measured<Q::Precipitation1>},
    {ColumnGroup::Precipitation, exportTitle<&CatalogExport::period1>, period<Q::Precipitation1>},
    {ColumnGroup::Precipitation, exportTitle<&CatalogExport::precipitation3>, measured<Q::Precipitation3>},
    {ColumnGroup::Precipitation, exportTitle<&CatalogExport::period3>, period<Q::Precipitation3>},
    {ColumnGroup::Precipitation, extraTitle<6>, measured<Q::Precipitation24h>},
    {ColumnGroup::Extremes, extraTitle<7>, measured<Q::MaximumTemperature>},
    {ColumnGroup::Extremes, exportTitle<&CatalogExport::maximumPeriod>, period<Q::MaximumTemperature>},
    {ColumnGroup::Extremes, extraTitle<8>, measured<Q::MinimumTemperature>},
    {ColumnGroup::Extremes, exportTitle<&CatalogExport::minimumPeriod>, period<Q::MinimumTemperature>},
    {ColumnGroup::Pressure, extraTitle<9>, measured<Q::StationPressure>},
    {ColumnGroup::Sunshine, extraTitle<10>, measured<Q::Sunshine24h>},
    {ColumnGroup::Sunshine, extraTitle<11>, measured<Q::Sunshine1h>},
    {ColumnGroup::Clouds, exportTitle<&CatalogExport::cloudLowCode>, code<Q::CloudTypeLow>},
    {ColumnGroup::Clouds, extraTitle<12>, codeText<Q::CloudTypeLow, 12>},
    {ColumnGroup::Clouds, exportTitle<&CatalogExport::cloudMiddleCode>, code<Q::CloudTypeMiddle>},
    {ColumnGroup::Clouds, extraTitle<13>, codeText<Q::CloudTypeMiddle, 13>},
    {ColumnGroup::Clouds, exportTitle<&CatalogExport::cloudHighCode>, code<Q::CloudTypeHigh>},
    {ColumnGroup::Clouds, extraTitle<14>, codeText<Q::CloudTypeHigh, 14>},
    {ColumnGroup::Clouds, extraTitle<15>,
     [](const Format& f, std::size_t i) { return kColumns[kGridColumns + 15].cell(f.rows, i); }},
    {ColumnGroup::PastWeather, exportTitle<&CatalogExport::pastWeather1Code>, code<Q::PastWeather1>},
    {ColumnGroup::PastWeather, extraTitle<16>, codeText<Q::PastWeather1, 16>},
    {ColumnGroup::PastWeather, exportTitle<&CatalogExport::pastWeather2Code>, code<Q::PastWeather2>},
    {ColumnGroup::PastWeather, extraTitle<17>, codeText<Q::PastWeather2, 17>},
    {ColumnGroup::Ground, extraTitle<18>,
     [](const Format& f, std::size_t i) {
         // E' where the report gives it (ground with snow), else E, as the grid shows it.
         const ReportValues v = f.rows.values(i);
         // The choice is made on presence, not on a usable value: if E' is present but not
         // reported, the cell stays empty and E is not used instead.
         return gridText<18>(f, i, v[Q::StateOfGroundSnow].present() ? v[Q::StateOfGroundSnow] : v[Q::StateOfGround]);
     }},
    {ColumnGroup::Ground, extraTitle<19>, measured<Q::GroundMinimumTemperature>},
};

// Always has no entry in the choice, so it is tested first and the other groups' numbers are
// shifted down by one to index it.
bool groupShown(ColumnGroup group, const ColumnChoice& choice)
{
    return group == ColumnGroup::Always || choice[static_cast<std::size_t>(group) - 1];
}

// Knots only when no speed of these rows is in m/s and at least one is in knots.
bool allKnots(const ObservationRows& rows, std::span<const std::size_t> order)
{
    // Stays false when no speed is reported, which gives such a table m/s titles. Only the rows in
    // order count, so another selection of rows can change the unit.
    bool knots = false;
    for (const std::size_t i : order)
        for (const Q q : {Q::WindSpeed, Q::GustPeriod}) {
            const Quantity v = rows.value(i, q);
            if (!v.reported())
                continue;
            if (v.unit != Unit::Knot)
                return false;
            knots = true;
        }
    return knots;
}

// A cell on one line of a tab-separated text.
std::string tabField(const std::string& cell)
{
    // This form has no quoting, so the characters that would split the cell are replaced one for
    // one: a CR LF pair becomes two blanks.
    std::string out = cell;
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// A quote inside a quoted field is doubled, so 5" becomes "5""". With a comma as separator, a
// number such as 12,3 is quoted as well.
std::string csvField(const std::string& cell, char separator)
{
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// Titles come first, then the rows. Separators stand between cells only, and an empty cell still
// gets its own, which keeps the columns aligned.
template <typename FieldFn>
std::string joined(const ValueTable& table, char separator, FieldFn field)
{
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c)
                text.push_back(separator);
            text += field(cells[c]);
        }
        text += "\r\n";
    };
    line(table.titles);
    for (const auto& row : table.rows)
        line(row);
    return text;
}

} // namespace

ValueTable ValueTableOf(const ObservationRows& rows, std::span<const std::size_t> order, const ColumnChoice& choice,
                        const Catalog& catalog)
{
    // Only the first byte of the catalog's separator is used; an empty one falls back to a point.
    const std::string& decimal = catalog.exporting.decimalSeparator;
    const Format f{rows, catalog, decimal.empty() ? '.' : decimal[0], allKnots(rows, order)};
    // Chosen once and used for titles and cells alike, so both have the same columns in the same
    // order. The pointers lead into the constant list and stay valid.
    std::vector<const ValueColumn*> columns;
    ValueTable table;
    for (const ValueColumn& column : kValueColumns)
        if (groupShown(column.group, choice)) {
            columns.push_back(&column);
            table.titles.push_back(column.title(catalog, f.knots));
        }
    table.rows.reserve(order.size());
    // The indices are passed on unchecked and must be valid for rows; one given twice yields two
    // lines.
    for (const std::size_t i : order) {
        std::vector<std::string>& cells = table.rows.emplace_back();
        cells.reserve(columns.size());
        for (const ValueColumn* column : columns)
            cells.push_back(column->cell(f, i));
    }
    return table;
}

std::string ValueTabText(const ValueTable& table) { return joined(table, '\t', tabField); }

std::string ValueCsvText(const ValueTable& table, char separator)
{
    return "\xEF\xBB\xBF"
           + joined(table, separator, [separator](const std::string& cell) { return csvField(cell, separator); });
}

} // namespace brisowell
