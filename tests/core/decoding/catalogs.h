/*
 * Builds the German and English catalogs and the fixture lists at first use and hands every caller
 * the same const object. Since these objects live until the program ends, tests may keep pointers
 * to them, as a decoding input does.
 */
#pragma once

#include "core/build_info.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <string>

namespace brisowell::testing {

inline const Catalog& german()
{
    static const Catalog c = [] {
        Catalog k;
        modMetdic_de::CatalogLoad(k, defaultBuildSettings());
        return k;
    }();
    return c;
}

inline const Catalog& english()
{
    static const Catalog c = [] {
        Catalog k;
        modMetdic_en::CatalogLoad(k, defaultBuildSettings());
        return k;
    }();
    return c;
}

// The station and country lists of the decoding fixtures, read once per test program.
struct Reference {
    StationDirectory stations = StlistRead(std::string(BRISOWELL_FIXTURES) + "/decoding", "stations.csv");
    CountryTable countries = CountriesRead(std::string(BRISOWELL_FIXTURES) + "/decoding", "countries.csv");
};

inline const Reference& reference()
{
    // If a read throws, r stays uninitialised and the next call tries again.
    static const Reference r;
    return r;
}

} // namespace brisowell::testing
