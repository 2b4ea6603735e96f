#pragma once

#include "core/build_info.h"
#include "core/presentation/catalog.h"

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

} // namespace brisowell::testing
