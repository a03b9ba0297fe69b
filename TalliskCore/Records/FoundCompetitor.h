#pragma once

#include "Records/AppFace.h"
#include "Records/Market.h"
#include "Records/Store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// An app met through a store search: what the result list showed of it.
struct FoundApp {
    Store store = Store::appStore;
    std::string storeID;
    std::string name; // empty while unknown
    std::optional<std::string> subtitle;
    AppFace face;

    // The store's raw value, ":", the store id.
    std::string id() const;

    bool operator==(const FoundApp&) const = default;
};

// One keyword search in one market, planned or made.
struct CompetitorSearch {
    std::string keyword;
    Market market;

    // The store's raw value, ":", the country, ":", the keyword.
    std::string key() const;

    bool operator==(const CompetitorSearch&) const = default;
};

// Where the user's own app stood in one search answer.
struct YourPlace {
    enum class Kind { ranked, absent, corrected };

    Kind kind = Kind::absent;
    std::int64_t rank = 0;  // ranked: the 1-based position of the first own app
    std::int64_t shown = 0; // absent: how many results the answer listed
    std::string correction; // corrected: the spelling the store searched instead

    static YourPlace ranked(std::int64_t rank) { return {Kind::ranked, rank, 0, {}}; }
    static YourPlace absent(std::int64_t shown) { return {Kind::absent, 0, shown, {}}; }
    static YourPlace corrected(std::string to) { return {Kind::corrected, 0, 0, std::move(to)}; }

    bool operator==(const YourPlace&) const = default;
};

// A competitor's best place among the user's keywords, and where it was seen.
struct BestPlace {
    std::int64_t rank = 0;
    std::string keyword;
    std::string country; // two-letter code

    bool operator==(const BestPlace&) const = default;
};

// The one search that shows a competitor furthest ahead of the user's app.
struct Lead {
    std::string keyword;
    std::string country;
    std::int64_t rank = 0; // the competitor's position in that answer
    YourPlace yours;       // ranked or absent, never corrected

    bool operator==(const Lead&) const = default;
};

// The user's own place on one keyword of one store.
struct KeywordPlace {
    std::string keyword;
    std::optional<YourPlace> place;     // none when no answer for the keyword came on that store
    std::optional<std::string> country; // the country whose answer gave `place`

    bool operator==(const KeywordPlace&) const = default;
};

// The user's own places on every keyword of one store.
struct Standing {
    std::vector<KeywordPlace> places; // in the finder's keyword order

    std::int64_t searched() const;
    std::int64_t ranked() const;
    std::int64_t topTen() const;

    bool operator==(const Standing&) const = default;
};

// An app met in the top 10 results of the user's keywords.
struct FoundCompetitor {
    FoundApp app;
    std::vector<std::string> keywords; // the user's keywords on which it was met
    std::vector<std::string> ahead;    // those on which it ranks before the user's app
    std::int64_t searches = 0;         // answers it was met in
    BestPlace best;
    std::vector<std::string> countries; // most answers first, ties by code
    std::optional<Lead> lead;           // none when it never stood ahead of the user's app

    std::string id() const { return app.id(); }

    bool operator==(const FoundCompetitor&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::CompetitorSearch> {
    std::size_t operator()(const tallisk::CompetitorSearch& search) const noexcept;
};
