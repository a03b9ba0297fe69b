/*
 * Gives words of a facts pack that lack a popularity a fresh estimate, writing it into the pack
 * itself. Tracked phrases supply the market for each word; words that pass the checks are
 * estimated one after another until the limit, a stop request or a run of failures ends the loop.
 * Exceptions derived from std::exception are caught here, and the result is a count.
 */
#include "Proposals/EstimateFill.h"

#include "Keywords/PopularityEstimates.h"
#include "Keywords/SuggestionBook.h"
#include "Proposals/FactsBuilder.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <spdlog/spdlog.h>

#include <map>

namespace tallisk::PopularityEstimates {

namespace {

constexpr int kFailuresInARow = 3;

// Whether the word may take a new estimate: no store-ads figure and no fresh estimate stored. A
// read that fails skips the word.
bool wanted(const TalliskDatabase& db, const FactWord& word, const Market& market, Day today)
{
    try {
        return db.read([&](Connection& c) { return isDue(c, word.text, market, today); });
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int fill(FactsPack& pack, const TrackedApp& app, TalliskDatabase& db, SearchService& search,
         Day today, std::chrono::system_clock::time_point now, int limit,
         std::stop_token stop) noexcept
{
    try {
        if (pack.store == Store::mac || !app.id) return 0;
        std::map<std::int64_t, Market> markets;
        try {
            for (const TrackingRow& row : db.trackings())
                if (row.app.id == app.id && row.phrase.id)
                    markets.emplace(*row.phrase.id, row.phrase.market);
        } catch (const std::exception&) {
            return 0;
        }

        Books books(db, search, today, now);
        const FetchScope scope{stop};
        int made = 0;
        int failures = 0;
        for (FactWord& word : pack.words) {
            if (made >= limit || stop.stop_requested()) break;
            if (word.popularity || word.estimate) continue;
            const auto market = markets.find(word.id);
            if (market == markets.end()) continue;
            // Words passed over by these checks count neither as made nor as failed, so they do
            // not touch the run of failures.
            if (!wanted(db, word, market->second, today)) continue;

            std::optional<PopularityEstimate> estimated;
            try {
                estimated = estimate(word.text, books.of(market->second), db, today, now, scope);
            } catch (const std::exception& error) {
                spdlog::info("Estimates: \"{}\" couldn't be stored: {}", word.text, error.what());
            }
            if (!estimated) {
                // An exception and an empty result count alike. Two failures, a success and two
                // more failures go on, because the success resets the count; a third in a row
                // stops the loop.
                if (++failures >= kFailuresInARow) break;
                continue;
            }
            word.estimate = FactsBuilder::estimate(*estimated);
            // Both places must agree: `DraftListingLines` looks at the reading's estimate before
            // the word's own, so an older one left there would be shown instead.
            if (word.reading) word.reading->estimate = *estimated;
            made += 1;
            failures = 0;
        }
        return made;
    } catch (const std::exception& error) {
        spdlog::warn("Estimates: the facts couldn't be completed: {}", error.what());
        return 0;
    }
}

} // namespace tallisk::PopularityEstimates
