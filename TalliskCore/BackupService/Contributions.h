#pragma once

#include "BackupService/BackupResult.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

namespace tallisk {

struct Market;
struct SearchPage;

// The result lists waiting to be shared with the backup service, oldest first, in memory for the
// life of the process. Any thread may use it: the run's search lines add to it at once.
class Contributions {
public:
    // At most this many lists wait; the oldest go first.
    static constexpr std::size_t kLimit = 5000;

    // Queues the page as a list: nothing for the iPad and Mac stores, the first 250 ids (App
    // Store) or 30 (Google Play), the page's total and correction. A list whose search may not be
    // shared is dropped.
    void add(const Market& market, std::string_view term, std::int64_t sample,
             const SearchPage& page, std::chrono::system_clock::time_point at);
    // Every waiting list; the queue is empty afterwards.
    std::vector<BackupResult> drain();
    // Puts lists back ahead of those queued since, keeping the newest kLimit.
    void putBack(std::vector<BackupResult> results);
    std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::deque<BackupResult> m_results;
};

} // namespace tallisk
