#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class SearchService;
class TalliskDatabase;

// The store's autocomplete lists of one market on one day, by the prefix exactly as typed
// ("Photo" and "photo" are two lists). Lists go through the suggestion table, so every job of the
// day reuses what the store has already answered instead of asking again. Any thread may call;
// the store is asked without the lock held, so two calls for one new prefix both ask, and the
// later answer stands.
class SuggestionBook {
public:
    // `db` may be null (memory only). With a database the book starts with the lists stored for
    // `day` under the market's cache key; a failed read starts it empty. Both must outlive it.
    SuggestionBook(TalliskDatabase* db, SearchService& search, Market market, Day day,
                   std::chrono::system_clock::time_point now);

    // The list of a prefix: a known one without asking, else the store's answer, kept and stored
    // (a failed save is ignored). None when the store gave no answer; nothing is kept then, so a
    // later call asks again.
    std::optional<std::vector<std::string>> terms(std::string_view prefix,
                                                  const FetchScope& scope = {});

    std::map<std::string, std::vector<std::string>> known() const;
    // Requests sent to the store, answered or not.
    std::int64_t asked() const;
    const Market& market() const { return m_market; }

private:
    TalliskDatabase* m_db;
    SearchService& m_search;
    Market m_market;
    Day m_day;
    std::chrono::system_clock::time_point m_now;
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<std::string>> m_lists;
    std::int64_t m_asked = 0;
};

} // namespace tallisk
