/*
 * Groups tracked apps into products with one slot per store, and reads those slots back as lists,
 * by store or as a hash. Grouping fills a slot through the same store lookup that callers use, so
 * the two agree on where an app belongs.
 */
#include "Navigation/Product.h"

#include <algorithm>
#include <functional>

namespace tallisk {

std::vector<TrackedApp> Product::apps() const
{
    std::vector<TrackedApp> result;
    // Pointers, because an initializer list of the optionals themselves would copy all four.
    for (const auto* slot : {&ios, &ipad, &mac, &android}) {
        if (*slot) result.push_back(**slot);
    }
    return result;
}

std::vector<Store> Product::stores() const
{
    std::vector<Store> result;
    for (const auto& app : apps())
        result.push_back(app.store);
    return result;
}

const std::optional<TrackedApp>& Product::app(Store store) const
{
    switch (store) {
    case Store::appStore:
        return ios;
    case Store::iPad:
        return ipad;
    case Store::mac:
        return mac;
    case Store::googlePlay:
        return android;
    }
    // Reached only by a `Store` value without a case above; a reference must be returned, so the
    // ios slot serves.
    return ios;
}

std::optional<TrackedApp>& Product::app(Store store)
{
    // Casting const away is valid because this overload runs only on a product that is not const.
    return const_cast<std::optional<TrackedApp>&>(std::as_const(*this).app(store));
}

std::vector<Product> groupProducts(const std::vector<TrackedApp>& apps)
{
    std::vector<Product> products;
    for (const auto& app : apps) {
        // An own and a watched app of one name get two keys, "mine|Notes" and "watched|Notes", and
        // so two products.
        const auto key = std::string(app.isMine ? "mine" : "watched") + "|" + app.displayName();
        auto product = std::find_if(products.begin(), products.end(),
                                    [&](const Product& candidate) { return candidate.id == key; });
        if (product == products.end()) {
            Product created;
            created.id = key;
            created.name = app.displayName();
            created.isMine = app.isMine;
            products.push_back(std::move(created));
            // `push_back` can move the vector's storage and invalidate `product`, so it is taken
            // anew from the end.
            product = std::prev(products.end());
        }
        product->app(app.store) = app;
    }
    return products;
}

} // namespace tallisk

std::size_t std::hash<tallisk::Product>::operator()(const tallisk::Product& product) const noexcept
{
    std::size_t seed = std::hash<std::string>{}(product.id);
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string>{}(product.name));
    mix(std::hash<bool>{}(product.isMine));
    // An empty slot mixes in 0 rather than being skipped, so the hash depends on which slot an app
    // fills.
    for (const auto* slot : {&product.ios, &product.ipad, &product.mac, &product.android})
        mix(*slot ? std::hash<tallisk::TrackedApp>{}(**slot) : 0);
    return seed;
}
