#pragma once

#include "Records/Store.h"

#include <cstddef>
#include <string>

namespace tallisk {

// An icon that the icon cache still has to download.
struct IconWanted {
    Store store = Store::appStore;
    std::string storeID;
    std::string url; // the icon address

    bool operator==(const IconWanted&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::IconWanted> {
    std::size_t operator()(const tallisk::IconWanted& icon) const noexcept;
};
