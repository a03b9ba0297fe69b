/*
 * Chooses the one reading each tracking shows for today and arranges these readings by concept and
 * country. `cells` gathers the app's trackings, its finals and today's samples, and `cellOf` picks
 * among them for each phrase. `grid` then places the cells in rows and columns, and `countries`
 * counts each column's statuses into bands. The order of cells by phrase id matters beyond
 * display, as `grid` uses it to settle which phrase holds a place.
 */
#include "ReadModels/Grid.h"

#include "ReadModels/DayReads.h"
#include "ReadModels/History.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <optional>

namespace tallisk::ReadModels {

namespace {

bool failedOrSkipped(const ObservationStatus& status)
{
    const auto statusCase = status.statusCase();
    return statusCase == ObservationStatus::Case::failed ||
           statusCase == ObservationStatus::Case::skipped;
}

const RankObservation* finalOn(const History& history, std::int64_t phraseID, Day day)
{
    const auto phrase = history.finals.find(phraseID);
    if (phrase == history.finals.end()) return nullptr;
    const auto found = phrase->second.find(day);
    return found == phrase->second.end() ? nullptr : &found->second;
}

GridCell cellOf(const Phrase& phrase, std::int64_t phraseID, const History& history,
                const std::vector<const RankObservation*>& samples, Day today)
{
    // The cell starts as the answer for a phrase with no reading at all: no status, and today as
    // its day.
    GridCell cell{phraseID, phrase.text, std::nullopt, today, std::nullopt};
    const RankObservation* carry = finalOn(history, phraseID, today.adding(-1));
    // A failed or skipped yesterday says less than a sample of today already taken.
    if (carry != nullptr && !samples.empty() && failedOrSkipped(carry->status)) carry = nullptr;
    const RankObservation* todaysFinal = finalOn(history, phraseID, today);
    // Today's final wins over yesterday's, and either wins over samples. If yesterday was measured
    // and today has two samples but no final, the cell shows yesterday's status and day, with
    // `samplesSoFar` left empty.
    if (const RankObservation* chosen = todaysFinal != nullptr ? todaysFinal : carry) {
        cell.status = chosen->status;
        cell.day = chosen->day;
        return cell;
    }
    if (samples.empty()) return cell;
    const RankObservation* latest = samples.front();
    for (const RankObservation* sample : samples) {
        // The strict comparison keeps the first of several samples measured at the same moment.
        if (sample->measuredAt > latest->measuredAt) latest = sample;
    }
    cell.status = latest->status;
    cell.samplesSoFar = static_cast<std::int64_t>(samples.size());
    return cell;
}

} // namespace

std::vector<TrackedCell> cells(Connection& c, const TrackedApp& app, Day today,
                               const DayReads* shared)
{
    if (!app.id) return {};
    const std::int64_t appID = *app.id;
    std::vector<TrackingRow> read;
    if (shared == nullptr) read = TalliskDatabase::trackings(c);
    std::vector<TrackingRow> rows;
    for (const auto& row : shared ? shared->trackings : read) {
        // Rows without a phrase id must be dropped here, because the sort and the loop below
        // dereference it unchecked.
        if (row.app.id == appID && row.since <= today && row.phrase.id) rows.push_back(row);
    }
    // The cells look at yesterday's and today's finals alone.
    std::optional<History> own;
    if (shared == nullptr) own.emplace(c, appID, today.adding(-1), today);
    const History& history = shared ? shared->history : *own;
    // The sample lists hold pointers into this vector, so it must outlive them and must not change
    // while they are in use.
    const auto todays = TalliskDatabase::observations(c, appID, today);
    std::map<std::int64_t, std::vector<const RankObservation*>> samples;
    for (const auto& observation : todays) {
        // Observations with a negative sample number and failed ones are left out, so neither is
        // shown or counted as a sample. A phrase with nothing else gets the empty list `kNone`.
        if (observation.sample >= 0 &&
            observation.status.statusCase() != ObservationStatus::Case::failed)
            samples[observation.phraseID].push_back(&observation);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TrackingRow& a, const TrackingRow& b) {
        return *a.phrase.id < *b.phrase.id;
    });
    static const std::vector<const RankObservation*> kNone;
    std::vector<TrackedCell> result;
    result.reserve(rows.size());
    for (auto& row : rows) {
        const std::int64_t phraseID = *row.phrase.id;
        const auto found = samples.find(phraseID);
        GridCell cell = cellOf(row.phrase, phraseID, history,
                               found == samples.end() ? kNone : found->second, today);
        // The row is moved only after `cellOf` has read its phrase; the cell carries its own copy
        // of the text.
        result.push_back({std::move(row), std::move(cell)});
    }
    return result;
}

std::vector<TrackedCell> cells(const TalliskDatabase& database, const TrackedApp& app, Day today,
                               const DayReads* shared)
{
    if (!app.id) return {};
    return database.read([&](Connection& c) { return cells(c, app, today, shared); });
}

GridModel grid(const TalliskDatabase& database, const TrackedApp& app, Day today,
               const DayReads* shared)
{
    if (!app.id) return {};
    std::map<std::int64_t, GridRow> rows;
    std::set<std::string> countries;
    for (auto& [row, cell] : cells(database, app, today, shared)) {
        const std::string& country = row.phrase.market.country;
        // The country is noted before the concept is checked, so a tracking without a concept adds
        // no row yet still gives its country a column.
        countries.insert(country);
        if (!row.concept_.id) continue;
        // The map is keyed by concept id, which gives the finished rows their order.
        auto [place, added] = rows.try_emplace(*row.concept_.id);
        if (added) place->second = GridRow{*row.concept_.id, row.concept_.label, {}};
        // The cells come by phrase id, so the first to claim a country is the lowest.
        place->second.cells.try_emplace(country, std::move(cell));
    }
    GridModel model{sortedCountries(countries), {}};
    model.rows.reserve(rows.size());
    for (auto& [id, row] : rows)
        model.rows.push_back(std::move(row));
    return model;
}

std::vector<CountryBands> countries(const GridModel& grid)
{
    std::vector<CountryBands> result;
    result.reserve(grid.columns.size());
    for (const auto& country : grid.columns) {
        Bands bands;
        for (const auto& row : grid.rows) {
            // A row without a cell in this country adds nothing, but a cell still without a status
            // is passed on to the bands.
            const auto cell = row.cells.find(country);
            if (cell != row.cells.end()) bands.add(cell->second.status);
        }
        result.push_back({country, bands});
    }
    return result;
}

std::vector<std::string> sortedCountries(const std::set<std::string>& codes)
{
    // The `tallisk::` qualifier is needed: unqualified, the name would resolve to this very
    // function and call it without end.
    return tallisk::sortedCountries({codes.begin(), codes.end()});
}

} // namespace tallisk::ReadModels
