#pragma once

#include "Records/ChangeEvent.h"
#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Records/ListingReading.h"
#include "Records/RivalChange.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Followed competitors' listing changes on one store, gathered over the countries where each was
// seen, with when and where each competitor's listing has been read: what the competitors page,
// a competitor's history and the competitor alerts show. Built on demand; nothing is kept.
struct RivalChanges {
    // How a screen presents a change: its texts, only the fact of a rewrite (the values are
    // digests), or the icon images.
    enum class Shown { words, rewritten, icon };

    // The span of `recent`, today included.
    static constexpr std::int64_t recentDays = 30;

    Store store = Store::appStore;
    Day today;
    std::vector<TrackedApp> followed; // by lower-case display name, then store id
    std::vector<RivalChange> all;     // in change order (see group)
    std::map<std::int64_t, ListingReading> reading;

    // The changes of today and the 29 days before, in the order of `all`.
    std::vector<RivalChange> recent() const;
    // The changes of one competitor (two apps without id count as one).
    std::vector<RivalChange> timeline(const TrackedApp& app) const;
    std::int64_t recentCount(const TrackedApp& app) const;

    // The store's followed competitors, only those in `only` when given. With `recentOnly`, `all`
    // holds the changes of `recent` alone, so that gathering them does not grow with the history;
    // a competitor's whole timeline is then `history`. Throws the database's errors.
    static RivalChanges read(const TalliskDatabase& db, Store store, Day today,
                             const std::optional<std::set<std::int64_t>>& only,
                             bool recentOnly = false);
    // Every change of one followed competitor, in the order of `timeline`; none for an own app or
    // an app without id. Throws the database's errors.
    static std::vector<RivalChange> history(const TalliskDatabase& db, const TrackedApp& app);
    // The competitors of one app: of an own app, its own competitors; of a competitor, its fellows.
    // Builds the competitor relations; a caller that has them passes `competitors(of:)` of the app
    // as `only` to the form above instead.
    static RivalChanges read(const TalliskDatabase& db, const TrackedApp& app, Day today);

    // The key under which the countries of one change are gathered: app id, day, field, before and
    // after, joined by "|". Icon addresses count by their size-free identity, so two sizes of one
    // image are one change.
    static std::string id(const RivalChange& change);
    static Shown shown(ListingField field);

    // One change per app, day, field and pair of values, its countries in display order, newest
    // day first; on one day an app's changes come in field order (then the one seen in more
    // countries first), different apps by lower-case display name, then id. Events of an app
    // missing from `apps` are dropped. Pure.
    static std::vector<RivalChange> group(const std::vector<ChangeEvent>& events,
                                          const std::map<std::int64_t, TrackedApp>& apps);

    bool operator==(const RivalChanges&) const = default;
};

} // namespace tallisk
