#pragma once

#include "Records/AppFace.h"
#include "Records/Store.h"

#include <chrono>
#include <string>

namespace tallisk {

// An app as last seen in one store and one country, tracked or not (table `store_app`, one row per
// store, store id and country).
struct StoreApp {
    Store store = Store::appStore;
    std::string storeID; // App Store id or Play package name
    std::string country;
    std::string name;
    AppFace face;
    std::chrono::system_clock::time_point seenAt;

    bool operator==(const StoreApp&) const = default;
};

// A store app, as (store, store id), without its country.
struct StoreAppKey {
    Store store = Store::appStore;
    std::string storeID;

    bool operator==(const StoreAppKey&) const = default;
};

} // namespace tallisk
