/*
 * Keeps one market's autocomplete lists for one day in memory and copies new ones to the database.
 * Stored lists are loaded at construction; after that a lookup goes to memory, then to the store,
 * and an answer is kept in memory before it is saved. One mutex guards the lists and the request
 * count, and it is not held during store or database calls.
 */
#include "Keywords/SuggestionBook.h"

#include "Records/Demand.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"

#include <exception>

namespace tallisk {

SuggestionBook::SuggestionBook(TalliskDatabase* db, SearchService& search, Market market, Day day,
                               std::chrono::system_clock::time_point now)
    : m_db(db), m_search(search), m_market(std::move(market)), m_day(day), m_now(now)
{
    if (m_db == nullptr) return;
    try {
        // Lists of other days are never read: each day asks the store afresh.
        for (auto& [prefix, list] : m_db->suggestions(m_day, Demand::cacheKey(m_market)))
            m_lists.emplace(prefix, std::move(list));
    } catch (const std::exception&) {
        m_lists.clear(); // an unreadable cache only costs requests
    }
}

std::optional<std::vector<std::string>> SuggestionBook::terms(std::string_view prefix,
                                                              const FetchScope& scope)
{
    {
        const std::lock_guard lock{m_mutex};
        if (const auto found = m_lists.find(std::string{prefix}); found != m_lists.end())
            return found->second;
        // Counted before the request leaves, so the total includes requests still under way.
        ++m_asked;
    }
    auto answer = m_search.suggestions(prefix, m_market, scope);
    if (!answer) return std::nullopt;
    {
        const std::lock_guard lock{m_mutex};
        // Copied rather than moved, because the save and the return below still need the answer.
        m_lists.insert_or_assign(std::string{prefix}, *answer);
    }
    if (m_db != nullptr) {
        try {
            m_db->saveSuggestions(m_day, Demand::cacheKey(m_market), prefix, *answer, m_now);
        } catch (const std::exception&) {
            // The list still serves this book; only later books of the day lose it.
        }
    }
    return answer;
}

std::map<std::string, std::vector<std::string>> SuggestionBook::known() const
{
    const std::lock_guard lock{m_mutex};
    // Returns a copy made under the lock, so a caller can walk it while other threads add lists;
    // it does not show those additions.
    return m_lists;
}

std::int64_t SuggestionBook::asked() const
{
    const std::lock_guard lock{m_mutex};
    return m_asked;
}

} // namespace tallisk
