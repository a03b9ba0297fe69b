#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityFigure.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

class Connection;
class SearchService;
class SuggestionBook;
class TalliskDatabase;

// Popularity estimates of tracked keywords from the store's autocomplete, kept fresh a batch at a
// time, and the one figure shown for a keyword.
namespace PopularityEstimates {

// Due keywords one daily run examines.
inline constexpr int perRun = 40;

// The popularity shown for a term in a market: the store-ads figure where the store has one
// stored for the country, else the latest autocomplete estimate whatever its age; none when
// neither is stored. Throws the database's errors.
std::optional<PopularityFigure> figure(std::string_view term, const Market& market,
                                       const TalliskDatabase& db);
// The same inside a read the caller already holds.
std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market);

// Whether a keyword needs a new estimate on `today`: never with a store-ads figure (App Store and
// iPad), always without a stored estimate, else once the estimate is no longer fresh.
bool isDue(Connection& c, std::string_view term, const Market& market, Day today);

// The tracked keywords that need an estimate, Mac keywords left out: ordered by store name,
// country and text (Google Play first), one item per store, country and term key.
std::vector<std::pair<std::string, Market>> due(const TalliskDatabase& db, Day today);

// An estimate worked out through the book and stored under the book's store and country. None
// when the store did not answer (nothing stored). Throws a failure to store.
std::optional<PopularityEstimate> estimate(std::string_view term, SuggestionBook& book,
                                           TalliskDatabase& db, Day today,
                                           std::chrono::system_clock::time_point now,
                                           const FetchScope& scope = {});

// The suggestion books of one batch, one per store and country, each made on first need from
// that item's market.
class Books {
public:
    Books(TalliskDatabase& db, SearchService& search, Day day,
          std::chrono::system_clock::time_point now);
    ~Books();
    SuggestionBook& of(const Market& market);

private:
    TalliskDatabase& m_db;
    SearchService& m_search;
    Day m_day;
    std::chrono::system_clock::time_point m_now;
    std::map<std::string, std::unique_ptr<SuggestionBook>> m_books;
};

// Estimates the first `limit` due keywords one after the other and returns how many it stored
// (keywords never suggested included). Three keywords in a row left unanswered, or a stop, end it
// with the count so far. Throws a failure to read the due list or to store.
int run(TalliskDatabase& db, SearchService& search, Day today,
        std::chrono::system_clock::time_point now, int limit, std::stop_token stop = {});

} // namespace PopularityEstimates
} // namespace tallisk
