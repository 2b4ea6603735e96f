#pragma once

// The ecCodes key names of the WMO table B element descriptors the reader maps (see
// subset_values.h), for messages read as arrays of descriptors and values. Descriptors
// whose unit differs from the one their name has elsewhere (wind in knots, sunshine in hours)
// are not listed, so their values are never read in the wrong unit.

#include <string_view>

namespace brisowell {

// The key name of an element descriptor FXXYYY given as the number XXYYY (12101 for
// 0 12 101); empty for descriptors the reader does not use. Local descriptors (YYY 192 and
// above) mean what their originating centre says: only ECMWF's (98) are known.
std::string_view ElementKeyOfDescriptor(long descriptor, int centre);

} // namespace brisowell
