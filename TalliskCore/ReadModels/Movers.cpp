/*
 * Compares each tracked phrase's latest reading with one about a window earlier, and words the
 * day's result as a sentence. The first top loads a history wide enough for that comparison and
 * hands it to the second, which a caller with data already read can use directly. The sentence
 * counts rises and falls in the moves it is given, so a list cut by a limit gives smaller counts.
 */
#include "ReadModels/Movers.h"

#include "ReadModels/History.h"
#include "ReadModels/Seal.h"
#include "ReadModels/Watchlist.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Headline.h"

#include <algorithm>
#include <cstdlib>

namespace tallisk {

std::vector<Move> Movers::top(const TalliskDatabase& database, const TrackedApp& app, Day today,
                              std::int64_t window, std::optional<std::int64_t> limit)
{
    if (!app.id) return {};
    // The base may lie two days either side of `window` days before yesterday's reading.
    const History history(database, *app.id, today.adding(-(window + 8)), today);
    return top(history, database.trackings(), app, today, window, limit);
}

std::vector<Move> Movers::top(const History& history, const std::vector<TrackingRow>& trackings,
                              const TrackedApp& app, Day today, std::int64_t window,
                              std::optional<std::int64_t> limit)
{
    if (!app.id) return {};
    std::vector<Move> moves;
    for (const auto& row : trackings) {
        // A phrase without an id is skipped because the history is looked up by that id.
        if (row.app.id != app.id || !row.phrase.id) continue;
        const std::int64_t phraseID = *row.phrase.id;
        const auto latest = history.latestObservation(phraseID, today);
        if (!latest) continue;
        // Counted back from the latest reading's own day, not from today: if that reading is
        // yesterday's and the window is 7, the base is sought around 8 days before today.
        const auto base = history.baseObservation(phraseID, latest->day, window);
        if (!base) continue;
        // Both results are dereferenced unchecked, which relies on the history returning only
        // measured readings here.
        const auto to = latest->status.as<ObservationStatus::Measured>()->rank;
        const auto from = base->status.as<ObservationStatus::Measured>()->rank;
        if (from == to || History::overlaps(*base, *latest)) continue;
        moves.push_back(Move{phraseID, row.phrase.text, row.phrase.market.country,
                             row.phrase.market.store, from, to});
    }
    // A move from 20 to 10 and one from 5 to 15 both have size 10, so the one now at 10 comes
    // first.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        const auto sizeA = std::llabs(a.delta());
        const auto sizeB = std::llabs(b.delta());
        if (sizeA != sizeB) return sizeA > sizeB;
        if (a.to != b.to) return a.to < b.to;
        return a.phrase < b.phrase;
    });
    // A negative limit counts as zero. Comparing sizes first also keeps resize from padding a
    // short list with blank moves.
    if (limit && static_cast<std::int64_t>(moves.size()) > std::max<std::int64_t>(*limit, 0)) {
        moves.resize(static_cast<std::size_t>(std::max<std::int64_t>(*limit, 0)));
    }
    return moves;
}

std::string Headline::sentence(const std::vector<Move>& moves,
                               const std::vector<Correction>& corrections, const SealState& seal,
                               bool firstDay, Store store)
{
    const bool measured = !std::holds_alternative<SealState::NoRunToday>(seal.value);
    // A smaller rank number is a better place, so a fall in the number counts as a rise.
    const auto rises = std::count_if(moves.begin(), moves.end(),
                                     [](const Move& move) { return move.from > move.to; });
    const auto falls = std::count_if(moves.begin(), moves.end(),
                                     [](const Move& move) { return move.from < move.to; });
    std::optional<Strings::Headline::Correction> told;
    if (!corrections.empty()) {
        const Correction& first = corrections.front();
        told = Strings::Headline::Correction{store, first.typed, first.corrected, first.ongoing};
    }
    return Strings::Headline::sentence(measured, rises, falls, firstDay, told);
}

} // namespace tallisk
