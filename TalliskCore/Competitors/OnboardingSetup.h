#pragma once

#include "Records/FoundCompetitor.h"
#include "StoreAccess/Search/SearchService.h"

#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace tallisk {

// The live store searches of first-run setup, which find competitors before anything has been
// measured.
namespace OnboardingSetup {

// Takes each answer as it comes; returns false to end the searches of that answer's store. It is
// called from one thread per store at once, and a store sends its next search only once it has
// returned. It runs off the window's thread and must never wait for it: post the answer there.
using Answered = std::function<bool(const CompetitorSearch&, const SearchResult&)>;

// Runs the searches, one lane per store (in the order of kAllStores, a lane only for a store with
// searches), the searches of one store one after the other in their given order; every answer,
// failed or offline ones too, goes to `answered`. Once `stop` is requested no lane sends another
// search; a search already sent is still handed on. Returns when every lane has ended. Should
// `answered` throw, the other lanes are stopped and the first error is rethrown here. With
// `interactive` the searches are made for a user who waits.
void discover(const std::vector<CompetitorSearch>& searches, SearchService& search,
              const Answered& answered, std::stop_token stop = {}, bool interactive = false);

// The user's place in one answer: none when it is no result page; the correction when the store
// searched another spelling; else the position of the first of `yours`, or absent with the
// number of results listed.
std::optional<YourPlace> place(const std::set<std::string>& yours, const SearchResult& result);

// A discovery running on a thread of its own, so that the window starts and stops it without ever
// waiting. `search` must outlive it. `finished` runs on the discovery's thread once every lane has
// ended, stopped or not: keep the discovery until then (post `finished` to the owner's thread and
// drop it there). Destroyed earlier, it stops the searches and joins, waiting only for a search
// already sent to give up, which the transport does as soon as it is stopped.
class Discovery {
public:
    Discovery(std::vector<CompetitorSearch> searches, SearchService& search, Answered answered,
              std::function<void()> finished = {});
    Discovery(const Discovery&) = delete;
    Discovery& operator=(const Discovery&) = delete;
    ~Discovery() = default;

    // Asks every lane to end before its next search; returns at once.
    void stop() { m_thread.request_stop(); }

private:
    std::jthread m_thread;
};

} // namespace OnboardingSetup

} // namespace tallisk
