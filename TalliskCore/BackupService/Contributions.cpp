/*
 * Turns search pages into bounded result lists and holds them until they are sent. Lists enter at
 * the back, leave all at once through drain, and return to the front if sending fails. One mutex
 * guards the queue, and both ways in trim it from the front.
 */
#include "BackupService/Contributions.h"

#include "BackupService/BackupSearch.h"
#include "Records/Market.h"
#include "Records/SearchPage.h"

#include <algorithm>
#include <iterator>

namespace tallisk {

void Contributions::add(const Market& market, std::string_view term, std::int64_t sample,
                        const SearchPage& page, std::chrono::system_clock::time_point at)
{
    std::string_view store;
    if (market.store == Store::appStore)
        store = kBackupAppStore;
    else if (market.store == Store::googlePlay)
        store = kBackupGooglePlay;
    else
        return;
    const auto cap = static_cast<std::size_t>(searchCap(market.store));

    BackupResult result;
    result.store = std::string(store);
    result.term = std::string(term);
    result.country = market.country;
    result.language = market.language;
    result.measuredAt = at;
    result.sample = sample;
    result.ids.assign(page.ids.begin(), page.ids.begin() + static_cast<std::ptrdiff_t>(
                                                               std::min(cap, page.ids.size())));
    result.total = page.totalCount;
    result.corrected = page.spellCorrection;
    // Checked before locking, so the mutex is held just for the push and the trimming.
    if (!BackupSearch{result.store, result.term, result.country, result.language}.isShareable())
        return;

    const std::lock_guard lock(m_mutex);
    m_results.push_back(std::move(result));
    while (m_results.size() > kLimit)
        m_results.pop_front();
}

std::vector<BackupResult> Contributions::drain()
{
    // Moving out and clearing happen under one lock, so a list added by another thread can't be
    // cleared unseen.
    const std::lock_guard lock(m_mutex);
    std::vector<BackupResult> drained(std::make_move_iterator(m_results.begin()),
                                      std::make_move_iterator(m_results.end()));
    m_results.clear();
    return drained;
}

void Contributions::putBack(std::vector<BackupResult> results)
{
    const std::lock_guard lock(m_mutex);
    m_results.insert(m_results.begin(), std::make_move_iterator(results.begin()),
                     std::make_move_iterator(results.end()));
    // Trimming hits the returned lists first, as they are the oldest: 500 put back ahead of 4800
    // make 5300, and the first 300 go.
    while (m_results.size() > kLimit)
        m_results.pop_front();
}

std::size_t Contributions::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_results.size();
}

} // namespace tallisk
