#pragma once

// Expected quantities of a decoded report, written as the rows of a case table.

#include "bufr/bufr_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisowell::test {

struct ExpectedValue {
    Q q;
    ValueState state;
    double number = 0.0; // in the record's unit, when Reported
    Unit unit = Unit::None;
    int detail = 0; // period in minutes or code table
};

inline ExpectedValue Is(Q q, double number, Unit unit, int detail = 0)
{
    return {q, ValueState::Reported, number, unit, detail};
}
inline ExpectedValue NotSent(Q q)
{
    return {q, ValueState::NotReported, 0.0, Unit::None, -1};
}
inline ExpectedValue Absent(Q q)
{
    return {q, ValueState::Absent, 0.0, Unit::None, -1};
}
inline ExpectedValue Code(Q q, int figure, int table)
{
    return {q, ValueState::Reported, static_cast<double>(figure), Unit::Code, table};
}

inline void ExpectValues(const ReportValues& values, const std::vector<ExpectedValue>& expected,
                         const std::string& where)
{
    for (const ExpectedValue& e : expected) {
        const Quantity& got = values[e.q];
        SCOPED_TRACE(where + ", quantity " + std::to_string(static_cast<int>(e.q)) + " (" +
                     std::string(NameOf(e.q).key) + ")");
        EXPECT_EQ(got.state, e.state);
        if (e.state == ValueState::Reported) {
            EXPECT_NEAR(got.tenths / 10.0, e.number, 0.051);
            EXPECT_EQ(got.unit, e.unit);
            EXPECT_EQ(got.detail, e.detail);
        }
    }
}

// The report of a station by its WMO number or, without one, its name; null when missing.
inline const BufrReport* FindReport(const BufrFileResult& result, int message, const std::string& station)
{
    for (const BufrReport& r : result.reports)
        if (r.messageNumber == message && (r.wmoNumber() == station || r.name == station))
            return &r;
    return nullptr;
}

} // namespace brisowell::test
