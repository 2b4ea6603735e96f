#pragma once

// A look at a message's sections 1 to 4 before ecCodes expands them. ecCodes builds every
// element that section 3's replications describe before it reads a bit of data, so a few
// dozen bytes of nested replications ("60 times 91 times 164 times ...") make it allocate
// gigabytes and crash. Real messages describe no more elements than their data can hold:
// every element takes at least one bit of section 4 in each subset (at least six bits in all
// when the data are compressed), so a message that describes more is refused unread.

#include "core/common/error.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisowell {

// The most elements section 3 may describe for one subset, every fixed replication counted
// out and each delayed one once. A synoptic report has a few hundred.
inline constexpr double kMaxDescribedElements = 100000;
// The most values a message may describe in all subsets together: compressed data hold a
// value that all subsets share in a few bits, so their size says little about the memory.
inline constexpr double kMaxDescribedValues = 2000000;

// None for a message whose sections lie within it and whose section 3 describes no more than
// its section 4 can hold; else why not. bytes is one whole message, "BUFR" to "7777".
std::optional<FaultDetail> CheckMessageLayout(std::string_view bytes);

} // namespace brisowell
