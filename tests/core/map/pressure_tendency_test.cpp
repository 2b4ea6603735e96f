// The pressure tendency as the map writes it: sign, unit and the language's decimal separator,
// made from the decoded values.
#include "../decoding/catalogs.h"
#include "core/decoding/report_decoder.h"
#include "core/map/pressure_tendency.h"
#include "core/map/station_plot.h"

#include <gtest/gtest.h>

#include <string>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// The expected colours are written out here instead of taken from the map's constants, so changing
// one of those shows up as a failure.
const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};

// The values of a report's section 1 as the decoder fills them.
ReportValues decodedValues(const char* section1)
{
    // Going through the decoder rather than setting the values by hand also checks that it stores
    // state and number in the form TendencyMarkOf reads.
    ReportValues values;
    DecodeReportValues(section1, "", 1, 12, values);
    return values;
}

TEST(TendencyMarkOf, ChangeWithSignUnitAndTheLanguagesDecimalSeparator)
{
    struct Case {
        const char* section1;
        const char* de;
        const char* en;
        // -1 stands for no characteristic, because 0 is a valid one with a symbol of its own.
        int characteristic;
        Rgb colour;
        const char* why;
    };
    // The group's amount has no sign; it follows from the characteristic. 57036 is characteristic
    // 7 with 036 tenths, thus a fall of 3.6, while 52036 with the same amount is a rise. A zero
    // amount gets no sign, but characteristic 0 keeps the rising colour.
    const Case cases[] = {
        {"10384 11458 72806 52036", "+3,6 hPa", "+3.6 hPa", 2, kBlue, "rising"},
        {"10384 11458 72806 57036", "\u22123,6 hPa", "\u22123.6 hPa", 7, kRed, "falling: a true minus sign"},
        {"10384 11458 72806 54000", "0,0 hPa", "0.0 hPa", 4, kBlack, "steady: no change, no sign"},
        {"10384 11458 72806 50000", "0,0 hPa", "0.0 hPa", 0, kBlue, "as high as 3 h ago: no sign, rising's colour"},
        {"10384 11458 72806 52005", "+0,5 hPa", "+0.5 hPa", 2, kBlue, "below 1 hPa: the leading 0"},
        {"10384 11458 72806 56225", "\u221222,5 hPa", "\u221222.5 hPa", 6, kRed, "a large fall"},
        {"10384 11458 72806 53100", "+10,0 hPa", "+10.0 hPa", 3, kBlue, "whole hectopascals keep their tenth"},
        {"10384 11458 72806 52///", "", "", 2, kBlue, "amount not reported: the symbol alone"},
        {"10384 11458 72806 5////", "", "", -1, kBlack, "nothing reported"},
        {"10384 11458 72806 59012", "", "", -1, kBlack, "a 9 is no characteristic: no symbol, no amount"},
        {"10384 11458 72806 10123", "", "", -1, kBlack, "no group 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ReportValues values = decodedValues(c.section1);
        const TendencyMark de = TendencyMarkOf(values, german().exporting.decimalSeparator);
        const TendencyMark en = TendencyMarkOf(values, english().exporting.decimalSeparator);
        EXPECT_EQ(de.change, c.de);
        EXPECT_EQ(en.change, c.en);
        EXPECT_EQ(en.characteristic, c.characteristic);
        EXPECT_EQ(en.colour, c.colour);
        // A mark is empty only when it has neither picture nor text. 52/// has no text but
        // characteristic 2, so it is not empty.
        EXPECT_EQ(en.empty(), c.characteristic < 0 && std::string(c.en).empty());
    }
}

TEST(TendencyMarkOf, AChangeWithoutCharacteristicTakesItsColourFromItsSign)
{
    // BUFR sends the change signed and may leave the characteristic missing.
    struct Case {
        // Signed tenths of a hectopascal: -12 is written as 1.2 with a minus sign in front.
        std::int32_t tenths;
        const char* text;
        Rgb colour;
    };
    const Case cases[] = {{-12, "\u22121.2 hPa", kRed}, {7, "+0.7 hPa", kBlue}, {0, "0.0 hPa", kBlack}};
    for (const Case& c : cases) {
        ReportValues values;
        // The stored 0 has to be ignored because of its state. Read as a number it would be
        // characteristic 0, which would turn the steady case blue instead of black.
        values[Q::TendencyCharacteristic] = {0, ValueState::NotReported, Unit::Code, 0};
        values[Q::PressureChange3h] = {c.tenths, ValueState::Reported, Unit::Hectopascal, 0};
        const TendencyMark mark = TendencyMarkOf(values, ".");
        EXPECT_EQ(mark.change, c.text);
        EXPECT_EQ(mark.characteristic, -1);
        EXPECT_EQ(mark.colour, c.colour);
    }
}

TEST(TendencyChangeText, ExtremeTenthsStayWholeNumbers)
{
    // The lowest value has no positive counterpart in 64 bits, so plain negation would overflow,
    // and a double could not hold all its digits. The last digit is the tenth: ...5808 becomes
    // ...580.8.
    EXPECT_EQ(TendencyChangeText(INT64_MIN, "."), "\u2212922337203685477580.8 hPa");
    EXPECT_EQ(TendencyChangeText(INT64_MAX, ","), "+922337203685477580,7 hPa");
}

// The map's tendency element: the change as the label, the characteristic as the picture.
TEST(StationContent, TendencyIsTheChangeWithItsSymbol)
{
    Observation o;
    o.values = decodedValues("10384 11458 72806 57036");
    // A text that contradicts the values shows which of the two was used.
    o.ObsTendency = "/ 9.9"; // the text is never read
    const PlotContent p = StationContent(o, MapElement::Tendency, ",");
    EXPECT_EQ(p.label, "\u22123,6 hPa");
    EXPECT_EQ(p.colour, kRed);
    EXPECT_EQ(p.symbol, (PlotSymbol{SymbolSet::Tendency, 7}));

    o.values = decodedValues("10384 11458 72806 52///");
    // An unreported amount must not take the picture away, as the characteristic is still known.
    const PlotContent symbolOnly = StationContent(o, MapElement::Tendency, ",");
    EXPECT_EQ(symbolOnly.label, "");
    EXPECT_EQ(symbolOnly.symbol, (PlotSymbol{SymbolSet::Tendency, 2}));

    o.values = decodedValues("10384 11458 72806 10123");
    const PlotContent none = StationContent(o, MapElement::Tendency, ",");
    EXPECT_EQ(none.label, "");
    // Without a characteristic the set alone says that nothing is drawn.
    EXPECT_EQ(none.symbol.set, SymbolSet::None);
}

} // namespace
