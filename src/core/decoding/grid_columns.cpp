/*
 * Turns stored observation rows into the texts of a grid, and sorts and filters them. The table
 * kColumns joins a title, a cell function and, for some columns, a key or number function, so
 * callers address a column by its index. A choice parsed from group names becomes a list of such
 * indices, and titles and cells made from the same list line up. Sorting works on numbers or on
 * cell texts and returns row numbers, leaving the rows as they are. Cells that need words take
 * them from the catalog set on the rows; without one they fall back to an empty text, "-" or
 * "trace".
 */
#include "core/decoding/grid_columns.h"

#include "core/common/text.h"
#include "core/decoding/grid_rows.h"
#include "core/common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace brisowell {
namespace {

std::string textOf(const ObservationRows& rows, std::size_t i, ObsText column)
{
    return std::string(rows.text(i, column));
}

std::string joined(std::string_view a, std::string_view b)
{
    std::string out;
    // The two extra places are for the ", " between the parts, so the appends need no second
    // allocation.
    out.reserve(a.size() + b.size() + 2);
    out.append(a).append(", ").append(b);
    return out;
}

std::string temperatureCell(const ObservationRows& rows, std::size_t i)
{
    // One decimal from the value; "-" and the not-reported text as the column has them. A
    // row made of texts alone (no values) shows its text.
    const Quantity t = rows.value(i, Q::AirTemperature);
    // The number comes from the stored value, not from the text, so the cell has one decimal
    // whatever form the text has.
    if (t.reported())
        return FormatOneDecimal(*t.value());
    const std::string temp = textOf(rows, i, ObsText::Temp);
    // Present but without a number: the column's own text already says so and goes out unchanged.
    if (t.present())
        return temp;
    // No value at all: a text that is a number as a whole is brought to the same one-decimal form,
    // and anything else, such as "-", passes through.
    return IsWholeTextNumeric(temp) ? FormatOneDecimal(LeadingNumber(trimBlanks(temp))) : temp;
}

// Degrees with two decimals; "-" for a station that is not in the directory.
std::string degreesCell(double degrees)
{
    // -999 and below mark a missing position. The finite test is needed besides, because a
    // comparison with NaN is false and would let it through to the formatting.
    if (degrees <= -999.0 || !std::isfinite(degrees))
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", degrees);
    return buf;
}

// The index is a template argument so that each title gets a plain function of its own, whose
// address fits the title pointer of a GridColumn.
template <std::size_t N>
constexpr std::string_view titleAt(const Catalog& c)
{
    return c.ColumnTitle[N];
}

template <std::size_t N>
constexpr std::string_view extraTitleAt(const Catalog& c)
{
    return c.ExtraColumnTitle[N];
}

// The column is a template argument for the same reason as in titleAt: a CellFn is a bare pointer
// and cannot carry the column along.
template <ObsText T>
std::string plain(const ObservationRows& rows, std::size_t i)
{
    return textOf(rows, i, T);
}

template <ObsText A, ObsText B>
std::string pair(const ObservationRows& rows, std::size_t i)
{
    return joined(rows.text(i, A), rows.text(i, B));
}

template <ObsText T>
std::string speed(const ObservationRows& rows, std::size_t i)
{
    return SpeedCell(textOf(rows, i, T));
}

template <ObsText T>
std::uint64_t keyOf(const ObservationRows& rows, std::size_t i)
{
    return rows.textIndex(i, T);
}

// Packs two text indices into one key, the first in the upper 32 bits and the second in the lower:
// 3 and 5 give 3 * 2^32 + 5 = 12884901893. Different pairs therefore never share a key, and
// swapping A and B changes it.
template <ObsText A, ObsText B>
std::uint64_t keyOfPair(const ObservationRows& rows, std::size_t i)
{
    return (std::uint64_t{rows.textIndex(i, A)} << 32) | rows.textIndex(i, B);
}

// A number of tenths as the catalog's number texts show it: "12.3", "-0.4", "7".
std::string tenthsText(std::int32_t tenths)
{
    char buf[24];
    // Whole numbers lose their decimal: 70 gives "7". For the others the sign is written
    // separately, because -4 / 10 is 0 in integer division and would lose it: -4 gives "-", 0 and
    // 4, so "-0.4".
    if (tenths % 10 == 0)
        std::snprintf(buf, sizeof buf, "%d", tenths / 10);
    else
        std::snprintf(buf, sizeof buf, "%s%d.%d", tenths < 0 ? "-" : "", std::abs(tenths) / 10, std::abs(tenths) % 10);
    return buf;
}

// The words of cells that hold no number: empty for an absent group, the catalog's
// not-reported text for a slashed one.
std::string notReportedText(const ObservationRows& rows)
{
    return rows.catalog() ? rows.catalog()->msgNotReported : std::string("-");
}

// " / 6 h" for a period given in minutes; nothing when the report gives none.
std::string periodSuffix(std::int16_t minutes)
{
    // Zero or negative minutes mean that no period is known, so nothing is appended.
    if (minutes <= 0)
        return {};
    // Six minutes are a tenth of an hour, so the division yields the tenths that tenthsText
    // expects: 360 minutes give 60 and "6 h", 30 give 5 and "0.5 h". The rest of the division is
    // dropped: 10 minutes show as "0.1 h".
    return " / " + tenthsText(minutes / 6) + " h";
}

// A quantity with its number alone (the unit is in the title); periods appended for totals
// and extremes.
template <Q q, bool withPeriod>
std::string quantityCell(const ObservationRows& rows, std::size_t i)
{
    // For totals and extremes the quantity's detail field holds the period in minutes. Instances
    // without a period must not print it, hence the template flag.
    const Quantity v = rows.value(i, q);
    // An absent quantity leaves the cell empty, while one that was sent without a usable number
    // gets the not-reported words, so a reader can tell the two apart. A trace has no number but
    // may still have a period.
    switch (v.state) {
    case ValueState::Absent: return {};
    case ValueState::Reported: return tenthsText(v.tenths) + (withPeriod ? periodSuffix(v.detail) : std::string());
    case ValueState::Trace:
        return (rows.catalog() ? rows.catalog()->msgTrace : std::string("trace"))
               + (withPeriod ? periodSuffix(v.detail) : std::string());
    default: return notReportedText(rows);
    }
}

// An amount of section 1 or 3 with its unit and period: "2.4 mm / 6 h". iR 3 (no
// precipitation, no group) is a reported 0 without a period: "0".
template <Q q>
std::string precipitationCell(const ObservationRows& rows, std::size_t i)
{
    const Quantity v = rows.value(i, q);
    // This test must come before the general one, which would turn the same value into "0 mm". A
    // zero with a period goes on to the next test: 0 with 360 minutes gives "0 mm / 6 h".
    if (v.state == ValueState::Reported && v.tenths == 0 && v.detail == 0)
        return "0";
    if (v.state == ValueState::Reported)
        return tenthsText(v.tenths) + " mm" + periodSuffix(v.detail);
    // What is left is absent, trace or not reported, none of which takes a unit, so the shared
    // cell function words them: a trace over 360 minutes ends in " / 6 h" as well.
    return quantityCell<q, true>(rows, i);
}

// A code figure as the text of its code table; the catalog's not-reported text for a slashed
// figure, nothing for an absent group.
std::string codeText(const ObservationRows& rows, const Quantity& v, const std::array<std::string, 10>& texts)
{
    if (v.state == ValueState::Absent)
        return {};
    // The range test covers a figure without a number as well as a wrong one, and it keeps the
    // index inside the ten texts.
    const int code = v.whole();
    if (code < 0 || code > 9)
        return notReportedText(rows);
    return texts[static_cast<std::size_t>(code)];
}

// The code table is a pointer to a Catalog member given as template argument, so one template
// serves the three cloud types and each instance still is a plain CellFn.
template <Q q, std::array<std::string, 10> Catalog::*table>
std::string codeCell(const ObservationRows& rows, std::size_t i)
{
    // The words exist only in the catalog, so rows without one show an empty cell rather than the
    // bare figure.
    if (!rows.catalog())
        return {};
    return codeText(rows, rows.value(i, q), (*rows.catalog()).*table);
}

// W1 or W2 from the table the station's type sets: 4561, or 4531 for automatic stations.
template <Q q>
std::string pastWeatherCell(const ObservationRows& rows, std::size_t i)
{
    if (!rows.catalog())
        return {};
    const Quantity v = rows.value(i, q);
    const Catalog& c = *rows.catalog();
    // Here the detail field holds the number of the code table instead of a period. Any value
    // other than 4531 selects the table for manned stations.
    return codeText(rows, v, v.detail == 4531 ? c.PastWeatherAutomaticText : c.PastWeatherText);
}

// E (ground without snow) or, when the report gives it, E' (ground with snow or ice).
std::string groundCell(const ObservationRows& rows, std::size_t i)
{
    if (!rows.catalog())
        return {};
    const ReportValues v = rows.values(i);
    // The snow quantity wins as soon as it is present, even if its figure has no text of its own;
    // the cell then shows the not-reported words and E is not consulted.
    if (v[Q::StateOfGroundSnow].present())
        return codeText(rows, v[Q::StateOfGroundSnow], rows.catalog()->GroundSnowText);
    return codeText(rows, v[Q::StateOfGround], rows.catalog()->GroundText);
}

// The height of a cloud layer's base from hshs (code table 1677), as "600 m".
std::string layerHeight(int hs)
{
    // -1 stands for "no height" until a range matches. The steps widen upwards: 20 gives 20 * 30 =
    // 600 m, 60 gives 10 * 300 = 3000 m, 85 gives 5 * 1500 + 9000 = 16500 m. The figures 51 to 55
    // match no range.
    int metres = -1;
    if (hs >= 0 && hs <= 50)
        metres = hs * 30;
    else if (hs >= 56 && hs <= 80)
        metres = (hs - 50) * 300;
    else if (hs >= 81 && hs <= 88)
        metres = (hs - 80) * 1500 + 9000;
    else if (hs == 89)
        return "> 21000 m";
    static constexpr const char* kLow[] = {"< 50 m", "50-100 m", "100-200 m", "200-300 m", "300-600 m",
                                           "600-1000 m", "1000-1500 m", "1500-2000 m", "2000-2500 m", "> 2500 m"};
    // The figures from 90 on are ranges instead of heights, so their texts are looked up by hs -
    // 90: 93 gives "200-300 m".
    if (hs >= 90 && hs <= 99)
        return kLow[hs - 90];
    // Here -1 means an unused or missing figure. The empty text lets layersCell leave the height
    // out, whereas 0 is a valid figure and gives "0 m".
    return metres < 0 ? std::string() : std::to_string(metres) + " m";
}

// Every 8NsChshs layer: "3/8 Cu 600 m; 7/8 Sc 1200 m" (genus by its international abbreviation).
std::string layersCell(const ObservationRows& rows, std::size_t i)
{
    // The position in the list is the code figure of the genus, so the order must not change:
    // figure 8 is "Cu".
    static constexpr const char* kGenus[] = {"Ci", "Cc", "Cs", "Ac", "As", "Ns", "Sc", "St", "Cu", "Cb"};
    static constexpr Q kLayers[4][3] = {{Q::Layer1Amount, Q::Layer1Type, Q::Layer1Height},
                                        {Q::Layer2Amount, Q::Layer2Type, Q::Layer2Height},
                                        {Q::Layer3Amount, Q::Layer3Type, Q::Layer3Height},
                                        {Q::Layer4Amount, Q::Layer4Type, Q::Layer4Height}};
    const ReportValues v = rows.values(i);
    std::string out;
    for (const auto& layer : kLayers) {
        // A layer is left out when none of its three parts is present. The loop goes on instead of
        // stopping, so a later layer shows even after a gap.
        if (!v[layer[0]].present() && !v[layer[1]].present() && !v[layer[2]].present())
            continue;
        std::string text;
        const int amount = v[layer[0]].whole();
        // Amounts 0 to 8 are eighths; 9 stands alone because it is no count of eighths, and a
        // missing amount becomes "/". Amount 3, genus 8 and height figure 20 build up to "3/8 Cu
        // 600 m".
        text += amount >= 0 && amount <= 8 ? std::to_string(amount) + "/8" : amount == 9 ? "9" : "/";
        const int genus = v[layer[1]].whole();
        text += " ";
        text += genus >= 0 && genus <= 9 ? kGenus[genus] : "/";
        const std::string height = layerHeight(v[layer[2]].whole());
        if (!height.empty())
            text += " " + height;
        out += (out.empty() ? "" : "; ") + text;
    }
    return out;
}

using CellFn = std::string (*)(const ObservationRows&, std::size_t);
using KeyFn = std::uint64_t (*)(const ObservationRows&, std::size_t);

// Fills in what the twelve fixed columns have in common: their group, and no number function. It
// must stay constexpr, since kColumns is constinit and has to be built at compile time.
constexpr GridColumn always(std::string_view (*title)(const Catalog&), CellFn cell, KeyFn key,
                            std::string_view widthKey, std::int32_t width, SortKind sort)
{
    return {ColumnGroup::Always, title, cell, key, widthKey, width, sort, nullptr};
}

// The number a quantity sorts by: its value, a trace just above 0 (below the smallest amount).
template <Q q>
std::optional<double> quantityNumber(const ObservationRows& rows, std::size_t i)
{
    const Quantity v = rows.value(i, q);
    // Amounts are kept in tenths, so the smallest one above zero is 0.1; 0.05 puts a trace between
    // it and 0.
    if (v.state == ValueState::Trace)
        return 0.05;
    return v.value();
}

} // namespace

// Widths in twips: the twelve as the grid was designed, the others as wide as their texts.
constinit const std::array<GridColumn, kColumnCount> kColumns = {{
    always(titleAt<0>, plain<ObsText::StationName>, keyOf<ObsText::StationName>, "TableColSize(0)", 2000, SortKind::Text),
    always(titleAt<1>, temperatureCell, keyOf<ObsText::Temp>, "TableColSize(1)", 996, SortKind::Number),
    always(titleAt<2>, pair<ObsText::CloudCover, ObsText::CloudBase>,
           keyOfPair<ObsText::CloudCover, ObsText::CloudBase>, "TableColSize(2)", 2424, SortKind::Text),
    always(titleAt<3>, plain<ObsText::Weather>, keyOf<ObsText::Weather>, "TableColSize(3)", 2472, SortKind::Text),
    always(titleAt<4>, plain<ObsText::Humidity>, keyOf<ObsText::Humidity>, "TableColSize(4)", 792, SortKind::Number),
    always(titleAt<5>, plain<ObsText::WindDir>, keyOf<ObsText::WindDir>, "TableColSize(5)", 840, SortKind::Text),
    always(titleAt<6>, speed<ObsText::WindSpeed>, keyOf<ObsText::WindSpeed>, "TableColSize(6)", 1548, SortKind::Number),
    always(titleAt<7>, speed<ObsText::Gust>, keyOf<ObsText::Gust>, "TableColSize(7)", 996, SortKind::Number),
    always(titleAt<8>, plain<ObsText::Visibility>, keyOf<ObsText::Visibility>, "TableColSize(8)", 972, SortKind::Number),
    always(titleAt<9>, pair<ObsText::Pressure, ObsText::Tendency>,
           keyOfPair<ObsText::Pressure, ObsText::Tendency>, "TableColSize(9)", 960, SortKind::Number),
    always(titleAt<10>, plain<ObsText::SnowDepth>, keyOf<ObsText::SnowDepth>, "TableColSize(10)", 800, SortKind::Number),
    always(titleAt<11>, plain<ObsText::Elevation>, keyOf<ObsText::Elevation>, "TableColSize(11)", 816, SortKind::Number),
    {ColumnGroup::StationNumber, extraTitleAt<0>, plain<ObsText::StationNo>, keyOf<ObsText::StationNo>, "ColSizeStationNo", 900, SortKind::Number, nullptr},
    {ColumnGroup::Country, extraTitleAt<1>,
     [](const ObservationRows& rows, std::size_t i) { return std::string(rows.country(i)); }, nullptr, "ColSizeCountry",
     1400,
     SortKind::Text, nullptr},
    {ColumnGroup::Position, extraTitleAt<2>,
     [](const ObservationRows& rows, std::size_t i) { return degreesCell(rows.position(i).second); }, nullptr,
     "ColSizeLatitude", 800, SortKind::Number, nullptr},
    {ColumnGroup::Position, extraTitleAt<3>,
     [](const ObservationRows& rows, std::size_t i) { return degreesCell(rows.position(i).first); }, nullptr,
     "ColSizeLongitude", 800, SortKind::Number, nullptr},
    {ColumnGroup::Precipitation, extraTitleAt<4>, precipitationCell<Q::Precipitation1>, nullptr, "ColSizePrecipitation1",
     1500, SortKind::Number, quantityNumber<Q::Precipitation1>},
    {ColumnGroup::Precipitation, extraTitleAt<5>, precipitationCell<Q::Precipitation3>, nullptr, "ColSizePrecipitation3",
     1500, SortKind::Number, quantityNumber<Q::Precipitation3>},
    {ColumnGroup::Precipitation, extraTitleAt<6>, quantityCell<Q::Precipitation24h, false>, nullptr,
     "ColSizePrecipitation24h", 1300, SortKind::Number, quantityNumber<Q::Precipitation24h>},
    {ColumnGroup::Extremes, extraTitleAt<7>, quantityCell<Q::MaximumTemperature, true>, nullptr, "ColSizeMaxTemp", 1300,
     SortKind::Number, quantityNumber<Q::MaximumTemperature>},
    {ColumnGroup::Extremes, extraTitleAt<8>, quantityCell<Q::MinimumTemperature, true>, nullptr, "ColSizeMinTemp", 1300,
     SortKind::Number, quantityNumber<Q::MinimumTemperature>},
    {ColumnGroup::Pressure, extraTitleAt<9>, quantityCell<Q::StationPressure, false>, nullptr, "ColSizeStationPressure",
     1300, SortKind::Number, quantityNumber<Q::StationPressure>},
    {ColumnGroup::Sunshine, extraTitleAt<10>, quantityCell<Q::Sunshine24h, false>, nullptr, "ColSizeSunshine24h", 1200,
     SortKind::Number, quantityNumber<Q::Sunshine24h>},
    {ColumnGroup::Sunshine, extraTitleAt<11>, quantityCell<Q::Sunshine1h, false>, nullptr, "ColSizeSunshine1h", 1200,
     SortKind::Number, quantityNumber<Q::Sunshine1h>},
    {ColumnGroup::Clouds, extraTitleAt<12>, codeCell<Q::CloudTypeLow, &Catalog::CloudLowText>, nullptr, "ColSizeCloudLow",
     2200, SortKind::Text, nullptr},
    {ColumnGroup::Clouds, extraTitleAt<13>, codeCell<Q::CloudTypeMiddle, &Catalog::CloudMiddleText>, nullptr,
     "ColSizeCloudMiddle", 2200, SortKind::Text, nullptr},
    {ColumnGroup::Clouds, extraTitleAt<14>, codeCell<Q::CloudTypeHigh, &Catalog::CloudHighText>, nullptr,
     "ColSizeCloudHigh", 2200, SortKind::Text, nullptr},
    {ColumnGroup::Clouds, extraTitleAt<15>, layersCell, nullptr, "ColSizeCloudLayers", 2200, SortKind::Text, nullptr},
    {ColumnGroup::PastWeather, extraTitleAt<16>, pastWeatherCell<Q::PastWeather1>, nullptr, "ColSizePastWeather1",
     1800, SortKind::Text, nullptr},
    {ColumnGroup::PastWeather, extraTitleAt<17>, pastWeatherCell<Q::PastWeather2>, nullptr, "ColSizePastWeather2",
     1800, SortKind::Text, nullptr},
    {ColumnGroup::Ground, extraTitleAt<18>, groundCell, nullptr, "ColSizeGround", 2000, SortKind::Text, nullptr},
    {ColumnGroup::Ground, extraTitleAt<19>, quantityCell<Q::GroundMinimumTemperature, false>, nullptr,
     "ColSizeGroundMinimum", 1200, SortKind::Number, quantityNumber<Q::GroundMinimumTemperature>},
}};

// A column added above needs its title in the catalog: the sizes must agree.
static_assert(std::tuple_size_v<decltype(Catalog::ColumnTitle)> == kGridColumns);
// The twelve fixed titles and the extra ones together must cover the table, because extraTitleAt
// indexes the second list from 0 again.
static_assert(std::tuple_size_v<decltype(Catalog::ExtraColumnTitle)> + kGridColumns == kColumnCount);
// A decoding run fills a GridRow by column index up to kGridColumns, so a shorter row would be
// written past its end.
static_assert(std::tuple_size_v<GridRow> == kGridColumns);

bool ColumnShown(const GridColumn& column, const ColumnChoice& choice)
{
    // The choice has no entry for Always, so that group must be tested first. Subtracting one
    // relies on the optional groups being numbered from 1 in the order of kColumnGroupNames, by
    // which ParseColumnChoice sets the flags.
    return column.group == ColumnGroup::Always || choice[static_cast<std::size_t>(column.group) - 1];
}

std::vector<std::size_t> ShownColumns(const ColumnChoice& choice)
{
    // The indices come out ascending, so the shown columns keep the order of kColumns whatever
    // order the groups were named in.
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        if (ColumnShown(kColumns[c], choice))
            shown.push_back(c);
    return shown;
}

// Reads a comma-separated list of group names, with blanks around a name ignored. The result is
// all or nothing: one unknown name makes the whole list invalid, so a caller never gets half a
// choice.
std::optional<ColumnChoice> ParseColumnChoice(std::string_view names)
{
    ColumnChoice choice{};
    std::size_t start = 0;
    // The end itself is still a valid start, so an empty text and the piece after a trailing comma
    // are looked up as empty names instead of being skipped. After the last name start is size +
    // 1, which ends the loop.
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string_view::npos)
            comma = names.size();
        const std::string_view name = trimBlanks(names.substr(start, comma - start));
        const auto found = std::find(kColumnGroupNames.begin(), kColumnGroupNames.end(), name);
        if (found == kColumnGroupNames.end())
            return std::nullopt;
        // Naming a group twice sets the same flag again and does no harm.
        choice[static_cast<std::size_t>(found - kColumnGroupNames.begin())] = true;
        start = comma + 1;
    }
    return choice;
}

// The indices are used unchecked and must be below kColumnCount, as those from ShownColumns are.
// The same holds for RowCells.
std::vector<std::string> ColumnTitles(const Catalog& catalog, std::span<const std::size_t> columns)
{
    std::vector<std::string> titles;
    titles.reserve(columns.size());
    for (const std::size_t c : columns)
        titles.emplace_back(kColumns[c].title(catalog));
    return titles;
}

std::vector<std::string> RowCells(const ObservationRows& rows, std::size_t i, std::span<const std::size_t> columns)
{
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const std::size_t c : columns)
        cells.push_back(kColumns[c].cell(rows, i));
    return cells;
}

// Sorts by numbers fetched once per row, so the comparisons never call numberOf. With 2, none and
// 5 the result is rows 0, 2, 1 ascending and 2, 0, 1 descending: a row without a number comes last
// both ways.
std::vector<std::uint32_t> SortedRowsByNumber(std::size_t count,
                                              const std::function<std::optional<double>(std::size_t)>& numberOf,
                                              bool descending)
{
    std::vector<std::optional<double>> numbers(count);
    for (std::size_t i = 0; i < count; ++i) {
        numbers[i] = numberOf(i);
        if (numbers[i] && !std::isfinite(*numbers[i]))
            numbers[i].reset(); // an endless value would break the order
    }
    std::vector<std::uint32_t> order(count);
    // Row numbers have 32 bits, so count must fit in them; otherwise this loop would not end.
    for (std::uint32_t i = 0; i < count; ++i)
        order[i] = i;
    // The sort is stable and descending order swaps the comparison instead of reversing the
    // result, so rows with equal numbers keep their given order in both directions.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto& x = numbers[a];
        const auto& y = numbers[b];
        // Tested before the direction is looked at, which is what keeps rows without a number at
        // the end.
        if (x.has_value() != y.has_value())
            return x.has_value();
        // Two rows without a number are equal; returning true here would break the strict order
        // that the sort requires.
        if (!x)
            return false;
        return descending ? *x > *y : *x < *y;
    });
    return order;
}

// Reads the number a cell text begins with, after an optional "<" or ">". The sign goes into the
// bias, so that cells with the same number still differ: "< 50 m" has 50 and -1 and sorts just
// before a plain "50 m", while "> 50 m" would come just after it.
CellNumber CellNumberOf(std::string_view cell)
{
    CellNumber n;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < cell.size() && cell[i] == ' ')
            ++i;
    };
    skipBlanks();
    if (i < cell.size() && (cell[i] == '<' || cell[i] == '>')) {
        n.bias = cell[i] == '<' ? -1 : 1;
        ++i;
        skipBlanks();
    }
    // A number needs a digit, so "-" alone (absent) is no number, "-4.5" is one.
    std::size_t d = i;
    // This index only looks ahead past a sign and a point to find a digit. Parsing later starts
    // again at i, so the sign is not lost.
    if (d < cell.size() && (cell[d] == '-' || cell[d] == '+'))
        ++d;
    if (d < cell.size() && cell[d] == '.')
        ++d;
    // Returns a fresh result rather than n, so a bias already set by "<" or ">" does not survive
    // without a number.
    if (d >= cell.size() || cell[d] < '0' || cell[d] > '9')
        return {};
    n.value = LeadingNumber(cell.substr(i));
    n.present = std::isfinite(n.value); // an endless value would break the order
    return n;
}

bool TextCellAbsent(std::string_view cell, std::string_view notReported)
{
    // The whole trimmed cell is compared, so a text that merely contains a dash or the
    // not-reported words still counts as content.
    const std::string_view t = trimBlanks(cell);
    return t.empty() || t == "-" || (!notReported.empty() && t == notReported);
}

// Sorts rows by their cell texts: distinct texts are collected, ordered and ranked, then the rows
// are sorted by rank. The cells "7", "-", "5", "7" sorted as numbers give rows 2, 0, 3, 1
// ascending and 0, 3, 2, 1 descending. For texts, textLess must be a strict order, since both the
// sort and the test for equal keys rest on it.
std::vector<std::uint32_t> SortedRows(std::size_t count, const std::function<std::string(std::size_t)>& cellOf,
                                      SortKind kind, bool descending,
                                      const std::function<bool(const std::string&, const std::string&)>& textLess,
                                      std::string_view notReported)
{
    // Each row gets the rank of its text among the distinct texts; the texts repeat a
    // lot, so the comparisons are few. Absent cells get the rank after all others.
    std::unordered_map<std::string, std::uint32_t> textIndex;
    std::vector<std::string> texts;
    std::vector<std::uint32_t> textOfRow(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The size before the insertion is the index a new text will get in texts. For a known
        // text the argument is ignored and the first index stays, so map and list agree.
        auto [it, added] = textIndex.try_emplace(cellOf(i), static_cast<std::uint32_t>(texts.size()));
        if (added)
            texts.push_back(it->first);
        textOfRow[i] = it->second;
    }

    // Sorted indices instead of sorted texts: textOfRow and absent refer to the positions in
    // texts, which must not move.
    std::vector<std::uint32_t> byText(texts.size());
    for (std::uint32_t k = 0; k < byText.size(); ++k)
        byText[k] = k;
    std::vector<char> absent(texts.size()); // char: read by value in the comparison below
    if (kind == SortKind::Number) {
        std::vector<CellNumber> numbers(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            numbers[k] = CellNumberOf(texts[k]);
            // Texts without a number still take part in the sort below and get a rank, but the
            // final comparison looks at this flag first and never uses that rank.
            absent[k] = !numbers[k].present;
        }
        std::stable_sort(byText.begin(), byText.end(), [&](std::uint32_t a, std::uint32_t b) {
            const CellNumber& x = numbers[a];
            const CellNumber& y = numbers[b];
            // The value decides and the bias only breaks ties, so ">" and "<" cells stay next to
            // their number.
            if (x.value != y.value)
                return x.value < y.value;
            return x.bias < y.bias;
        });
    } else {
        for (std::size_t k = 0; k < texts.size(); ++k)
            absent[k] = TextCellAbsent(texts[k], notReported);
        std::stable_sort(byText.begin(), byText.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return textLess(texts[a], texts[b]); });
    }
    // Equal keys share a rank, so that their rows keep the bulletin order either way.
    std::vector<std::uint32_t> rank(texts.size());
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < byText.size(); ++k) {
        const std::uint32_t t = byText[k];
        if (k > 0) {
            // The list is sorted, so comparing with the text just before is enough to find where a
            // new rank begins.
            const std::uint32_t prev = byText[k - 1];
            bool same;
            if (kind == SortKind::Number) {
                // Parsed again because the numbers of the sort exist only inside its branch.
                const CellNumber x = CellNumberOf(texts[prev]);
                const CellNumber y = CellNumberOf(texts[t]);
                same = x.value == y.value && x.bias == y.bias;
            } else {
                // Two different texts can be equal to textLess, for instance if it ignores case.
                // Neither being less than the other means equal, and they share a rank.
                same = !textLess(texts[prev], texts[t]) && !textLess(texts[t], texts[prev]);
            }
            if (!same)
                ++next;
        }
        // The rank rises only at a change: the sorted numbers 5, 5.0 and 7 get the ranks 0, 0 and
        // 1.
        rank[t] = next;
    }

    std::vector<std::uint32_t> order(count);
    for (std::uint32_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) -> bool {
        const std::uint32_t ta = textOfRow[a];
        const std::uint32_t tb = textOfRow[b];
        // Absence comes before rank and ignores the direction, so absent cells end up last in
        // descending order too.
        if (absent[ta] != absent[tb])
            return absent[tb] != 0;
        if (absent[ta])
            return false;
        return descending ? rank[ta] > rank[tb] : rank[ta] < rank[tb];
    });
    return order;
}

namespace {

// The next code point of UTF-8 text, folded to lower case for ASCII and Latin-1 letters
// (station names come from Windows-1252 files); a broken byte stands for itself.
char32_t nextFolded(std::string_view s, std::size_t& i)
{
    // The caller must make sure that i is inside the text; on return it stands at the next
    // character, always at least one byte on.
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t c = b;
    std::size_t len = 1;
    // A lead byte is combined with its followers only if enough bytes are left, so a text cut in
    // the middle of a character is not read past its end. Four-byte characters match neither case
    // and pass as single bytes. "Ü" is C3 9C, giving (3 << 6) | 0x1C = 0xDC, which is folded to
    // 0xFC below.
    if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size())
        c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu), len = 2;
    else if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size())
        c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6)
            | (static_cast<unsigned char>(s[i + 2]) & 0x3Fu),
        len = 3;
    i += len;
    // In both ranges the small letter lies 0x20 above the capital. 0xD7 is the multiplication
    // sign, not a letter, and would otherwise turn into the division sign 0xF7.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        c += 0x20;
    return c;
}

// Lower case, and the German letters as their two-letter spellings: the station list writes
// "Muenchen" and "Koeln", a user types "München" or "köln"; both fold to "muenchen", "koeln".
std::u32string folded(std::string_view s)
{
    std::u32string out;
    // The byte count is enough for well-formed text: an umlaut takes two bytes and becomes two
    // letters.
    out.reserve(s.size());
    // There is no step in the loop head because nextFolded moves i by the length of the character
    // it read.
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = nextFolded(s, i);
        // Capital umlauts arrive here already lowered, so the small forms suffice. The capital
        // sharp s lies outside the range nextFolded lowers and needs its own case.
        switch (c) {
        case U'\u00E4': out += U"ae"; break;
        case U'\u00F6': out += U"oe"; break;
        case U'\u00FC': out += U"ue"; break;
        case U'\u00DF':
        case U'\u1E9E': out += U"ss"; break; // the capital sharp s of upper-case names
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    const std::string_view wanted = trimBlanks(part);
    // A blank search text matches everything, so clearing the filter brings back the whole table.
    // Since both sides are folded, the spellings match in either direction: "Muenchen" also finds
    // "München".
    return wanted.empty() || folded(text).find(folded(wanted)) != std::u32string::npos;
}

bool RowMatchesFilter(const ObservationRows& rows, std::size_t i, std::string_view text)
{
    // One filter text serves for name and number, and a hit in either keeps the row; part of a
    // number is enough, so "10" matches wherever these digits stand.
    return ContainsIgnoringCase(rows.stationName(i), text) || ContainsIgnoringCase(rows.stationNo(i), text);
}

} // namespace brisowell
