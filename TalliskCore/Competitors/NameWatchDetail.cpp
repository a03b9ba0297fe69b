/*
 * Assembles the explanation of one newcomer from the watched app's stored name searches of the
 * last 14 days. The rows are grouped by market and term, one term is chosen per market, and from
 * its rows come the latest results, a day-by-day lane and the day the newcomer became new. The row
 * helpers expect rows of a single market and term, since they look at days and ranks alone. The
 * accessors on the finished struct work from its countries, with the alert as a fallback for the
 * starting day.
 */
#include "Competitors/NameWatchDetail.h"

#include "Competitors/CompetitorFollow.h"
#include "Competitors/NameWatch.h"
#include "Records/CanaryRecord.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <map>
#include <set>

namespace tallisk {

namespace {

using LaneStanding = NameWatchDetail::Standing;

// The chosen term of one market, with its rows.
struct ChosenTerm {
    std::string term;
    bool now = false;
    int attempt = 0;
    std::vector<NameResult> rows;
};

bool inTop(int rank)
{
    return rank <= NameWatch::shownTop;
}

// Walks back from the newest day and remembers the oldest place met until a searched day without
// one. For a lane of not in top, 4th, not searched, 2nd, the answer is the day of the 4th place:
// the unsearched day does not end the run. When the newest searched day is not in the top, the
// result is none.
std::optional<Day> newSinceOf(const std::vector<NameWatchDetail::Point>& days)
{
    std::optional<Day> candidate;
    for (auto point = days.rbegin(); point != days.rend(); ++point) {
        switch (point->theirs.kind) {
        case LaneStanding::Kind::rank:
            candidate = point->day;
            break;
        case LaneStanding::Kind::notSearched:
            break;
        case LaneStanding::Kind::notInTop:
            return candidate;
        }
    }
    // In the top on every searched day of the lane: not new.
    return std::nullopt;
}

// Covers seven days, today and the six before. Two alerts of one day are decided by the higher id,
// with a missing id counting as 0.
std::optional<Alert> latestAlert(const TalliskDatabase& db, const TrackedApp& app,
                                 std::string_view storeID, Day today)
{
    const auto subject = NameWatch::subjectPrefix(app) + std::string{storeID};
    std::optional<Alert> best;
    for (const auto& alert : db.alerts(today.adding(-6), today)) {
        if (alert.kind != AlertKind::anotherAppOnName || alert.subject != subject) continue;
        if (!best || alert.day > best->day ||
            (alert.day == best->day && alert.id.value_or(0) > best->id.value_or(0)))
            best = alert;
    }
    return best;
}

// The store id stands in as the name until something better is found: the row's own name, then the
// stored app's, then, for the watched app, its tracked name.
NameWatchDetail::Result resultOf(const NameResult& row, const TrackedApp& app,
                                 std::string_view newcomer, std::string_view country,
                                 const std::map<std::string, StoreApp>& known)
{
    NameWatchDetail::Result result{row.rank,     row.storeID, row.storeID,
                                   std::nullopt, row.isSelf,  row.storeID == newcomer};
    const auto stored = known.find(row.storeID);
    const StoreApp* storeApp = stored == known.end() ? nullptr : &stored->second;
    if (row.name)
        result.name = *row.name;
    else if (storeApp != nullptr && !storeApp->name.empty())
        result.name = storeApp->name;
    else if (row.isSelf)
        result.name = app.name;
    // An App Store rating count is the count of one country: read elsewhere, it is not this one's.
    if (storeApp != nullptr && (app.store == Store::googlePlay || storeApp->country == country))
        result.ratingCount = storeApp->face.ratingCount;
    return result;
}

} // namespace

std::optional<Day> NameWatchDetail::since() const
{
    std::optional<Day> earliest;
    for (const auto& country : countries)
        if (country.newSince && (!earliest || *country.newSince < *earliest))
            earliest = country.newSince;
    if (earliest) return earliest;
    if (alert) return alert->day;
    return std::nullopt;
}

std::vector<std::string> NameWatchDetail::newCountries() const
{
    std::vector<std::string> codes;
    for (const auto& country : countries)
        if (country.newSince) codes.push_back(country.country);
    return codes;
}

// The set folds equal terms together, so three countries with one text give that text. With no
// countries the set is empty, which also gives none.
std::optional<std::string> NameWatchDetail::term() const
{
    std::set<std::string> terms;
    for (const auto& country : countries)
        terms.insert(country.term);
    if (terms.size() != 1) return std::nullopt;
    return *terms.begin();
}

namespace NameWatch {

std::vector<NameResult> latest(const std::vector<NameResult>& rows)
{
    // On an empty vector max_element returns end(), which must not be dereferenced.
    if (rows.empty()) return {};
    const auto last = std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                          return a.day < b.day;
                      })->day;
    std::vector<NameResult> ofDay;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(ofDay),
                 [&](const NameResult& row) { return row.day == last; });
    std::stable_sort(ofDay.begin(), ofDay.end(),
                     [](const NameResult& a, const NameResult& b) { return a.rank < b.rank; });
    return ofDay;
}

// Expects rows of one day, as the first row found for each app decides. With the newcomer 7th and
// the watched app 9th it answers yes, although the lane, which goes by the first five places
// alone, marks that day as not in the top.
bool showing(std::string_view storeID, const std::vector<NameResult>& rows)
{
    const auto app = std::find_if(rows.begin(), rows.end(),
                                  [&](const NameResult& row) { return row.storeID == storeID; });
    if (app == rows.end()) return false;
    if (inTop(app->rank)) return true;
    const auto self =
        std::find_if(rows.begin(), rows.end(), [](const NameResult& row) { return row.isSelf; });
    return self != rows.end() && app->rank < self->rank;
}

std::vector<NameWatchDetail::Point> points(const std::vector<NameResult>& rows,
                                           std::string_view newcomer, Day from, Day to)
{
    std::map<Day, std::vector<const NameResult*>> byDay;
    for (const auto& row : rows)
        byDay[row.day].push_back(&row);
    std::vector<NameWatchDetail::Point> lane;
    for (const auto day : from.through(to)) {
        const auto found = byDay.find(day);
        // A day counts as searched when at least one row exists for it, whichever app it belongs
        // to. An app missing from such a day and one ranked 6th are both marked not in top.
        if (found == byDay.end()) {
            lane.push_back({day, LaneStanding::notSearched(), LaneStanding::notSearched()});
            continue;
        }
        auto standing = [&](auto matches) {
            const auto& ofDay = found->second;
            const auto row = std::find_if(ofDay.begin(), ofDay.end(), matches);
            if (row != ofDay.end() && inTop((*row)->rank)) return LaneStanding::at((*row)->rank);
            return LaneStanding::notInTop();
        };
        lane.push_back({day, standing([](const NameResult* row) { return row->isSelf; }),
                        standing([&](const NameResult* row) { return row->storeID == newcomer; })});
    }
    return lane;
}

std::optional<NameWatchDetail> detail(const TalliskDatabase& db, const TrackedApp& app,
                                      std::string_view storeID, Day today)
{
    if (!app.id) return std::nullopt;
    const auto from = today.adding(-(shownDays - 1));
    const auto rows = db.nameResults(*app.id, from, today);

    NameWatchDetail detail;
    detail.app = app;
    detail.storeID = std::string{storeID};
    detail.today = today;
    detail.alert = latestAlert(db, app, storeID, today);

    std::optional<Day> namedOn;
    // Takes the name from the newest day that has one; on equal days the first row met stays.
    for (const auto& row : rows)
        if (row.storeID == storeID && row.name && (!namedOn || row.day > *namedOn)) {
            namedOn = row.day;
            detail.name = row.name;
        }

    // Markets in key order, terms in the order first met.
    std::map<std::string, std::vector<std::pair<std::string, std::vector<NameResult>>>> byMarket;
    for (const auto& row : rows) {
        auto& terms = byMarket[row.market];
        auto term = std::find_if(terms.begin(), terms.end(),
                                 [&](const auto& entry) { return entry.first == row.term; });
        if (term == terms.end()) term = terms.insert(terms.end(), {row.term, {}});
        term->second.push_back(row);
    }
    std::vector<std::pair<std::string, ChosenTerm>> chosen;
    for (auto& [market, terms] : byMarket) {
        std::optional<ChosenTerm> best;
        for (auto& [term, termRows] : terms) {
            const bool now = showing(storeID, latest(termRows));
            const bool everInTop =
                std::any_of(termRows.begin(), termRows.end(), [&](const NameResult& row) {
                    return row.storeID == storeID && inTop(row.rank);
                });
            // A term qualifies when the newcomer shows at its latest search or stood in the first
            // five at some point in the 14 days. A market without such a term gets no country.
            if (!now && !everInTop) continue;
            int attempt = termRows.front().attempt;
            for (const auto& row : termRows)
                attempt = std::min(attempt, row.attempt);
            ChosenTerm candidate{term, now, attempt, termRows};
            // Showing now outranks the attempt: a term with attempt 3 that shows now beats one
            // with attempt 1 that does not. The text settles the rest, so the choice does not hang
            // on row order.
            const auto better = [](const ChosenTerm& a, const ChosenTerm& b) {
                if (a.now != b.now) return a.now;
                if (a.attempt != b.attempt) return a.attempt < b.attempt;
                return a.term < b.term;
            };
            if (!best || better(candidate, *best)) best = std::move(candidate);
        }
        if (best) chosen.emplace_back(market, std::move(*best));
    }
    // As soon as one market shows the newcomer now, markets with past places alone are dropped. If
    // none does, they all stay, so a newcomer that has left can still be explained.
    if (std::any_of(chosen.begin(), chosen.end(),
                    [](const auto& entry) { return entry.second.now; }))
        std::erase_if(chosen, [](const auto& entry) { return !entry.second.now; });

    // Cross-check records are read once per searched day.
    std::map<Day, std::vector<CanaryRecord>> canaries;
    for (const auto& [market, term] : chosen) {
        NameWatchDetail::Country country;
        // Not empty: a term enters the map together with its first row, so front() below has
        // something to return.
        const auto last = latest(term.rows);
        country.market = market;
        country.country = NameWatch::country(market);
        country.term = term.term;
        country.searchedOn = last.front().day;

        // Two passes keep the list in rank order: first the top five, then the lower places of the
        // two apps in question. With the newcomer 7th and the watched app 12th, the places are 1
        // to 5, 7 and 12.
        std::vector<const NameResult*> shown;
        for (const auto& row : last)
            if (inTop(row.rank)) shown.push_back(&row);
        for (const auto& row : last)
            if (!inTop(row.rank) && (row.isSelf || row.storeID == storeID)) shown.push_back(&row);
        std::vector<std::string> ids;
        for (const auto* row : shown)
            ids.push_back(row->storeID);
        const auto known = db.storeApps(app.store, ids, country.country);
        for (const auto* row : shown)
            country.results.push_back(resultOf(*row, app, storeID, country.country, known));

        auto records = canaries.find(country.searchedOn);
        if (records == canaries.end())
            records = canaries.emplace(country.searchedOn, db.canaries(country.searchedOn)).first;
        // A day's records are shared by the markets in this loop, so market and kind must both
        // match. Without a match the time stays unset.
        const auto kind = "name:" + app.storeID;
        for (const auto& record : records->second)
            if (record.market == market && record.kind == kind) {
                country.searchedAt = record.checkedAt;
                break;
            }

        country.days = points(term.rows, storeID, from, today);
        country.newSince = newSinceOf(country.days);
        detail.countries.push_back(std::move(country));
    }
    // One term was chosen per market, so the market keys are distinct and the last comparison
    // settles every remaining tie.
    std::stable_sort(detail.countries.begin(), detail.countries.end(),
                     [](const NameWatchDetail::Country& a, const NameWatchDetail::Country& b) {
                         if (a.newSince.has_value() != b.newSince.has_value())
                             return a.newSince.has_value();
                         if (a.newSince && *a.newSince != *b.newSince)
                             return *a.newSince < *b.newSince;
                         return a.market < b.market;
                     });
    detail.followed = CompetitorFollow::followed(app.store, db).contains(detail.storeID);
    return detail;
}

} // namespace NameWatch
} // namespace tallisk
