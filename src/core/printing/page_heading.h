#pragma once

#include "core/common/date_time.h"

#include <string>
#include <string_view>

namespace brisowell {

// The heading line of a printed page. Its words are German in both interface languages.

// "Wettermeldungen von " + the country or region + " vom " + DD.MM.YYYY hh:mm.
std::string PrintTitle(std::string_view countryName, const DateTime& obsDateTime);

// The title completed with program, version and the time of printing:
// title + ", erstellt mit Brisowell " + version + ", am " + DD.MM.YYYY hh:mm:ss.
std::string CompletePrintTitle(std::string_view title, std::string_view version, const DateTime& printedAt);

// One page's heading: the completed title + ", Seite: " + the page number.
std::string PageHeading(std::string_view completeTitle, int pageNumber);

} // namespace brisowell
