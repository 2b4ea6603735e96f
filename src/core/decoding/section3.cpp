#include "core/decoding/section3.h"

#include "core/decoding/decoded_row.h"
#include "core/decoding/numbers.h"
#include "core/decoding/report_decoder.h"

namespace brisowell {

void SpeedText(const Quantity& speed, const Catalog& catalog, ObsText column, DecodedRow& row)
{
    if (!speed.present())
        row.set(column, "-");
    else if (!speed.reported())
        row.set(column, catalog.msgNotReported);
    else if (speed.unit == Unit::Knot)
        row.makeNumber(column, *speed.value() / 2.0); // one knot counted as half a m/s
    else
        row.make(column, FormatTwoDigits(*speed.value())); // "05" as a report writes it
}

void SectionThreeTexts(const ReportValues& values, const Catalog& catalog, DecodedRow& row)
{
    SpeedText(values[Q::GustPeriod], catalog, ObsText::Gust, row);

    const Quantity& snow = values[Q::SnowDepth];
    switch (snow.state) {
    case ValueState::Absent: row.set(ObsText::SnowDepth, "-"); break;
    case ValueState::Reported: row.make(ObsText::SnowDepth, FormatTwoDigits(*snow.value())); break;
    case ValueState::Trace: row.set(ObsText::SnowDepth, "< 1"); break; // 997: less than 0.5 cm
    // 998 and 999 are no depth: the cover is not continuous, or could not be measured.
    case ValueState::NotContinuous: row.set(ObsText::SnowDepth, catalog.msgSnowNotContinuous); break;
    case ValueState::NotMeasurable: row.set(ObsText::SnowDepth, catalog.msgSnowNotMeasurable); break;
    default: row.set(ObsText::SnowDepth, catalog.msgNotReported); break; // 4////, and 000, no depth code
    }
}

void DecodeSection3(std::string_view text, int iw, const Catalog& catalog, DecodedRow& row)
{
    ReportValues values;
    DecodeReportValues({}, text, iw, -1, values);
    SectionThreeTexts(values, catalog, row);
}

} // namespace brisowell
