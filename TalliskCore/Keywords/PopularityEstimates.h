#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityFigure.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace tallisk {

class Connection;
class SuggestionBook;
class TalliskDatabase;

namespace PopularityEstimates {

// The popularity shown for a term in a market: the store-ads figure where the store has one
// stored for the country, else the latest autocomplete estimate whatever its age; none when
// neither is stored. Throws the database's errors.
std::optional<PopularityFigure> figure(std::string_view term, const Market& market,
                                       const TalliskDatabase& db);
// The same inside a read the caller already holds.
std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market);

// Estimates the term from the book's autocomplete lists, dated `today`, and stores it under the
// book's market at `now`. None, storing nothing, when the store left a needed list unanswered;
// throws when storing fails.
std::optional<PopularityEstimate> estimate(std::string_view term, SuggestionBook& book,
                                           TalliskDatabase& db, Day today,
                                           std::chrono::system_clock::time_point now,
                                           const FetchScope& scope = {});

} // namespace PopularityEstimates
} // namespace tallisk
