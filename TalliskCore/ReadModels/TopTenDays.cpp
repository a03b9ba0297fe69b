/*
 * Counts per day and country how an app's searches came out, and gathers the listing changes of
 * the app and its competitors for the same days. `read` loads the longest span once; `points`,
 * `events` and `averagePosition` then answer for fewer days or a single country from what was
 * loaded, without the database. Tallies hold sums and counts, so countries can be added up before
 * a mean is taken. `ChartEvent` and `AverageNote` put the results into words.
 */
#include "ReadModels/TopTenDays.h"

#include "Competitors/AppCompetitors.h"
#include "Records/ChangeEvent.h"
#include "Records/ExperimentWindow.h"
#include "Records/RankObservation.h"
#include "Records/RivalChangeEvent.h"
#include "Records/Tracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Coherence.h"
#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// Counts one final into its country's tally of the day. The rank of a corrected or suspect final
// belongs to another search, or is in doubt: it counts as read, never as ranked.
void count(DayTally& tally, const FinalOutcome& final)
{
    // Every final counts here, even a failed or skipped one. Results without a read are how
    // `points` knows that today's searches ended with no page.
    ++tally.results;
    using Case = ObservationStatus::Case;
    switch (final.statusCase) {
    case Case::measured: {
        const auto rank = final.rank.value_or(0);
        ++tally.read;
        ++tally.ranked;
        tally.rankSum += rank;
        // The top three are part of the top ten: rank 2 raises both counts.
        if (rank <= 10) ++tally.top10;
        if (rank <= 3) ++tally.top3;
        break;
    }
    case Case::notRanked:
    case Case::corrected:
    case Case::suspect:
        ++tally.read;
        break;
    case Case::failed:
    case Case::skipped:
        break;
    }
}

DayTally& operator+=(DayTally& sum, const DayTally& tally)
{
    sum.top10 += tally.top10;
    sum.top3 += tally.top3;
    sum.ranked += tally.ranked;
    sum.rankSum += tally.rankSum;
    sum.results += tally.results;
    sum.read += tally.read;
    return sum;
}

// The mean taken to the nearest integer, halves away from zero, in floating point: 26 / 3 is 9.
std::int64_t roundedMean(std::int64_t sum, std::int64_t count)
{
    // The callers make sure that `count` is above zero.
    return std::llround(static_cast<double>(sum) / static_cast<double>(count));
}

// The changes of one app on one day while they are collected. The sets drop repeats, so a name
// changed in five countries is one field and five countries. No competitor means the user's own
// app.
struct Gathered {
    std::optional<TrackedApp> competitor;
    std::set<ListingField> fields;
    std::set<std::string> countries;
};

ChartEvent eventOf(Day day, Gathered gathered)
{
    return ChartEvent{day, std::move(gathered.competitor),
                      std::vector(gathered.fields.begin(), gathered.fields.end()),
                      std::vector(gathered.countries.begin(), gathered.countries.end())};
}

// A day without finals gets no entry. This holds for today too: yesterday's finals stand in only
// once today has at least one of its own.
std::map<Day, std::map<std::string, DayTally>>
tallied(const std::map<Day, std::map<std::int64_t, FinalOutcome>>& byDay,
        const std::map<std::int64_t, std::string>& countryOf, Day first, Day today)
{
    std::map<Day, std::map<std::string, DayTally>> tallies;
    for (const Day day : first.through(today)) {
        const auto found = byDay.find(day);
        if (found == byDay.end()) continue;
        // A copy, because yesterday's finals may be added to it while `byDay` has to stay as read.
        auto finals = found->second;
        // Today's searches may not all be back: a phrase not yet closed today stands at
        // yesterday's final, so that a morning's chart does not dip.
        if (day == today) {
            if (const auto yesterday = byDay.find(today.adding(-1)); yesterday != byDay.end())
                for (const auto& [phraseID, final] : yesterday->second)
                    finals.emplace(phraseID, final);
        }
        auto& countries = tallies[day];
        for (const auto& [phraseID, final] : finals)
            count(countries[countryOf.at(phraseID)], final);
    }
    return tallies;
}

} // namespace

// Unique among the events of one `readChanges` call, which makes at most one per app and day.
// `TopTenChartLayout::place` uses it as its key.
std::string ChartEvent::id() const
{
    const std::string who = competitor ? std::to_string(competitor->id.value_or(0)) : "yours";
    return who + "|" + day.string();
}

std::string ChartEvent::label() const
{
    if (!competitor) return Strings::OverviewScale::yourChange(fields, day);
    // For a competitor only the name and subtitle are asked about, the two fields `readChanges`
    // lets through.
    const auto has = [&](ListingField field) {
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    };
    return Strings::OverviewScale::competitorChange(
        competitor->displayName(), has(ListingField::name), has(ListingField::subtitle), day);
}

// Picks the note by the first case that holds. The order matters: an app never measured has no
// current figure either, and would otherwise be reported as having nothing ranked.
AverageNote AverageNote::of(const KeyFigure& figure, std::optional<Day> firstDay, Day today)
{
    if (figure.now && figure.weekAgo)
        return change(figure.lowerIsBetter ? *figure.weekAgo - *figure.now
                                           : *figure.now - *figure.weekAgo);
    if (!firstDay) return of(Case::notMeasured);
    if (!figure.now) return of(Case::noneRanked);
    // First measured on the 1st, the comparison starts on the 8th: until then the note names that
    // day, and from then on it says that there is no week before.
    const Day firstWeek = firstDay->adding(7);
    return today < firstWeek ? weekFrom(firstWeek) : of(Case::noWeekBefore);
}

std::string AverageNote::text() const
{
    switch (noteCase) {
    case Case::change:
        return Strings::Overview::placesThisWeek(places);
    case Case::weekFrom:
        return Strings::Overview::weekFrom(Strings::shortDay(from));
    case Case::notMeasured:
        return std::string(Strings::Overview::weekAfterMeasuring());
    case Case::noneRanked:
        return std::string(Strings::Coherence::noneRanked());
    // Leaves the switch for the last return, which also covers a value outside the enum.
    case Case::noWeekBefore:
        break;
    }
    return std::string(Strings::Coherence::noWeekBefore());
}

TopTenDays TopTenDays::read(const TalliskDatabase& database, const TrackedApp& app, Day today)
{
    // Checked here too, before the competitors are worked out for an app that cannot be read.
    if (!app.id) throw StorageError::corrupt("app without id");
    return read(database, app, today, AppCompetitors::of(app, database, today));
}

// A null `trackings` makes the function read the rows itself; otherwise the caller's rows are used
// and must stay alive during the call. All queries here share the connection `c`.
TopTenDays TopTenDays::read(const TalliskDatabase& database, const TrackedApp& app, Day today,
                            const std::set<std::int64_t>& competitors,
                            const std::vector<TrackingRow>* trackings)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    // Today is one of the `span` days, hence the 1.
    const Day first = today.adding(1 - span);
    return database.read([&](Connection& c) {
        std::vector<TrackingRow> read;
        if (trackings == nullptr) read = TalliskDatabase::trackings(c);
        // Serves as both filter and lookup: the phrases this app tracks by today, each with its
        // country.
        std::map<std::int64_t, std::string> countryOf;
        for (const auto& row : trackings ? *trackings : read)
            if (row.app.id == app.id && row.since <= today && row.phrase.id)
                countryOf.emplace(*row.phrase.id, row.phrase.market.country);

        std::map<Day, std::map<std::int64_t, FinalOutcome>> byDay;
        for (const auto& final : TalliskDatabase::finalOutcomes(c, *app.id, first, today)) {
            // Finals of phrases outside these trackings are dropped, so past days are counted over
            // the phrases tracked now.
            if (countryOf.contains(final.phraseID))
                byDay[final.day].insert_or_assign(final.phraseID, final);
        }

        TopTenDays days;
        days.appID = *app.id;
        days.today = today;
        days.tallies = tallied(byDay, countryOf, first, today);
        // The map runs from the oldest day, so the first hit is the earliest. A day on which every
        // search failed does not count as measured.
        for (const auto& [day, countries] : days.tallies) {
            const bool read = std::any_of(countries.begin(), countries.end(),
                                          [](const auto& entry) { return entry.second.read > 0; });
            if (read) {
                days.firstMeasured = day;
                break;
            }
        }
        // Lets `points` tell a missed day from one before measuring began when the loaded days
        // alone cannot show it.
        days.measuredBefore = TalliskDatabase::hasFinal(c, *app.id, first);
        days.changes = readChanges(c, app, competitors, first, today);
        return days;
    });
}

std::vector<ChartEvent> TopTenDays::readChanges(const TalliskDatabase& database,
                                                const TrackedApp& app,
                                                const std::set<std::int64_t>& competitors, Day from,
                                                Day to)
{
    return database.read([&](Connection& c) { return readChanges(c, app, competitors, from, to); });
}

// Collects the app's own changes by day and the competitors' by app and day, so that several
// changed fields or countries become one event, then sorts them all together.
std::vector<ChartEvent> TopTenDays::readChanges(Connection& c, const TrackedApp& app,
                                                const std::set<std::int64_t>& competitors, Day from,
                                                Day to)
{
    if (!app.id) return {};
    // Both reads are bounded by the chart's days: years of listing changes would otherwise be
    // read on every opening only to be dropped here.
    std::map<Day, Gathered> yours;
    const auto& watched = ExperimentWindow::fields;
    for (const auto& change : TalliskDatabase::changes(c, *app.id, from, to)) {
        // Of the app's own changes only the fields an experiment watches are shown.
        if (std::find(watched.begin(), watched.end(), change.field) == watched.end()) continue;
        auto& gathered = yours[change.day];
        gathered.fields.insert(change.field);
        gathered.countries.insert(change.country);
    }

    std::map<std::pair<std::int64_t, Day>, Gathered> theirs;
    // This read covers the whole store, so the competitors are picked out afterwards.
    for (auto& event : TalliskDatabase::rivalChangeEvents(c, app.store, from, to)) {
        const auto& change = event.change;
        if (!event.app.id || !competitors.contains(*event.app.id)) continue;
        if (change.field != ListingField::name && change.field != ListingField::subtitle) continue;
        auto& gathered = theirs[{*event.app.id, change.day}];
        if (!gathered.competitor) gathered.competitor = event.app;
        gathered.fields.insert(change.field);
        gathered.countries.insert(change.country);
    }

    // Each label is built once and kept beside its event, so the sort does not build texts at
    // every comparison.
    std::vector<std::pair<ChartEvent, std::string>> labelled;
    for (auto& [day, gathered] : yours) {
        auto event = eventOf(day, std::move(gathered));
        auto label = event.label();
        labelled.emplace_back(std::move(event), std::move(label));
    }
    for (auto& [key, gathered] : theirs) {
        auto event = eventOf(key.second, std::move(gathered));
        auto label = event.label();
        labelled.emplace_back(std::move(event), std::move(label));
    }
    // Newest day first, within a day the user's own change before the competitors', and those by
    // label.
    std::stable_sort(labelled.begin(), labelled.end(), [](const auto& a, const auto& b) {
        if (a.first.day != b.first.day) return a.first.day > b.first.day;
        if (a.first.isYours() != b.first.isYours()) return a.first.isYours();
        return a.second < b.second;
    });
    std::vector<ChartEvent> events;
    for (auto& [event, label] : labelled)
        events.push_back(std::move(event));
    return events;
}

// Gives one point per day, oldest first, including days without a tally. More days than were
// loaded only add empty points at the front.
std::vector<DayPoint> TopTenDays::points(std::int64_t days,
                                         const std::optional<std::string>& country) const
{
    std::vector<DayPoint> points;
    if (days <= 0) return points;
    for (const Day day : today.adding(1 - days).through(today)) {
        DayTally tally;
        if (const auto found = tallies.find(day); found != tallies.end()) {
            for (const auto& [code, counted] : found->second)
                if (!country || code == *country) tally += counted;
        }
        DayPoint point{day, std::nullopt, std::nullopt, false};
        // Zero and none differ here: five pages read with no rank in the top ten give 0, while a
        // day without a page read gives no count.
        if (tally.read > 0) {
            point.top10 = tally.top10;
            point.top3 = tally.top3;
        } else if (day == today) {
            // Searches that ended today without a page read are a gap; none yet is no gap.
            point.gap = tally.results > 0;
        } else if (measuredBefore) {
            point.gap = true;
        } else {
            // First measured on the 10th, an empty 12th is a gap, but an empty 8th is only not
            // measured yet.
            point.gap = firstMeasured && *firstMeasured < day;
        }
        points.push_back(point);
    }
    return points;
}

// Only the lower end is checked, because `read` loads no change after today. The order of
// `changes` is kept.
std::vector<ChartEvent> TopTenDays::events(std::int64_t days,
                                           const std::optional<std::string>& country) const
{
    const Day first = today.adding(1 - days);
    std::vector<ChartEvent> kept;
    for (const auto& event : changes) {
        if (event.day < first) continue;
        if (country && std::find(event.countries.begin(), event.countries.end(), *country) ==
                           event.countries.end())
            continue;
        // The event is kept whole, so with a country chosen its label may still name a field that
        // changed in another of its countries.
        kept.push_back(event);
    }
    return kept;
}

// Without a country the overview's own figure stands. For one country the current mean comes from
// the overview's rows and the earlier one from the tally seven days before the overview's day.
KeyFigure TopTenDays::averagePosition(const KeywordRanks& overview,
                                      const std::optional<std::string>& country) const
{
    if (!country) return overview.averageRank;
    KeyFigure figure{std::nullopt, std::nullopt, true};
    std::int64_t sum = 0;
    std::int64_t ranked = 0;
    for (const auto& [code, rank] : overview.rows) {
        // Phrases without a rank stay out of the mean: ranks 3 and 8 beside an unranked phrase
        // give 11 / 2, rounded to 6.
        if (code != *country || !rank) continue;
        sum += *rank;
        ++ranked;
    }
    if (ranked > 0) figure.now = roundedMean(sum, ranked);
    if (const auto day = tallies.find(overview.day.adding(-7)); day != tallies.end()) {
        if (const auto tally = day->second.find(*country); tally != day->second.end()) {
            // Without a ranked phrase that day there is nothing to divide by, and the earlier
            // figure stays empty.
            if (tally->second.results > 0 && tally->second.ranked > 0)
                figure.weekAgo = roundedMean(tally->second.rankSum, tally->second.ranked);
        }
    }
    return figure;
}

} // namespace tallisk
