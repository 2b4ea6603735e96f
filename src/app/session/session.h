#pragma once

#include "app/session/program_state.h"
#include "core/decoding/decoding_run.h"

#include <functional>
#include <string>
#include <vector>

namespace brisowell::app {

// What the window shows, kept together: the table, the bulletin file it was read from and the
// selection it holds. The window, the map, printing and copying read it from here, so none of
// them can pair one file's time with another file's rows. No widget: tests drive it directly.
class Session {
public:
    // The selection a shown table was made from.
    struct Shown {
        std::string file;             // the bulletin file the table was read from
        int countryRow = -1;          // the country list's row (the selector's)
        CountrySelection selection;
        DateTime obsDateTime;
        std::vector<bool> rowVisible; // false for reports superseded by a later one
        bool mapEnabled = false;
    };

    using Progress = std::function<void(const std::string& stationName, int index, int count)>;

    explicit Session(ProgramState& state) : m_state(state) {}

    // Reads the file and decodes the selection from it. A run with reports becomes the shown
    // table together with the file and the selection; the result then holds the table's
    // caption only (its rows have moved). A run without reports, or one that throws, leaves
    // what is shown as it was — with one exception: while nothing is shown, the file becomes
    // current, so that another country can be chosen from it.
    DecodeResult run(const std::string& file, const CountrySelection& selection, int countryRow,
                     const Progress& progress);

    bool hasTable() const { return m_shown.countryRow >= 0 || !m_state.table.rows.empty(); }
    const Shown& shown() const { return m_shown; }

private:
    ProgramState& m_state;
    Shown m_shown;
};

} // namespace brisowell::app
