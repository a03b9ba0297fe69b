#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The four app stores in which ranks are measured. The App Store as searched from an iPhone, from
// an iPad and the Mac App Store share one id space but are measured separately.
enum class Store { appStore, iPad, mac, googlePlay };

// Every store, in the order screens and jobs list them.
inline constexpr std::array kAllStores{Store::appStore, Store::iPad, Store::mac, Store::googlePlay};

// The hosts each store's keyword searches go to (see searchHost), and the App Store's lookups;
// circuits and host alerts are keyed by them.
inline constexpr std::string_view kAppStoreSearchHost = "search.itunes.apple.com";
inline constexpr std::string_view kAppStoreWebHost = "apps.apple.com";
inline constexpr std::string_view kGooglePlayWebHost = "play.google.com";
inline constexpr std::string_view kITunesLookupHost = "itunes.apple.com";

// Stored name: "ios", "ipad", "mac", "android"; every `store` column and JSON value holds it.
std::string_view rawValue(Store store);
// Exact match of a stored name; anything else ("iOS", "play", "") gives none.
std::optional<Store> storeFromRaw(std::string_view raw);

// The store's name as shown, the same in every interface language.
std::string_view displayName(Store store);
// How many leading results of one search count; an app further down is not ranked.
int searchCap(Store store);
std::string_view searchHost(Store store);
// The label a rank observation measured by this store's search records as its source.
std::string_view sourceName(Store store);
// The platform code native searches send after the storefront id; none off the native search.
std::optional<std::string_view> searchPlatform(Store store);
bool usesNativeSearch(Store store);
bool hasAppleAdsPopularity(Store store);
bool isApple(Store store);

// JSON: the stored name as one string. Decoding an unknown name is a data-corruption error, a
// value that is no string a type mismatch.
void to_json(nlohmann::json& json, Store store);
void from_json(const nlohmann::json& json, Store& store);

} // namespace tallisk
