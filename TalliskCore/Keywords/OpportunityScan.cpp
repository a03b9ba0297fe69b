/*
 * Ranks the markets where an app is tracked, and judges from a host's stored circuit record
 * whether its day has been calm. The ranking works only on the rows it is given, while the calm
 * check reads the database. The two share no state and need no order of calls.
 */
#include "Keywords/OpportunityScan.h"

#include "Records/Demand.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Strings/CountryOrder.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace tallisk::OpportunityScan {

std::vector<Market> markets(const TrackedApp& app, const std::vector<TrackingRow>& rows)
{
    struct Group {
        Market market;
        std::set<std::string> phrases;
    };
    if (app.store == Store::mac) return {};
    std::vector<Group> groups;
    std::map<std::string, std::size_t> byKey;
    for (const TrackingRow& row : rows) {
        const auto& market = row.phrase.market;
        if (row.app.id != app.id || market.store != app.store) continue;
        // The map stores the group's index, which is groups.size() only because a new group is
        // pushed right after. An index stays valid when the vector grows, where a pointer would
        // not.
        const auto [found, added] = byKey.emplace(Demand::cacheKey(market), groups.size());
        if (added) groups.push_back(Group{market, {}});
        groups[found->second].phrases.insert(termKey(row.phrase.text));
    }

    std::set<std::string> codes;
    for (const auto& group : groups)
        codes.insert(group.market.country);
    const auto order = sortedCountries(std::vector<std::string>(codes.begin(), codes.end()));
    // Position in the screen order, used as a rank. A country not found there would get the list's
    // size and so come last.
    const auto place = [&](const std::string& country) {
        return std::ranges::find(order, country) - order.begin();
    };
    std::ranges::stable_sort(groups, [&](const Group& a, const Group& b) {
        // Groups of 3, 5 and 3 phrases put the 5 first; the tie between the others falls to
        // country, then language.
        if (a.phrases.size() != b.phrases.size()) return a.phrases.size() > b.phrases.size();
        if (a.market.country != b.market.country)
            return place(a.market.country) < place(b.market.country);
        return a.market.language < b.market.language;
    });

    std::vector<Market> ordered;
    ordered.reserve(groups.size());
    for (auto& group : groups)
        ordered.push_back(std::move(group.market));
    return ordered;
}

bool quiet(std::string_view host, const TalliskDatabase& db, Day today)
{
    try {
        const auto state = DatabaseCircuitStore::stored(db, host, today);
        return !state || (state->openings == 0 && !state->stopped);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tallisk::OpportunityScan
