/*
 * Assembles the keyword page's model, most of it inside one database read. The phrase's finals are
 * loaded once and feed bestRank, the daily series, the current reading and, wrapped in a History,
 * weeklyDelta. serp fetches the shown search page and the one a week earlier, and movementOf
 * compares the two; the competition is computed from the faces serp attaches to its rows, so serp
 * has to run first. The experiment is added once that read has ended.
 */
#include "ReadModels/KeywordDetail.h"

#include "Keywords/PopularityEstimates.h"
#include "Records/Concept.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <map>

namespace tallisk::ReadModels {

namespace {

// The whole final history of a tracking starts no earlier than this.
constexpr Day kFirstDay{2000, 1, 1};
// Search pages are compared with the page this many days before.
constexpr std::int64_t kSerpWeek = 7;

// Returns the final whatever its outcome, unlike History's lookups, which pass over unmeasured
// ones. The pointer aims into the map and is valid only while the map lives.
const RankObservation* finalOn(const std::map<Day, RankObservation>& finals, Day day)
{
    const auto found = finals.find(day);
    return found == finals.end() ? nullptr : &found->second;
}

// position and the index found in before both count from 0, so their difference is the number of
// places moved: index 4 then and 1 now gives up by 3. An empty earlier page gives unknown rather
// than added; otherwise a day without a stored page would mark every result as new.
Movement movementOf(const std::string& id, std::size_t position,
                    const std::vector<SearchEntry>& before)
{
    if (before.empty()) return Movement::unknown();
    std::size_t earlier = 0;
    while (earlier < before.size() && before[earlier].id != id)
        ++earlier;
    if (earlier == before.size()) return Movement::added();
    if (earlier > position) return Movement::up(static_cast<std::int64_t>(earlier - position));
    if (earlier < position) return Movement::down(static_cast<std::int64_t>(position - earlier));
    return Movement::same();
}

// Today's samples that say something (failed ones left out): the latest by measuring time, the
// lower sample number on a tie, and how many there are.
std::optional<std::pair<RankObservation, std::int64_t>>
latestSample(const std::vector<RankObservation>& rows)
{
    const RankObservation* latest = nullptr;
    std::int64_t count = 0;
    for (const auto& row : rows) {
        // Finals carry sample -1, so the sign test keeps them out of the count.
        if (row.sample < 0 || row.status.statusCase() == ObservationStatus::Case::failed) continue;
        ++count;
        // The strict comparison keeps the first row met on equal times, so the lower sample number
        // wins a tie as long as the rows come in sample order.
        if (latest == nullptr || row.measuredAt > latest->measuredAt) latest = &row;
    }
    if (latest == nullptr) return std::nullopt;
    // The row is copied out because keyword passes a temporary vector, which is gone once the
    // calling statement ends.
    return std::pair{*latest, count};
}

} // namespace

std::vector<SerpRow> serp(Connection& c, const TrackedApp& app, std::int64_t phraseID,
                          std::string_view country, Day today)
{
    Day shown = today;
    auto entries = TalliskDatabase::serp(c, shown, phraseID);
    if (entries.empty()) {
        // shown moves back together with the page, so the comparison stays seven days long: a page
        // of the 14th, shown on the 15th, is compared with that of the 7th.
        shown = today.adding(-1);
        entries = TalliskDatabase::serp(c, shown, phraseID);
    }
    if (entries.empty()) return {};
    const auto before = TalliskDatabase::serp(c, shown.adding(-kSerpWeek), phraseID);
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    for (const auto& entry : entries)
        ids.push_back(entry.id);
    const auto listings = TalliskDatabase::storeApps(c, app.store, ids, country);

    std::vector<SerpRow> rows;
    rows.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SerpRow row;
        row.rank = static_cast<std::int64_t>(i) + 1;
        // entries[i] is moved from here on, which is why ids was filled beforehand and the lines
        // below read row.entry.
        row.entry = std::move(entries[i]);
        row.isMine = row.entry.id == app.storeID;
        row.movement = movementOf(row.entry.id, i, before);
        if (const auto listing = listings.find(row.entry.id); listing != listings.end()) {
            if (row.entry.name.empty()) row.entry.name = listing->second.name;
            row.face = listing->second.face;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SerpRow> serp(const TalliskDatabase& database, const TrackedApp& app,
                          std::int64_t phraseID, std::string_view country, Day today)
{
    return database.read([&](Connection& c) { return serp(c, app, phraseID, country, today); });
}

std::optional<std::int64_t> weeklyDelta(const History& history, std::int64_t phraseID, Day today)
{
    const auto latest = history.latestObservation(phraseID, today);
    if (!latest) return std::nullopt;
    // The window counts from the reading's own day: when yesterday's final is the current one, the
    // target day is eight days before today.
    const auto base = history.baseObservation(phraseID, latest->day, 7);
    if (!base) return std::nullopt;
    // A move within the spread of one day's searches is no move.
    if (History::overlaps(*base, *latest)) return 0;
    // Both readings are measured, since History's lookups return no others, so neither pointer is
    // null. A lower rank is better, hence earlier minus latest: 12 then and 9 now gives 3.
    return base->status.as<ObservationStatus::Measured>()->rank -
           latest->status.as<ObservationStatus::Measured>()->rank;
}

std::optional<BestRank> bestRank(const std::vector<RankObservation>& observations)
{
    std::optional<BestRank> best;
    for (const auto& observation : observations) {
        const auto* measured = observation.status.as<ObservationStatus::Measured>();
        if (measured == nullptr) continue;
        // Only a strictly lower rank replaces the best, so a tie keeps the first in list order,
        // which is the earliest day when the list runs by day.
        if (!best || measured->rank < best->rank) best = BestRank{measured->rank, observation.day};
    }
    return best;
}

KeywordDetailModel keyword(const TalliskDatabase& database, const TrackedApp& app,
                           std::int64_t phraseID, std::int64_t days, Day today,
                           const Calendar& calendar)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    const std::int64_t appID = *app.id;

    KeywordDetailModel model = database.read([&](Connection& c) {
        KeywordDetailModel built;
        built.app = app;
        std::optional<Phrase> phrase;
        for (auto& candidate : TalliskDatabase::phrases(c)) {
            if (candidate.id == phraseID) {
                phrase = std::move(candidate);
                break;
            }
        }
        if (!phrase) throw StorageError::corrupt("unknown phrase " + std::to_string(phraseID));
        built.phrase = *phrase;
        const Market& market = built.phrase.market;

        // The whole final history, read once, serves the series, the current final, the best
        // rank and the weekly change.
        auto finalRows = TalliskDatabase::observations(c, appID, phraseID, kFirstDay, today,
                                                       RankObservation::final);
        // Has to come before the next line, which moves finalRows into the History.
        built.best = bestRank(finalRows);
        const History history(std::move(finalRows));
        static const std::map<Day, RankObservation> kNoFinals;
        const auto phraseFinals = history.finals.find(phraseID);
        // Both arms name existing maps, so the reference binds without a copy; the static empty
        // map spares the code below a special case for a phrase without finals.
        const auto& finals =
            phraseFinals == history.finals.end() ? kNoFinals : phraseFinals->second;

        // With days at 7 the span starts six days before today and gives seven points, today
        // included.
        for (const Day day : today.adding(1 - days).through(today)) {
            const auto* reading = finalOn(finals, day);
            built.series.push_back(SeriesPoint{
                day, reading == nullptr ? std::nullopt : std::optional(reading->status)});
        }

        const auto samples =
            latestSample(TalliskDatabase::observations(c, appID, phraseID, today, today, {}));
        // Any outcome counts here: a final of today that says not ranked is shown even when
        // yesterday's was measured. weeklyDelta accepts measured finals only, so in that case
        // delta7 starts from yesterday's while the page shows today's.
        const RankObservation* shown = finalOn(finals, today);
        if (shown == nullptr) shown = finalOn(finals, today.adding(-1));
        std::optional<RankObservation> current;
        std::optional<std::int64_t> provisional;
        if (shown != nullptr) {
            current = *shown;
        } else if (samples) {
            current = samples->first;
            // Set in this branch alone, so a count of samples marks the current reading as
            // provisional, here and in the provenance.
            provisional = samples->second;
        }
        if (current) {
            built.current = current->status;
            built.currentDay = current->day;
            built.currentSamplesSoFar = provisional;
            built.provenance = provenance(c, *current, market, calendar, provisional);
        }
        built.delta7 = weeklyDelta(history, phraseID, today);

        built.serp = serp(c, app, phraseID, market.country, today);
        built.changes = TalliskDatabase::changes(c, appID, market.country);

        if (auto figure = PopularityEstimates::figure(c, built.phrase.text, market)) {
            built.popularity = figure->apple();
            if (figure->apple())
                built.popularityReading =
                    TalliskDatabase::popularityReading(c, built.phrase.text, market.country);
            built.estimate = figure->estimate();
        }

        // The phrase's own text stands in first and is replaced only when the concept is found.
        built.concept_ = built.phrase.text;
        for (const auto& concept_ : TalliskDatabase::concepts(c)) {
            if (concept_.id == built.phrase.conceptID) {
                built.concept_ = concept_.label;
                break;
            }
        }

        std::vector<std::optional<AppFace>> faces;
        faces.reserve(built.serp.size());
        for (const auto& row : built.serp)
            faces.push_back(row.face);
        built.competition = Competition::of(faces);
        return built;
    });

    // The experiments read the app's other keywords too, through reads of their own.
    for (auto& experiment : Watchlist::experiments(database, app, today)) {
        if (experiment.country != model.phrase.market.country) continue;
        std::erase_if(experiment.phrases, [&](const ExperimentProgress::PhraseProgress& progress) {
            return progress.phraseID != phraseID;
        });
        model.experiment = std::move(experiment);
        break;
    }
    return model;
}

} // namespace tallisk::ReadModels
