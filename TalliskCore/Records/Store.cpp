/*
 * Answers the fixed questions about each store: its stored name, shown name, search depth, host,
 * source label and platform code. These are switches over the enum without a default label, so a
 * compiler can warn when a new store lacks a case; the return after each switch serves only values
 * outside the enum. The JSON functions and the reverse lookup all rest on rawValue.
 */
#include "Records/Store.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

// Existing rows and JSON hold these texts, so changing one would make the values already stored
// under it unreadable.
std::string_view rawValue(Store store)
{
    switch (store) {
    case Store::appStore:
        return "ios";
    case Store::iPad:
        return "ipad";
    case Store::mac:
        return "mac";
    case Store::googlePlay:
        return "android";
    }
    return "ios";
}

std::optional<Store> storeFromRaw(std::string_view raw)
{
    // A store missing from kAllStores could be written but not read back.
    for (const auto store : kAllStores)
        if (rawValue(store) == raw) return store;
    return std::nullopt;
}

std::string_view displayName(Store store)
{
    switch (store) {
    case Store::appStore:
        return "App Store";
    case Store::iPad:
        return "App Store \u00B7 iPad";
    case Store::mac:
        return "Mac App Store";
    case Store::googlePlay:
        return "Google Play";
    }
    return "App Store";
}

// The depth differs by store: an app in place 20 is within the cap on Google Play (30) but beyond
// it on the Mac store (15).
int searchCap(Store store)
{
    switch (store) {
    case Store::appStore:
    case Store::iPad:
        return 250;
    case Store::mac:
        return 15;
    case Store::googlePlay:
        return 30;
    }
    return 250;
}

// iPhone and iPad searches share one host, so whatever is keyed by host, such as a circuit, covers
// both together.
std::string_view searchHost(Store store)
{
    switch (store) {
    case Store::appStore:
    case Store::iPad:
        return kAppStoreSearchHost;
    case Store::mac:
        return kAppStoreWebHost;
    case Store::googlePlay:
        return kGooglePlayWebHost;
    }
    return kAppStoreSearchHost;
}

std::string_view sourceName(Store store)
{
    switch (store) {
    case Store::appStore:
        return "appstore-native";
    case Store::iPad:
        return "ipad-native";
    case Store::mac:
        return "mac-web";
    case Store::googlePlay:
        return "play-web";
    }
    return "appstore-native";
}

// Has a code for exactly the stores that usesNativeSearch accepts; the two have to change
// together.
std::optional<std::string_view> searchPlatform(Store store)
{
    switch (store) {
    case Store::appStore:
        return "29";
    case Store::iPad:
        return "27";
    case Store::mac:
    case Store::googlePlay:
        return std::nullopt;
    }
    return std::nullopt;
}

bool usesNativeSearch(Store store)
{
    return store == Store::appStore || store == Store::iPad;
}

bool hasAppleAdsPopularity(Store store)
{
    return usesNativeSearch(store);
}

bool isApple(Store store)
{
    // Defined by exclusion: a store added to the enum counts as Apple's until this line says
    // otherwise, and isStoreIDForm would then demand digits for its ids.
    return store != Store::googlePlay;
}

void to_json(nlohmann::json& json, Store store)
{
    json = rawValue(store);
}

void from_json(const nlohmann::json& json, Store& store)
{
    const auto raw = stringValue(json, "store");
    const auto found = storeFromRaw(raw);
    // Thrown before the assignment, so an unknown name does not alter the caller's store.
    if (!found)
        throw DecodingError::dataCorrupted("Cannot initialize Store from invalid String value " +
                                           raw);
    store = *found;
}

} // namespace tallisk
