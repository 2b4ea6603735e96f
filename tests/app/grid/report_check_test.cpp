// A report that breaks its code form is marked in the station cell, and the cell's tooltip
// says why; a well-formed report has no mark.

#include "app/grid/report_model.h"
#include "core/build_info.h"
#include "core/decoding/decoding_run.h"

#include <gtest/gtest.h>

#include <string>

using namespace brisowell;

// Decodes two reports that differ only in the station number and in one group, 72806 against 7280,
// and loads the resulting rows into a bare ReportModel without a window. Row 0 serves as the
// well-formed counterpart, so a model that marked every station cell would fail here too.
TEST(ReportCheckMark, StationCellOfABrokenReportIsMarkedWithTheReason)
{
    const StationDirectory stations = StlistRead(std::string(BRISOWELL_FIXTURES) + "/decoding", "stations.csv");
    const CountryTable countries = CountriesRead(std::string(BRISOWELL_FIXTURES) + "/decoding", "countries.csv");
    Catalog catalog;
    CatalogLoadForLanguage(catalog, "de", defaultBuildSettings());
    // Stays -1 when no row carries the name; otherwise it is the position in countries.rows, which
    // the selection passes on next to the name.
    int germany = -1;
    for (std::size_t k = 0; k < countries.rows.size(); ++k)
        if (countries.rows[k].CountryName == "Deutschland")
            germany = static_cast<int>(k);
    // The second report has a group of four figures.
    const std::string bytes = "\x01\r\r\n001\r\r\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n"
                              "10384 11458 72806 10023 21012 39876 40123 52015 70222=\r\r\n"
                              "10385 11458 7280 10023 21012 39876 40123 52015 70222=\r\r\n\x03";
    DecodeInput in;
    in.fileBytes = bytes;
    in.filePath = "24011512_syn.wmo";
    in.selection = {"Deutschland", germany};
    in.stations = &stations;
    in.countries = &countries;
    in.catalog = &catalog;
    in.withCells = false;
    const DecodeResult result = ReadData(in);
    // The faulty report must still yield a row: the checks below read row 1.
    ASSERT_EQ(result.table.rows.size(), 2u);

    app::ReportModel model;
    // The model gets a pointer to the rows, so result is declared before it and outlives it.
    model.setTable(&result.table.rows);
    EXPECT_FALSE(model.data(model.index(0, 0), app::ReportModel::kCheckRole).toBool());
    EXPECT_TRUE(model.data(model.index(1, 0), app::ReportModel::kCheckRole).toBool());
    EXPECT_FALSE(model.data(model.index(1, 1), app::ReportModel::kCheckRole).toBool()) << "the station cell only";
    // The reason stands on the last line of the tooltip, after a line break.
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::ToolTipRole).toString().endsWith("\nGruppe nicht fünfstellig"))
        << model.data(model.index(1, 0), Qt::ToolTipRole).toString().toStdString();
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString().contains("fünfstellig"), false)
        << "the shown and copied text stays the station's";
}
