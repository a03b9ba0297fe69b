/*
 * Takes the day's rank samples: due slots are split into one line per store, and each line runs on
 * its own thread, one search after the other. A line works on its own copy of the sample book and
 * writes only to its own outcome, so the threads share just a stop source and the first error.
 * Going offline or failing in one line stops the others. Once all threads have joined, the
 * outcomes are added to the report, and only then is an error thrown on.
 */
#include "Measurement/HostAlerts.h"
#include "Measurement/MeasurementRunner.h"

#include "Base/CancellationError.h"
#include "Records/StoreApp.h"
#include "Records/StoreIDForm.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

namespace tallisk {

namespace {

// The first ten ids of a first sample with their names (empty when the page names none), and the
// store apps they show. Ids not of the store's form are left out and logged.
struct PageTop {
    // Both lists are filled in step, so they have the same length and the same page order.
    std::vector<SearchEntry> entries;
    std::vector<StoreApp> apps;
};

// Only the first ten positions are looked at, and a left-out id is not replaced: of 12 ids with
// the second malformed, nine entries remain and the eleventh id is not pulled up.
PageTop topOf(const SearchPage& page, const Market& market,
              std::chrono::system_clock::time_point at)
{
    PageTop top;
    const auto count = std::min<std::size_t>(page.ids.size(), 10);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& id = page.ids[i];
        if (!isStoreIDForm(market.store, id)) {
            spdlog::warn("Search {} {}: a result id of an unknown form was left out",
                         rawValue(market.store), market.country);
            continue;
        }
        const auto named = std::find_if(page.top.begin(), page.top.end(),
                                        [&](const SearchEntry& entry) { return entry.id == id; });
        // An id the page gives no name for keeps an empty name, which measure() later reads as
        // "still to be named".
        auto entry = named != page.top.end() ? *named : SearchEntry{id, "", std::nullopt};
        entry.id = id;
        const auto face = page.faces.find(id);
        // Copies the name out of the entry, so this has to come before the entry is moved away
        // below.
        top.apps.push_back(StoreApp{market.store, id, market.country, entry.name,
                                    face != page.faces.end() ? face->second : AppFace{}, at});
        top.entries.push_back(std::move(entry));
    }
    return top;
}

} // namespace

// Reparse calls this too, so a kept page read again is judged by the same rule as a live one.
ObservationStatus MeasurementRunner::sampleStatus(const SearchPage& page, std::string_view storeID,
                                                  std::int64_t cap)
{
    return statusOnPage(page, storeID, cap);
}

std::map<std::string, std::set<std::string>>
MeasurementRunner::takeSamples(Day day, const std::vector<TrackingRow>& rows, std::int64_t runID,
                               TimePoint started, RunReport& report, std::stop_token stop)
{
    const SampleBook book(m_db.observations(day));
    std::vector<Slot> due;
    for (auto& slot : DailyPlan::slots(day, rows)) {
        // Compared with the run's start, not the current time: in a run started at 10:00, a slot
        // due at 10:05 is left out even if searches are still going then.
        const auto at = book.dueDate(slot, m_sampleSpacing, m_retryDelay);
        if (at && *at <= started) due.push_back(std::move(slot));
    }
    std::map<Store, std::vector<Slot>> lines; // in store order
    for (auto& slot : m_shuffle(std::move(due)))
        lines[slot.phrase.market.store].push_back(slot);
    if (lines.empty()) return {};

    // One stop for every line: the run's own, an offline line's, or the first error's.
    std::stop_source lineStop;
    // Runs at once if the stop was already requested. It refers to lineStop, which therefore has
    // to be declared first and outlive it.
    const std::stop_callback forward(stop, [&] { lineStop.request_stop(); });
    // Sized before any thread starts and never resized, because each thread holds a reference to
    // its element.
    std::vector<LineOutcome> outcomes(lines.size());
    std::mutex errorLock;
    std::exception_ptr firstError;
    {
        // Leaving this block joins every thread, which is why the outcomes and firstError can be
        // read below without the lock.
        std::vector<std::jthread> threads;
        std::size_t index = 0;
        for (const auto& [store, line] : lines) {
            // The reference to the outcome is bound here on the starting thread, so the later
            // ++index cannot shift it.
            threads.emplace_back([&, &line = line, &outcome = outcomes[index]] {
                // An exception leaving a thread's function would terminate the process, so it is
                // kept and rethrown after the join.
                try {
                    measure(line, book, day, runID, outcome, lineStop.get_token());
                    if (outcome.stoppedOffline) lineStop.request_stop();
                } catch (...) {
                    const std::lock_guard lock(errorLock);
                    if (!firstError) firstError = std::current_exception();
                    lineStop.request_stop();
                }
            });
            ++index;
        }
    }

    // Every search whose observations were written counts, even when a line failed afterwards.
    std::map<std::string, std::set<std::string>> unnamed;
    for (const auto& outcome : outcomes) {
        report.searches += outcome.searches;
        if (outcome.stoppedOffline) report.stoppedOffline = true;
        for (const auto& [country, ids] : outcome.unnamed)
            unnamed[country].insert(ids.begin(), ids.end());
    }
    // Thrown after the report is filled, and ahead of a stop request when both happened. The check
    // that follows looks at the run's own stop, so a run that only went offline returns its names
    // normally.
    if (firstError) std::rethrow_exception(firstError);
    throwIfStopped(stop);
    return unnamed;
}

void MeasurementRunner::measure(const std::vector<Slot>& line, SampleBook book, Day day,
                                std::int64_t runID, LineOutcome& outcome, std::stop_token stop)
{
    for (const auto& slot : line) {
        if (stop.stop_requested()) return;
        // One search serves every app that still needs this slot; with none left, no request is
        // made.
        const auto apps = book.needing(slot);
        if (apps.empty() || !slot.phrase.id) continue;
        const auto& market = slot.phrase.market;
        const auto result = m_search.search(slot.phrase.text, market, FetchScope{stop, false});
        // An answer that arrives after the stop is neither counted nor stored, so a search cut
        // short does not become a failed sample.
        if (stop.stop_requested()) return;
        ++outcome.searches;
        const auto at = m_now();

        const auto observationOf = [&](const TrackedApp& app, ObservationStatus status) {
            RankObservation observation;
            observation.day = day;
            observation.appID = *app.id;
            observation.phraseID = *slot.phrase.id;
            observation.sample = slot.sample;
            observation.status = std::move(status);
            observation.measuredAt = at;
            observation.source = std::string(sourceName(market.store));
            observation.runID = runID;
            return observation;
        };

        if (const auto* failed = std::get_if<SearchResult::Failed>(&result.value)) {
            std::vector<RankObservation> observations;
            for (const auto& app : apps)
                observations.push_back(
                    observationOf(app, ObservationStatus::failed(failed->reason)));
            // The book learns of the observations only after they are stored; a write that throws
            // leaves through takeSamples().
            m_db.recordSearch(observations, std::nullopt, {});
            for (const auto& observation : observations)
                book.add(observation);
            raiseHostAlert(failed->reason, market, day);
            continue;
        }
        const auto* answer = std::get_if<SearchResult::Page>(&result.value);
        // Neither failed nor a page means offline: nothing is written for this slot, and the rest
        // of the line is given up.
        if (!answer) {
            outcome.stoppedOffline = true;
            return;
        }

        std::vector<RankObservation> observations;
        for (const auto& app : apps) {
            auto observation = observationOf(
                app, sampleStatus(answer->page, app.storeID, searchCap(market.store)));
            observation.totalCount = answer->page.totalCount;
            if (answer->site) observation.source += "@" + *answer->site;
            observation.rawRef = answer->rawRef;
            observations.push_back(std::move(observation));
        }
        std::optional<SerpTop> serp;
        std::vector<StoreApp> storeApps;
        if (slot.sample == 0) {
            auto top = topOf(answer->page, market, at);
            if (usesNativeSearch(market.store)) {
                // Creates the country's entry even when every app has a name, so the returned map
                // can hold empty sets.
                auto& ids = outcome.unnamed[market.country];
                for (const auto& entry : top.entries)
                    if (entry.name.empty()) ids.insert(entry.id);
            }
            serp = SerpTop{day, *slot.phrase.id, std::move(top.entries)};
            storeApps = std::move(top.apps);
        }
        m_db.recordSearch(observations, serp, storeApps);
        for (const auto& observation : observations)
            book.add(observation);
        // Called on the line's thread, so lines of different stores can call it at the same time.
        // The page's observations are already stored by then.
        if (onPage) onPage(market, slot.phrase.text, slot.sample, answer->page, at);
    }
}

void MeasurementRunner::raiseHostAlert(FailureReason reason, const Market& market, Day day)
{
    if (reason != FailureReason::blocked && reason != FailureReason::formatChanged) return;
    HostAlerts::raiseOrThrow(std::string(searchHost(market.store)), reason, day, m_now(), m_db);
}

} // namespace tallisk
