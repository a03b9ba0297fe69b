/*
 * Turns the judged results page of one keyword in one country into the facts pack's short rival
 * list, paired with the page's competition reading. The overload taking the database only wraps
 * the other in a read, so code that already holds a connection can call that one directly.
 */
#include "Proposals/FactsBuilder.h"

#include "ReadModels/Market.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk::FactsBuilder {

namespace {

constexpr std::size_t kRivals = 10;

} // namespace

std::pair<std::vector<FactRival>, std::optional<Competition>>
rivals(const TalliskDatabase& db, const TrackedApp& app, std::int64_t phraseID,
       std::string_view country, Day today)
{
    return db.read([&](Connection& c) { return rivals(c, app, phraseID, country, today); });
}

std::pair<std::vector<FactRival>, std::optional<Competition>>
rivals(Connection& c, const TrackedApp& app, std::int64_t phraseID, std::string_view country,
       Day today)
{
    // One reading of the page for the facts and for the market and overview pages, so that they
    // all judge a keyword alike.
    const auto page = ReadModels::judgedPage(c, app, phraseID, country, today);
    std::vector<FactRival> top;
    const std::size_t shown = std::min(page.entries.size(), kRivals);
    for (std::size_t i = 0; i < shown; ++i) {
        const SearchEntry& entry = page.entries[i];
        // Rank is the place on the page counted from 1, so index 0 gives rank 1 and the last entry
        // kept has rank 10 at most. The tracked app gets no exception here: at place 11 it is left
        // out.
        FactRival rival{.rank = static_cast<std::int64_t>(i + 1),
                        .name = entry.name,
                        .subtitle = entry.subtitle,
                        .isYou = entry.id == app.storeID};
        // A nameless entry borrows the name the page's app records hold for its id; with no such
        // record it stays empty.
        if (rival.name.empty()) {
            const auto known = page.apps.find(entry.id);
            if (known != page.apps.end()) rival.name = known->second.name;
        }
        top.push_back(std::move(rival));
    }
    return {std::move(top), page.competition};
}

} // namespace tallisk::FactsBuilder
