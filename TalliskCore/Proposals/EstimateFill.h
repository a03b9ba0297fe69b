#pragma once

#include "Proposals/FactsPack.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <stop_token>

namespace tallisk {

class SearchService;
class TalliskDatabase;

namespace PopularityEstimates {

// Estimates missing in a facts pack, worked out before a proposal is asked.
inline constexpr int perProposal = 30;

// Gives an estimate to the pack's words that have neither a store figure nor an estimate, are
// tracked phrases of the app, have no store-ads figure stored and no fresh estimate; at most
// `limit`, one after the other. Each estimate made is stored, set on the word (and its reading)
// and counted; three failures in a row (no answer, or a failure to store) end it. Returns the
// count; never throws, and a pack for the Mac store, an app without id or unreadable trackings
// give 0 with the pack unchanged.
int fill(FactsPack& pack, const TrackedApp& app, TalliskDatabase& db, SearchService& search,
         Day today, std::chrono::system_clock::time_point now, int limit,
         std::stop_token stop = {}) noexcept;

} // namespace PopularityEstimates
} // namespace tallisk
