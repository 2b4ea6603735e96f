// The exported CSV read by a real spreadsheet: LibreOffice Calc converts it, with the separator
// and the language a user of that language would pick, and the cells it made must be numbers
// where the export wrote numbers, texts (umlauts intact) where it wrote texts, and empty where
// the report gave nothing. Skipped where soffice is not installed.

#include "catalogs.h"
#include "core/decoding/value_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

struct SheetCell {
    std::string type; // office:value-type: "float", "string", or empty for an empty cell
    std::string value; // office:value of a number
    std::string text;
};

std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos)
        return {};
    const auto start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

// The cells of a flat ODF spreadsheet (.fods), row by row; repeated cells are written out, up
// to `columns` a row.
std::vector<std::vector<SheetCell>> readFods(const std::string& xml, std::size_t columns)
{
    std::vector<std::vector<SheetCell>> rows;
    std::size_t pos = 0;
    while ((pos = xml.find("<table:table-row", pos)) != std::string::npos) {
        const auto rowEnd = xml.find("</table:table-row>", pos);
        auto& row = rows.emplace_back();
        std::size_t c = pos;
        while ((c = xml.find("<table:table-cell", c)) != std::string::npos && c < rowEnd) {
            const auto tagEnd = xml.find('>', c);
            const std::string tag = xml.substr(c, tagEnd - c + 1);
            SheetCell cell{attribute(tag, "office:value-type"), attribute(tag, "office:value"), {}};
            c = tagEnd + 1;
            if (!tag.ends_with("/>")) {
                const auto cellEnd = xml.find("</table:table-cell>", c);
                const auto p = xml.find("<text:p>", c);
                if (p < cellEnd)
                    cell.text = xml.substr(p + 8, xml.find("</text:p>", p) - p - 8);
                c = cellEnd;
            }
            const std::string repeated = attribute(tag, "table:number-columns-repeated");
            for (long n = repeated.empty() ? 1 : std::stol(repeated); n > 0 && row.size() < columns; --n)
                row.push_back(cell);
        }
        row.resize(columns);
        pos = rowEnd;
    }
    return rows;
}

Quantity reported(std::int32_t tenths, Unit unit, std::int16_t detail = 0)
{
    return {tenths, ValueState::Reported, unit, detail};
}

// Reports with what a table holds: an umlaut, a separator inside a name, negative and whole
// numbers, a trace, absent and slashed groups.
ObservationRows fixtureRows(const Catalog& catalog)
{
    Observation a;
    a.ObsStationName = "Düsseldorf";
    a.ObsStationNo = "10400";
    a.ObsLat = 51.28;
    a.ObsLon = 6.78;
    a.values[Q::AirTemperature] = reported(-45, Unit::DegreeCelsius);
    a.values[Q::PressureChange3h] = reported(-15, Unit::Hectopascal);
    a.values[Q::SeaLevelPressure] = reported(10150, Unit::Hectopascal);
    a.values[Q::Precipitation1] = reported(24, Unit::Millimetre, 360);
    a.values[Q::WindDirection] = {0, ValueState::NotReported, Unit::Degree, 0};
    Observation b;
    b.ObsStationName = "Rome; Ciampino, \"airport\"";
    b.ObsStationNo = "16239";
    b.ObsLat = kNoCoordinate;
    b.ObsLon = kNoCoordinate;
    b.values[Q::AirTemperature] = reported(125, Unit::DegreeCelsius);
    b.values[Q::WindSpeed] = reported(80, Unit::MetrePerSecond);
    b.values[Q::Precipitation1] = {0, ValueState::Trace, Unit::Millimetre, 360};
    ObservationRows rows{a, b};
    rows.setCatalog(&catalog);
    return rows;
}

bool sofficeInstalled() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

struct LanguageCase {
    const char* why;
    const Catalog* catalog;
    const char* filter; // separator, quote, UTF-8, first line, column types, language
};

TEST(SpreadsheetRoundTrip, NumbersArriveAsNumbers)
{
    if (!sofficeInstalled())
        GTEST_SKIP() << "soffice (Debian package libreoffice-calc-nogui) is not installed";
    const LanguageCase cases[] = {
        {"German: \";\" between fields, decimal comma", &german(), "CSV:59,34,76,1,,1031"},
        {"English: \",\" between fields, decimal point", &english(), "CSV:44,34,76,1,,2057"},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brisowell-calc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.why);
        const ObservationRows rows = fixtureRows(*c.catalog);
        const std::size_t order[] = {0, 1};
        ColumnChoice choice{};
        choice.fill(true);
        const ValueTable table = ValueTableOf(rows, order, choice, *c.catalog);
        const char separator = c.catalog->exporting.csvSeparator[0];
        const std::filesystem::path csv = dir / "table.csv";
        std::ofstream(csv, std::ios::binary) << ValueCsvText(table, separator);
        std::filesystem::remove(dir / "table.fods");
        const std::string command = "cd '" + dir.string() + "' && soffice -env:UserInstallation=file://" + dir.string()
                                    + "/profile --headless --infilter='" + c.filter
                                    + "' --convert-to fods table.csv >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(dir / "table.fods", std::ios::binary);
        ASSERT_TRUE(in) << "no table.fods";
        std::stringstream xml;
        xml << in.rdbuf();
        const auto sheet = readFods(xml.str(), table.titles.size());
        ASSERT_GE(sheet.size(), 3U);
        for (std::size_t col = 0; col < table.titles.size(); ++col) {
            EXPECT_EQ(sheet[0][col].text, table.titles[col]) << "title " << col;
            for (std::size_t r = 0; r < 2; ++r) {
                const std::string& written = table.rows[r][col];
                const SheetCell& read = sheet[r + 1][col];
                SCOPED_TRACE(table.titles[col] + " row " + std::to_string(r) + ": " + written);
                if (written.empty()) {
                    EXPECT_EQ(read.type, "") << "an empty cell stays empty";
                } else if (col > 1 && written.find_first_not_of("-0123456789.,") == std::string::npos) {
                    // A number with the language's separator is a number, of the same value.
                    ASSERT_EQ(read.type, "float");
                    std::string point = written;
                    std::replace(point.begin(), point.end(), ',', '.');
                    EXPECT_DOUBLE_EQ(std::stod(read.value), std::stod(point));
                } else if (col == 0) {
                    EXPECT_EQ(read.type, "string");
                    // The XML escapes quotes; the umlaut arrives as written thanks to the BOM.
                    std::string text = read.text;
                    for (std::size_t q; (q = text.find("&quot;")) != std::string::npos;)
                        text.replace(q, 6, "\"");
                    EXPECT_EQ(text, written);
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
