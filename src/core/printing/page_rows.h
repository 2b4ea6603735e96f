#pragma once

#include <cstddef>
#include <span>

namespace brisowell {

// The report rows of one printed page: [first, end) of the grid's rows. Rows of height 0
// (superseded reports) inside the range take no room and are not drawn.
struct PageRows {
    std::size_t first = 0;
    std::size_t end = 0;
    bool more = false; // rows with a height remain after end

    bool operator==(const PageRows&) const = default;
};

// The rows that go on the page starting at row `first`, below the title row: whole rows
// only, as many as fit into `available` pixels. A page takes at least one row, even one
// taller than the page (it is cut at the bottom), so every job comes to an end.
PageRows NextPageRows(std::span<const double> rowHeights, std::size_t first, double available);

} // namespace brisowell
