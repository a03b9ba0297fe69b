#pragma once

#include "Competitors/CompetitorFinder.h"
#include "Measurement/RivalChanges.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The competitors of one tracked app, found in the search results the daily run stored for its
// keywords (no search of its own), with which of them the user follows and what those followed
// changed in their listings. What the competitors page shows; built on each read.
struct MeasuredCompetitors {
    // How many close competitors `best` holds.
    static constexpr std::int64_t topCount = 5;

    TrackedApp app;
    CompetitorFinder finder{{}, {}};
    std::set<Day> days;             // whose stored results were used: today, yesterday or both
    std::set<std::string> followed; // store ids followed on the app's store
    // The followed competitors' changes of the last 30 days (RivalChanges::history has the rest).
    std::optional<RivalChanges> changes;

    std::vector<FoundCompetitor> found() const { return finder.ranked(app.store); }
    std::vector<FoundCompetitor> close() const { return finder.close(app.store); }
    std::int64_t keywords() const { return static_cast<std::int64_t>(finder.keywords().size()); }
    std::int64_t searchedKeywords() const { return finder.searchedKeywords(app.store); }
    std::vector<FoundCompetitor> best() const { return finder.best(app.store, topCount); }
    // `best` without the competitors already followed.
    std::vector<FoundCompetitor> bestToFollow() const;
    // `found` without the competitors already followed.
    std::vector<FoundCompetitor> allToFollow() const;

    // Feeds the finder the app's stored results of today (yesterday's for a keyword not stored
    // today) on its current keywords of its store, as if they were fresh answers, with the
    // app's corrected readings as corrected answers; then names what it found from the stored
    // listings. Reads only; throws the database's errors.
    static MeasuredCompetitors measured(const TalliskDatabase& db, const TrackedApp& app,
                                        Day today);
    // The same with the app's competitors (AppCompetitors::of) already built for the page.
    static MeasuredCompetitors measured(const TalliskDatabase& db, const TrackedApp& app, Day today,
                                        const std::set<std::int64_t>& competitors);
};

} // namespace tallisk
