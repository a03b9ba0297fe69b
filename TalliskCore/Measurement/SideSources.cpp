/*
 * Turns the counters of the side sources into one worked-or-failed outcome each, records them for
 * the day and raises an alert for a source whose streak is three or more. The stopped hosts are
 * read last, after the alerts, for the report.
 */
#include "Measurement/HostAlerts.h"
#include "Measurement/MeasurementRunner.h"

#include "Base/TalliskError.h"
#include "Records/Alert.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Health.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace tallisk {

void MeasurementRunner::follow(SideOutcomes side, Day day, RunReport& report)
{
    std::vector<std::pair<SideSource, bool>> outcomes;
    for (const auto store : kAllStores) {
        const auto count = [store](const std::map<Store, std::int64_t>& counts) {
            const auto found = counts.find(store);
            return found == counts.end() ? 0 : found->second;
        };
        const bool answered = count(side.listings.answeredBy) > 0;
        const bool failed = count(side.listings.failedBy) > 0;
        // One answer is enough for a source to count as working: 1 answered and 9 failed gives
        // true. A source with neither count is not recorded at all.
        if (answered || failed)
            outcomes.emplace_back(store == Store::googlePlay ? SideSource::listingsGooglePlay
                                                             : SideSource::listingsAppStore,
                                  answered);
    }
    if (side.webAnswered > 0 || side.webUnanswered > 0)
        outcomes.emplace_back(SideSource::crossCheck, side.webAnswered > 0);

    try {
        for (const auto& [source, worked] : outcomes) {
            const auto streak = SideSources::record(source, worked, day, m_db);
            if (streak && *streak >= 3)
                m_db.raise(Alert{std::nullopt, day, AlertKind::sourceFailing,
                                 std::string(rawValue(source)),
                                 Strings::Health::sourceFailing(source, *streak), m_now(), false});
        }
        // Stands inside the try, so a TalliskError from a line above skips it and leaves the
        // report's hostsStopped as it was.
        report.hostsStopped = DatabaseCircuitStore(m_db).stopped(day);
    } catch (const TalliskError&) {
        spdlog::warn("{} side sources: couldn't be followed: {}", day.string(),
                     Strings::Errors::plain(std::current_exception()));
    }
}

} // namespace tallisk
