/*
 * Builds a page's heading in three steps, each appending to a copy of the text from the step
 * before; only the last depends on the page number, so one completed title can serve a whole print
 * job.
 */
#include "core/printing/page_heading.h"

namespace brisowell {

std::string PrintTitle(std::string_view countryName, const DateTime& obsDateTime)
{
    std::string title = "Wettermeldungen von ";
    title += countryName;
    title += " vom ";
    title += FormatDateMinutes(obsDateTime);
    return title;
}

std::string CompletePrintTitle(std::string_view title, std::string_view version, const DateTime& printedAt)
{
    std::string complete(title);
    complete += ", erstellt mit Brisowell ";
    complete += version;
    complete += ", am ";
    complete += FormatDateSeconds(printedAt);
    return complete;
}

std::string PageHeading(std::string_view completeTitle, int pageNumber)
{
    std::string heading(completeTitle);
    heading += ", Seite: ";
    heading += std::to_string(pageNumber);
    return heading;
}

} // namespace brisowell
