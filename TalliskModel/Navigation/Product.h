#pragma once

#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// One product as the window shows it: the tracked apps that carry one display name, the user's own
// or one competitor's, with at most one app per store. Two values with the same id but another app
// in a slot are different values; list views identify a product by `id`.
struct Product {
    std::string id; // "mine|<display name>" or "watched|<display name>"
    std::string name;
    bool isMine = false;
    std::optional<TrackedApp> ios;
    std::optional<TrackedApp> ipad;
    std::optional<TrackedApp> mac;
    std::optional<TrackedApp> android;

    // The apps of the filled slots, in the order ios, ipad, mac, android.
    std::vector<TrackedApp> apps() const;
    std::vector<Store> stores() const;
    const std::optional<TrackedApp>& app(Store store) const;
    std::optional<TrackedApp>& app(Store store);

    bool operator==(const Product&) const = default;
};

// Groups tracked apps, in the order read, into products: the first app of a key (own or watched,
// and the display name) places the product in the list, and a later app of the same key and store
// takes the slot of the earlier one, which then belongs to no product.
std::vector<Product> groupProducts(const std::vector<TrackedApp>& apps);

} // namespace tallisk

template <> struct std::hash<tallisk::Product> {
    std::size_t operator()(const tallisk::Product& product) const noexcept;
};
