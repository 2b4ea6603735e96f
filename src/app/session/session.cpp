#include "app/session/session.h"

#include "bufr/bufr_reader.h"
#include "core/common/input_file.h"
#include "core/decoding/decode_setup.h"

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
        DecodeInput in =
            TableDecodeInput(bytes, file, selection, m_state.stations, m_state.countries, m_state.catalog);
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
