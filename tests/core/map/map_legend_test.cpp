// The map's legend: for every element what its colours, numbers and pictures mean, the
// pictures those the map shows, laid out in the corner without running off the surface.
#include "../decoding/catalogs.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/report_decoder.h"
#include "core/map/map_legend.h"
#include "core/map/pressure_tendency.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// Five pixels a character, eleven high, as the label font about is.
TextExtent legendMeasure(std::string_view text)
{
    // Counts characters, not bytes: a UTF-8 continuation byte has the top bits 10 and is skipped.
    // "°C" is three bytes but two characters, so it measures 10 pixels wide. Counting bytes would
    // make the German texts with umlauts wider than their characters.
    double characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    return {5.0 * characters, 11.0};
}

// The surface LegendFor picks the shown stations against. A plot at x 900 lies beyond its right
// edge of 600 and must add no line.
const PixelRect kSurface{0, 0, 600, 400};

// Builds a plot holding just what a single-picture element needs: station, symbol and box. The box
// starts 6 pixels left of and 5 above the station and is SymbolSize(set) long on each side, so a
// station at 100, 100 has its top left corner at 94, 95. The model pointer is left unset, which is
// why the station model test builds its own plot.
StationPlot symbolAt(double x, double y, SymbolSet set, int index)
{
    StationPlot p;
    p.station = {x, y};
    p.content.symbol = {set, index};
    p.symbolTopLeft = {x - 6, y - 5};
    const int size = SymbolSize(set);
    p.bounds = {x - 6, y - 5, x - 6 + size, y - 5 + size};
    return p;
}

// Keeps the order of the lines, so comparing the result checks the sequence and the number of
// lines as well as the wording. Marks, colours and symbols are dropped and need checks of their
// own.
std::vector<std::string> textsOf(const std::vector<LegendLine>& lines)
{
    std::vector<std::string> texts;
    for (const LegendLine& l : lines)
        texts.push_back(l.text);
    return texts;
}

TEST(LegendFor, EveryElementHasATitleWithItsUnit)
{
    struct Case {
        MapElement element;
        const char* de;
        const char* en;
    };
    const Case cases[] = {
        {MapElement::Temperature, "Temperatur (°C)", "Temperature (°C)"},
        {MapElement::MaximumTemperature, "Max.-Temp. (°C)", "Max. temp. (°C)"},
        {MapElement::MinimumTemperature, "Min.-Temp. (°C)", "Min. temp. (°C)"},
        {MapElement::Humidity, "Relative Feuchte (%)", "Relative Humidity (%)"},
        {MapElement::Pressure, "Luftdruck auf Meereshöhe (hPa)", "Sea-level pressure (hPa)"},
        {MapElement::Tendency, "Luftdruckänderung in 3 Stunden", "Pressure change over 3 hours"},
        {MapElement::Wind, "Mittlerer Wind (m/s)", "Mean wind speed (m/s)"},
        {MapElement::Gust, "Böen (m/s)", "Gusts (m/s)"},
        {MapElement::Weather, "Wettererscheinung", "Present weather"},
        {MapElement::StationModel, "Stationsmodell", "Station model"},
        {MapElement::Precipitation, "Niederschlag (mm)", "Precipitation (mm)"},
        {MapElement::SnowDepth, "Schneehöhe (cm)", "Snow depth (cm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        const auto de = LegendFor(c.element, german(), {}, kSurface);
        const auto en = LegendFor(c.element, english(), {}, kSurface);
        ASSERT_FALSE(de.empty());
        ASSERT_FALSE(en.empty());
        EXPECT_EQ(de[0].text, c.de);
        EXPECT_EQ(en[0].text, c.en);
        // The temperature scale is the one mark that may stand without words. A line of any other
        // kind with an empty text would be a picture or colour nobody can read.
        for (const auto* lines : {&de, &en})
            for (const LegendLine& line : *lines)
                EXPECT_TRUE(line.mark == LegendMark::TemperatureScale || !line.text.empty()) << "a line without text";
    }
    // Without an element there is not even a title, so the list is empty rather than one blank
    // line.
    EXPECT_TRUE(LegendFor(MapElement::None, german(), {}, kSurface).empty());
}

TEST(LegendFor, ColoursOfTheLabelsAreExplained)
{
    // Temperatures: the colour scale; precipitation and snow: written in their labels' colours.
    const auto temperature = LegendFor(MapElement::Temperature, english(), {}, kSurface);
    ASSERT_EQ(temperature.size(), 2u);
    EXPECT_EQ(temperature[1].mark, LegendMark::TemperatureScale);
    const auto precipitation = LegendFor(MapElement::Precipitation, english(), {}, kSurface);
    EXPECT_EQ(precipitation[0].colour, kPrecipitationColour);
    EXPECT_EQ(textsOf(precipitation), (std::vector<std::string>{"Precipitation (mm)",
                                                                 "from section 1, else section 3, else 24 hours",
                                                                 "<0.1: trace"}));
    const auto snow = LegendFor(MapElement::SnowDepth, german(), {}, kSurface);
    EXPECT_EQ(snow[0].colour, kSnowColour);
    EXPECT_EQ(textsOf(snow), (std::vector<std::string>{"Schneehöhe (cm)", "<1: weniger als 1 cm"}));
}

// The weather legend lists the pictures on the map, each once, in code order, with the code
// figure and the catalog's text of the language; a station off the surface or without a
// picture adds none.
TEST(LegendFor, WeatherListsTheSymbolsShown)
{
    // 61 is given twice and must give one line. Cloud cover 8 comes before 3 here, yet the legend
    // has to list 3 first, so the order can't be that of the plots. The weather pictures come
    // before those of the cloud cover, whatever the order of the stations.
    const std::vector<StationPlot> plots = {
        symbolAt(100, 100, SymbolSet::Weather, 61), symbolAt(200, 100, SymbolSet::Weather, 95),
        symbolAt(300, 100, SymbolSet::Weather, 61), symbolAt(400, 100, SymbolSet::CloudCover, 8),
        symbolAt(900, 100, SymbolSet::Weather, 45), // off the surface
        symbolAt(100, 200, SymbolSet::CloudCover, 3), symbolAt(200, 200, SymbolSet::None, 0),
    };
    const auto de = LegendFor(MapElement::Weather, german(), plots, kSurface);
    EXPECT_EQ(textsOf(de), (std::vector<std::string>{"Wettererscheinung", "ww 61  leichter Regen",
                                                      "ww 95  Gewitter, leicht bis mäßig", "Gesamtbedeckung 3/8: wolkig",
                                                      "Gesamtbedeckung 8/8: bedeckt"}));
    const auto en = LegendFor(MapElement::Weather, english(), plots, kSurface);
    EXPECT_EQ(textsOf(en), (std::vector<std::string>{"Present weather", "ww 61  continuous light rain",
                                                      "ww 95  light to moderate thunderstorm", "Total cloud cover: 3/8ths",
                                                      "Total cloud cover: overcast"}));
    // The filter on the mark leaves out the title, which carries no picture. What remains must
    // follow the same order as the texts above, so each picture stands beside its own explanation.
    std::vector<PlotSymbol> pictures;
    for (const LegendLine& l : en)
        if (l.mark == LegendMark::Symbol)
            pictures.push_back(l.symbol);
    EXPECT_EQ(pictures, (std::vector<PlotSymbol>{{SymbolSet::Weather, 61},
                                                 {SymbolSet::Weather, 95},
                                                 {SymbolSet::CloudCover, 3},
                                                 {SymbolSet::CloudCover, 8}}));
}

TEST(LegendFor, TendencyListsTheCharacteristicsShownInTheirColours)
{
    const std::vector<StationPlot> plots = {symbolAt(100, 100, SymbolSet::Tendency, 7),
                                            symbolAt(200, 100, SymbolSet::Tendency, 2),
                                            symbolAt(300, 100, SymbolSet::Tendency, 7)};
    const auto en = LegendFor(MapElement::Tendency, english(), plots, kSurface);
    ASSERT_EQ(en.size(), 3u);
    EXPECT_EQ(en[1].text, "rising");
    EXPECT_EQ(en[1].colour, kTendencyRising);
    EXPECT_EQ(en[1].symbol, (PlotSymbol{SymbolSet::Tendency, 2}));
    EXPECT_EQ(en[2].text, "falling");
    EXPECT_EQ(en[2].colour, kTendencyFalling);
    const auto de = LegendFor(MapElement::Tendency, german(), plots, kSurface);
    EXPECT_EQ(de[2].text, "fallend");
}

// The legend has two parts: a title with six explanations of the model's layout, then one line per
// picture found in the plot's model. W2 is 2 in the report and has no line, because the model
// draws no picture for it.
TEST(LegendFor, StationModelExplainsItsPartsAndThePicturesShown)
{
    // Group 57012 gives characteristic 7, 76162 gives ww 61, W1 6 and W2 2, and 85462 gives CL 4,
    // CM 6 and CH 2. These figures return in the picture lines expected below.
    DecodedRow row;
    DecodeSections(SplitReport("1/10384 11458 72806 10123 21040 40132 57012 76162 85462"), 12, english(), row);
    StationPlot plot;
    plot.station = {300, 200};
    plot.model = std::make_shared<StationModel>(
        StationModelFor(row.toObservation(), legendMeasure, english().exporting.decimalSeparator));
    // A box set by hand, well inside the surface, so the station counts as shown. It is not taken
    // from the bounds of the model.
    plot.bounds = {250, 150, 350, 250};
    // The "+1.2 hPa" expected below is a sample of the notation: the change in this report is a
    // fall.
    const auto en = LegendFor(MapElement::StationModel, english(), {plot}, kSurface);
    const std::vector<std::string> expected = {
        "Station model",
        "T  temperature (°C)",
        "Td  dew point (°C)",
        "PPP  pressure: 1013.2 hPa → 132",
        "+1.2 hPa  pressure change over 3 hours",
        "Wind: half barb 5 kn, barb 10 kn, pennant 50 kn",
        "Circle: total cloud cover in eighths",
        "falling",                          // the tendency's picture
        "ww 61  continuous light rain",
        "W 6  rain",
        "CL 4  Stratocumulus cumulogenitus",
        "CM 6  Altocumulus cumulogenitus",
        "CH 2  Cirrus spissatus, castellanus or floccus",
    };
    EXPECT_EQ(textsOf(en), expected);
    ASSERT_EQ(en.size(), expected.size());
    // Index 7 is the first line after the title and the six explanations. The tendency's picture
    // is a PlotSymbol in the symbol field, whereas the weather picture on the next line has the
    // mark ModelSymbol and is found in the model field.
    EXPECT_EQ(en[7].symbol, (PlotSymbol{SymbolSet::Tendency, 7}));
    EXPECT_EQ(en[8].mark, LegendMark::ModelSymbol);
    EXPECT_EQ(en[8].model.set, ModelSymbolSet::PresentWeather);
    EXPECT_EQ(en[8].model.code, 61);
}

// Gives the title and one line for each of count different ww figures, starting at 4. With 96 the
// last figure is 99, the end of the ww table, and the last station stands at x 20 + 95 * 5 = 495,
// still on the surface of 600. A larger count would leave the table.
std::vector<LegendLine> manyWeatherLines(int count)
{
    std::vector<StationPlot> plots;
    for (int i = 0; i < count; ++i)
        plots.push_back(symbolAt(20 + i * 5, 100, SymbolSet::Weather, 4 + i));
    return LegendFor(MapElement::Weather, english(), plots, kSurface);
}

// Layout: in the bottom-left corner, inside the surface below its title, nothing overlapping.
TEST(LayoutLegend, StaysOnTheSurfaceAndItsItemsApart)
{
    // The expected number of columns counts distinct left edges of picture boxes, so a column
    // without a picture would not show up in it.
    struct Case {
        int symbols;
        double width, height;
        bool more;   // the list is cut short with "… N more"
        int columns; // of pictures
        const char* why;
    };
    const Case cases[] = {
        {3, 600, 400, false, 1, "a few lines: one column"},
        {20, 1400, 600, false, 2, "more than one column holds: the lines flow into the next"},
        {96, 600, 400, true, 1, "every ww: more than the legend's share of the surface holds"},
        {96, 300, 200, true, 1, "a small window"},
        {10, 1600, 1000, false, 1, "a large window"},
    };
    // The lines are chosen on kSurface whatever the size of the case; the width and height matter
    // to the layout alone. The same input can therefore be laid out in a small and a large window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto lines = manyWeatherLines(c.symbols);
        const LegendLayout layout = LayoutLegend(lines, english(), legendMeasure, c.width, c.height);
        // An empty box has no items, and the loop over them would then pass without checking
        // anything.
        ASSERT_FALSE(layout.box.empty());
        // The left and bottom edges are fixed by the margin, so a longer legend grows upward and
        // to the right. The limits after this are for those two directions.
        EXPECT_EQ(layout.box.left, kLegendMargin);
        EXPECT_EQ(layout.box.bottom, c.height - kLegendMargin);
        EXPECT_GE(layout.box.top, 20.0) << "below the map's title";
        EXPECT_LE(layout.box.right, c.width - kLegendMargin);
        EXPECT_LE(layout.box.right - layout.box.left, c.width * kLegendMaxWidthShare) << "most of the map stays in view";
        EXPECT_LE(layout.box.bottom - layout.box.top, c.height * kLegendMaxHeightShare);
        std::set<double> columns;
        // Holds the mark and text boxes already seen. Each new box is compared with all of them,
        // so a text is checked against its own mark as well as against other lines and columns.
        std::vector<PixelRect> taken;
        bool more = false;
        for (const LegendItem& item : layout.items) {
            // Measured again with the function the layout was given, so the rectangle is the room
            // the text really takes up. Another measure would make the overlap checks meaningless.
            const TextExtent size = legendMeasure(item.text);
            const PixelRect text{item.textTopLeft.x, item.textTopLeft.y, item.textTopLeft.x + size.width,
                                 item.textTopLeft.y + size.height};
            for (const PixelRect& r : {item.markBox, text}) {
                // A line without a picture, such as the title, has an empty mark box, which has no
                // place to check.
                if (r.empty())
                    continue;
                // The hundredth of a pixel absorbs rounding in sums of doubles; it is far too
                // small to hide a misplaced item.
                EXPECT_GE(r.left, layout.box.left + kLegendPadding - 0.01);
                EXPECT_LE(r.right, layout.box.right - kLegendPadding + 0.01) << item.text;
                EXPECT_GE(r.top, layout.box.top + kLegendPadding - 0.01);
                EXPECT_LE(r.bottom, layout.box.bottom - kLegendPadding + 0.01) << item.text;
                for (const PixelRect& o : taken)
                    EXPECT_FALSE(r.overlaps(o)) << item.text;
                taken.push_back(r);
            }
            // Looks for the English word, which fits because this test lays out with the English
            // catalog. The German line says "weitere".
            more |= item.text.find("more") != std::string::npos;
            if (item.mark == LegendMark::Symbol)
                columns.insert(item.markBox.left);
        }
        EXPECT_EQ(more, c.more);
        EXPECT_EQ(static_cast<int>(columns.size()), c.columns);
        // With nothing cut short, every picture must have found a place. How many are missing from
        // a shortened list is counted in the next test.
        if (!c.more) {
            int pictures = 0;
            for (const LegendItem& item : layout.items)
                pictures += item.mark == LegendMark::Symbol ? 1 : 0;
            EXPECT_EQ(pictures, c.symbols);
        }
    }
}

// The expected number comes from the pictures the layout placed, so the test does not depend on
// how many fit. If 10 were placed, the line would have to read "… 86 weitere".
TEST(LayoutLegend, TheMoreLineCountsWhatIsLeftOut)
{
    const auto lines = manyWeatherLines(96);
    const LegendLayout layout = LayoutLegend(lines, german(), legendMeasure, 300, 200);
    int pictures = 0;
    std::string more;
    for (const LegendItem& item : layout.items) {
        pictures += item.mark == LegendMark::Symbol ? 1 : 0;
        // rfind with position 0 is a test for a prefix. The space after the ellipsis belongs to
        // it, and a shortened text has its ellipsis at the end instead, so the two can't be
        // confused.
        if (item.text.rfind("\u2026 ", 0) == 0)
            more = item.text;
    }
    EXPECT_EQ(more, "\u2026 " + std::to_string(96 - pictures) + " weitere");
}

TEST(LayoutLegend, LongTextsAreCutWithAnEllipsis)
{
    std::vector<LegendLine> lines = LegendFor(MapElement::Tendency, english(), {symbolAt(10, 10, SymbolSet::Tendency, 8)},
                                              kSurface);
    // 201 characters at 5 pixels are 1005 pixels, wider than the whole surface of 600. The umlaut
    // at the very end shows whether the tail was dropped.
    lines[1].text = std::string(200, 'x') + "\u00e4"; // far wider than a column
    const LegendLayout layout = LayoutLegend(lines, english(), legendMeasure, 600, 400);
    ASSERT_EQ(layout.items.size(), 2u);
    const std::string& cut = layout.items[1].text;
    // The ellipsis takes three bytes in UTF-8. On a shorter string size() - 3 would wrap around,
    // as the size is unsigned, and substr would throw.
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_EQ(cut.find("\u00e4"), std::string::npos);
    EXPECT_LE(layout.box.right, 600 - kLegendMargin);
}

// An empty box is the sign for no legend. It is expected when the surface is too narrow, when it
// is too low, and when there are no lines, which is what LegendFor returns for MapElement::None.
TEST(LayoutLegend, NoRoomNoLegend)
{
    const auto lines = LegendFor(MapElement::Wind, english(), {}, kSurface);
    EXPECT_TRUE(LayoutLegend(lines, english(), legendMeasure, 30, 400).box.empty());
    EXPECT_TRUE(LayoutLegend(lines, english(), legendMeasure, 600, 25).box.empty());
    EXPECT_TRUE(LayoutLegend({}, english(), legendMeasure, 600, 400).box.empty());
}

} // namespace
