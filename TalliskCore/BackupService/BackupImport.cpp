/*
 * Turns lists from the service into observations and stores them by two routes. Both go through
 * samples(), which matches each list to the tracking rows by search and gives each app its status.
 * write() then stores days on which a tracking already ran, under a run and without finals;
 * writeHistory() stores days before a tracking began, without a run but with finals. Both read the
 * day's stored observations inside the write transaction, so the check and the inserts see the
 * same state.
 */
#include "BackupService/BackupImport.h"

#include "BackupService/BackupPlan.h"
#include "Measurement/DayResults.h"
#include "Measurement/MeasurementRunner.h"
#include "Records/RunReport.h"
#include "Records/SearchPage.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SampleAggregator.h"
#include "StoreAccess/Search/SampleReading.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace tallisk::BackupImport {

namespace {

constexpr std::string_view kBackupSuffix = "-backup";
constexpr std::string_view kNetworkSuffix = "-network";

using PairID = std::pair<std::int64_t, std::int64_t>;
using SampleID = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

// The day is not part of the key, so two keys may be compared only among observations of one day.
SampleID sampleID(const RankObservation& observation)
{
    return {observation.appID, observation.phraseID, observation.sample};
}

PairID pairID(const RankObservation& observation)
{
    return {observation.appID, observation.phraseID};
}

// A status that is neither measured nor corrected is read as absent, so a new kind of status would
// be combined as an absence unless it gets a branch here.
SampleReading reading(const ObservationStatus& status)
{
    if (const auto* measured = status.as<ObservationStatus::Measured>())
        return SampleReading::ranked(measured->rank);
    if (const auto* corrected = status.as<ObservationStatus::Corrected>())
        return SampleReading::corrected(corrected->to, corrected->rank);
    return SampleReading::absent();
}

// The final of one app and phrase from the samples taken back for a day before its tracking began;
// none when the samples give no status.
std::optional<RankObservation> historyFinal(Day day, const TrackingRow& row,
                                            const std::vector<RankObservation>& group)
{
    // The group must not be empty, since front() is read below. writeHistory() keeps to this
    // because a group comes into being with its first observation.
    std::vector<SampleReading> readings;
    readings.reserve(group.size());
    for (const auto& observation : group)
        readings.push_back(reading(observation.status));
    auto status = SampleAggregator::combine(readings, searchCap(row.phrase.market.store));
    // Only the final is given up here; writeHistory() still stores the samples of the group.
    if (!status) return std::nullopt;
    // The latest sample; the first of those taken at the same moment.
    const auto* latest = &group.front();
    for (const auto& observation : group)
        if (observation.measuredAt > latest->measuredAt) latest = &observation;
    RankObservation final;
    final.day = day;
    final.appID = group.front().appID;
    final.phraseID = group.front().phraseID;
    final.sample = RankObservation::final;
    final.status = std::move(*status);
    // Counts the whole group, absences included, and not just the samples that gave a rank.
    final.samples = static_cast<std::int64_t>(group.size());
    final.totalCount = latest->totalCount;
    final.measuredAt = latest->measuredAt;
    final.source = DayResults::mergedSource(group);
    return final;
}

} // namespace

std::string source(Store store, const std::optional<std::string>& origin)
{
    // Everything but Google Play gets the App Store name. samples() passes only the two stores,
    // because a row on iPad or Mac has no search and so matches no list.
    std::string label(sourceName(store == Store::googlePlay ? Store::googlePlay : Store::appStore));
    label += origin == kNetworkOrigin ? kNetworkSuffix : kBackupSuffix;
    return label;
}

std::vector<RankObservation> samples(const std::vector<BackupResult>& results, Day day,
                                     const std::vector<TrackingRow>& rows, const Calendar& calendar,
                                     std::optional<std::int64_t> runID)
{
    // Built once, in row order, so that rowSearches[i] belongs to rows[i]. A row outside the
    // exchange holds an empty optional, which equals no list's search below.
    std::vector<std::optional<BackupSearch>> rowSearches;
    rowSearches.reserve(rows.size());
    for (const auto& row : rows)
        rowSearches.push_back(BackupPlan::search(row));

    std::vector<RankObservation> made;
    for (const auto& result : results) {
        if (Day::of(result.measuredAt, calendar) != day || !result.isWellFormed()) continue;
        const BackupSearch search{result.store, result.term, result.country, result.language};
        // The pointers lead into `rows`, which stays unchanged for the whole call.
        std::vector<const TrackingRow*> matching;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rowSearches[i] == search) matching.push_back(&rows[i]);
        if (matching.empty()) continue;

        // The matching rows all have the list's store text, so the first row's store and cap hold
        // for the rest.
        const Store store = matching.front()->phrase.market.store;
        const auto cap = static_cast<std::size_t>(searchCap(store));
        SearchPage page;
        // isWellFormed() has limits of its own, 250 and 30 ids; this cut holds the page to
        // searchCap() even if the numbers come to differ. min() keeps the end iterator inside a
        // shorter list.
        page.ids.assign(result.ids.begin(),
                        result.ids.begin() +
                            static_cast<std::ptrdiff_t>(std::min(cap, result.ids.size())));
        page.totalCount = result.total;
        page.spellCorrection = result.corrected;
        page.termEcho = result.term;
        const auto label = source(store, result.origin);

        for (const auto* row : matching) {
            // An observation is keyed by both ids, so a row lacking one is passed over while the
            // other rows on the same search still get theirs.
            if (!row->app.id || !row->phrase.id) continue;
            RankObservation observation;
            observation.day = day;
            observation.appID = *row->app.id;
            observation.phraseID = *row->phrase.id;
            observation.sample = result.sample;
            observation.status = MeasurementRunner::sampleStatus(page, row->app.storeID,
                                                                 static_cast<std::int64_t>(cap));
            observation.totalCount = result.total;
            observation.measuredAt = result.measuredAt;
            observation.source = label;
            observation.runID = runID;
            made.push_back(std::move(observation));
        }
    }
    return made;
}

std::int64_t write(const std::vector<BackupResult>& results, const std::vector<Day>& days,
                   const std::vector<TrackingRow>& rows, TalliskDatabase& db,
                   const Calendar& calendar)
{
    std::int64_t count = 0;
    for (const Day day : days) {
        // The span takes in every list of the day, also those samples() leaves out. Lists at
        // 09:10, 08:55 and 13:00 give a run from 08:55 to 13:00.
        std::optional<std::chrono::system_clock::time_point> start;
        std::optional<std::chrono::system_clock::time_point> end;
        for (const auto& result : results) {
            if (Day::of(result.measuredAt, calendar) != day) continue;
            if (!start || result.measuredAt < *start) start = result.measuredAt;
            if (!end || result.measuredAt > *end) end = result.measuredAt;
        }
        // Without a start the day has no list. With one, the end is set too, so both may be
        // dereferenced below.
        if (!start) continue;

        std::vector<TrackingRow> dayRows;
        // The day a tracking began counts as tracked; earlier days belong to writeHistory().
        for (const auto& row : rows)
            if (row.since <= day) dayRows.push_back(row);
        auto made = samples(results, day, dayRows, calendar, std::nullopt);
        if (made.empty()) continue;

        count += db.write([&](Connection& c) -> std::int64_t {
            std::set<SampleID> stored;
            for (const auto& observation : TalliskDatabase::observations(c, day))
                stored.insert(sampleID(observation));
            std::erase_if(made, [&](const RankObservation& observation) {
                return stored.contains(sampleID(observation));
            });
            // Leaving before beginRun() keeps a day with nothing new from getting an empty run, so
            // importing the same lists again adds nothing.
            if (made.empty()) return 0;
            const auto runID = TalliskDatabase::beginRun(c, day, serverTrigger, *start);
            for (auto& observation : made) {
                // The run id exists only from here on, which is why samples() was given none.
                observation.runID = runID;
                TalliskDatabase::insert(c, observation);
            }
            TalliskDatabase::finishRun(c, runID, *end, RunReport(day));
            return static_cast<std::int64_t>(made.size());
        });
    }
    return count;
}

std::int64_t writeHistory(const std::vector<BackupResult>& results,
                          const std::vector<TrackingRow>& rows, TalliskDatabase& db,
                          const Calendar& calendar)
{
    // The ordered map yields the oldest day first. Malformed lists are left out here so that they
    // open no day.
    std::map<Day, std::vector<BackupResult>> byDay;
    for (const auto& result : results)
        if (result.isWellFormed()) byDay[Day::of(result.measuredAt, calendar)].push_back(result);

    std::int64_t count = 0;
    for (const auto& [day, dayResults] : byDay) {
        // History only fills the days before a tracking began.
        std::vector<TrackingRow> dayRows;
        // The strict comparison is the counterpart of the one in write(): for a tracking begun on
        // the 10th, a list of the 9th is taken here and one of the 10th is not.
        for (const auto& row : rows)
            if (row.since > day) dayRows.push_back(row);
        if (dayRows.empty()) continue;
        auto made = samples(dayResults, day, dayRows, calendar, std::nullopt);
        if (made.empty()) continue;

        // A copy named in the capture: clang before 16 cannot capture a structured binding.
        count += db.write([&, day = day](Connection& c) -> std::int64_t {
            // A stored final closes its pair for the day, because samples added later would not be
            // reflected in it. If app 4 and phrase 7 have sample 0 and a final, an incoming sample
            // 1 is dropped; without the final, sample 1 is kept and only a second sample 0 is
            // dropped.
            std::set<PairID> finished;
            std::set<SampleID> stored;
            for (const auto& observation : TalliskDatabase::observations(c, day)) {
                if (observation.sample == RankObservation::final)
                    finished.insert(pairID(observation));
                stored.insert(sampleID(observation));
            }
            std::erase_if(made, [&](const RankObservation& observation) {
                return finished.contains(pairID(observation)) ||
                       stored.contains(sampleID(observation));
            });
            if (made.empty()) return 0;

            // Grouping comes after the erase, so each final rests on the very samples inserted
            // below.
            std::map<PairID, std::vector<RankObservation>> groups;
            for (const auto& observation : made)
                groups[pairID(observation)].push_back(observation);
            std::vector<RankObservation> finals;
            for (const auto& [key, group] : groups) {
                // The row is needed only for its store, which sets the cap, so the first row of
                // the pair will do. value_or() lets rows without ids be compared without throwing.
                const auto row = std::ranges::find(dayRows, key, [](const TrackingRow& candidate) {
                    return PairID{candidate.app.id.value_or(-1), candidate.phrase.id.value_or(-1)};
                });
                if (row == dayRows.end()) continue;
                if (auto final = historyFinal(day, *row, group))
                    finals.push_back(std::move(*final));
            }
            for (const auto& observation : made)
                TalliskDatabase::insert(c, observation);
            for (const auto& final : finals)
                TalliskDatabase::insert(c, final);
            // Only finals are counted: six samples of two pairs give 2, and a pair without a
            // status adds its samples but nothing to the number.
            return static_cast<std::int64_t>(finals.size());
        });
    }
    return count;
}

} // namespace tallisk::BackupImport
