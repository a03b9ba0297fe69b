#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct History;
struct TrackedApp;
struct TrackingRow;

// The store searches a tracked keyword as another term.
struct Correction {
    std::string typed;                  // the keyword as tracked, from the first tracking met
    std::string corrected;              // the term the store searched instead
    std::vector<std::string> countries; // where the correction is current, ascending, each once
    bool ongoing = false; // the store already corrected it on an earlier day of the past week

    bool operator==(const Correction&) const = default;
};

// A competitor that was behind the app on a keyword about a window ago and is ahead of it now.
struct Overtake {
    std::string competitor;
    std::string phrase;
    std::string country;
    std::int64_t competitorRank = 0;
    std::optional<std::int64_t> myRank;  // none when the app has no current measured reading
    std::optional<std::string> subtitle; // as on the stored search page of its reading's day

    bool operator==(const Overtake&) const = default;
};

// A recent change of the app's listing, with each affected keyword's average rank before it and
// since it settled.
struct ExperimentProgress {
    struct PhraseProgress {
        std::int64_t phraseID = 0;
        std::string phrase;
        std::optional<double> before;
        std::optional<double> after; // none until the change has settled
        bool operator==(const PhraseProgress&) const = default;
    };

    std::int64_t experimentID = 0;
    ListingField field = ListingField::name;
    std::optional<std::string> before;
    std::optional<std::string> after;
    std::string country;
    Day openedOn;
    Day verdictOn;
    std::vector<PhraseProgress> phrases;

    // Counted over the phrases with both averages: better, worse or within one place.
    std::int64_t up() const;
    std::int64_t down() const;
    std::int64_t same() const;

    bool operator==(const ExperimentProgress&) const = default;
};

// What to keep an eye on for one app on one day beyond its ranks. Every function returns nothing
// and reads nothing for an app without id, and throws what the database throws.
namespace Watchlist {

// Experiments opened this many days before today or later are still shown.
inline constexpr std::int64_t kExperimentDays = 35;
// The finals the experiments read: the before days of the oldest one shown.
inline constexpr std::int64_t kExperimentHistoryDays = 50;

// The store corrections current today (else yesterday), grouped by keyword regardless of case
// and by corrected term, in trackings order.
std::vector<Correction> corrections(const TalliskDatabase& database, const TrackedApp& app,
                                    Day today);
// The competitors among `competitorIDs` (the app's competitor set) that passed the app on one of
// its keywords within `window` days, by the app's trackings, then the competitors' rows.
std::vector<Overtake> overtaken(const TalliskDatabase& database, const TrackedApp& app, Day today,
                                std::int64_t window, const std::set<std::int64_t>& competitorIDs);
// The experiments opened in the last 35 days, the most recent first.
std::vector<ExperimentProgress> experiments(const TalliskDatabase& database, const TrackedApp& app,
                                            Day today);

// The same from the app's finals and all trackings already read, for a page that reads them once
// for several readers. `history` must cover the days each reader looks at: 7 days before today
// for corrections, `window` + 8 for overtakes, `kExperimentHistoryDays` for experiments.
std::vector<Correction> corrections(const History& history,
                                    const std::vector<TrackingRow>& trackings,
                                    const TrackedApp& app, Day today);
std::vector<Overtake> overtaken(const TalliskDatabase& database, const History& history,
                                const std::vector<TrackingRow>& trackings, const TrackedApp& app,
                                Day today, std::int64_t window,
                                const std::set<std::int64_t>& competitorIDs);
std::vector<ExperimentProgress> experiments(const TalliskDatabase& database, const History& history,
                                            const std::vector<TrackingRow>& trackings,
                                            const TrackedApp& app, Day today);

} // namespace Watchlist

} // namespace tallisk
