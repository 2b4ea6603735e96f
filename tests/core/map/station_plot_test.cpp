/*
 * Checks the plain map plot, where each station shows one chosen element as a coloured label, a
 * picture or both. StationContent turns a row and an element into label, colour and symbol, and
 * LayoutStations then picks the rows to draw and places that content at the projected coordinates.
 * Some rows carry only texts and codes, others carry decoded values, which take precedence over
 * the texts. Rows are numbered from 1 in the results, and the table's ObsCount limits how many are
 * read. The remaining tests cover the colours of weather symbols, the map's title and the German
 * element names.
 */
#include "core/map/station_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brisowell;

namespace {

// Longitude comes first, then latitude. The station number is left unset: a test that lays out
// several rows must give them different numbers, because a later row with the same number hides an
// earlier one.
Observation rowAt(double lon, double lat)
{
    Observation o;
    o.ObsLon = lon;
    o.ObsLat = lat;
    return o;
}

TEST(StationContent, TemperatureLabelHasOneDecimalAndColourByValue)
{
    // The scale gains 7 a degree above zero and 10 a degree below, is rounded and capped at 255,
    // then squeezed into 96 to 255. For 12.3 that is 86, and 96 + 86 * 159 / 255 = 149.6 gives red
    // 150; for -4 it is 40, and 96 + 24.9 gives blue 121.
    struct Case {
        std::string stored;
        std::string label;
        Rgb colour;
    };
    const std::vector<Case> cases = {
        // The scale 0 ... 255 laid over 96 ... 255, so near 0 deg C stays red or blue, never black.
        {"12.3", "12.3", {150, 0, 0}},  // 86 on the scale
        {"-4", "-4.0", {0, 0, 121}},    // 40 on the scale
        {"0", "0.0", {0, 0, 96}},       // freezing: the darkest blue, not black
        {"40", "40.0", {255, 0, 0}},
        {"36.5", "36.5", {255, 0, 0}},  // 255.5 is capped, not rounded to 256
        {"-30", "-30.0", {0, 0, 255}},
        {"0.5", "0.5", {98, 0, 0}},     // 3.5 rounds to the even 4
        {"1.5", "1.5", {102, 0, 0}},    // 10.5 rounds to the even 10
        {"-0.25", "-0.3", {0, 0, 97}},  // 2.5 rounds to the even 2; the label away from zero
        {" 7 ", "7.0", {127, 0, 0}},
        {"-", "", kBlack},              // absent: no label, never a measured 0
        {"n.g.", "", kBlack},           // not reported (German catalog)
        {"n.r.", "", kBlack},           // not reported (English catalog)
        {"", "", kBlack},               // nothing stored: no label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ObsTemp \"" + c.stored + "\"");
        Observation o;
        o.ObsTemp = c.stored;
        // The row has a text and no decoded temperature, so the text is parsed. That allows blanks
        // around the number, as in " 7 ", and any text that is no number leaves label and colour
        // at their empty state.
        const PlotContent p = StationContent(o, MapElement::Temperature);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.colour, c.colour);
        EXPECT_EQ(p.symbol.set, SymbolSet::None);
    }
}

TEST(StationContent, WindGustHumidityAndPressureLabels)
{
    // Wind and gust are parsed and rounded to whole numbers, so "05" loses its zero and "7.6"
    // becomes "8". Humidity and pressure texts are shown as stored, which lets "850 (Bergst.)"
    // keep its remark. A gust of 0 is left out like a missing one.
    struct Case {
        MapElement element;
        std::string stored;
        std::string label;
    };
    const std::vector<Case> cases = {
        {MapElement::Wind, "7.6", "8"},
        {MapElement::Wind, "05", "5"},
        {MapElement::Wind, "-", ""},
        {MapElement::Wind, "n.g.", ""},
        {MapElement::Wind, "105", "105"},
        {MapElement::Gust, "14", "14"},
        {MapElement::Gust, "13.5", "14"},
        {MapElement::Gust, "-", ""},
        {MapElement::Gust, "0", ""},
        {MapElement::Gust, "n.r.", ""},
        {MapElement::Humidity, "88", "88"},
        {MapElement::Humidity, "-99", "-99"},
        {MapElement::Humidity, "-", ""},
        {MapElement::Humidity, "n.g.", ""},
        {MapElement::Pressure, "1015", "1015"},
        {MapElement::Pressure, "850 (Bergst.)", "850 (Bergst.)"},
        {MapElement::Pressure, "-", ""},
        {MapElement::Pressure, "n.g.", ""},
        {MapElement::Pressure, "", ""}, // a cut group 4
        {MapElement::None, "12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MapElementText(c.element)) + " \"" + c.stored + "\"");
        Observation o;
        // One text goes into all five fields, so a case's result depends on the element's own
        // rule, and None must stay empty although every field has something to show.
        o.ObsWindSpeed = o.ObsGust = o.ObsHumidity = o.ObsPressure = o.ObsTemp = c.stored;
        const PlotContent p = StationContent(o, c.element);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.colour, kBlack);
        EXPECT_EQ(p.symbol.set, SymbolSet::None);
    }
}

TEST(StationContent, WeatherShowsTheWwSymbolOrTheCloudCoverPictogram)
{
    // A weather code from 4 to 99 has a picture and wins over the cloud cover, as 61 does with N
    // 8. Codes 0 to 3 fall back to the cover, which has pictures for 0 to 8; with N 9 nothing is
    // drawn.
    struct Case {
        int ww;
        int n;
        PlotSymbol symbol;
    };
    const std::vector<Case> cases = {
        {61, 8, {SymbolSet::Weather, 61}},
        {2, 5, {SymbolSet::CloudCover, 5}},
        {0, 0, {SymbolSet::CloudCover, 0}},
        {3, 8, {SymbolSet::CloudCover, 8}},
        {0, 9, {}},
        {4, 8, {SymbolSet::Weather, 4}},
        {99, 9, {SymbolSet::Weather, 99}},
        {100, 5, {}}, // beyond the pictures: nothing rather than a wrong picture
        {1, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ww " + std::to_string(c.ww) + ", N " + std::to_string(c.n));
        Observation o;
        // The casts to 8 bits change no number, as the largest in the cases is 200.
        o.ObsWeatherCode = static_cast<std::uint8_t>(c.ww);
        o.ObsCloudCoverCode = static_cast<std::uint8_t>(c.n);
        const PlotContent p = StationContent(o, MapElement::Weather);
        EXPECT_EQ(p.symbol, c.symbol);
        EXPECT_EQ(p.label, "");
    }
}

// The colour cannot be chosen by the tens of the code: 29 is red and 21 green, 56 is red and 51
// green, 48 is red and 45 black. Thunder, freezing and rime therefore have to be tested before the
// general rule for precipitation.
TEST(WeatherSymbolColour, ThunderFreezingAndRimeRedPrecipitationGreen)
{
    const Rgb red{255, 0, 0};
    const Rgb green{0, 160, 0};
    for (int ww : {17, 29, 95, 97, 56, 67, 48, 49})
        EXPECT_EQ(WeatherSymbolColour(ww), red) << ww;
    for (int ww : {21, 51, 61, 65, 71, 80, 86, 89})
        EXPECT_EQ(WeatherSymbolColour(ww), green) << ww;
    for (int ww : {4, 5, 10, 18, 36, 45})
        EXPECT_EQ(WeatherSymbolColour(ww), kBlack) << ww;
}

// Labels 6 pixels a character and 10 high, so every position can be worked out by hand.
TextExtent fakeMeasure(std::string_view text) { return {6.0 * static_cast<double>(text.size()), 10.0}; }

TEST(LayoutStations, LeavesOutRowsWithoutCoordinatesAndKeepsTableOrder)
{
    // Rows 1 and 3 share their coordinates but are different stations, so both are kept, one over
    // the other.
    ObservationTable table;
    // {8, -999}: the latitude alone marks a station without coordinates.
    for (const auto& [lon, lat] : std::vector<std::pair<double, double>>{{8, 50}, {8, -999}, {8, 50}, {30, 70}}) {
        Observation o = rowAt(lon, lat);
        // The temperature is the row's index from 0, so the label "2.0" shows that the plot
        // numbered 3 has the content of the third row and not of a neighbour.
        o.ObsTemp = std::to_string(table.rows.size());
        o.ObsStationNo = std::to_string(10000 + table.rows.size()); // four stations
        table.rows.push_back(o);
    }
    table.ObsCount = 4;
    const auto plots = LayoutStations(table, MapElement::Temperature, MapProjection(kFullView, 540, 400), fakeMeasure, ".");
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_EQ(plots[0].row, 1);
    EXPECT_EQ(plots[1].row, 3); // drawn after row 1, over it
    EXPECT_EQ(plots[1].content.label, "2.0");
    EXPECT_EQ(plots[2].row, 4); // outside the view: still laid out, the surface clips it
    // The view puts 6.5 degrees east, 50 north at (270, 200), with 20 pixels a degree. Longitude
    // 30 is 23.5 degrees east of that, 270 + 470 = 740, and latitude 70 is 20 degrees north, 200 -
    // 400 = -200.
    EXPECT_EQ(plots[2].station, (PixelPoint{740, -200}));
}

TEST(LayoutStations, SupersededRowsAreHiddenAsInTheGrid)
{
    // All rows stand at the same place, so it is the number alone, not the position, that decides
    // what is hidden. In the second case row 1 gives way to row 3 although another station lies
    // between them, and the rows that remain keep their table order.
    struct Case {
        std::vector<std::string> numbers; // ObsStationNo of rows 1, 2, ...
        std::vector<int> drawn;           // rows laid out
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"10400", "10400"}, {2}, "a correction: only the later report"},
        {{"10400", "10410", "10400"}, {2, 3}, "the later report wins wherever it stands"},
        {{"10400", "010400", "10400.0"}, {3}, "numbers compared as whole numbers, as the grid does"},
        {{"10400", "10410"}, {1, 2}, "two stations: both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ObservationTable table;
        for (const std::string& number : c.numbers) {
            Observation o = rowAt(8, 50);
            o.ObsStationNo = number;
            o.ObsTemp = std::to_string(table.rows.size() + 1);
            table.rows.push_back(o);
        }
        // ObsCount must follow the rows by hand: LayoutStations reads no row beyond it.
        table.ObsCount = static_cast<std::int32_t>(table.rows.size());
        std::vector<int> drawn;
        for (const StationPlot& plot :
             LayoutStations(table, MapElement::Temperature, MapProjection(kFullView, 540, 400), fakeMeasure, "."))
            drawn.push_back(plot.row);
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST(LayoutStations, CentresLabelsAndPlacesSymbolsByTheTextZeroZero)
{
    ObservationTable table;
    Observation o = rowAt(6.5, 50); // the centre of the full view
    o.ObsTemp = "-12.5";
    o.ObsWeatherCode = 61;
    table.rows = {o};
    table.ObsCount = 1;
    const MapProjection projection(kFullView, 540, 400);

    const auto labels = LayoutStations(table, MapElement::Temperature, projection, fakeMeasure, ".");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].station, (PixelPoint{270, 200}));
    EXPECT_EQ(labels[0].content.label, "-12.5");
    // Five characters at 6 pixels make the label 30 wide and 10 high, so its corner is 15 left of
    // and 5 above the station.
    EXPECT_EQ(labels[0].topLeft, (PixelPoint{270 - 15, 200 - 5}));

    const auto symbols = LayoutStations(table, MapElement::Weather, projection, fakeMeasure, ".");
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].content.symbol, (PlotSymbol{SymbolSet::Weather, 61}));
    // A weather picture is placed as if the text "00" were centred on the station: two characters
    // are 12 wide and 10 high, which gives 6 to the left and 5 up. A change of the measuring
    // function thus moves the pictures as well as the labels.
    EXPECT_EQ(symbols[0].symbolTopLeft, (PixelPoint{270 - 6, 200 - 5}));
}

// The tendency's change and picture side by side, the pair centred on the station; the
// change in the separator given.
TEST(LayoutStations, TendencyChangeAndPictureCentredTogether)
{
    ObservationTable table;
    Observation o = rowAt(6.5, 50);
    // A quantity counts in tenths, codes included: 70 is characteristic 7, and -36 is a change of
    // -3.6 hPa.
    o.values[Q::TendencyCharacteristic] = {70, ValueState::Reported, Unit::Code, 0};
    o.values[Q::PressureChange3h] = {-36, ValueState::Reported, Unit::Hectopascal, 0};
    table.rows = {o};
    table.ObsCount = 1;
    const auto plots = LayoutStations(table, MapElement::Tendency, MapProjection(kFullView, 540, 400), fakeMeasure, ",");
    ASSERT_EQ(plots.size(), 1u);
    const StationPlot& p = plots[0];
    EXPECT_EQ(p.content.label, "\u22123,6 hPa");
    // In UTF-8 the minus sign U+2212 takes three bytes, so "−3,6 hPa" has 10 bytes and measures 60
    // pixels, not 48.
    const double width = 6.0 * p.content.label.size(); // the fake measure counts bytes
    const double whole = width + kTendencySymbolGap + kTendencySymbolSize;
    // The pair is label, gap and picture in one row. Half its whole width lies on each side of the
    // station, so the label starts at the left end and the picture finishes at the right end. Each
    // is centred vertically by its own height, 10 for the label and kTendencySymbolSize for the
    // picture.
    EXPECT_EQ(p.topLeft, (PixelPoint{270 - whole / 2, 200 - 5}));
    EXPECT_EQ(p.symbolTopLeft, (PixelPoint{270 + whole / 2 - kTendencySymbolSize, 200 - kTendencySymbolSize / 2.0}));
    EXPECT_EQ(p.bounds, (PixelRect{270 - whole / 2, 200 - kTendencySymbolSize / 2.0, 270 + whole / 2,
                                   200 + kTendencySymbolSize / 2.0}));

    // Without an amount the picture alone, centred.
    table.rows = {[&] {
        Observation q = o;
        // The state decides, not the 0: a reported 0 would be a steady pressure with a label of
        // its own, while NotReported leaves the label out. The characteristic is still there, so
        // the picture remains, and the gap must vanish with the label or the picture would sit off
        // centre.
        q.values[Q::PressureChange3h] = {0, ValueState::NotReported, Unit::Hectopascal, 0};
        return q;
    }()};
    const auto alone = LayoutStations(table, MapElement::Tendency, MapProjection(kFullView, 540, 400), fakeMeasure, ",");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].symbolTopLeft, (PixelPoint{270 - kTendencySymbolSize / 2.0, 200 - kTendencySymbolSize / 2.0}));
}

TEST(LayoutStations, ReadsNoFurtherThanObsCountOrTheRows)
{
    // The number of rows read is the smaller of ObsCount and the rows present: 1 of 2 rows, then 2
    // although the count says 5, then none. Without the second limit a count that is too high
    // would read past the end of the vector.
    ObservationTable table;
    Observation other = rowAt(2, 50);
    other.ObsStationNo = "10410";
    table.rows = {rowAt(1, 50), other};
    const MapProjection projection(kFullView, 540, 400);
    table.ObsCount = 1;
    EXPECT_EQ(LayoutStations(table, MapElement::Wind, projection, fakeMeasure, ".").size(), 1u);
    table.ObsCount = 5;
    EXPECT_EQ(LayoutStations(table, MapElement::Wind, projection, fakeMeasure, ".").size(), 2u);
    table.ObsCount = 0;
    EXPECT_TRUE(LayoutStations(table, MapElement::Wind, projection, fakeMeasure, ".").empty());
}

TEST(PlotsSetLabelFont, OnlyWhenARowHasCoordinates)
{
    // The answer follows the same limit as the layout: the second row has coordinates from the
    // moment it is added, but counts only once ObsCount reaches 2.
    ObservationTable table;
    table.rows = {rowAt(-999, -999)};
    table.ObsCount = 1;
    EXPECT_FALSE(PlotsSetLabelFont(table));
    table.rows.push_back(rowAt(8, 50));
    EXPECT_FALSE(PlotsSetLabelFont(table)); // beyond ObsCount
    table.ObsCount = 2;
    EXPECT_TRUE(PlotsSetLabelFont(table));
}

TEST(MapTitle, NamesTheElementAndTheObservationTime)
{
    ObservationTable table;
    EXPECT_EQ(MapTitle("Temp.", table), "Temp."); // never filled: no time to show
    // The title shows day, month, year, hour and minute; the seconds are dropped.
    table.ObsDateTime = DateTime::FromParts(2008, 12, 1, 12, 0, 0);
    EXPECT_EQ(MapTitle("Temp.", table), "Temp., 01.12.2008 12:00");
    EXPECT_EQ(MapTitle(MapElementText(MapElement::Wind), table), "Wind, 01.12.2008 12:00");
    // An element without a name still gets the comma and the time.
    EXPECT_EQ(MapTitle(MapElementText(MapElement::None), table), ", 01.12.2008 12:00");
}

TEST(MapElementText, EntriesInListOrderAndBack)
{
    // The names are the German entries of the list and also serve as keys on the way back. The
    // match is exact: "temp" without its capital and full stop finds nothing, and the caller gets
    // nullopt instead of a default element.
    EXPECT_EQ(MapElementText(MapElement::Temperature), "Temp.");
    EXPECT_EQ(MapElementText(MapElement::Gust), "Böen");
    EXPECT_EQ(MapElementText(MapElement::Weather), "Wetter");
    EXPECT_EQ(MapElementFromText("Drucktendenz"), MapElement::Tendency);
    EXPECT_EQ(MapElementFromText("temp"), std::nullopt);
}

} // namespace

TEST(StationContent, ValueElementsReadTheReportsValues)
{
    // Builds a value from tenths, so quantity(24, ...) is 2.4. The detail is narrowed to 16 bits,
    // which an initialiser in braces would not accept without the cast.
    auto quantity = [](int tenths, ValueState state, Unit unit, int detail = 0) {
        return Quantity{tenths, state, unit, static_cast<std::int16_t>(detail)};
    };
    struct Case {
        const char* why;
        MapElement element;
        std::vector<std::pair<Q, Quantity>> values;
        std::string label;
        Rgb colour;
    };
    // Precipitation and the extreme temperatures drop a zero decimal, so 120 tenths read "12" and
    // -40 read "-4". A trace is more than nothing and gets a label of its own, "<0.1" or "<1",
    // while a measured snow depth of 0 gets none. Knots are halved, not multiplied by 0.514: 40 kn
    // give "20", where the exact factor would give 21, and 17 kn give 8.5, rounded up to "9".
    const std::vector<Case> cases = {
        {"the section-1 amount first", MapElement::Precipitation,
         {{Q::Precipitation1, quantity(24, ValueState::Reported, Unit::Millimetre, 360)},
          {Q::Precipitation3, quantity(3, ValueState::Reported, Unit::Millimetre, 60)}},
         "2.4", kPrecipitationColour},
        {"section 3 when section 1 has none", MapElement::Precipitation,
         {{Q::Precipitation1, quantity(0, ValueState::NotReported, Unit::Millimetre)},
          {Q::Precipitation3, quantity(120, ValueState::Reported, Unit::Millimetre, 720)}},
         "12", kPrecipitationColour},
        {"a trace", MapElement::Precipitation, {{Q::Precipitation1, quantity(0, ValueState::Trace, Unit::Millimetre)}},
         "<0.1", kPrecipitationColour},
        {"no amount: nothing", MapElement::Precipitation, {}, "", kBlack},
        {"maximum, coloured as a temperature", MapElement::MaximumTemperature,
         {{Q::MaximumTemperature, quantity(153, ValueState::Reported, Unit::DegreeCelsius, 720)}}, "15.3",
         TemperatureColour(15.3)},
        {"minimum below zero", MapElement::MinimumTemperature,
         {{Q::MinimumTemperature, quantity(-40, ValueState::Reported, Unit::DegreeCelsius)}}, "-4",
         TemperatureColour(-4.0)},
        {"a slashed minimum: nothing", MapElement::MinimumTemperature,
         {{Q::MinimumTemperature, quantity(0, ValueState::NotReported, Unit::DegreeCelsius)}}, "", kBlack},
        {"snow depth", MapElement::SnowDepth, {{Q::SnowDepth, quantity(230, ValueState::Reported, Unit::Centimetre)}},
         "23", kSnowColour},
        {"no snow leaves the map clear", MapElement::SnowDepth,
         {{Q::SnowDepth, quantity(0, ValueState::Reported, Unit::Centimetre)}}, "", kBlack},
        {"less than half a centimetre", MapElement::SnowDepth,
         {{Q::SnowDepth, quantity(0, ValueState::Trace, Unit::Centimetre)}}, "<1", kSnowColour},
        {"temperature from its value, not the text 99", MapElement::Temperature,
         {{Q::AirTemperature, quantity(-12, ValueState::Reported, Unit::DegreeCelsius)}}, "-1.2",
         TemperatureColour(-1.2)},
        {"a slashed temperature: nothing, whatever the text", MapElement::Temperature,
         {{Q::AirTemperature, quantity(0, ValueState::NotReported, Unit::DegreeCelsius)}}, "", kBlack},
        {"wind sent in knots counts half a m/s", MapElement::Wind,
         {{Q::WindSpeed, quantity(170, ValueState::Reported, Unit::Knot)}}, "9", kBlack},
        {"wind in m/s as sent", MapElement::Wind, {{Q::WindSpeed, quantity(50, ValueState::Reported, Unit::MetrePerSecond)}},
         "5", kBlack},
        {"gust in knots", MapElement::Gust, {{Q::GustPeriod, quantity(400, ValueState::Reported, Unit::Knot)}}, "20",
         kBlack},
        {"a slashed gust: nothing", MapElement::Gust, {{Q::GustPeriod, quantity(0, ValueState::NotReported, Unit::Knot)}},
         "", kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Observation o;
        // Were the text read, a temperature case would show "99.0". The slashed case matters most
        // here: a value that is present but not reported must end in no label, not in a fall back
        // to the text.
        o.ObsTemp = "99"; // the texts play no part
        // Only the listed quantities are set, so the case without an amount leaves the row's
        // values as they were created.
        for (const auto& [q, v] : c.values)
            o.values[q] = v;
        const PlotContent p = StationContent(o, c.element);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.colour, c.colour);
    }
    EXPECT_EQ(MapElementText(MapElement::SnowDepth), "Schneehöhe");
    EXPECT_EQ(MapElementFromText("Niederschlag"), MapElement::Precipitation);
}
