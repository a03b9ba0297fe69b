/*
 * Sends the store searches of first-run setup and turns an answer into the user's place in it. The
 * searches are split by store into lanes, each on its own thread, which share one stop source and
 * one slot for the first error; the caller is held until the lanes are joined. A discovery object
 * wraps that blocking call in a further thread, logs a standard exception instead of passing it
 * on, and then calls its finish callback.
 */
#include "Competitors/OnboardingSetup.h"

#include "Records/Store.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <mutex>

namespace tallisk::OnboardingSetup {

void discover(const std::vector<CompetitorSearch>& searches, SearchService& search,
              const Answered& answered, std::stop_token stop, bool interactive)
{
    // A stop source of its own lets a failing lane stop its siblings, which the caller's token
    // cannot do. The callback below forwards the caller's stop into it, at once if that was
    // requested beforehand.
    std::stop_source lanesStop;
    const std::stop_callback passOn(stop, [&] { lanesStop.request_stop(); });
    std::mutex failureMutex;
    std::exception_ptr failure;

    std::vector<std::jthread> lanes;
    for (const Store store : kAllStores) {
        std::vector<CompetitorSearch> lane;
        std::copy_if(searches.begin(), searches.end(), std::back_inserter(lane),
                     [&](const CompetitorSearch& s) { return s.market.store == store; });
        if (lane.empty()) continue;
        // The lane's list is moved in because it dies with this loop pass; what is captured by
        // reference outlives the threads, which are joined below.
        lanes.emplace_back([&, lane = std::move(lane)] {
            const auto token = lanesStop.get_token();
            try {
                for (const auto& planned : lane) {
                    if (token.stop_requested()) return;
                    const auto result = search.search(planned.keyword, planned.market,
                                                      FetchScope{token, interactive});
                    if (!answered(planned, result)) return;
                }
            } catch (...) {
                const std::scoped_lock lock(failureMutex);
                // Later errors are dropped, so the caller sees the one that came first.
                if (!failure) failure = std::current_exception();
                lanesStop.request_stop();
            }
        });
    }
    for (auto& lane : lanes)
        lane.join();
    // Read without the lock: after the joins no lane can still write it.
    if (failure) std::rethrow_exception(failure);
}

std::optional<YourPlace> place(const std::set<std::string>& yours, const SearchResult& result)
{
    const auto* answer = std::get_if<SearchResult::Page>(&result.value);
    if (!answer) return std::nullopt;
    const auto& page = answer->page;
    if (page.spellCorrection) return YourPlace::corrected(*page.spellCorrection);
    const auto first = std::find_if(page.ids.begin(), page.ids.end(),
                                    [&](const std::string& id) { return yours.contains(id); });
    if (first == page.ids.end())
        return YourPlace::absent(static_cast<std::int64_t>(page.ids.size()));
    // The iterator distance counts from 0, so an app listed first gives 0 + 1 = 1.
    return YourPlace::ranked((first - page.ids.begin()) + 1);
}

Discovery::Discovery(std::vector<CompetitorSearch> searches, SearchService& search,
                     Answered answered, std::function<void()> finished)
    : m_thread([searches = std::move(searches), &search, answered = std::move(answered),
                finished = std::move(finished)](std::stop_token stop) {
          try {
              discover(searches, search, answered, stop);
          } catch (const std::exception& error) {
              // Nobody waits on this thread to take the error: the run ends here, and says so.
              spdlog::error("Competitor discovery ended early: {}", error.what());
          }
          if (finished) finished();
      })
{
}

} // namespace tallisk::OnboardingSetup
