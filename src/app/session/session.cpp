#include "app/session/session.h"

#include "bufr/bufr_reader.h"
#include "core/common/input_file.h"

#include <utility>

namespace brisowell::app {

DecodeResult Session::run(const std::string& file, const CountrySelection& selection, int countryRow,
                          const Progress& progress)
{
    DecodeResult result;
    {
        // The file's bytes go before the rows are shown: the table holds copies of its texts,
        // and a large file would otherwise stay in memory beside the grid being filled.
        const FileBytes bytes = readFileBytes(file);
        DecodeInput in;
        in.fileBytes = bytes;
        in.filePath = file;
        in.selection = selection;
        in.stations = &m_state.stations;
        in.countries = &m_state.countries;
        in.catalog = &m_state.catalog;
        in.withCells = false; // the grid reads its cells from the table
        in.valuesFile = ReadBufrValues; // a BUFR file, told by its first bytes
        in.progress = progress;
        result = ReadData(in);
    }
    if (result.outcome != DecodeOutcome::Decoded) {
        if (!hasTable())
            m_state.CurrentFile = file;
        return result;
    }
    m_state.table = std::move(result.table);
    m_state.table.ObsDateTime = result.ObsDateTime;
    m_state.CurrentFile = file;
    m_shown.file = file;
    m_shown.countryRow = countryRow;
    m_shown.selection = selection;
    m_shown.obsDateTime = result.ObsDateTime;
    m_shown.rowVisible = std::move(result.RowVisible);
    m_shown.mapEnabled = result.mapEnabled;
    result.table = {};
    result.RowVisible.clear();
    return result;
}

} // namespace brisowell::app
