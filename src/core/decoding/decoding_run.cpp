#include "core/decoding/decoding_run.h"

#include "core/common/error.h"
#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/common/windows1252.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/decoded_row.h"
#include "core/decoding/grid_columns.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/groups.h"
#include "core/decoding/report_decoder.h"
#include "core/decoding/texts_from_values.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <limits>

namespace brisowell {
namespace {

std::vector<std::string_view> countryCodesOf(const CountrySelection& sel, const CountryTable& countries)
{
    if (sel.text == kRegionName)
        return {RegionCodes.begin(), RegionCodes.end()};
    if (sel.listIndex < 0 || sel.listIndex >= static_cast<int>(countries.rows.size()))
        return {};
    return {countries.rows[static_cast<std::size_t>(sel.listIndex)].CountryCode};
}

DecodeResult noReports(DecodeResult result, const DecodeInput& in)
{
    const auto& rows = in.countries->rows;
    const int k = in.selection.listIndex;
    const std::string name = k >= 0 && k < static_cast<int>(rows.size())
                                 ? std::string(CountryNameIn(rows[static_cast<std::size_t>(k)],
                                                             in.catalog->history.languageCode))
                                 : in.selection.text;
    result.outcome = DecodeOutcome::NoReports;
    result.warning = in.catalog->msgNoReportsFrom + name + in.catalog->msgAvailableSuffix;
    return result;
}

void decodeReport(std::string_view report, int observationHour, const StationDirectory& stations,
                  const Catalog& catalog, DecodedRow& row, bool valuesOnly)
{
    row.clear();
    const ReportParts parts = SplitReport(report);
    const std::string_view number = mid(parts.section1, 1, 5);
    if (const Station* s = stations.find(number)) {
        row.station = s;
        row.set(ObsText::StationNo, s->StationNo);
        row.set(ObsText::StationName, s->StationName);
        row.set(ObsText::Elevation, s->StationElevation);
    } else {
        const std::string text = utf8FromWindows1252(number); // the name of a station the list lacks
        row.make(ObsText::StationNo, text);
        row.make(ObsText::StationName, text);
        row.set(ObsText::Elevation, "-");
    }
    if (valuesOnly)
        DecodeReportValues(parts.section1, parts.section3, parts.iw, observationHour, row.values);
    else
        DecodeSections(parts, observationHour, catalog, row);
}

// Which reports become rows and which of those stay visible, read from their station
// numbers alone. Kept is a property of the place (a report selected again has the same
// station); the rows are the kept reports in selection order.
struct ReportPlan {
    std::vector<bool> keptPlace;
    std::vector<bool> visible; // of each row: no later report of its station
    std::size_t rows() const { return visible.size(); }
};

ReportPlan planReports(const SelectedReports& reports, const StationDirectory& stations,
                       const std::function<bool(std::string_view)>& keepStation)
{
    ReportPlan plan;
    std::vector<double> keyOfPlace(reports.places.size());
    plan.keptPlace.assign(reports.places.size(), true);
    std::string text;
    std::string unlisted;
    for (std::size_t p = 0; p < reports.places.size(); ++p) {
        // A report starts with its station number: five digits there are the number the
        // decoder finds (no " 333 " can come before them); else the report is split as the
        // decoder splits it.
        const std::string_view piece = reports.piece(static_cast<std::uint32_t>(p));
        std::string_view number = piece.substr(0, 5);
        if (number.size() != 5 || !IsDigits(number)) {
            reports.reportText(static_cast<std::uint32_t>(p), text);
            number = mid(SplitReport(text).section1, 1, 5);
        }
        std::string_view stationNo;
        if (const Station* s = stations.find(number)) {
            stationNo = s->StationNo;
        } else {
            unlisted = utf8FromWindows1252(number); // the number as the row will show it
            stationNo = unlisted;
        }
        plan.keptPlace[p] = !keepStation || keepStation(stationNo);
        keyOfPlace[p] = StationNumberValue(stationNo);
    }
    std::uint32_t rows = 0;
    reports.forEach([&](std::uint32_t p, const PlaceRun&) { rows += plan.keptPlace[p] ? 1 : 0; });
    plan.visible.assign(rows, false);
    // The last row of each station, by its key, in an open-addressed table of at least twice
    // as many slots as there can be keys: no more than rows, nor than kept places (a section
    // selected again repeats its places' keys). A few rows (one station's) need a small one,
    // and none allocates per row.
    const std::size_t keptPlaces = static_cast<std::size_t>(std::count(plan.keptPlace.begin(), plan.keptPlace.end(), true));
    const std::size_t keys = std::min<std::size_t>(rows, keptPlaces);
    std::size_t slots = 16;
    while (slots < 2 * keys)
        slots *= 2;
    constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::pair<double, std::uint32_t>> lastOf(slots, {0.0, kFree});
    std::uint32_t row = 0;
    reports.forEach([&](std::uint32_t p, const PlaceRun&) {
        if (!plan.keptPlace[p])
            return;
        const double key = keyOfPlace[p] + 0.0; // -0 and 0 are one number, and must hash alike
        std::uint64_t bits = 0;
        std::memcpy(&bits, &key, sizeof bits);
        std::size_t s = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
        while (lastOf[s].second != kFree && lastOf[s].first != key)
            s = (s + 1) & (slots - 1);
        lastOf[s] = {key, row++};
    });
    for (const auto& entry : lastOf)
        if (entry.second != kFree)
            plan.visible[entry.second] = true;
    return plan;
}

// The name a country code has in the selector, in the run's language: the chosen entry, or
// for the region the last entry with the code; a code without an entry names itself.
std::string countryName(std::string_view code, const CountrySelection& selection, const CountryTable& countries,
                        std::string_view languageCode)
{
    if (selection.text != kRegionName && selection.listIndex >= 0
        && selection.listIndex < static_cast<int>(countries.rows.size()))
        return std::string(CountryNameIn(countries.rows[static_cast<std::size_t>(selection.listIndex)], languageCode));
    std::string name(code);
    for (const CountryRow& row : countries.rows)
        if (row.CountryCode == code)
            name = CountryNameIn(row, languageCode);
    return name;
}

// The station list's entry of a values report, by its WMO number; null when it has none or
// the list lacks it.
const Station* listedOf(const ValuesReport& report, const StationDirectory& stations)
{
    return report.wmoNumber.empty() ? nullptr : stations.find(report.wmoNumber);
}

// The station number a values report's row shows: the list's, else the report's own.
std::string_view stationNoOf(const ValuesReport& report, const Station* listed)
{
    if (listed)
        return listed->StationNo;
    return report.wmoNumber.empty() ? report.identifier : report.wmoNumber;
}

void valuesRow(const ValuesReport& report, const StationDirectory& stations, const Catalog& catalog, DecodedRow& row)
{
    row.clear();
    const Station* listed = listedOf(report, stations);
    if (listed) {
        row.station = listed;
        row.set(ObsText::StationNo, listed->StationNo);
        row.set(ObsText::StationName, listed->StationName); // the names the bulletin rows show
        row.set(ObsText::Elevation, listed->StationElevation);
    } else {
        const std::string& number = report.wmoNumber.empty() ? report.identifier : report.wmoNumber;
        row.make(ObsText::StationNo, number);
        row.make(ObsText::StationName, report.name.empty() ? number : report.name);
        row.make(ObsText::Elevation, report.elevation.empty() ? std::string("-") : report.elevation);
    }
    row.values = report.values;
    TextsFromValues(report.values, catalog, row);
}

DecodeResult readValuesFile(const ValuesFile& file, const DecodeInput& in,
                            const std::function<bool(std::string_view)>& keepStation, DecodeResult result)
{
    result.ObsDateTime = MainObservationTime(file.reports);
    if (in.selection.listIndex < 0 && in.selection.text != kRegionName) {
        result.outcome = DecodeOutcome::NoSelection;
        result.warning = std::string(kNoSelectionWarning);
        return result;
    }
    const std::vector<std::string_view> codes = countryCodesOf(in.selection, *in.countries);
    std::vector<std::size_t> chosen;
    std::vector<std::string_view> codeOf;
    for (std::size_t i = 0; i < file.reports.size(); ++i) {
        const ValuesReport& r = file.reports[i];
        std::string_view code = CountryOfStationNumber(r.wmoNumber);
        if (code.empty() && r.wmoNumber.empty())
            code = CountryOfCentre(r.originatingCentre);
        if (keepStation && !keepStation(stationNoOf(r, listedOf(r, *in.stations))))
            continue;
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) != codes.end()) {
            chosen.push_back(i);
            codeOf.push_back(code);
        }
    }
    if (chosen.empty())
        return noReports(std::move(result), in);

    // Of several reports of one station, the one nearest the main time shows (the later of
    // two as near); the others are superseded.
    result.RowVisible.assign(chosen.size(), false);
    {
        std::map<std::string_view, std::size_t> shownOf;
        auto distance = [&](std::size_t i) {
            const std::int64_t d =
                file.reports[chosen[i]].time.secondsSinceEpoch - result.ObsDateTime.secondsSinceEpoch;
            return d < 0 ? -d : d;
        };
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const auto [at, added] = shownOf.try_emplace(
                stationNoOf(file.reports[chosen[i]], listedOf(file.reports[chosen[i]], *in.stations)), i);
            if (!added && distance(i) <= distance(at->second))
                at->second = i;
        }
        for (const auto& entry : shownOf)
            result.RowVisible[entry.second] = true;
    }

    const int count = static_cast<int>(chosen.size());
    DecodedRow row;
    if (in.valueRows) {
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (in.visibleOnly && !result.RowVisible[k])
                continue;
            const ValuesReport& report = file.reports[chosen[k]];
            const Station* listed = listedOf(report, *in.stations);
            const std::string_view number = stationNoOf(report, listed);
            const std::string_view name =
                listed ? std::string_view(listed->StationName) : report.name.empty() ? number : report.name;
            in.valueRows(ValuesRow{number, name, report.values, result.RowVisible[k], result.ObsDateTime});
            if (in.progress)
                in.progress(std::string(name), i + 1, count);
        }
        result.RowVisible.clear();
        result.outcome = DecodeOutcome::Decoded; // the shared parts follow
        return result;
    }

    ObservationTable& table = result.table;
    table.ObsDateTime = result.ObsDateTime;
    table.ObsCount = count;
    {
        ObservationRows::Appender appender(table.rows);
        for (int i = 0; i < count; ++i) {
            valuesRow(file.reports[chosen[static_cast<std::size_t>(i)]], *in.stations, *in.catalog, row);
            appender.add(row);
            if (in.progress)
                in.progress(std::string(row.text(ObsText::StationName)), i + 1, count);
        }
    }
    for (std::size_t i = 0; i < chosen.size(); ++i)
        table.rows.setCountry(i, countryName(codeOf[i], in.selection, *in.countries, in.catalog->history.languageCode));
    result.outcome = DecodeOutcome::Decoded; // the shared parts follow
    return result;
}

// The parts every decoded run shares once its table is filled.
void finish(const DecodeInput& in, DecodeResult& result)
{
    ObservationTable& table = result.table;
    if (in.withCells) {
        result.cells.resize(table.rows.size());
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            for (std::size_t c = 0; c < kGridColumns; ++c)
                result.cells[i][c] = kColumns[c].cell(table.rows, i);
    }
    const int k = in.selection.listIndex;
    const std::string shownName =
        k >= 0 && k < static_cast<int>(in.countries->rows.size())
            ? std::string(CountryNameIn(in.countries->rows[static_cast<std::size_t>(k)], in.catalog->history.languageCode))
            : in.selection.text;
    result.tableCaption = shownName + ", " + FormatDateMinutes(result.ObsDateTime);
    result.mapEnabled = in.selection.text == "Deutschland" || in.selection.text == kRegionName;
    for (std::size_t k = 0; k < kReportChecks; ++k)
        result.checkTexts[k] = in.catalog->ReportCheckText[k];
    result.outcome = DecodeOutcome::Decoded;
}

// Of the selected bulletins (and their codes) those that hold one of the texts. Without any
// that holds one all stay, so that the run ends as one in which no report is kept, not as one
// without reports.
void keepBulletinsHolding(const std::vector<std::string>& texts, std::vector<std::string_view>& bulletins,
                          std::vector<std::uint32_t>& codeOfBulletin)
{
    std::vector<std::string_view> holding;
    std::vector<std::uint32_t> codes;
    for (std::size_t b = 0; b < bulletins.size(); ++b) {
        const std::string_view bulletin = bulletins[b];
        if (std::any_of(texts.begin(), texts.end(), [bulletin](const std::string& t) {
                return findInBlocks(bulletin, t) != std::string_view::npos;
            })) {
            holding.push_back(bulletin);
            codes.push_back(codeOfBulletin[b]);
        }
    }
    if (!holding.empty()) {
        bulletins = std::move(holding);
        codeOfBulletin = std::move(codes);
    }
}

} // namespace

void ReformatRows(ObservationRows& rows, const Catalog& catalog, const CountryTable& countries)
{
    rows.reformat(catalog);
    const std::string_view language = catalog.history.languageCode;
    rows.renameCountries([&countries, language](std::string_view name) {
        for (const CountryRow& row : countries.rows)
            if (name == row.CountryName || name == row.CountryExtra)
                return std::string(CountryNameIn(row, language));
        return std::string(name);
    });
}

namespace {

// The five digits of each station number, the texts its reports hold; empty, so that no
// bulletin is passed over, when a number has no such form.
std::vector<std::string> keptStationTexts(const std::vector<long>& numbers)
{
    std::vector<std::string> texts;
    for (const long number : numbers) {
        if (number < 0 || number > 99999)
            return {};
        char text[8];
        std::snprintf(text, sizeof text, "%05ld", number);
        texts.emplace_back(text);
    }
    return texts;
}

} // namespace

DecodeResult ReadData(const DecodeInput& in)
{
    if (!in.stations || !in.countries || !in.catalog)
        throw CoreError("Decoding run without reference data");
    // Which stations are kept, by the station number as the table shows it.
    std::function<bool(std::string_view)> keepStation;
    if (!in.keptStations.empty())
        keepStation = [&numbers = in.keptStations](std::string_view stationNo) {
            return std::find(numbers.begin(), numbers.end(), WholeNumber(stationNo)) != numbers.end();
        };

    if (in.valuesFile) {
        if (const std::optional<ValuesFile> file = in.valuesFile(in.fileBytes, in.filePath)) {
            DecodeResult result = readValuesFile(*file, in, keepStation, DecodeResult{});
            if (result.outcome == DecodeOutcome::Decoded) {
                finish(in, result);
                if (in.batches) { // a values file is read whole: its rows are one batch
                    in.batches(result);
                    result.table.rows = ObservationRows{};
                    result.RowVisible.clear();
                    result.cells.clear();
                }
            }
            return result;
        }
    }

    DecodeResult result;
    const std::string_view fileName = FileNameFromPath(in.filePath);
    const std::optional<DateTime> time = ObservationTimeFromFileName(fileName);
    if (!time)
        throw CoreError(FormatMessage(in.catalog->msgBadBulletinName, {in.filePath}));
    result.ObsDateTime = *time;

    if (in.selection.listIndex < 0 && in.selection.text != kRegionName) {
        result.outcome = DecodeOutcome::NoSelection;
        result.warning = std::string(kNoSelectionWarning);
        return result;
    }

    // Views into the file and the places of the reports: the file text is never copied, and
    // a report's text exists only while it is decoded.
    const std::vector<std::string_view> codes = countryCodesOf(in.selection, *in.countries);
    std::vector<std::uint32_t> codeOfBulletin;
    std::vector<std::string_view> selected =
        SelectBulletinViews(in.fileBytes, HeadingTypeFromFileName(fileName), codes, &codeOfBulletin);
    if (keepStation)
        keepBulletinsHolding(keptStationTexts(in.keptStations), selected, codeOfBulletin);
    if (selected.empty())
        return noReports(std::move(result), in);
    auto reports = FindReports(in.fileBytes, selected);
    // AAXX sections whose pieces all fall under the length rule count as no reports too,
    // so the previous table stays instead of an empty one.
    if (!reports || reports->count == 0)
        return noReports(std::move(result), in);

    // A first pass reads only each report's station: which reports are kept, and which of them
    // a later report of the same station supersedes, are known before any is decoded.
    const ReportPlan plan = planReports(*reports, *in.stations, keepStation);
    // Superseded reports are not decoded at all for a caller that takes only shown rows.
    const bool onlyVisible = (in.batches || in.valueRows) && in.visibleOnly;
    std::size_t count = 0; // the rows made
    if (onlyVisible)
        count = static_cast<std::size_t>(std::count(plan.visible.begin(), plan.visible.end(), true));
    else
        count = plan.rows();

    std::vector<std::string> names(codes.size());
    for (std::size_t k = 0; k < codes.size(); ++k)
        names[k] = countryName(codes[k], in.selection, *in.countries, in.catalog->history.languageCode);
    // The hour sets the periods of extremes and gusts; a file named otherwise has none.
    const int observationHour = IsDigits(mid(fileName, 7, 2)) ? result.ObsDateTime.hour() : -1;
    // Each made row in selection order: its place, its code's position and whether it shows.
    // The reports are walked, not listed: a file of millions of rows keeps no number a row
    // beyond the table's own.
    auto forEachMade = [&](auto&& make) {
        std::size_t row = 0;
        std::size_t made = 0;
        reports->forEach([&](std::uint32_t p, const PlaceRun& run) {
            if (!plan.keptPlace[p])
                return;
            const bool visible = plan.visible[row++];
            if (onlyVisible && !visible)
                return;
            make(p, codeOfBulletin[run.bulletin], visible, made++);
        });
    };
    // One row and one report text for every report: their bytes are reused.
    DecodedRow row;
    std::string reportText;
    const int progressCount = static_cast<int>(count);

    if (in.valueRows) {
        forEachMade([&](std::uint32_t place, std::uint32_t, bool visible, std::size_t m) {
            reports->reportText(place, reportText);
            decodeReport(reportText, observationHour, *in.stations, *in.catalog, row, true);
            in.valueRows(ValuesRow{row.text(ObsText::StationNo), row.text(ObsText::StationName), row.values,
                                   visible, result.ObsDateTime});
            if (in.progress)
                in.progress(std::string(row.text(ObsText::StationName)), static_cast<int>(m) + 1, progressCount);
        });
        finish(in, result);
        return result;
    }

    if (in.batches) {
        // Batches small enough to be written soon after the run starts, large enough that the
        // texts a batch's pool shares (catalog words, numbers) are made once for many rows.
        constexpr std::size_t kBatchRows = 2048;
        DecodeResult batch;
        batch.ObsDateTime = result.ObsDateTime;
        finish(in, batch);
        batch.table.ObsDateTime = result.ObsDateTime;
        batch.table.ObsCount = static_cast<std::int32_t>(plan.rows());
        std::vector<std::uint32_t> codeOfRow;
        std::optional<ObservationRows::Appender> appender;
        auto start = [&] {
            batch.table.rows = ObservationRows{};
            batch.table.rows.setCatalog(in.catalog);
            batch.RowVisible.clear();
            codeOfRow.clear();
            appender.emplace(batch.table.rows);
        };
        auto hand = [&] {
            appender.reset();
            for (std::size_t i = 0; i < codeOfRow.size(); ++i)
                batch.table.rows.setCountry(i, names[codeOfRow[i]]);
            if (in.withCells) {
                batch.cells.resize(codeOfRow.size());
                for (std::size_t i = 0; i < codeOfRow.size(); ++i)
                    for (std::size_t c = 0; c < kGridColumns; ++c)
                        batch.cells[i][c] = kColumns[c].cell(batch.table.rows, i);
            }
            in.batches(batch);
        };
        start();
        forEachMade([&](std::uint32_t place, std::uint32_t code, bool visible, std::size_t m) {
            if (codeOfRow.size() == kBatchRows) {
                hand();
                start();
            }
            reports->reportText(place, reportText);
            decodeReport(reportText, observationHour, *in.stations, *in.catalog, row, false);
            appender->add(row);
            codeOfRow.push_back(code);
            batch.RowVisible.push_back(visible);
            if (in.progress)
                in.progress(std::string(row.text(ObsText::StationName)), static_cast<int>(m) + 1, progressCount);
        });
        hand(); // at least one batch, if empty: the chosen stations may have no report in the file
        finish(in, result);
        return result;
    }

    ObservationTable& table = result.table;
    table.ObsDateTime = result.ObsDateTime;
    table.ObsCount = static_cast<std::int32_t>(count);
    table.rows.reserve(count, reports->places.size());
    // The country of the rows, by their code's position, as runs of rows: the rows of one
    // bulletin come together. Each run is (first row, code).
    std::vector<std::pair<std::size_t, std::uint32_t>> codeRuns;
    // A report selected again (headings sharing one end-of-text mark) is decoded once; its
    // rows share the decoded values.
    constexpr std::uint32_t kNotYet = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> rowOfPlace(reports->repeats ? reports->places.size() : 0, kNotYet);
    {
        ObservationRows::Appender appender(table.rows);
        table.rows.setCatalog(in.catalog);
        forEachMade([&](std::uint32_t place, std::uint32_t code, bool, std::size_t i) {
            if (codeRuns.empty() || codeRuns.back().second != code)
                codeRuns.emplace_back(i, code);
            if (reports->repeats && rowOfPlace[place] != kNotYet) {
                table.rows.repeat(rowOfPlace[place]);
                if (in.progress)
                    in.progress(std::string(table.rows.stationName(rowOfPlace[place])), static_cast<int>(i) + 1,
                                progressCount);
                return;
            }
            reports->reportText(place, reportText);
            decodeReport(reportText, observationHour, *in.stations, *in.catalog, row, false);
            if (reports->repeats)
                rowOfPlace[place] = static_cast<std::uint32_t>(i);
            appender.add(row);
            if (in.progress)
                in.progress(std::string(row.text(ObsText::StationName)), static_cast<int>(i) + 1, progressCount);
        });
    }
    rowOfPlace = {};
    for (std::size_t k = 0; k < codeRuns.size(); ++k)
        table.rows.setCountry(codeRuns[k].first, k + 1 < codeRuns.size() ? codeRuns[k + 1].first : count,
                              names[codeRuns[k].second]);
    result.RowVisible = plan.visible;
    finish(in, result);
    return result;
}

} // namespace brisowell
