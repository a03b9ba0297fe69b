#pragma once

#include "Records/Day.h"

#include <chrono>
#include <functional>
#include <stop_token>

namespace tallisk {

class Fetcher;
class Sleeper;
class TalliskDatabase;

// Reads, once a day, the App Store top charts of the categories of the user's own iPhone and iPad
// apps, in every country where they have tracked keywords, and keeps each app's place as chart
// ranks. The day's progress lives in the database (the ranks saved and the "charts.day" mark of a
// complete day), so a later run of the same day reads only what is still missing.
class CategoryChartsJob {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Seconds = std::chrono::duration<double>;

    struct Report {
        int charts = 0;    // ranks saved (one per app, country and chart)
        int countries = 0; // countries where at least one rank was saved
        // Failed or unreadable category lookups, and app charts left without a reading.
        int failed = 0;
        bool operator==(const Report&) const = default;
    };

    // The database and the fetcher's collaborators must outlive the job. `now` stamps each rank;
    // `gap` is the pause before every request of a run but the first, on top of the host pacing.
    CategoryChartsJob(TalliskDatabase& db, const Fetcher& fetcher, Sleeper& sleeper, Clock now,
                      Seconds gap);

    // Request failures are counted, never thrown; the database's errors and the cancellation of a
    // pause are. No network ends the run quietly with what was saved so far, and leaves the day
    // open for a later run.
    Report run(Day day, std::stop_token stop = {}) const;

    // The setting that marks the last day read completely.
    static constexpr const char* dayKey = "charts.day";

private:
    class Run;

    TalliskDatabase& m_db;
    const Fetcher& m_fetcher;
    Sleeper& m_sleeper;
    Clock m_now;
    Seconds m_gap;
};

} // namespace tallisk
