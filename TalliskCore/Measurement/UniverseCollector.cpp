/*
 * Works through the day's unsaved entries and turns each answer into a stored page, a counted
 * failure or a stop. run() leaves out what the store already holds and splits the rest into two
 * families, Google Play on a thread of its own; each goes through collect(), which calls search()
 * entry by entry. The threads fill separate reports, merged only after both have ended, so the
 * counts need no lock. The fetcher, the store, the clock and the log are used from both threads.
 */
#include "Measurement/UniverseCollector.h"

#include "Records/ParseError.h"
#include "Storage/StorageError.h"
#include "StoreAccess/Search/StoreSearch.h"

#include <set>
#include <thread>

namespace tallisk {
namespace {

constexpr std::int64_t kProgressEvery = 100;

void add(UniverseCollector::Report& total, const UniverseCollector::Report& part)
{
    total.saved += part.saved;
    total.failed += part.failed;
    total.skipped += part.skipped;
    for (const auto& [store, reason] : part.stopped)
        total.stopped.emplace(store, reason); // a reason already there stays
}

} // namespace

UniverseCollector::UniverseCollector(Fetcher& fetcher, UniverseStore& store,
                                     std::int64_t failuresInARow, Clock now)
    : m_fetcher(fetcher), m_store(store), m_failuresInARow(failuresInARow), m_now(std::move(now))
{
}

UniverseCollector::Report
UniverseCollector::run(const std::vector<UniverseEntry>& entries, Day day,
                       std::optional<std::chrono::system_clock::time_point> until,
                       const Log& log) const
{
    std::set<std::string> done;
    try {
        done = m_store.done(day);
    } catch (const StorageError&) {
        // Unknown progress counts as none: every entry is searched again, its row replaced.
    }

    Report report;
    std::vector<UniverseEntry> appStore;
    std::vector<UniverseEntry> googlePlay;
    for (const auto& entry : entries) {
        if (done.contains(entry.key())) {
            ++report.skipped;
            continue;
        }
        (entry.store == Store::googlePlay ? googlePlay : appStore).push_back(entry);
    }

    // Declared outside the block because the Play thread writes to it; the jthread joins at the
    // block's closing brace, so the add after it reads a finished report.
    Report playReport;
    {
        std::jthread play;
        if (!googlePlay.empty())
            play = std::jthread(
                [&] { playReport = collect(googlePlay, Store::googlePlay, day, until, log); });
        if (!appStore.empty()) add(report, collect(appStore, Store::appStore, day, until, log));
    }
    add(report, playReport);
    return report;
}

UniverseCollector::Report
UniverseCollector::collect(const std::vector<UniverseEntry>& entries, Store family, Day day,
                           std::optional<std::chrono::system_clock::time_point> until,
                           const Log& log) const
{
    Report report;
    std::int64_t failuresRunning = 0;
    const auto total = std::int64_t(entries.size());
    for (std::int64_t place = 1; place <= total; ++place) {
        const auto& entry = entries[std::size_t(place - 1)];
        // Checked before every search; a search that has begun is never cut short.
        if (until && m_now() >= *until) {
            report.stopped[family] = "deadline";
            return report;
        }
        auto outcome = search(entry);
        if (auto* page = std::get_if<Outcome::Page>(&outcome.value)) {
            try {
                m_store.save(day, entry, page->page, m_now());
                ++report.saved;
                // Only a kept page ends a run of failures: with a limit of 3, two failures, a
                // saved page and another failure leave the count at 1.
                failuresRunning = 0;
            } catch (const StorageError& error) {
                // A file that refuses a page says nothing about the store: the run of failed
                // searches neither grows nor ends here.
                ++report.failed;
                log(entry.key() + ": not kept, " + error.what());
            }
        } else if (const auto* failed = std::get_if<Outcome::Failed>(&outcome.value)) {
            ++report.failed;
            ++failuresRunning;
            log(entry.key() + ": " + failed->why);
            // Checked after each failed search, so a limit of 3 stops the family at the third in a
            // row. The entries left over are in no count, and a later run on the same day finds
            // them still to do.
            if (failuresRunning >= m_failuresInARow) {
                report.stopped[family] = std::to_string(failuresRunning) +
                                         " failures in a row, the last: " + failed->why;
                return report;
            }
        } else {
            // The entry in hand is counted neither as saved nor as failed.
            report.stopped[family] = "offline";
            return report;
        }
        // Counts places in the list, not saved pages, so failed entries move the progress on too.
        if (place % kProgressEvery == 0)
            log(std::string(displayName(family)) + ": " + std::to_string(place) + " of " +
                std::to_string(total));
    }
    return report;
}

UniverseCollector::Outcome UniverseCollector::search(const UniverseEntry& entry) const
{
    const auto market = entry.market();
    // Answered before a request is built, so it costs no fetch, yet collect() counts it as a
    // failed search.
    if (entry.store == Store::mac) return {Outcome::Failed{"the Mac App Store isn't collected"}};
    const auto request = StoreSearch::request(entry.keyword, market);
    const auto outcome = m_fetcher.fetch(request, std::nullopt, Fetcher::Patience::measure);
    if (const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value))
        return {Outcome::Failed{std::string(rawValue(failed->reason))}};
    // Failed outcomes have returned above, so an outcome without a response is taken here as
    // having no network.
    const HTTPResponse* response = outcome.response();
    if (response == nullptr) return {Outcome::Offline{}};
    try {
        return {Outcome::Page{StoreSearch::read(response->body, entry.keyword, market)}};
    } catch (const ParseError& error) {
        return {Outcome::Failed{std::string("unreadable (") + error.what() + ")"}};
    }
}

} // namespace tallisk
