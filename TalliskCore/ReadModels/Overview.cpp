/*
 * Builds the whole overview of one app for one day: key figures, keyword rows, biggest moves with
 * their traces, and store downloads. The model function does its reading inside one database read,
 * and takes trackings and history from the shared day reads when the caller passes them, else
 * loads its own. The key figures are computed from the measured cells first; only then is the list
 * widened with trackings that start later, so pending keywords show as rows without affecting the
 * figures. Moves are cut to the number shown before traces are made, so traces exist only for
 * those.
 */
#include "ReadModels/Overview.h"

#include "Keywords/PopularityEstimates.h"
#include "ReadModels/DayReads.h"
#include "ReadModels/Grid.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "Records/PlayListing.h"
#include "Records/SearchTrafficCount.h"
#include "Records/Tracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace tallisk {

namespace {

// The first day any final can have: the whole history starts here.
constexpr Day kOverviewFirstDay{2000, 1, 1};
constexpr std::int64_t kWeekDays = 7;
// The downloads compare the last 30 days of figures with the 30 before, and need to know only
// whether the figures reach back further: 60 days and the latest one before them say as much as
// the whole history.
constexpr std::int64_t kDownloadDaysRead = 60;

// The pointer refers into the given optional, so it must not outlive it. Null covers both a
// missing status and one that is not a measurement.
const ObservationStatus::Measured* measured(const std::optional<ObservationStatus>& status)
{
    return status ? status->as<ObservationStatus::Measured>() : nullptr;
}

std::optional<std::int64_t> average(const std::vector<std::int64_t>& ranks)
{
    // No ranks give no average rather than zero, which would read as better than first place.
    if (ranks.empty()) return std::nullopt;
    std::int64_t sum = 0;
    for (const auto rank : ranks)
        sum += rank;
    // Halves away from zero: 10 and 11 give 11.
    return std::lround(static_cast<double>(sum) / static_cast<double>(ranks.size()));
}

std::int64_t inTopTen(const std::vector<std::int64_t>& ranks)
{
    return std::count_if(ranks.begin(), ranks.end(), [](std::int64_t rank) { return rank <= 10; });
}

std::vector<SeriesPoint> traceOf(const History& history, std::int64_t phraseID, Day today)
{
    const auto phrase = history.finals.find(phraseID);
    std::vector<SeriesPoint> trace;
    // Both ends are included, hence the 1: a trace of thirty days starts 29 days before today.
    for (const Day day : today.adding(1 - Overview::kTraceDays).through(today)) {
        std::optional<ObservationStatus> status;
        if (phrase != history.finals.end()) {
            if (const auto found = phrase->second.find(day); found != phrase->second.end())
                status = found->second.status;
        }
        // A day without a final still gets a point with no status, so every trace has the same
        // length and gaps stay visible.
        trace.push_back(SeriesPoint{day, std::move(status)});
    }
    return trace;
}

// The app's trackings that count from a day after `today`, once per phrase, leaving out the
// phrases already measured under another tracking; in phrase order, as the measured cells are.
std::vector<TrackingRow> pendingTrackings(const std::vector<TrackingRow>& trackings,
                                          std::int64_t appID, Day today,
                                          const std::set<std::int64_t>& measured)
{
    std::vector<TrackingRow> pending;
    // Starting from the measured phrases lets one insert reject both those and repeats among the
    // pending rows; the first tracking of a phrase is kept.
    std::set<std::int64_t> seen = measured;
    for (const auto& row : trackings) {
        if (row.app.id != appID || !row.phrase.id || row.since <= today) continue;
        if (seen.insert(*row.phrase.id).second) pending.push_back(row);
    }
    // The ids can be dereferenced because rows without one were skipped above.
    std::stable_sort(
        pending.begin(), pending.end(),
        [](const TrackingRow& a, const TrackingRow& b) { return *a.phrase.id < *b.phrase.id; });
    return pending;
}

} // namespace

// Positive means better in both directions: an average rank going from 12 to 9 gives 3, and a
// top-ten count going from 4 to 6 gives 2. Without both values there is no change to state.
std::optional<std::int64_t> KeyFigure::change() const
{
    if (!now || !weekAgo) return std::nullopt;
    return lowerIsBetter ? *weekAgo - *now : *now - *weekAgo;
}

std::optional<int> KeywordRow::difficulty() const
{
    if (!competition) return std::nullopt;
    return competition->difficulty();
}

namespace Overview {

// The periods are counted from the newest day in the rows, not from today, so figures that arrive
// late still fill a full period. If that day is the 100th, the last period is days 71 to 100 and
// the previous one days 41 to 70. The rows may come in any order.
std::optional<StoreDownloads> thirtyDays(const std::vector<std::pair<Day, std::int64_t>>& rows)
{
    if (rows.empty()) return std::nullopt;
    Day lastDay = rows.front().first;
    for (const auto& [day, value] : rows)
        lastDay = std::max(lastDay, day);
    const Day lastStart = lastDay.adding(-29);
    const Day previousStart = lastDay.adding(-59);
    StoreDownloads downloads{0, std::nullopt, lastDay};
    std::int64_t previous = 0;
    bool reachesBack = false;
    for (const auto& [day, value] : rows) {
        if (!(day < lastStart))
            downloads.last30 += value;
        else if (!(day < previousStart))
            previous += value;
        // True once a row falls on or before the first day of the previous period. Without one the
        // earlier sum may cover only part of its thirty days, so it is withheld instead of being
        // compared with a full period.
        if (!(previousStart < day)) reachesBack = true;
    }
    if (reachesBack) downloads.previous30 = previous;
    return downloads;
}

OverviewModel model(const TalliskDatabase& database, const TrackedApp& app, Day today,
                    const DayReads* shared)
{
    // Everything below is keyed by the id, so an app without one is refused before the read
    // begins.
    if (!app.id) throw StorageError::corrupt("app without id");
    const std::int64_t appID = *app.id;
    OverviewModel model;
    model.app = app;
    model.day = today;

    database.read([&](Connection& c) {
        const auto tracked = ReadModels::cells(c, app, today, shared);
        // Declared outside the condition so that the reference chosen below stays valid for the
        // rest of the callback, whether it points here or into the shared reads.
        std::vector<TrackingRow> trackings;
        if (shared == nullptr) trackings = TalliskDatabase::trackings(c);
        const auto& allTrackings = shared ? shared->trackings : trackings;
        // Thirty days serve the traces, the week figures and every weekly change alike: a shared
        // history reaching further back gives the same figures.
        std::optional<History> own;
        // Left empty when a shared history is passed, so the finals are not read twice; the
        // reference below binds to whichever exists.
        if (shared == nullptr) own.emplace(c, appID, today.adding(1 - kTraceDays), today);
        const History& history = shared ? shared->history : *own;

        std::vector<std::int64_t> current;
        std::vector<std::int64_t> weekAgo;
        bool weekCounts = false;
        const Day weekAgoDay = today.adding(-kWeekDays);
        std::set<std::string> countries;
        for (const auto& [row, cell] : tracked) {
            countries.insert(row.phrase.market.country);
            if (const auto* m = measured(cell.status)) current.push_back(m->rank);
            const auto phrase = history.finals.find(cell.phraseID);
            if (phrase == history.finals.end()) continue;
            const auto weekFinal = phrase->second.find(weekAgoDay);
            if (weekFinal == phrase->second.end()) continue;
            // Set as soon as any tracked phrase has a final on that day, even an unmeasured one.
            // This separates a real zero a week ago, with readings but no ranks, from a week
            // without data, where the comparison stays unset.
            weekCounts = true;
            if (const auto* m = weekFinal->second.status.as<ObservationStatus::Measured>())
                weekAgo.push_back(m->rank);
        }
        // With nothing measured for the day the figures keep their defaults, rather than claiming
        // zero ranked keywords.
        if (!tracked.empty()) {
            model.topTen = {inTopTen(current), std::nullopt, false};
            model.ranked = {static_cast<std::int64_t>(current.size()), std::nullopt, false};
            // The last value marks the average as the one figure where a lower number is better,
            // which flips the sign of its change.
            model.averageRank = {average(current), std::nullopt, true};
            if (weekCounts) {
                model.topTen.weekAgo = inTopTen(weekAgo);
                model.ranked.weekAgo = static_cast<std::int64_t>(weekAgo.size());
                model.averageRank.weekAgo = average(weekAgo);
            }
        }

        // Aggregates over the finals index rather than every final since the first day.
        model.firstDay = TalliskDatabase::firstFinalDay(c, appID, kOverviewFirstDay, today);
        // Serves twice: it limits the best-rank query to these phrases, and it keeps them from
        // being listed again as pending.
        std::set<std::int64_t> trackedPhrases;
        for (const auto& [row, cell] : tracked)
            trackedPhrases.insert(cell.phraseID);
        const auto best =
            TalliskDatabase::bestFinalRanks(c, appID, trackedPhrases, kOverviewFirstDay, today);

        // The list shows every tracked keyword: one whose tracking counts from a later day (added
        // while measuring was stopped, or planned before the app is out) stands unmeasured,
        // while the figures above count only what the day measured.
        auto listed = tracked;
        // The cell is made without a status, so the row shows no rank, and pending rows follow the
        // measured ones.
        for (const auto& row : pendingTrackings(allTrackings, appID, today, trackedPhrases))
            listed.push_back({row, GridCell{*row.phrase.id, row.phrase.text, std::nullopt, today,
                                            std::nullopt}});

        // Built from the widened list, so the competition figures are requested in one call for
        // pending keywords too.
        std::vector<std::pair<std::int64_t, std::string>> phrases;
        phrases.reserve(listed.size());
        for (const auto& [row, cell] : listed)
            phrases.emplace_back(cell.phraseID, row.phrase.market.country);
        auto competitions = ReadModels::competitions(c, app, phrases, today);

        for (const auto& [row, cell] : listed) {
            KeywordRow keyword;
            keyword.phraseID = cell.phraseID;
            keyword.keyword = cell.phrase;
            keyword.country = row.phrase.market.country;
            keyword.status = cell.status;
            if (const auto* m = measured(cell.status)) keyword.rank = m->rank;
            keyword.change = ReadModels::weeklyDelta(history, cell.phraseID, today);
            if (const auto found = best.find(cell.phraseID); found != best.end())
                keyword.best = found->second;
            if (auto figure = PopularityEstimates::figure(c, cell.phrase, row.phrase.market)) {
                keyword.popularity = figure->apple();
                keyword.estimate = figure->estimate();
            }
            keyword.competition = std::move(competitions[cell.phraseID]);
            model.rows.push_back(std::move(keyword));
        }
        // Adds the countries of pending keywords to the set; those already counted above change
        // nothing.
        for (const auto& [row, cell] : listed)
            countries.insert(row.phrase.market.country);
        model.keywords = static_cast<std::int64_t>(listed.size());
        model.countries = static_cast<std::int64_t>(countries.size());

        // Asks for all moves without a limit, because one shared limit could let large falls crowd
        // out the rises before they are split.
        const auto moves = Movers::top(history, allTrackings, app, today, kWeekDays, std::nullopt);
        for (const auto& move : moves) {
            if (move.delta() > 0) model.ups.push_back(move);
            if (move.delta() < 0) model.downs.push_back(move);
        }
        // Rises run from the largest gain down and falls from the largest loss down. The sorts are
        // stable, so equal moves keep the order they came in: better current rank first, then
        // phrase text.
        std::stable_sort(model.ups.begin(), model.ups.end(),
                         [](const Move& a, const Move& b) { return a.delta() > b.delta(); });
        std::stable_sort(model.downs.begin(), model.downs.end(),
                         [](const Move& a, const Move& b) { return a.delta() < b.delta(); });
        if (model.ups.size() > kMovesShown) model.ups.resize(kMovesShown);
        if (model.downs.size() > kMovesShown) model.downs.resize(kMovesShown);
        // Runs after the lists are cut, and the map is keyed by phrase so a page can find the
        // trace of a move it shows.
        for (const auto* list : {&model.ups, &model.downs})
            for (const auto& move : *list)
                model.traces[move.phraseID] = traceOf(history, move.phraseID, today);

        // The iPhone, iPad and Mac listings of one app share its store figures.
        const TrackedApp holder = app.appleHolder(TalliskDatabase::apps(c));
        // If the holder has no id, the app's own is used. Google Play downloads are read by the
        // app's own id instead, while the status lookup below uses this one for both stores.
        const std::int64_t trafficID = holder.id.value_or(appID);
        std::vector<std::pair<Day, std::int64_t>> traffic;
        HistorySource source = HistorySource::appStoreSearch;
        // The source is switched together with the rows, so the status picked below belongs to the
        // same import as the downloads.
        if (app.store == Store::googlePlay) {
            source = HistorySource::playListing;
            for (const auto& total :
                 TalliskDatabase::recentPlayListing(c, appID, kDownloadDaysRead))
                traffic.emplace_back(total.day, total.acquisitions);
        } else {
            for (const auto& total :
                 TalliskDatabase::recentSearchTraffic(c, trafficID, kDownloadDaysRead))
                traffic.emplace_back(total.day, total.firstDownloads);
        }
        model.downloads = thirtyDays(traffic);
        const auto statuses = TalliskDatabase::historyStatuses(c, trafficID);
        // A source without a stored status leaves the model's default in place.
        if (const auto found = statuses.find(source); found != statuses.end())
            model.trafficStatus = found->second;
    });
    return model;
}

} // namespace Overview

} // namespace tallisk
