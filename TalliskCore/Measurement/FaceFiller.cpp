#include "Measurement/FaceFiller.h"

#include "Keeping/IconCache.h"
#include "Records/ListingField.h"
#include "Records/ParseError.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/Search/SearchService.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::FaceFiller {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// Google Play pages are read in one language and country: the name and icon are the same in all.
constexpr std::string_view kPlayLanguage = "en";
constexpr std::string_view kPlayCountry = "us";
// Tried last for tracked App Store apps when the user has no App Store market there.
constexpr std::string_view kFallbackCountry = "us";

// Looks `ids` up in one country, 100 at a time, and saves every reading as that country's row.
// Gives the number of readings received.
int lookUp(TalliskDatabase& db, SearchService& search, const std::vector<std::string>& ids,
           const std::string& country, TimePoint now, const FetchScope& scope)
{
    int received = 0;
    for (std::size_t start = 0; start < ids.size(); start += kLookupBatch) {
        const auto end = std::min(ids.size(), start + static_cast<std::size_t>(kLookupBatch));
        const std::vector<std::string> slice(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                             ids.begin() + static_cast<std::ptrdiff_t>(end));
        const auto readings = search.lookupApps(slice, country, scope);
        std::vector<StoreApp> rows;
        for (const auto& [storeID, reading] : readings)
            rows.push_back(
                StoreApp{Store::appStore, storeID, country, reading.name, reading.face(), now});
        if (!rows.empty()) db.saveStoreApps(rows);
        received += static_cast<int>(readings.size());
    }
    return received;
}

std::vector<std::string> idsOf(const std::vector<StoreAppKey>& keys, Store store)
{
    std::vector<std::string> ids;
    for (const StoreAppKey& key : keys)
        if (key.store == store) ids.push_back(key.storeID);
    return ids;
}

// One Google Play app from its details page; false when the page gave nothing to save.
bool facePlayApp(TalliskDatabase& db, const Fetcher& fetcher, const std::string& package,
                 TimePoint now, const FetchScope& scope)
{
    const auto request = PlayDetails::request(package, kPlayLanguage, kPlayCountry);
    const auto outcome = fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope);
    if (outcome.kind() != FetchOutcome::Case::ok) return false;
    const std::string& page = outcome.response()->body;
    AppFace face;
    try {
        face = PlayDetails::face(page);
    } catch (const ParseError&) {
        return false;
    }
    if (!face.icon) return false;
    std::string name = package;
    try {
        const auto listing = PlayDetails::parse(page);
        const auto found = listing.fields.find(ListingField::name);
        if (found != listing.fields.end() && !found->second.empty()) name = found->second;
    } catch (const ParseError&) {
    }
    db.saveStoreApps({StoreApp{Store::googlePlay, package, std::string(kPlayCountry), name,
                               std::move(face), now}});
    return true;
}

} // namespace

int faceTracked(TalliskDatabase& db, SearchService& search, const Fetcher& fetcher, TimePoint now,
                std::stop_token stop)
{
    const FetchScope scope{std::move(stop)};
    const auto faceless = db.facelessTrackedApps();
    int count = 0;

    // iPad and Mac apps are left to their listings: the lookup here speaks for the iPhone store.
    auto remaining = idsOf(faceless, Store::appStore);
    auto countries = db.marketCountries(Store::appStore);
    if (std::find(countries.begin(), countries.end(), kFallbackCountry) == countries.end())
        countries.emplace_back(kFallbackCountry);
    if (countries.size() > static_cast<std::size_t>(kTrackedCountries))
        countries.resize(kTrackedCountries);
    for (const std::string& country : countries) {
        if (remaining.empty()) break;
        count += lookUp(db, search, remaining, country, now, scope);
        // An app answered with an icon address is done; one answered without stays for the next
        // country.
        const auto still = idsOf(db.facelessTrackedApps(), Store::appStore);
        const std::set<std::string> stillSet(still.begin(), still.end());
        std::erase_if(remaining, [&](const std::string& id) { return !stillSet.contains(id); });
    }

    for (const std::string& package : idsOf(faceless, Store::googlePlay))
        if (facePlayApp(db, fetcher, package, now, scope)) ++count;
    return count;
}

Report fill(TalliskDatabase& db, SearchService& search, const IconCache& icons,
            const Fetcher& fetcher, int iconLimit, TimePoint now, std::stop_token stop)
{
    const FetchScope scope{stop};
    Report report;
    // Countries come in ascending order of their codes.
    for (const auto& [country, ids] : db.facelessAppStoreApps())
        report.lookedUp += lookUp(db, search, ids, country, now, scope);
    report.lookedUp += faceTracked(db, search, fetcher, now, stop);
    report.icons = icons.fetchMissing(db.iconsWanted(), fetcher, iconLimit);
    return report;
}

} // namespace tallisk::FaceFiller
