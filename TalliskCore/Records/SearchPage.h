#pragma once

#include "Records/AppFace.h"
#include "Records/Day.h"
#include "Records/ObservationStatus.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// One leading result of a search with the name and subtitle it shows.
struct SearchEntry {
    std::string id; // store id
    std::string name;
    std::optional<std::string> subtitle;

    bool operator==(const SearchEntry&) const = default;
};

// JSON: {"id","name","subtitle"}, "subtitle" only when present.
void to_json(nlohmann::json& json, const SearchEntry& entry);
void from_json(const nlohmann::json& json, SearchEntry& entry);

// One read page of store search results, as the readers of store answers build it. Nothing is
// checked: `top` and `faces` need not match `ids`.
struct SearchPage {
    // Store ids in the store's order: the app at index i has rank i + 1.
    std::vector<std::string> ids;
    // The result count the answer states; none when it states none.
    std::optional<std::int64_t> totalCount;
    // The term the store searched instead of the one asked.
    std::optional<std::string> spellCorrection;
    // The search term as the answer repeats it.
    std::optional<std::string> termEcho;
    // The store front the answer says it comes from.
    std::optional<std::string> storefront;
    std::vector<SearchEntry> top;
    // By store id: how each app whose face the answer carried shows.
    std::map<std::string, AppFace> faces;

    bool operator==(const SearchPage&) const = default;
};

// The status of the app with this store id on one result page: measured at its place, or
// corrected (with its place when listed) when the store searched another term, or not ranked
// within the cap.
ObservationStatus statusOnPage(const SearchPage& page, std::string_view storeID, std::int64_t cap);

// The leading results of one search, kept as that day's page of the phrase.
struct SerpTop {
    Day day;
    std::int64_t phraseID = 0;
    std::vector<SearchEntry> entries; // in rank order

    bool operator==(const SerpTop&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::SearchEntry> {
    std::size_t operator()(const tallisk::SearchEntry& entry) const noexcept;
};
