#pragma once

#include "Records/Day.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct Correction;
struct History;
struct TrackingRow;
struct SealState;
struct TrackedApp;

// A keyword whose rank changed over the window. Ranks count from 1.
struct Move {
    std::int64_t phraseID = 0;
    std::string phrase;
    std::string country;
    Store store = Store::appStore;
    std::int64_t from = 0; // the rank at the start of the window
    std::int64_t to = 0;   // the current rank

    // Positive when the app rose (its rank number fell).
    std::int64_t delta() const { return from - to; }

    bool operator==(const Move&) const = default;
};

namespace Movers {

// The app's keywords whose current reading differs from the one about `window` days earlier,
// readings whose sample ranges overlap excepted: the largest change first, then the better
// current rank, then the phrase text. An app without id has none and reads nothing. One read of
// the finals for the whole span and one of the trackings. Throws what the database throws.
std::vector<Move> top(const TalliskDatabase& database, const TrackedApp& app, Day today,
                      std::int64_t window, std::optional<std::int64_t> limit);
// The same from finals and trackings already read; `history` must span `window` + 8 days before
// `today` through `today`, and may span more.
std::vector<Move> top(const History& history, const std::vector<TrackingRow>& trackings,
                      const TrackedApp& app, Day today, std::int64_t window,
                      std::optional<std::int64_t> limit);

} // namespace Movers

namespace Headline {

// The day in one sentence: rises and falls counted over every move, or that nothing moved or
// that this is the first day, then the first store correction. Nothing but "no measurement yet"
// on a day without run.
std::string sentence(const std::vector<Move>& moves, const std::vector<Correction>& corrections,
                     const SealState& seal, bool firstDay, Store store);

} // namespace Headline

} // namespace tallisk
