/*
 * Builds the map legend in two steps: LegendFor turns the plotted element and the visible plots
 * into a list of lines, title first, and LayoutLegend places those lines in a box at the bottom
 * left of the surface. Codes are gathered in CodesShown before lines are made, so a picture is
 * listed once and in code order. The layout fills columns downwards, drops those the width cannot
 * hold, puts a count in place of the last line kept, and only then fixes the box, which takes its
 * size from what is left.
 */
#include "core/map/map_legend.h"

#include "core/map/pressure_tendency.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace brisowell {
namespace {

// Room at the top of the surface for the map's title: the legend never covers it.
constexpr double kTitleRoom = 20.0;
constexpr double kMarkGap = 4.0;    // between a picture and its text
constexpr double kColumnGap = 10.0; // between columns
constexpr double kLineGap = 1.0;

LegendLine lineOf(LegendMark mark, std::string text, Rgb colour = kBlack)
{
    LegendLine line;
    line.mark = mark;
    line.text = std::move(text);
    line.colour = colour;
    return line;
}

LegendLine symbolLine(SymbolSet set, int index, std::string text, Rgb colour = kBlack)
{
    LegendLine line = lineOf(LegendMark::Symbol, std::move(text), colour);
    line.symbol = {set, index};
    return line;
}

LegendItem textItem(std::string text, PixelPoint at, Rgb colour)
{
    LegendItem item;
    item.text = std::move(text);
    item.textTopLeft = at;
    item.colour = colour;
    return item;
}

// A plot with an empty rectangle, or one wholly off the surface, must not bring a picture into the
// legend.
bool shown(const StationPlot& plot, const PixelRect& surface) { return !plot.bounds.empty() && plot.bounds.overlaps(surface); }

// The code figure before a picture's text, with the symbolic letters of its group, as a
// meteorologist looks it up: "ww 61", "W 6", "CL 4". The catalog's words for neighbouring
// figures are sometimes the same; the figure tells them apart.
std::string codeName(ModelSymbolSet set, int code)
{
    const char* group = "ww";
    switch (set) {
    case ModelSymbolSet::PresentWeather:
        break;
    case ModelSymbolSet::PresentWeatherAutomatic:
        group = "wawa";
        break;
    case ModelSymbolSet::PastWeather:
        group = "W";
        break;
    case ModelSymbolSet::PastWeatherAutomatic:
        group = "Wa";
        break;
    case ModelSymbolSet::CloudLow:
        group = "CL";
        break;
    case ModelSymbolSet::CloudMiddle:
        group = "CM";
        break;
    case ModelSymbolSet::CloudHigh:
        group = "CH";
        break;
    }
    // The two present weather tables are written with two figures, the others with one: code 5
    // gives "ww 05" but "CL 5".
    const bool twoFigures = set == ModelSymbolSet::PresentWeather || set == ModelSymbolSet::PresentWeatherAutomatic;
    const std::string figure = (twoFigures && code >= 0 && code < 10 ? "0" : "") + std::to_string(code);
    return std::string(group) + " " + figure + "  ";
}

// Returns a reference into the catalog, so it is valid only as long as the catalog is. A code
// outside the table takes the nearest end: -1 reads entry 0, and 120 reads entry 99 of the weather
// texts or entry 9 of the shorter tables.
const std::string& modelSymbolText(const Catalog& c, const ModelSymbol& s)
{
    const auto code = static_cast<std::size_t>(std::clamp(s.code, 0, 99));
    const auto small = static_cast<std::size_t>(std::clamp(s.code, 0, 9));
    switch (s.set) {
    case ModelSymbolSet::PresentWeather:
        return c.WeatherText[code];
    case ModelSymbolSet::PresentWeatherAutomatic:
        return c.WeatherTextAutomatic[code];
    case ModelSymbolSet::PastWeather:
        return c.PastWeatherText[small];
    case ModelSymbolSet::PastWeatherAutomatic:
        return c.PastWeatherAutomaticText[small];
    case ModelSymbolSet::CloudLow:
        return c.CloudLowText[small];
    case ModelSymbolSet::CloudMiddle:
        return c.CloudMiddleText[small];
    case ModelSymbolSet::CloudHigh:
        return c.CloudHighText[small];
    }
    // Reached only with a value that is none of the sets above; the function still has to return a
    // reference to something that lasts.
    return c.WeatherText[0];
}

// Which codes of a table the map shows: thousands of plots, a hundred codes at most.
class CodesShown {
public:
    // A code outside 0 to 99, such as -1, is ignored, so callers may pass codes on unchecked.
    void add(int code)
    {
        if (code >= 0 && code < static_cast<int>(m_shown.size()))
            m_shown[static_cast<std::size_t>(code)] = true;
    }
    // The codes shown, in order.
    std::vector<int> codes() const
    {
        std::vector<int> list;
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            if (m_shown[i])
                list.push_back(static_cast<int>(i));
        return list;
    }

private:
    // The index is the code itself, which gives the ascending order and removes duplicates without
    // a sort.
    std::array<bool, 100> m_shown{};
};

// Shared by the tendency map and the station model, so both explain a characteristic with the same
// picture, text and colour.
void tendencyLines(const CodesShown& characteristics, const Catalog& c, std::vector<LegendLine>& lines)
{
    for (const int a : characteristics.codes()) {
        // CodesShown lets codes up to 99 through; those above 8 are dropped before they index the
        // text table.
        if (a > 8)
            continue;
        lines.push_back(symbolLine(SymbolSet::Tendency, a, c.TendencyText[static_cast<std::size_t>(a)], TendencyColour(a)));
    }
}

// The whole characters of a UTF-8 text: a cut never splits one.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

// The text, or as much of it as fits the width with "…" after it.
std::string fitted(const std::string& text, double width, const TextMeasure& measure)
{
    if (measure(text).width <= width)
        return text;
    static const std::string ellipsis = "\u2026";
    const std::vector<std::size_t> starts = characterStarts(text);
    // The longest prefix of whole characters that fits, found by halving.
    std::size_t low = 0;
    // The bounds count characters, not bytes. The halving relies on a longer prefix never
    // measuring narrower than a shorter one.
    std::size_t high = starts.size();
    while (low < high) {
        // Rounded up so that the loop ends: with low 3 and high 4, rounding down would try 3 again
        // and again as long as it fits.
        const std::size_t mid = (low + high + 1) / 2;
        // A prefix of mid characters ends where the next character starts; the full count has no
        // next start and ends with the text.
        const std::size_t end = mid < starts.size() ? starts[mid] : text.size();
        if (measure(text.substr(0, end) + ellipsis).width <= width)
            low = mid;
        else
            high = mid - 1;
    }
    const std::size_t end = low < starts.size() ? starts[low] : text.size();
    // When not even one character fits, low is 0 and the ellipsis comes back alone, even if it is
    // wider than the width itself.
    return text.substr(0, end) + ellipsis;
}

// Side of the square picture, 0 for a line without one. The temperature scale also gives 0: it is
// a bar with measures of its own, and its width must not push the other texts to the right.
double markSize(const LegendLine& line)
{
    switch (line.mark) {
    case LegendMark::Symbol:
        return SymbolSize(line.symbol.set);
    case LegendMark::ModelSymbol:
        return kModelSymbolSize;
    case LegendMark::None:
    case LegendMark::TemperatureScale:
        break;
    }
    return 0.0;
}

// 70 degrees at three pixels each: 210 pixels.
constexpr double scaleWidth() { return (kScaleHigh - kScaleLow) * kScalePixelsPerDegree; }

} // namespace

// The first line pushed in each case becomes the title, which the layout treats apart from the
// rest, so a text must come before any picture. With no element the list stays empty, and
// LayoutLegend then returns an empty box.
std::vector<LegendLine> LegendFor(MapElement element, const Catalog& c, const std::vector<StationPlot>& plots,
                                  const PixelRect& surface)
{
    std::vector<LegendLine> lines;
    auto text = [&lines](const std::string& t, Rgb colour = kBlack) { lines.push_back(lineOf(LegendMark::None, t, colour)); };
    switch (element) {
    case MapElement::Temperature:
    case MapElement::MaximumTemperature:
    case MapElement::MinimumTemperature:
        text(element == MapElement::Temperature          ? c.ColumnTitle[1]
             : element == MapElement::MaximumTemperature ? c.ExtraColumnTitle[7]
                                                         : c.ExtraColumnTitle[8]);
        // The line carries no text; LayoutLegend writes the degrees below the bar itself.
        lines.push_back(lineOf(LegendMark::TemperatureScale, {}));
        break;
    case MapElement::Humidity:
        text(c.ColumnTitle[4]);
        text(c.msgLegendHumidityImpossible);
        break;
    case MapElement::Pressure:
        text(c.msgLegendPressure);
        text(c.msgLegendMountainPressure);
        break;
    case MapElement::Tendency: {
        text(c.msgLegendTendency);
        CodesShown characteristics;
        // The symbol's set is checked as well as its visibility, since an index means something
        // only within its own set.
        for (const StationPlot& p : plots)
            if (p.content.symbol.set == SymbolSet::Tendency && shown(p, surface))
                characteristics.add(p.content.symbol.index);
        tendencyLines(characteristics, c, lines);
        break;
    }
    case MapElement::Wind:
        text(c.msgLegendWind);
        break;
    case MapElement::Gust:
        text(c.msgLegendGust);
        break;
    case MapElement::Weather: {
        text(c.ColumnTitle[3]);
        CodesShown weather;
        CodesShown cover;
        // Weather and cloud cover are gathered apart, because the same number stands for different
        // pictures in the two sets, and so that the weather lines come before the cover lines.
        for (const StationPlot& p : plots) {
            if (!shown(p, surface))
                continue;
            if (p.content.symbol.set == SymbolSet::Weather)
                weather.add(p.content.symbol.index);
            else if (p.content.symbol.set == SymbolSet::CloudCover)
                cover.add(p.content.symbol.index);
        }
        for (const int ww : weather.codes())
            lines.push_back(symbolLine(SymbolSet::Weather, ww,
                                       codeName(ModelSymbolSet::PresentWeather, ww)
                                           + c.WeatherText[static_cast<std::size_t>(std::clamp(ww, 0, 99))]));
        // The clamp affects only the text looked up; the picture and the number in the message
        // keep the code as plotted.
        for (const int n : cover.codes())
            lines.push_back(symbolLine(SymbolSet::CloudCover, n,
                                       FormatMessage(c.msgLegendCloudCover,
                                                     {std::to_string(n),
                                                      c.CloudCoverText[static_cast<std::size_t>(std::clamp(n, 0, 9))]})));
        break;
    }
    case MapElement::StationModel: {
        text(c.msgMapStationModel);
        for (const std::string& part : c.MapLegendModel)
            text(part);
        CodesShown characteristics;
        // The set's enum value is used as the index, so the values must stay below the number of
        // entries in kModelSymbolSets; a new set has to be added there too.
        std::array<CodesShown, std::size(kModelSymbolSets)> pictures; // by set
        for (const StationPlot& p : plots) {
            // The model is tested first because it is dereferenced below; plots without one add
            // nothing.
            if (!p.model || !shown(p, surface))
                continue;
            characteristics.add(p.model->tendencyCode);
            for (const ModelSymbol& s : p.model->symbols)
                pictures[static_cast<std::size_t>(s.set)].add(s.code);
        }
        tendencyLines(characteristics, c, lines);
        // The order of kModelSymbolSets decides the order of the groups in the legend, and within
        // a group the codes ascend.
        for (const ModelSymbolSet set : kModelSymbolSets) {
            for (const int code : pictures[static_cast<std::size_t>(set)].codes()) {
                LegendLine line = lineOf(LegendMark::ModelSymbol, {});
                line.model = {set, code, {}};
                line.text = codeName(set, code) + modelSymbolText(c, line.model);
                lines.push_back(std::move(line));
            }
        }
        break;
    }
    case MapElement::Precipitation:
        text(c.msgLegendPrecipitation, kPrecipitationColour);
        text(c.msgLegendPrecipitationSources);
        text(c.msgLegendPrecipitationTrace, kPrecipitationColour);
        break;
    case MapElement::SnowDepth:
        text(c.msgLegendSnow, kSnowColour);
        text(c.msgLegendSnowTrace, kSnowColour);
        break;
    case MapElement::None:
        break;
    }
    return lines;
}

LegendLayout LayoutLegend(const std::vector<LegendLine>& lines, const Catalog& catalog, const TextMeasure& measure,
                          double surfaceWidth, double surfaceHeight)
{
    LegendLayout layout;
    if (lines.empty())
        return layout;
    // One height serves for any text line, so rows are evenly spaced whatever characters they
    // hold.
    const double textHeight = measure("0").height;
    // The legend leaves most of the map in view: at most half its width and two thirds of its
    // height, however long the list.
    const double maxWidth = std::min(surfaceWidth - 2 * kLegendMargin, surfaceWidth * kLegendMaxWidthShare)
                            - 2 * kLegendPadding;
    const double maxHeight = std::min(surfaceHeight - kTitleRoom - kLegendMargin, surfaceHeight * kLegendMaxHeightShare)
                             - 2 * kLegendPadding;
    double markColumn = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        markColumn = std::max(markColumn, markSize(lines[i]));
    const double textStart = markColumn > 0 ? markColumn + kMarkGap : 0.0;
    // A column's texts are cut at this width, so a long code-table text leaves room for more columns.
    const double textCap = std::min(std::max(0.0, maxWidth - textStart), std::max(120.0, surfaceWidth * 0.35));
    auto lineHeight = [&](const LegendLine& line) {
        if (line.mark == LegendMark::TemperatureScale)
            return kScaleBarHeight + 2 + textHeight;
        return std::max(textHeight, markSize(line));
    };
    const std::string title = fitted(lines[0].text, maxWidth, measure);
    const double titleHeight = textHeight + 2;
    // The layout returned here has its default box and no items, which means nothing is drawn.
    if (maxWidth < 40 || maxHeight < titleHeight)
        return layout;

    // The lines after the title, into columns of the height there is.
    struct Placed {
        // Index into lines. Body lines start at 1, so 0 is free to mark the "… N more" entry.
        std::size_t line;
        std::string text;
        double y;
    };
    std::vector<std::vector<Placed>> columns(1);
    double y = 0;
    const double columnHeight = maxHeight - titleHeight;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const double h = lineHeight(lines[i]);
        // With texts 12 high and a column of 50, rows start at 0, 13 and 26; the fourth would end
        // at 51 and opens a new column. A column still empty is never followed by another.
        if (y + h > columnHeight && !columns.back().empty()) {
            columns.emplace_back();
            y = 0;
        }
        // A line taller than a whole column fits nowhere, so placing stops; it and the lines after
        // it are counted as left out below.
        if (h > columnHeight)
            break;
        columns.back().push_back({i, fitted(lines[i].text, textCap, measure), y});
        y += h + kLineGap;
    }
    // The stop above can leave an empty column, and the code below takes the last entry of the
    // last column without asking whether there is one.
    if (columns.back().empty())
        columns.pop_back();
    auto columnWidth = [&](const std::vector<Placed>& column) {
        double w = 0;
        for (const Placed& p : column) {
            const LegendLine& line = lines[p.line];
            // The bar starts at the column's left edge, not at textStart, and half a label's width
            // is kept free beyond its right end.
            w = std::max(w, line.mark == LegendMark::TemperatureScale ? scaleWidth() + measure("40").width / 2
                                                                       : textStart + measure(p.text).width);
        }
        return w;
    };
    // As many columns as the width holds; the lines left out give way to one "… N more".
    std::size_t kept = 0;
    double width = 0;
    // If even the first column is too wide, none is kept and the legend shrinks to its title.
    while (kept < columns.size()) {
        const double w = width + (kept ? kColumnGap : 0.0) + columnWidth(columns[kept]);
        if (w > maxWidth)
            break;
        width = w;
        ++kept;
    }
    const std::size_t bodyLines = lines.size() - 1;
    columns.resize(kept);
    std::size_t shownLines = 0;
    for (const auto& column : columns)
        shownLines += column.size();
    if (shownLines < bodyLines && !columns.empty()) {
        Placed& last = columns.back().back();
        // The entry overwritten by the count is itself left out, hence the 1: of 12 body lines
        // with 8 placed, 7 stay visible and the text says 5.
        const std::size_t left = bodyLines - shownLines + 1;
        last.text = FormatMessage(catalog.msgLegendMore, {std::to_string(left)});
        last.line = 0; // a text of its own, without picture
        // The new text differs in width from the line it replaces, and its column may now be
        // narrower or wider, so the sum is made again.
        width = 0;
        for (std::size_t k = 0; k < columns.size(); ++k)
            width += (k ? kColumnGap : 0.0) + columnWidth(columns[k]);
    }
    double contentHeight = 0;
    for (const auto& column : columns)
        for (const Placed& p : column)
            contentHeight = std::max(contentHeight, p.y + (p.line ? lineHeight(lines[p.line]) : textHeight));
    // The title spans the columns and may be wider than they are together.
    width = std::max(width, measure(title).width);
    const double boxWidth = width + 2 * kLegendPadding;
    const double boxHeight = titleHeight + contentHeight + 2 * kLegendPadding;
    // The bottom edge is fixed and the box grows upwards: on a surface 600 high, a box of 100 runs
    // from 496 to 596.
    layout.box = {kLegendMargin, surfaceHeight - kLegendMargin - boxHeight, kLegendMargin + boxWidth,
                  surfaceHeight - kLegendMargin};
    const double left = layout.box.left + kLegendPadding;
    const double top = layout.box.top + kLegendPadding;
    layout.items.push_back(textItem(title, {left, top}, lines[0].colour));
    double x = left;
    for (const auto& column : columns) {
        for (const Placed& p : column) {
            const double rowTop = top + titleHeight + p.y;
            if (p.line == 0) { // "… N more"
                layout.items.push_back(textItem(p.text, {x + textStart, rowTop}, kBlack));
                continue;
            }
            const LegendLine& line = lines[p.line];
            const double h = lineHeight(line);
            if (line.mark == LegendMark::TemperatureScale) {
                LegendItem bar;
                bar.mark = LegendMark::TemperatureScale;
                bar.markBox = {x, rowTop, x + scaleWidth(), rowTop + kScaleBarHeight};
                layout.items.push_back(bar);
                // The label -20 is centred (-20 + 30) * 3 = 30 pixels from the bar's left end. The
                // ends of the scale, -30 and 40, get no label.
                for (int t = -20; t <= 30; t += 10) {
                    const std::string degrees = std::to_string(t);
                    const double at = x + (t - kScaleLow) * kScalePixelsPerDegree - measure(degrees).width / 2;
                    layout.items.push_back(textItem(degrees, {at, rowTop + kScaleBarHeight + 2}, kBlack));
                }
                continue;
            }
            LegendItem item;
            item.mark = line.mark;
            const double size = markSize(line);
            // Without a picture, markBox keeps its default value and only the text is placed.
            if (size > 0) {
                // Pictures centred in the column of pictures and on the line.
                const double mx = x + (markColumn - size) / 2;
                const double my = rowTop + (h - size) / 2;
                item.markBox = {mx, my, mx + size, my + size};
            }
            item.symbol = line.symbol;
            item.model = line.model;
            item.text = p.text;
            // The text is centred on the row as the picture is: 12 high in a row of 20, it starts
            // 4 pixels down.
            item.textTopLeft = {x + textStart, rowTop + (h - textHeight) / 2};
            item.colour = line.colour;
            layout.items.push_back(std::move(item));
        }
        // Uses the same widths and gap as the sum that sized the box, so the last column ends
        // within it.
        x += columnWidth(column) + kColumnGap;
    }
    return layout;
}

} // namespace brisowell
