/*
 * Crosses the followed competitors with the countries of the user's own apps on the same store:
 * the rows are sorted into own markets and competitors, then each competitor is paired with its
 * store's markets. A competitor tracked only in Germany, beside own apps in France and Spain, gets
 * France and Spain.
 */
#include "Measurement/RivalReach.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace tallisk::RivalReach {

std::vector<Pair> pairs(const std::vector<TrackingRow>& rows, Day day)
{
    // Ordered maps: competitors come out by id, countries by code.
    std::map<Store, std::map<std::string, Market>> ownMarkets;
    std::map<std::int64_t, TrackedApp> competitors;
    for (const auto& row : rows) {
        if (row.since > day || row.phrase.market.store != row.app.store) continue;
        if (row.app.isMine) {
            // try_emplace keeps the first market of a country, while a competitor's last row
            // replaces its earlier ones.
            ownMarkets[row.app.store].try_emplace(row.phrase.market.country, row.phrase.market);
        } else if (row.app.id) {
            competitors.insert_or_assign(*row.app.id, row.app);
        }
    }

    std::vector<Pair> result;
    for (const auto& [id, app] : competitors) {
        const auto markets = ownMarkets.find(app.store);
        if (markets == ownMarkets.end()) continue;
        for (const auto& [country, market] : markets->second)
            result.push_back(Pair{app, market});
    }
    return result;
}

} // namespace tallisk::RivalReach
