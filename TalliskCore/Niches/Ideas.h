#pragma once

#include "Records/Competition.h"
#include "Records/IdeaCheck.h"
#include "Records/Market.h"
#include "Records/ObservationStatus.h"
#include "Records/TrackedApp.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class SearchService;
class TalliskDatabase;
struct FetchScope;

// One keyword idea: a store suggestion as written, trimmed, and whether the user already tracks
// it in the market.
struct WordIdea {
    std::string text;
    bool tracked = false;

    // The text composed (NFC) and lower-cased: two ideas differing only in case are one.
    std::string id() const;
    bool operator==(const WordIdea&) const = default;
};

// Keyword ideas from a seed word: the store's suggestions for it, one search of an idea to see
// where the user's app stands and how crowded the first results are, and the concept a seed is
// filed under. Calls block on the store, one request at a time; nothing is stored.
namespace Ideas {

// What `find` gives: the ideas (possibly none), or nothing when the store answered neither ask.
struct Found {
    std::optional<std::vector<WordIdea>> ideas; // none: unavailable

    static Found unavailable() { return {}; }
    bool isUnavailable() const { return !ideas.has_value(); }
    bool operator==(const Found&) const = default;
};

// The suggestions for the trimmed seed, then for it followed by a space, in the store's order:
// trimmed, without empty ones, app titles or repeats (compared composed and lower-cased), each
// marked tracked when it matches one of `tracked`. A blank seed asks nothing and gives no ideas.
Found find(std::string_view seed, const Market& market, SearchService& search,
           const std::set<std::string>& tracked, const FetchScope& scope);

// One search of `text`: the status of the app `appStoreID` within the store's result cap, and the
// competition of the first ten results.
Checked check(std::string_view text, const Market& market, std::string_view appStoreID,
              SearchService& search, const FetchScope& scope);

// The concept label a seed is filed under for `app` in the market's store and country: that of a
// phrase it already tracks there with the same text (any language), else the trimmed seed.
// Throws what the database throws.
std::string concept_(std::string_view seed, const Market& market, const TrackedApp& app,
                     const TalliskDatabase& db);

} // namespace Ideas

} // namespace tallisk
