#pragma once

#include "FirstRun/AppReference.h"
#include "Records/Day.h"
#include "Records/FoundCompetitor.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Search/SearchService.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// One store's answer to a search by app name: the apps it ranks first (at most
// OnboardingSetup::kShownPerStore, possibly none) with the term it searched instead of the typed
// one, or no answer at all when the search failed or there was no network.
struct StoreAnswer {
    bool answered = false;
    std::vector<FoundApp> apps;
    std::optional<std::string> correctedTo;

    static StoreAnswer found(std::vector<FoundApp> apps, std::optional<std::string> correctedTo)
    {
        return {true, std::move(apps), std::move(correctedTo)};
    }
    static StoreAnswer noAnswer() { return {}; }

    bool operator==(const StoreAnswer&) const = default;
};

// The reference that adds a found app.
AppReference referenceOf(const FoundApp& app);

// Finding apps by name and bringing them into tracking, for first-run setup, the apps page and the
// following of competitors.
namespace OnboardingSetup {

inline constexpr std::size_t kShownPerStore = 4;

// Searches the trimmed name on the App Store and on Google Play at once, in the country's market
// of each (Google Play in the United States market, in English, where it has none), and answers
// both stores together. Nothing is searched for a blank name or a country without an App Store
// storefront: the map is then empty. Never throws; blocks until both searches end.
std::map<Store, StoreAnswer> findApps(std::string_view name, std::string_view country,
                                      SearchService& search, const FetchScope& scope = {});

// One search result as the apps it shows on `store`: the ranked ids that have a listed entry with
// a name, in rank order, the first kShownPerStore of them.
StoreAnswer answer(const SearchResult& result, Store store);

// Adds a referenced app as AppAdder::add does, asking the United States store first (Google Play
// in English) and, when it does not know the app, the store of `country` (Google Play in that
// country's language). Throws what the deciding attempt throws.
TrackedApp add(const AppReference& reference, std::optional<Store> as, bool isMine,
               const std::optional<std::string>& label, std::string_view country,
               TalliskDatabase& db, const Fetcher& fetcher, const FetchScope& scope = {});

// The App Store subtitle of an app in `country`: none for a Google Play app; else `known` when it
// holds text; else the subtitle field of the app's listing snapshot of `today`, or of its latest
// one before (a field present but blank answers none); else, with a fetcher, the subtitle of its
// product page. Never fails: an unreadable database, store or page answers none.
std::optional<std::string> subtitle(const TrackedApp& app, const std::optional<std::string>& known,
                                    std::string_view country, Day today, const TalliskDatabase& db,
                                    const Fetcher* fetcher, const FetchScope& scope = {});

// The text trimmed of white space and line breaks, or none when nothing is left.
std::optional<std::string> nonEmpty(std::string_view text);

} // namespace OnboardingSetup

} // namespace tallisk
