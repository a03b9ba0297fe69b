#pragma once

#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Which followed competitor belongs with which of the user's apps, from the evidence of the last
// 90 days: a competitor relates to an app of the same store when it reached the top ten on one of
// that app's keywords, or when the user linked it to that app on following it. Each related
// competitor has one owner; the others stay unattached. Building it scans 90 days of final
// readings and result pages: build it once per page or job and pass it along.
struct AppCompetitors {
    // The window of evidence, in days ending today.
    static constexpr std::int64_t window = 90;

    // Every considered own app with an id, with its related competitors (possibly none).
    std::map<std::int64_t, std::set<std::int64_t>> byApp;
    // Each related competitor's owner: most keywords, then linked, then the smaller app id.
    std::map<std::int64_t, std::int64_t> owners;
    // The competitors with an id that relate to no considered app.
    std::set<std::int64_t> unattached;

    // `apps` is every tracked app, `of` the user's apps to consider. Throws the database's errors.
    static AppCompetitors read(const TalliskDatabase& db, const std::vector<TrackedApp>& apps,
                               const std::vector<TrackedApp>& of, Day today);
    // Every tracked app, against all of the user's apps.
    static AppCompetitors read(const TalliskDatabase& db, Day today);
    // The apps related to one app, built for that app alone when it is the user's.
    static std::set<std::int64_t> of(const TrackedApp& app, const TalliskDatabase& db, Day today);

    // For an own app, its competitors; for a competitor, the other competitors of the own apps it
    // relates to; nothing for an app without id.
    std::set<std::int64_t> competitors(const TrackedApp& app) const;

    bool operator==(const AppCompetitors&) const = default;
};

} // namespace tallisk
