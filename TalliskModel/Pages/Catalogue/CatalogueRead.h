#pragma once

#include "DeveloperCatalogue/CatalogueList.h"

#include <vector>

namespace tallisk {

// What reading the developer catalogue found, for the catalogue screen to show.
struct CatalogueRead {
    enum class State { reading, read, nothing };
    State state = State::reading;
    std::vector<CatalogueList> lists;
    bool operator==(const CatalogueRead&) const = default;
};

} // namespace tallisk
