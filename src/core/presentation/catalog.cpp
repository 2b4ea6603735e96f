/*
 * Picks the German or English filler by exact, case-sensitive code and returns whether one ran,
 * leaving the catalog untouched otherwise.
 */
#include "core/presentation/catalog.h"

namespace brisowell {

bool CatalogLoadForLanguage(Catalog& catalog, const std::string& code, const BuildSettings& build)
{
    if (code == "de") {
        modMetdic_de::CatalogLoad(catalog, build);
        return true;
    }
    if (code == "en") {
        modMetdic_en::CatalogLoad(catalog, build);
        return true;
    }
    return false;
}

} // namespace brisowell
