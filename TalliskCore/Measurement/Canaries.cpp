/*
 * Runs the day's search checks for each market with tracked rows and stores what they show.
 * runCanaries picks the rows tracked by that day and the checks already passed, and checkMarkets
 * turns them into names, a cross-check term and a skip set for each market. Canaries::check then
 * does the searching without touching the database and hands back an Outcome, from which
 * checkMarkets writes records, alerts and name pages before it starts the next market. A failed
 * search only shows up in a result, whereas a lost network travels up through Outcome::offline and
 * ends the whole pass.
 */
#include "Measurement/Canaries.h"

#include "Measurement/CrossCheck.h"
#include "Measurement/MeasurementRunner.h"
#include "Records/Alert.h"
#include "Records/CanaryRecord.h"
#include "Records/ListingField.h"
#include "Records/ListingSnapshot.h"
#include "Records/MarketKey.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tallisk {

namespace Canaries {

namespace {

constexpr std::string_view kSeparator = " \u00B7 ";

std::string inGuillemets(std::string_view text)
{
    return "\u00AB " + std::string(text) + " \u00BB";
}

// Tries the names in order until one puts the app in a passing place. The verdict stays none while
// searches fail or get corrected, turns false on the first usable page without a pass, and can
// still turn true on a later name. With the app at place 7 for the first name and 2 for the
// second, the detail holds "#7" and "#2", the verdict is true and a third name is never searched.
CanaryResult checkNames(const Market& market, const OwnApp& own, SearchService& search,
                        const FetchScope& scope, Outcome& outcome)
{
    CanaryResult result{market, nameKind(own.app), std::nullopt, {}, {}};
    std::vector<std::string> lines;
    for (std::size_t attempt = 0; attempt < own.names.size(); ++attempt) {
        const auto& name = own.names[attempt];
        // Counted before the answer is known, so failed and offline searches are in the total too.
        ++outcome.searches;
        const auto answer = search.search(name, market, scope);
        const auto lead = inGuillemets(name) + ": ";
        switch (answer.kind()) {
        case SearchResult::Case::offline:
            // The result returned here is incomplete and has no detail; check sees the flag and
            // drops it.
            outcome.offline = true;
            return result;
        case SearchResult::Case::failed:
            lines.push_back(
                lead + "search failed (" +
                std::string(rawValue(std::get<SearchResult::Failed>(answer.value).reason)) + ")");
            continue;
        case SearchResult::Case::page:
            // Leaves only the switch, while the continue above moves on to the next name.
            break;
        }
        const auto& page = std::get<SearchResult::Page>(answer.value).page;
        if (page.spellCorrection) {
            // The store searched another text: the place says nothing of the name.
            lines.push_back(lead + "corrected to " + inGuillemets(*page.spellCorrection));
            continue;
        }
        // The stored index is the name's position in own.names, so it has gaps: if the first
        // search failed, the second name's page still carries 1.
        result.names.push_back(NamePage{name, static_cast<int>(attempt), page});
        const auto at = std::find(page.ids.begin(), page.ids.end(), own.app.storeID);
        if (at == page.ids.end()) {
            lines.push_back(lead + "absent");
            result.passed = false; // a pass would have ended the loop
            continue;
        }
        // Places count from one: index 2 is place 3 and still passes, index 3 is place 4 and does
        // not.
        const auto place = at - page.ids.begin() + 1;
        lines.push_back(lead + "#" + std::to_string(place));
        if (place <= passingPlaces) {
            result.passed = true;
            break;
        }
        result.passed = false;
    }
    // An app without names gets here with no lines, which gives an empty detail and no verdict.
    for (std::size_t at = 0; at < lines.size(); ++at)
        result.detail += (at == 0 ? "" : std::string(kSeparator)) + lines[at];
    return result;
}

// Appends the cross-check's result unless the network went away first.
void crossCheck(const Market& market, const std::string& term, SearchService& search,
                const FetchScope& scope, Outcome& outcome)
{
    CanaryResult result{market, std::string(crossCheckKind), std::nullopt, {}, {}};
    // Only a disagreement leads to another round, so from the second attempt on the verdict is
    // already false. An answer missing then is appended to the detail and leaves the verdict
    // false; missing on the first attempt, it leaves the verdict none.
    for (int attempt = 1;; ++attempt) {
        const auto web = search.webTop(term, market.country, scope);
        if (!web) {
            outcome.webUnanswered = 1;
            if (attempt == 1) {
                result.detail = "web search unavailable";
            } else {
                result.detail += std::string(kSeparator) + "then web search unavailable";
                result.passed = false;
            }
            break;
        }
        ++outcome.webAnswered;
        ++outcome.searches;
        const auto answer = search.search(term, market, scope);
        if (answer.kind() == SearchResult::Case::offline) {
            // The unfinished result is dropped, but the counters already raised stay in the
            // outcome, as do the name results gathered before.
            outcome.offline = true;
            return;
        }
        if (answer.kind() == SearchResult::Case::failed) {
            const std::string reason(rawValue(std::get<SearchResult::Failed>(answer.value).reason));
            if (attempt == 1) {
                result.detail = "search failed: " + reason;
            } else {
                result.detail += std::string(kSeparator) + "then search failed: " + reason;
                result.passed = false;
            }
            break;
        }
        const auto& page = std::get<SearchResult::Page>(answer.value).page;
        if (CrossCheck::agrees(page.ids, *web, CrossCheck::depth, CrossCheck::share)) {
            result.detail =
                inGuillemets(term) + ": same order (attempt " + std::to_string(attempt) + ")";
            result.passed = true;
            break;
        }
        // Replaces the detail of the round before, so after three disagreements it reads "(3
        // attempts)" once.
        result.detail =
            inGuillemets(term) + ": different order (" + std::to_string(attempt) + " attempts)";
        result.passed = false;
        if (attempt == crossCheckAttempts) break;
    }
    outcome.results.push_back(std::move(result));
}

} // namespace

std::string nameKind(const TrackedApp& app)
{
    // This string is also the stored record's kind, compared with the skip set and used by
    // checkMarkets to find the app again. Another format would no longer match records already
    // stored for the day.
    return "name:" + app.storeID;
}

Outcome check(const Market& market, const std::vector<OwnApp>& own,
              const std::optional<std::string>& crossCheckTerm, const std::set<std::string>& skip,
              SearchService& search, std::stop_token stop)
{
    FetchScope scope;
    scope.stop = std::move(stop);
    Outcome outcome;
    for (const auto& app : own) {
        if (skip.contains(nameKind(app.app))) continue;
        auto result = checkNames(market, app, search, scope, outcome);
        // Must come before the push, so that an app cut off halfway leaves no result and is
        // checked again by a later run.
        if (outcome.offline) return outcome;
        outcome.results.push_back(std::move(result));
    }
    if (market.store == Store::appStore && crossCheckTerm &&
        !skip.contains(std::string(crossCheckKind)))
        crossCheck(market, *crossCheckTerm, search, scope, outcome);
    return outcome;
}

std::vector<std::string> names(const std::optional<std::string>& localized, const TrackedApp& app)
{
    std::vector<std::string> found;
    // Each candidate is a copy, which is what lets the push below move its text out. Repeats are
    // matched exactly: "Foo", "Foo" and "Foo Pro" give two names.
    for (auto candidate : {localized, std::optional(app.name), std::optional(app.displayName())}) {
        // An empty name would search for nothing.
        if (!candidate || candidate->empty() || found.size() == namesPerApp) continue;
        if (std::find(found.begin(), found.end(), *candidate) == found.end())
            found.push_back(std::move(*candidate));
    }
    return found;
}

std::vector<TrackedApp> ownApps(const std::vector<TrackingRow>& rows,
                                const std::set<std::int64_t>& unreleased)
{
    std::vector<TrackedApp> apps;
    for (const auto& row : rows) {
        // An app without an id is looked up as -1, so it counts as released unless the set holds
        // that value.
        if (!row.app.isMine || unreleased.contains(row.app.id.value_or(-1))) continue;
        if (std::find(apps.begin(), apps.end(), row.app) == apps.end()) apps.push_back(row.app);
    }
    return apps;
}

} // namespace Canaries

void MeasurementRunner::runCanaries(Day day, const std::vector<TrackingRow>& rows,
                                    RunReport& report, SideOutcomes& side, std::stop_token stop)
{
    // Failed checks and those without a verdict are left out, so another run on the same day
    // repeats them.
    std::vector<CanaryRecord> passed;
    for (auto& record : m_db.canaries(day))
        if (record.passed == true) passed.push_back(std::move(record));

    std::vector<TrackingRow> active;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(active),
                 [&](const TrackingRow& row) { return row.since <= day; });
    const auto unreleased = m_db.unreleasedApps();
    const auto own = Canaries::ownApps(active, unreleased);

    // The name watch reads whatever the markets checked so far kept, however the phase ends.
    try {
        checkMarkets(day, active, passed, unreleased, report, side, stop);
    } catch (...) {
        // Reached on a stop request or a database error; the rethrow passes it on to the caller
        // unchanged.
        watchNames(own, day);
        throw;
    }
    watchNames(own, day);
}

void MeasurementRunner::checkMarkets(Day day, const std::vector<TrackingRow>& active,
                                     const std::vector<CanaryRecord>& passed,
                                     const std::set<std::int64_t>& unreleased, RunReport& report,
                                     SideOutcomes& side, std::stop_token stop)
{
    std::vector<Market> markets;
    for (const auto& row : active)
        if (std::find(markets.begin(), markets.end(), row.phrase.market) == markets.end())
            markets.push_back(row.phrase.market);
    // Sorting by key makes the order of the markets independent of the order of the rows.
    std::stable_sort(markets.begin(), markets.end(),
                     [](const Market& a, const Market& b) { return marketKey(a) < marketKey(b); });

    for (const auto& market : markets) {
        const auto key = marketKey(market);
        std::vector<TrackingRow> marketRows;
        std::copy_if(active.begin(), active.end(), std::back_inserter(marketRows),
                     [&](const TrackingRow& row) { return row.phrase.market == market; });

        std::vector<Canaries::OwnApp> own;
        for (auto& app : Canaries::ownApps(marketRows, unreleased)) {
            // The names have to be worked out before the next line moves the app away.
            auto names = Canaries::names(canaryName(app, market.country, day), app);
            own.push_back(Canaries::OwnApp{std::move(app), std::move(names)});
        }
        // Takes the smallest phrase text, so the same phrases give the same term in whatever order
        // the rows come: "radar" wins over "weather". Each market comes from an active row, so
        // there is always a term.
        std::optional<std::string> term;
        for (const auto& row : marketRows)
            if (!term || row.phrase.text < *term) term = row.phrase.text;
        std::set<std::string> skip;
        for (const auto& record : passed)
            if (record.market == key) skip.insert(record.kind);

        const auto outcome = Canaries::check(market, own, term, skip, m_search, stop);
        // Added before the offline test below, so a market that was cut short still counts its
        // searches.
        report.searches += outcome.searches;
        side.webAnswered += outcome.webAnswered;
        side.webUnanswered += outcome.webUnanswered;

        for (const auto& result : outcome.results) {
            m_db.recordCanary(
                CanaryRecord{day, key, result.kind, result.passed, result.detail, m_now()});
            // A verdict of none is recorded above but raises no alert.
            if (result.passed == false) {
                const bool isCrossCheck = result.kind == Canaries::crossCheckKind;
                m_db.raise(Alert{std::nullopt, day, AlertKind::canaryFailed, key,
                                 Strings::canaryFailed(market.store, market.country,
                                                       isCrossCheck ? "crosscheck" : "name"),
                                 m_now(), false});
            }
            // The cross-check's kind matches no app, so keepNames then gets a null pointer.
            // Otherwise the pointer leads into own, which lives until this market is done.
            const auto app = std::find_if(own.begin(), own.end(), [&](const auto& checked) {
                return Canaries::nameKind(checked.app) == result.kind;
            });
            keepNames(result.names, app == own.end() ? nullptr : &app->app, day, market);
        }
        // Tested after the loop, so canaries finished before the network went away are already
        // stored.
        if (outcome.offline) {
            report.stoppedOffline = true;
            return;
        }
    }
}

// Gives none for an app without an id or a usable listing name, and Canaries::names then falls
// back on the app's stored and display names.
std::optional<std::string> MeasurementRunner::canaryName(const TrackedApp& app,
                                                         std::string_view country, Day day) const
{
    if (!app.id) return std::nullopt;
    if (const auto today = m_db.snapshot(*app.id, country, day)) {
        const auto name = today->fields.find(ListingField::name);
        if (name != today->fields.end() && !name->second.empty()) return name->second;
    }
    // Also reached when the day's snapshot exists but its name is missing or empty. Just this one
    // snapshot is tried; if it has no name either, no other is looked up.
    const auto last = m_db.lastSnapshot(*app.id, country, day);
    if (!last) return std::nullopt;
    const auto name = last->snapshot.fields.find(ListingField::name);
    if (name == last->snapshot.fields.end() || name->second.empty()) return std::nullopt;
    return name->second;
}

} // namespace tallisk
