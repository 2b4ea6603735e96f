// A report superseded by a later one of the same station stays in the table but is not shown.

#include "core/decoding/observation_table.h"
#include "core/decoding/grid_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brisowell;

namespace {

// Builds a row with just a number, a name and a temperature. Without a name the number is used as
// the name, so cases that are only about numbers need one argument.
Observation station(const std::string& number, const std::string& name = "")
{
    Observation o;
    o.ObsStationNo = number;
    o.ObsStationName = name.empty() ? number : name;
    o.ObsTemp = "1";
    return o;
}

} // namespace

// A row is visible when no later row has the same numeric station number; names play no part.
// "ABCDE" and "00000" both read as 0, so the later one hides the earlier even though the texts
// differ.
TEST(VisibleRows, TheLastRowOfEveryStationNumber)
{
    struct Case {
        const char* why;
        std::vector<Observation> rows;
        std::vector<bool> visible;
    };
    const std::vector<Case> cases = {
        {"an empty table", {}, {}},
        {"distinct stations", {station("10384"), station("10385")}, {true, true}},
        {"a station again after another", {station("10384"), station("10385"), station("10384")}, {false, true, true}},
        {"numbers compared by value, not text", {station("010384"), station("10384")}, {false, true}},
        {"same number under two names", {station("10384", "Berlin"), station("10384", "Tempelhof")}, {false, true}},
        {"texts without a number read as 0", {station("ABCDE"), station("00000"), station("10384")}, {false, true, true}},
        {"three times the same", {station("06260"), station("06260"), station("06260")}, {false, false, true}},
    };
    for (const Case& c : cases) {
        const ObservationRows rows(c.rows);
        EXPECT_EQ(VisibleRows(rows), c.visible) << c.why;
    }
}

TEST(VisibleRows, ARowRepeatedByASharedSelectionCountsWhereItStands)
{
    // The repeat adds report 0 again as a third row, giving the order 10384, 10385, 10384. The
    // flags belong to row positions and not to reports, so the same report is hidden at index 0
    // and visible at index 2.
    ObservationRows rows{station("10384"), station("10385")};
    rows.repeat(0); // the same report selected again under a later heading
    EXPECT_EQ(VisibleRows(rows), (std::vector<bool>{false, true, true}));
}
