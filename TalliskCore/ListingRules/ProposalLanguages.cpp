/*
 * Works out the languages a listing is proposed in from the markets where the app's phrases are
 * tracked. Both public functions reduce the markets to one per country through firstMarkets. On
 * Google Play, choices goes on to compare the stored listings of those countries and merges the
 * ones that match, which needs the database; for other stores it passes the markets to tabs. When
 * tabs is called directly for Google Play it gives each country its own entry, since it sees no
 * listings.
 */
#include "ListingRules/ProposalLanguages.h"

#include "Records/ListingSnapshot.h"
#include "Records/StoreLocales.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/CountryOrder.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace tallisk::ProposalLanguages {

namespace {

// The first market of each country on the store, and the countries in the shared order.
std::pair<std::map<std::string, Market>, std::vector<std::string>>
firstMarkets(Store store, const std::vector<Market>& markets)
{
    std::map<std::string, Market> first;
    std::vector<std::string> countries;
    for (const auto& market : markets) {
        // A later market of a country already seen is skipped whole, so its language has no say
        // and the country is listed once.
        if (market.store != store || first.contains(market.country)) continue;
        first.emplace(market.country, market);
        countries.push_back(market.country);
    }
    return {std::move(first), sortedCountries(std::move(countries))};
}

// The name and short description a Play listing shows, as one key; none without a listing.
std::optional<std::string> playListingKey(const TalliskDatabase& db, std::int64_t appID,
                                          const std::string& country, Day today)
{
    auto snapshot = db.snapshot(appID, country, today);
    // Without a snapshot for today the last one stands in, so a country not read today can still
    // be grouped.
    if (!snapshot) {
        if (auto last = db.lastSnapshot(appID, country, today))
            snapshot = std::move(last->snapshot);
    }
    if (!snapshot) return std::nullopt;
    const auto name = snapshot->fields.find(ListingField::name);
    if (name == snapshot->fields.end()) return std::nullopt;
    const auto second = snapshot->fields.find(ListingField::shortDescription);
    // The separator keeps the two fields apart: "ab" with "c" and "a" with "bc" would otherwise
    // share one key. A missing short description gives the same key as an empty one.
    return name->second + '\x1f' + (second == snapshot->fields.end() ? "" : second->second);
}

std::vector<ProposalLanguage> play(const TalliskDatabase& db, const TrackedApp& app, Day today)
{
    if (!app.id) return {};
    std::vector<Market> markets;
    for (const auto& row : db.trackings())
        if (row.app.id == app.id) markets.push_back(row.phrase.market);
    const auto [first, countries] = firstMarkets(Store::googlePlay, markets);

    struct Group {
        std::optional<std::string> key;
        std::vector<std::string> countries;
    };
    std::vector<Group> groups;
    for (const auto& country : countries) {
        auto key = playListingKey(db, *app.id, country, today);
        // The test on key keeps countries without a known listing apart, since two empty optionals
        // compare equal and would merge. With keys A, B, A for three countries, the first and
        // third form one group and the second its own.
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const Group& group) { return key && group.key == key; });
        if (same != groups.end()) {
            same->countries.push_back(country);
        } else {
            groups.push_back({std::move(key), {country}});
        }
    }
    std::vector<ProposalLanguage> languages;
    for (auto& group : groups) {
        // lead refers into the vector that is moved last. Braces evaluate from left to right, so
        // the lead country and its language are read before the move.
        const auto& lead = group.countries.front();
        languages.push_back({lead, first.at(lead).playLanguage(), std::move(group.countries)});
    }
    return languages;
}

} // namespace

std::vector<ProposalLanguage> tabs(Store store, const std::vector<Market>& markets)
{
    const auto [first, countries] = firstMarkets(store, markets);
    std::vector<ProposalLanguage> languages;
    for (const auto& country : countries) {
        if (store == Store::googlePlay) {
            languages.push_back({country, first.at(country).playLanguage(), {country}});
            continue;
        }
        const auto& table = StoreLocales::appStoreTable();
        if (const auto entry = table.find(lowercased(country)); entry != table.end())
            languages.push_back({country, entry->second.first, {country}});
    }
    return languages;
}

std::vector<ProposalLanguage> choices(const TalliskDatabase& db, const TrackedApp& app, Day today)
{
    if (app.store == Store::googlePlay) return play(db, app, today);
    std::vector<Market> markets;
    for (const auto& row : db.trackings())
        if (row.app.id == app.id) markets.push_back(row.phrase.market);
    return tabs(app.store, markets);
}

} // namespace tallisk::ProposalLanguages
