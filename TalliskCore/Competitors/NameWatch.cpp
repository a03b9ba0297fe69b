/*
 * Turns name searches into rows, compares one day's rows with the days before, and raises alerts
 * for apps that are new near the top. Raising reads the stored rows of each app with an id, has
 * them compared by market and term, and writes one alert per named newcomer. The day's rows must
 * be stored before that, since the comparison takes its today from the same set. Alert subjects
 * are built and taken apart around one shared prefix.
 */
#include "Competitors/NameWatch.h"

#include "Records/Alert.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/NameWatch.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <utility>

namespace tallisk::NameWatch {

std::vector<NameResult> results(const NamePage& page, const TrackedApp& app, std::int64_t appID,
                                Day day, std::string_view market)
{
    std::map<std::string, std::string> names;
    for (const auto& entry : page.page.top)
        names.emplace(entry.id, entry.name);

    std::vector<NameResult> rows;
    for (std::size_t at = 0; at < page.page.ids.size(); ++at) {
        const auto& id = page.page.ids[at];
        const bool isSelf = id == app.storeID;
        // A place is the index plus one, so with kept at 8 the indexes 0 to 7 stay. A watched app
        // at index 20 is added as rank 21, which makes nine rows.
        if (at >= static_cast<std::size_t>(kept) && !isSelf) continue;
        NameResult row;
        row.day = day;
        row.market = std::string(market);
        row.appID = appID;
        row.term = page.term;
        row.attempt = page.attempt;
        row.rank = static_cast<int>(at) + 1;
        row.storeID = id;
        // An empty name leaves the field unset, which lets later code fall back on a name stored
        // elsewhere.
        if (const auto found = names.find(id); found != names.end() && !found->second.empty())
            row.name = found->second;
        row.isSelf = isSelf;
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// Today's rows of one market and term, with the smallest attempt among them.
struct TermGroup {
    std::string term;
    int firstAttempt = 0;
    std::vector<const NameResult*> rows;
};

// Merges by store id, so an app new in several markets becomes one intruder with several places.
// Its first place comes from the first market that reported it, and its name from the first row
// that carried one.
void place(std::vector<Intruder>& found, const NameResult& row, Place where)
{
    const auto known = std::find_if(found.begin(), found.end(), [&](const Intruder& intruder) {
        return intruder.storeID == row.storeID;
    });
    if (known == found.end()) {
        found.push_back(Intruder{row.storeID, row.name, {std::move(where)}});
        return;
    }
    known->places.push_back(std::move(where));
    if (!known->name) known->name = row.name;
}

} // namespace

// Splits the rows into earlier days and today, then tests today's against the earlier ones of the
// same market and term. Rows older than the window or later than today play no part. The pointers
// refer into the caller's vector.
std::vector<Intruder> intruders(const std::vector<NameResult>& rows, Day today,
                                const std::set<std::string>& yours)
{
    const Day since = today.adding(-window);
    std::vector<const NameResult*> earlier;
    std::map<std::string, std::vector<TermGroup>> byMarket; // markets in ascending key order
    for (const auto& row : rows) {
        if (row.day >= since && row.day < today) earlier.push_back(&row);
        if (row.day != today) continue;
        auto& groups = byMarket[row.market];
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TermGroup& g) { return g.term == row.term; });
        if (group == groups.end()) {
            groups.push_back(TermGroup{row.term, row.attempt, {}});
            group = std::prev(groups.end());
        }
        group->firstAttempt = std::min(group->firstAttempt, row.attempt);
        group->rows.push_back(&row);
    }

    std::vector<Intruder> found;
    for (auto& [market, groups] : byMarket) {
        // Terms with the smallest attempt go first and the text breaks ties, so the term reported
        // for a newcomer does not depend on the order of the input rows.
        std::sort(groups.begin(), groups.end(), [](const TermGroup& a, const TermGroup& b) {
            return std::pair(a.firstAttempt, std::string_view(a.term)) <
                   std::pair(b.firstAttempt, std::string_view(b.term));
        });
        std::set<std::string> placed;
        for (auto& group : groups) {
            std::vector<const NameResult*> before;
            std::set<Day> searchedDays;
            std::map<Day, int> ownEarlierRank;
            for (const auto* row : earlier) {
                if (row->market != market || row->term != group.term) continue;
                before.push_back(row);
                searchedDays.insert(row->day);
                if (row->isSelf) ownEarlierRank[row->day] = row->rank;
            }
            // Counts distinct days, not rows: sixteen rows from two days are still too few with
            // baseline at 3. Without this check, the first searches of a term would make nearly
            // every app near the top look new.
            if (searchedDays.size() < static_cast<std::size_t>(baseline)) continue;

            std::optional<std::int64_t> yourRank;
            for (const auto* row : group.rows)
                if (row->isSelf) {
                    yourRank = row->rank;
                    break;
                }

            std::stable_sort(
                group.rows.begin(), group.rows.end(),
                [](const NameResult* a, const NameResult* b) { return a->rank < b->rank; });
            for (const auto* row : group.rows) {
                if (row->isSelf || yours.contains(row->storeID)) continue;
                // With the watched app 6th today, an app in 5th qualifies although top is 3; when
                // the watched app has no row, just the first three places do.
                const bool inTop = row->rank <= top || (yourRank && row->rank < *yourRank);
                if (!inTop) continue;
                // Seen high before, or ahead of the watched app on that day: not new.
                const bool seenBefore =
                    std::any_of(before.begin(), before.end(), [&](const NameResult* earlierRow) {
                        if (earlierRow->storeID != row->storeID) return false;
                        if (earlierRow->rank <= earlierTop) return true;
                        // With the watched app 9th on an earlier day, a 7th place that day counts
                        // as seen. On a day without a row of its own, the first five places alone
                        // decide.
                        const auto own = ownEarlierRank.find(earlierRow->day);
                        return own != ownEarlierRank.end() && earlierRow->rank < own->second;
                    });
                if (seenBefore) continue;
                // Gives a newcomer one place per market. The id is inserted after the tests have
                // passed, so a term that rejects an app does not keep a later term from reporting
                // it.
                if (!placed.insert(row->storeID).second) continue;
                place(found, *row, Place{market, country(market), group.term, row->rank, yourRank});
            }
        }
    }
    return found;
}

void raise(const std::vector<TrackedApp>& apps, Day day, TalliskDatabase& db,
           std::chrono::system_clock::time_point now)
{
    std::set<std::string> mine;
    for (const auto& app : db.apps())
        if (app.isMine) mine.insert(app.storeID);

    // A newcomer is new on one day only: an alert dropped because another app or newcomer failed
    // would be lost for good, so each goes on its own and the first failure is thrown at the end.
    std::exception_ptr firstFailure;
    // Used at two depths: the inner call keeps one newcomer's failure from ending its app's loop,
    // the outer one keeps a failed read from ending the loop over apps. Exceptions not derived
    // from std::exception pass straight through.
    auto attempt = [&](const auto& work) {
        try {
            work();
        } catch (const std::exception&) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    };
    for (const auto& app : apps) {
        if (!app.id) continue;
        attempt([&] {
            auto yours = mine;
            yours.insert(app.storeID);
            const auto rows = db.nameResults(*app.id, day.adding(-window), day);
            for (const auto& intruder : intruders(rows, day, yours)) {
                attempt([&] {
                    const auto name =
                        intruder.name ? intruder.name : seenName(intruder, app.store, db);
                    if (!name) return;
                    db.raiseOrUpdate(Alert{
                        std::nullopt, day, AlertKind::anotherAppOnName,
                        subject(app, intruder.storeID),
                        Strings::NameWatch::alert(*name, app.store, intruder.places), now, false});
                });
            }
        });
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

std::optional<std::string> seenName(const Intruder& intruder, Store store,
                                    const TalliskDatabase& db)
{
    // Without places there is no country to look in, and front() on an empty vector is undefined.
    if (intruder.places.empty()) return std::nullopt;
    const auto apps = db.storeApps(store, {intruder.storeID}, intruder.places.front().country);
    const auto found = apps.find(intruder.storeID);
    if (found == apps.end() || found->second.name.empty()) return std::nullopt;
    return found->second.name;
}

// The closing bar keeps ids apart that begin alike: a subject of app 123 continues with "123|" and
// so does not match the prefix of app 12, which ends in "12|".
std::string subjectPrefix(const TrackedApp& app)
{
    return std::string(rawValue(app.store)) + ":" + app.storeID + "|";
}

std::string subject(const TrackedApp& app, std::string_view newcomer)
{
    return subjectPrefix(app) + std::string(newcomer);
}

std::optional<std::string> newcomer(std::string_view subject, const TrackedApp& app)
{
    const auto prefix = subjectPrefix(app);
    if (!subject.starts_with(prefix) || subject.size() == prefix.size()) return std::nullopt;
    return std::string(subject.substr(prefix.size()));
}

// Takes "ios:us" to "us". Empty pieces are skipped, so "ios:" gives "ios"; a key without a colon
// comes back whole, and an empty key gives an empty string.
std::string country(std::string_view market)
{
    std::string_view last;
    while (!market.empty()) {
        const auto colon = market.find(':');
        const auto piece = market.substr(0, colon);
        if (!piece.empty()) last = piece;
        if (colon == std::string_view::npos) break;
        market.remove_prefix(colon + 1);
    }
    return std::string(last);
}

} // namespace tallisk::NameWatch
