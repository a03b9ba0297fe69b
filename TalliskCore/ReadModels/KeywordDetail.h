#pragma once

#include "ReadModels/History.h"
#include "ReadModels/Provenance.h"
#include "ReadModels/Watchlist.h"
#include "Records/AppFace.h"
#include "Records/BestRank.h"
#include "Records/ChangeEvent.h"
#include "Records/Competition.h"
#include "Records/Day.h"
#include "Records/ObservationStatus.h"
#include "Records/Phrase.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityReading.h"
#include "Records/SearchPage.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class Calendar;
class Connection;
class TalliskDatabase;

// Where a search result stood on the page of a week earlier.
struct Movement {
    enum class Kind {
        up,      // `places` higher than a week earlier
        down,    // `places` lower
        new_,    // not on the page of a week earlier ("new" is a C++ keyword)
        same,    // at the same place
        unknown, // no page of a week earlier to compare with
    };

    Kind kind = Kind::unknown;
    std::int64_t places = 0; // for up and down only

    static Movement up(std::int64_t places) { return {Kind::up, places}; }
    static Movement down(std::int64_t places) { return {Kind::down, places}; }
    static Movement added() { return {Kind::new_, 0}; }
    static Movement same() { return {Kind::same, 0}; }
    static Movement unknown() { return {Kind::unknown, 0}; }

    bool operator==(const Movement&) const = default;
};

// One result of the search page the keyword page shows.
struct SerpRow {
    std::int64_t rank = 0; // from 1, on the shown page
    SearchEntry entry;     // the name filled from the store listing when stored empty
    bool isMine = false;
    Movement movement;
    std::optional<AppFace> face; // as last seen in the store; none when never seen

    bool operator==(const SerpRow&) const = default;
};

// Everything the keyword page shows about one tracked phrase of one app.
struct KeywordDetailModel {
    TrackedApp app;
    Phrase phrase;
    std::string concept_; // the concept's label; the phrase's text when the concept is gone
    // The reading shown as current: today's final, else yesterday's, else today's latest sample.
    std::optional<ObservationStatus> current;
    std::optional<Day> currentDay;
    // Today's samples so far (failed ones left out), only when the current reading is one of them.
    std::optional<std::int64_t> currentSamplesSoFar;
    std::optional<std::int64_t> delta7; // positive when the app moved up
    std::optional<BestRank> best;
    std::vector<SeriesPoint> series; // one point per day of the period, oldest first
    std::vector<SerpRow> serp;
    std::vector<ChangeEvent> changes;             // the app's, in the phrase's country
    std::optional<ExperimentProgress> experiment; // narrowed to this phrase
    std::optional<Provenance> provenance;         // none without a current reading
    std::optional<std::int64_t> popularity;       // the store-ads figure
    std::optional<Competition> competition;
    std::optional<PopularityReading> popularityReading; // goes with `popularity`
    std::optional<PopularityEstimate> estimate;         // only when there is no store-ads figure

    bool operator==(const KeywordDetailModel&) const = default;
};

namespace ReadModels {

// The keyword page of `phraseID` for `app` over the `days` days ending with `today` (no series
// below one day). The calendar writes the provenance's times. Throws StorageError "app without
// id" for an unsaved app and "unknown phrase {id}" for a phrase that does not exist, and
// otherwise what the database throws.
KeywordDetailModel keyword(const TalliskDatabase& database, const TrackedApp& app,
                           std::int64_t phraseID, std::int64_t days, Day today,
                           const Calendar& calendar);

// The phrase's search page of today, else of yesterday, each entry with its move since the page
// of seven days before the shown one and its face as last seen (seen in `country` preferred).
std::vector<SerpRow> serp(const TalliskDatabase& database, const TrackedApp& app,
                          std::int64_t phraseID, std::string_view country, Day today);
std::vector<SerpRow> serp(Connection& c, const TrackedApp& app, std::int64_t phraseID,
                          std::string_view country, Day today);

// The change over about a week: the current measured final against the measured final about
// seven days before it, 0 when their sample ranges meet; none when either is missing.
std::optional<std::int64_t> weeklyDelta(const History& history, std::int64_t phraseID, Day today);

// The lowest measured rank of the list, the earliest on a tie; none when nothing is measured.
std::optional<BestRank> bestRank(const std::vector<RankObservation>& observations);

} // namespace ReadModels

} // namespace tallisk
