/*
 * Gathers what the rules need about one app into a `NextStepsContext` and answers their questions
 * from it. `read` filters the trackings, picks the competitors, then loads histories, listings and
 * stored results, partly on other threads, and joins those threads before returning. The const
 * methods work on that filled state: `closeCompetitors` rests on `topTenPlace`, which falls back
 * on `top`, and `brands` reads `top` as well. `name` is the one that may go back to the database,
 * so the database must outlive the context.
 */
#include "NextSteps/NextStepsContext.h"

#include "ReadModels/Fiche.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <future>

namespace tallisk {

namespace {

constexpr std::int64_t kWindowDays = 14;
constexpr std::int64_t kTopTen = 10;

// The pointer leads into `history` and is valid only as long as that object stays unchanged. Null
// means no final on that day, whether the phrase is unknown or just the day is missing.
const RankObservation* finalOn(const History& history, std::int64_t phraseID, Day day)
{
    const auto phrase = history.finals.find(phraseID);
    if (phrase == history.finals.end()) return nullptr;
    const auto found = phrase->second.find(day);
    return found == phrase->second.end() ? nullptr : &found->second;
}

std::vector<TrackingRow> countingRows(const TrackedApp& app,
                                      const std::vector<TrackingRow>& trackings, Day today)
{
    std::vector<TrackingRow> rows;
    for (const auto& row : trackings) {
        if (row.app.id == app.id && row.since <= today && row.phrase.market.store == app.store)
            rows.push_back(row);
    }
    return rows;
}

AppCompetitors relationsOf(const TalliskDatabase& db, const TrackedApp& app, Day today)
{
    if (app.isMine) return AppCompetitors::read(db, db.apps(), {app}, today);
    return AppCompetitors::read(db, today);
}

} // namespace

// Takes one status per day, oldest first, with an empty one where no final exists, so `statuses`
// and `days` share their indexes. Only measured and not-ranked days enter the median; other
// statuses are recorded but not counted. With a cap of 200, the ranks 12, 4 and 9 and one unranked
// day sort to 4, 9, 12, 201 and give a median of 10.5 over 4 counted days.
WeekRanks WeekRanks::read(const History& history, std::int64_t phraseID, Day ending,
                          std::int64_t cap)
{
    WeekRanks week;
    week.cap = cap;
    week.days = ending.adding(-6).through(ending);
    std::vector<double> values;
    for (const auto& day : week.days) {
        const auto* observation = finalOn(history, phraseID, day);
        week.statuses.push_back(observation ? std::optional(observation->status) : std::nullopt);
        if (!observation) continue;
        if (const auto* measured = observation->status.as<ObservationStatus::Measured>()) {
            values.push_back(static_cast<double>(measured->rank));
        } else if (observation->status.statusCase() == ObservationStatus::Case::notRanked) {
            // An unranked day weighs as one place past the cap, so falling out of the results
            // worsens the median instead of vanishing from it.
            values.push_back(static_cast<double>(cap + 1));
        }
    }
    std::sort(values.begin(), values.end());
    const auto count = values.size();
    week.counted = static_cast<std::int64_t>(count);
    // Without a counted day there is no middle value to index, so the median keeps its initial
    // state.
    if (count > 0) {
        week.median =
            count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) * 0.5;
    }
    return week;
}

NextStepsContext NextStepsContext::read(const TalliskDatabase& db, const TrackedApp& app,
                                        const std::vector<TrackedApp>& apps,
                                        const std::vector<TrackingRow>& trackings, Day today)
{
    // Checked before the relations are read, so that an app without an id costs no query. The
    // other overload checks again because it can be called directly.
    if (!app.id) throw StorageError::corrupt("app without id");
    return read(db, app, apps, trackings, today, relationsOf(db, app, today));
}

NextStepsContext NextStepsContext::read(const TalliskDatabase& db, const TrackedApp& app,
                                        const std::vector<TrackedApp>& apps,
                                        const std::vector<TrackingRow>& trackings, Day today,
                                        const AppCompetitors& relations)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    NextStepsContext context;
    context.db = &db;
    context.app = app;
    context.appID = *app.id;
    context.today = today;
    context.rows = countingRows(app, trackings, today);
    // Both ends count, so 14 days start 13 days back: for the 20th the window opens on the 7th.
    const Day from = today.adding(1 - kWindowDays);
    // The histories and the listings are separate reads of their own: the app's own history and
    // the listings are read on threads of their own while the competitors' and the tops are read
    // here, all joined before the context is handed on.
    auto history = std::async(std::launch::async, [&db, appID = context.appID, from, today] {
        return History(db, appID, from, today);
    });

    const auto related = relations.competitors(app);
    for (const auto& other : apps) {
        // The user's own apps are sorted out before the relations are consulted, so none of them
        // can end up as a competitor, even when related.
        if (other.isMine) {
            if (other.store == app.store) context.mine.insert(other.storeID);
            continue;
        }
        if (other.store == app.store && other.id && related.contains(*other.id))
            context.competitors.push_back(other);
    }
    // The listings thread reads this set by reference, so it must be complete before the thread
    // starts and stay untouched until `listings.get()`. It is also declared before that future: if
    // a read below throws, the future's destructor waits for the thread while the set still
    // exists.
    std::set<std::string> countries;
    for (const auto& row : context.rows)
        countries.insert(row.phrase.market.country);
    auto listings = std::async(std::launch::async, [&db, &app, &countries, today] {
        return NextSteps::listings(db, app, countries, today);
    });
    for (const auto& competitor : context.competitors)
        context.competitorHistories.emplace(*competitor.id,
                                            History(db, *competitor.id, from, today));

    const Day yesterday = today.adding(-1);
    // All the lists are read over one connection. Several rows can share a phrase, which is read
    // once. Yesterday's list is kept even when empty, so the phrase still has its entry and is not
    // queried again.
    db.read([&](Connection& c) {
        for (const auto& row : context.rows) {
            if (!row.phrase.id || context.tops.contains(*row.phrase.id)) continue;
            auto entries = TalliskDatabase::serp(c, today, *row.phrase.id);
            if (!entries.empty()) {
                context.tops.emplace(*row.phrase.id, Top{std::move(entries), today});
            } else {
                context.tops.emplace(
                    *row.phrase.id,
                    Top{TalliskDatabase::serp(c, yesterday, *row.phrase.id), yesterday});
            }
        }
    });
    // `get` waits for the thread and rethrows what it threw, so a failed read never hands out a
    // partly filled context.
    context.history = history.get();
    context.listings = listings.get();
    return context;
}

NextStepsContext::Top NextStepsContext::top(std::int64_t phraseID) const
{
    const auto found = tops.find(phraseID);
    if (found == tops.end()) return {{}, today};
    return found->second;
}

// Collects brand candidates and all other words separately, then subtracts. "Nimbo: Photo Editor"
// offers "nimbo" as a brand and "photo" and "editor" as other words; a second app called "Nimbo
// Camera" would put "nimbo" among the other words and so remove it. The user's own apps are left
// out, while the competitors' names take part even when they are not in the top results.
std::set<std::string> NextStepsContext::brands(std::int64_t phraseID) const
{
    std::vector<std::pair<std::string, std::optional<std::string>>> pairs;
    for (const auto& entry : top(phraseID).entries)
        if (!mine.contains(entry.id)) pairs.emplace_back(entry.name, entry.subtitle);
    for (const auto& competitor : competitors)
        pairs.emplace_back(competitor.name, std::nullopt);

    std::set<std::string> brandWords;
    std::set<std::string> otherWords;
    for (const auto& [name, subtitle] : pairs) {
        const auto shortName = shownAppName(name);
        std::optional<std::string> brand;
        // A name that is not shortened has no part before a separator, and a short name of several
        // words is no single brand word; in both cases every word counts as an ordinary one.
        if (shortName != name) {
            auto words = Fiche::words(shortName);
            if (words.size() == 1) brand = std::move(words.front());
        }
        if (brand) brandWords.insert(*brand);
        // An empty `brand` is unequal to any word, so without a brand nothing is held back here.
        for (auto& word : Fiche::words(name))
            if (word != brand) otherWords.insert(std::move(word));
        // No exception for the brand here: an app that repeats its brand in its subtitle loses it
        // as a brand.
        for (auto& word : Fiche::words(subtitle.value_or("")))
            otherWords.insert(std::move(word));
    }
    std::set<std::string> brands;
    std::set_difference(brandWords.begin(), brandWords.end(), otherWords.begin(), otherWords.end(),
                        std::inserter(brands, brands.end()));
    return brands;
}

std::vector<TrackedApp> NextStepsContext::closeCompetitors() const
{
    // Keyed by lower-case text, so one keyword tracked in five countries counts once, both in the
    // total and among the shared ones. Two keywords ask for 1 shared, three ask for 2.
    std::set<std::string> keywords;
    for (const auto& row : rows)
        keywords.insert(composedLowercase(row.phrase.text));
    const std::size_t needed = keywords.size() < 3 ? 1 : 2;

    std::vector<TrackedApp> close;
    for (const auto& competitor : competitors) {
        std::set<std::string> shared;
        for (const auto& row : rows) {
            if (!row.phrase.id) continue;
            if (topTenPlace(competitor, *row.phrase.id))
                shared.insert(composedLowercase(row.phrase.text));
            // Leaving at the threshold adds the competitor once and spares the remaining lookups.
            if (shared.size() >= needed) {
                close.push_back(competitor);
                break;
            }
        }
    }
    return close;
}

std::optional<std::pair<std::int64_t, Day>>
NextStepsContext::topTenPlace(const TrackedApp& competitor, std::int64_t phraseID) const
{
    const RankObservation* observation = nullptr;
    if (const auto found =
            competitor.id ? competitorHistories.find(*competitor.id) : competitorHistories.end();
        found != competitorHistories.end()) {
        // Yesterday is consulted only when today has no final at all. A final of today with an
        // unclear status does not fall back to yesterday but goes on to the stored results.
        observation = finalOn(found->second, phraseID, today);
        if (!observation) observation = finalOn(found->second, phraseID, today.adding(-1));
    }
    if (observation) {
        if (const auto* measured = observation->status.as<ObservationStatus::Measured>()) {
            // A measured rank of 11 or worse, like a not-ranked reading below, settles the
            // question: the stored results are not allowed to contradict it.
            if (measured->rank > kTopTen) return std::nullopt;
            return std::pair{measured->rank, observation->day};
        }
        if (observation->status.statusCase() == ObservationStatus::Case::notRanked)
            return std::nullopt;
    }
    const auto listed = top(phraseID);
    const auto count = std::min<std::size_t>(kTopTen, listed.entries.size());
    for (std::size_t index = 0; index < count; ++index) {
        if (listed.entries[index].id == competitor.storeID)
            return std::pair{static_cast<std::int64_t>(index + 1), listed.day};
    }
    return std::nullopt;
}

// Both sides are folded to lower case, so a difference in case alone still counts as the same
// text.
std::string NextStepsContext::rivalName(const TrackedApp& competitor, std::string_view phrase)
{
    auto shown = competitor.displayName();
    if (composedLowercase(shown) == composedLowercase(phrase)) return competitor.name;
    return shown;
}

std::string NextStepsContext::name(const SearchEntry& entry, const std::string& country) const
{
    if (!entry.name.empty()) return entry.name;
    const auto found = db->storeApps(app.store, {entry.id}, country);
    // A stored app with an empty name is treated like a missing one, so the caller gets the store
    // id rather than a blank.
    if (const auto stored = found.find(entry.id);
        stored != found.end() && !stored->second.name.empty())
        return stored->second.name;
    return entry.id;
}

} // namespace tallisk
