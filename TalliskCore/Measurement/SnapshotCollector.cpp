/*
 * Reads the store listings of followed apps once per day and country, compares each with the last
 * stored one and saves it together with the changes found. collect() chooses the listings, fetches
 * them one by one and passes what was read to save(); changed competitors and apps the store
 * doesn't have are gathered on the way and turned into alerts by closeCollection(). Requests go
 * through a circuit breaker with a key per host, which is told whether an answer could be parsed.
 * A listing with a snapshot of the day is skipped, so calling collect() again takes up an
 * interrupted day.
 */
#include "Measurement/SnapshotCollector.h"

#include "Base/CancellationError.h"
#include "Measurement/IconCheck.h"
#include "Measurement/RivalAlerts.h"
#include "Measurement/RivalReach.h"
#include "Measurement/SnapshotDiff.h"
#include "Records/Alert.h"
#include "Records/ListingHash.h"
#include "Records/ListingRating.h"
#include "Records/MarketKey.h"
#include "Records/ParseError.h"
#include "Records/RatingReading.h"
#include "Records/StoreApp.h"
#include "Records/Tracking.h"
#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "Strings/Errors.h"
#include "Strings/TextHelpers.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

namespace tallisk {

namespace {

std::string listingKey(std::string_view host)
{
    return std::string(host) + "/listing";
}

bool isStopped(CircuitBreaker& breaker, const std::string& key)
{
    return breaker.state(key).kind() == CircuitState::Case::stopped;
}

// Of the failures, only invalidResponse is read as the store having no such app.
bool isNotFound(const FetchOutcome& outcome)
{
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    return failed && failed->reason == FailureReason::invalidResponse;
}

using Pair = RivalReach::Pair;

// "12|ios:fr": one listing to read, an app in one store and country.
std::string pairKey(const Pair& pair)
{
    return std::to_string(pair.app.id.value_or(0)) + "|" +
           std::string(rawValue(pair.market.store)) + ":" + pair.market.country;
}

// The listings of one collection: current trackings in their own store's markets, then the
// competitors' reach; no planned app, each app and market once, by app id then market.
std::vector<Pair> chosenPairs(const std::vector<TrackingRow>& rows, Day day,
                              ListingCollector::Listings of)
{
    // The tracked markets come before the reach: the first pair of a key stays, so a listing named
    // by both keeps the market of its tracking.
    std::vector<Pair> candidates;
    for (const auto& row : rows)
        if (row.since <= day && row.app.store == row.phrase.market.store)
            candidates.push_back({row.app, row.phrase.market});
    for (auto& pair : RivalReach::pairs(rows, day))
        candidates.push_back(std::move(pair));

    std::vector<Pair> pairs;
    std::set<std::string> seen;
    for (auto& pair : candidates) {
        if (pair.app.storeID.starts_with("draft-")) continue;
        if (of == ListingCollector::Listings::yours && !pair.app.isMine) continue;
        if (of == ListingCollector::Listings::others && pair.app.isMine) continue;
        if (!seen.insert(pairKey(pair)).second) continue;
        pairs.push_back(std::move(pair));
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        const auto aID = a.app.id.value_or(0);
        const auto bID = b.app.id.value_or(0);
        if (aID != bID) return aID < bID;
        return marketKey(a.market) < marketKey(b.market);
    });
    return pairs;
}

bool isAlertField(const ChangeEvent& change, Store store)
{
    const auto fields = RivalAlerts::fields(store);
    return std::find(fields.begin(), fields.end(), change.field) != fields.end();
}

} // namespace

// `icons` may be null, and then new icon images are not kept; `hostAlert` may be empty.
SnapshotCollector::SnapshotCollector(TalliskDatabase& db, Fetcher& fetcher, Clock now,
                                     HostAlert hostAlert, const IconCache* icons)
    : m_db(db), m_fetcher(fetcher), m_now(std::move(now)), m_hostAlert(std::move(hostAlert)),
      m_icons(icons)
{
}

// Running out of listings, passing `until` and being offline return the report; a stop request
// throws CancellationError instead, and the counts are lost with it.
CollectReport SnapshotCollector::collect(Day day, Listings of,
                                         std::optional<std::chrono::system_clock::time_point> until,
                                         std::stop_token stop)
{
    CollectReport report;
    const auto rows = m_db.trackings();
    auto unreleased = m_db.unreleasedApps();
    const auto pairs = chosenPairs(rows, day, of);

    std::vector<Missing> missing;
    std::vector<TrackedApp> changedRivals;
    bool cancelled = false;
    try {
        for (const auto& [app, market] : pairs) {
            if (stop.stop_requested()) {
                cancelled = true;
                break;
            }
            if (until && m_now() > *until) break;
            if (!app.id) continue;
            const auto appID = *app.id;
            if (m_db.snapshot(appID, market.country, day)) continue;

            auto outcome = fetch(app, market, day);
            // Offline is no failure of the app or the store: nothing is counted, and the listings
            // left have no snapshot, so the next call tries them.
            if (outcome.kind() == Outcome::Case::offline) {
                report.stoppedOffline = true;
                break;
            }
            if (outcome.kind() == Outcome::Case::failed) {
                ++report.failed;
                ++report.failedBy[app.store];
                continue;
            }
            if (outcome.kind() == Outcome::Case::notFound) {
                ++report.failed;
                // The store did answer, so this counts as answered though the listing failed;
                // failedBy stays as it is, and the source is not taken for broken.
                ++report.answeredBy[app.store];
                // An app not released yet is expected to be absent and raises no alert.
                if (unreleased.contains(appID)) continue;
                // One entry per app gathers its countries: absent in fr and de makes one alert
                // naming both.
                auto entry = std::find_if(missing.begin(), missing.end(),
                                          [&](const Missing& m) { return m.app.id == appID; });
                if (entry == missing.end()) entry = missing.insert(missing.end(), Missing{app, {}});
                entry->countries.push_back(market.country);
                continue;
            }

            auto& read = std::get<Outcome::Snapshot>(outcome.value);
            const auto saved = save(app, market, day, std::move(read.listing), read.face);
            ++report.saved;
            ++report.savedBy[app.store];
            // A listing that could be read ends the unreleased mark. erase() gives 0 for the app's
            // next country, so the mark is written once.
            if (unreleased.erase(appID) > 0) m_db.setUnreleased(appID, false);
            ++report.answeredBy[app.store];
            report.changes += static_cast<std::int64_t>(saved.size());
            // Only a change in an alert field brings a competitor here; a new icon alone raises no
            // alert.
            if (!app.isMine &&
                std::find(changedRivals.begin(), changedRivals.end(), app) == changedRivals.end() &&
                std::any_of(saved.begin(), saved.end(),
                            [store = app.store](const ChangeEvent& change) {
                                return isAlertField(change, store);
                            }))
                changedRivals.push_back(app);
        }
    } catch (...) {
        // Changes saved so far need their alerts even now: a later call skips their snapshots and
        // would not gather those competitors again.
        closeCollection(changedRivals, missing, day);
        throw;
    }
    closeCollection(changedRivals, missing, day);
    // The stop is thrown this late so that the alerts of the listings already saved are raised
    // first.
    if (cancelled) throw CancellationError();
    return report;
}

// Needs an app with an id, which collect() has checked. icon() must run before saveListing(),
// because it puts the icon address into `snapshot`, and after the comparison of the texts, which
// sees the snapshot without it.
std::vector<ChangeEvent> SnapshotCollector::save(const TrackedApp& app, const Market& market,
                                                 Day day, ListingSnapshot snapshot,
                                                 const std::optional<AppFace>& face)
{
    const auto appID = *app.id;
    const auto previous = m_db.lastSnapshot(appID, market.country, day);
    std::optional<ListingSnapshot> previousSnapshot;
    if (previous) previousSnapshot = previous->snapshot;

    std::vector<ChangeEvent> changes;
    for (auto& change : SnapshotDiff::changes(previousSnapshot, snapshot))
        changes.push_back({std::nullopt, appID, market.country, change.field,
                           std::move(change.before), std::move(change.after), day});
    if (auto iconChange = icon(app, face, previous, snapshot))
        changes.push_back({std::nullopt, appID, market.country, ListingField::icon,
                           std::move(iconChange->first), std::move(iconChange->second), day});

    std::optional<StoreApp> storeApp;
    if (face) {
        const auto name = snapshot.fields.find(ListingField::name);
        storeApp =
            StoreApp{app.store,      app.storeID,
                     market.country, name == snapshot.fields.end() ? std::string() : name->second,
                     *face,          m_now()};
    }
    const auto takenAt = m_now();
    const auto rating = ratingReadingFrom(day, face, snapshot);
    return m_db.saveListing(day, appID, market.country, snapshot, takenAt, storeApp, changes,
                            app.isMine, rating);
}

// Puts the icon address to store into `snapshot` and returns the old and new addresses when the
// image changed. Without an address the snapshot gets no icon; the returns after that leave the
// new address in it, save for an image that can't be read.
std::optional<std::pair<std::string, std::string>>
SnapshotCollector::icon(const TrackedApp& app, const std::optional<AppFace>& face,
                        const std::optional<DatedSnapshot>& previous,
                        ListingSnapshot& snapshot) const
{
    if (!face || !face->icon) return std::nullopt;
    const auto& address = *face->icon;
    snapshot.fields[ListingField::icon] = address;
    if (!previous) return std::nullopt;
    const auto old = previous->snapshot.fields.find(ListingField::icon);
    if (old == previous->snapshot.fields.end()) return std::nullopt;
    const auto& oldAddress = old->second;
    if (!detail::isAddress(oldAddress)) return std::nullopt;
    // Equal identities are one image in different sizes, so no image has to be compared.
    if (ListingHash::identity(oldAddress) == ListingHash::identity(address)) return std::nullopt;

    const auto verdict = IconCheck(m_db, m_fetcher, m_now).compare(app.store, oldAddress, address);
    // With A stored and B unreadable, A is stored again; had B been stored, tomorrow's comparison
    // of B with B would hide the change.
    if (std::holds_alternative<IconCheck::Verdict::Unreadable>(verdict.value)) {
        // Nothing can be said today: the next reading compares against the same old icon.
        snapshot.fields[ListingField::icon] = oldAddress;
        return std::nullopt;
    }
    const auto* changed = std::get_if<IconCheck::Verdict::Changed>(&verdict.value);
    // Any other verdict is no change, but the new address stays in the snapshot for the next
    // comparison.
    if (!changed) return std::nullopt;
    // A failure to keep the image is only logged; the change is still returned.
    if (changed->image && m_icons) {
        try {
            m_icons->save(*changed->image, app.store, app.storeID);
        } catch (const std::exception& error) {
            spdlog::warn("Icons: the new icon of {} couldn't be kept: {}", app.storeID,
                         Strings::Errors::plain(error));
        }
    }
    return std::pair{oldAddress, address};
}

// Each alert step has its own try, so a failure of the first doesn't cost the second. It is also
// called while collect() handles an exception, which one thrown from here would replace.
void SnapshotCollector::closeCollection(const std::vector<TrackedApp>& changedRivals,
                                        const std::vector<Missing>& missing, Day day)
{
    try {
        RivalAlerts::raise(changedRivals, day, m_db, m_now());
    } catch (const std::exception& error) {
        spdlog::warn("{} listings: the competitors' alert couldn't be written: {}", day.string(),
                     Strings::Errors::plain(error));
    }
    try {
        raiseMissing(missing, day);
    } catch (const std::exception& error) {
        spdlog::warn("{} listings: the missing apps' alert couldn't be written: {}", day.string(),
                     Strings::Errors::plain(error));
    }
}

void SnapshotCollector::raiseMissing(const std::vector<Missing>& missing, Day day)
{
    for (const auto& [app, countries] : missing) {
        auto subject = std::string(rawValue(app.store)) + ":" + app.storeID;
        const auto before = m_db.alerts(day.adding(-1));
        const bool told = std::any_of(before.begin(), before.end(), [&](const Alert& alert) {
            return alert.kind == AlertKind::appNotFound && alert.subject == subject;
        });
        // An app missing since yesterday gets its alert again, marked as told: missing on Monday
        // and Tuesday, only Monday's is new. The alert is still written each day, because the next
        // day looks for it.
        m_db.raise(Alert{std::nullopt, day, AlertKind::appNotFound, std::move(subject),
                         Strings::appNotFound(app.name, app.store, countries), m_now(), told});
    }
}

SnapshotCollector::Outcome SnapshotCollector::fetch(const TrackedApp& app, const Market& market,
                                                    Day day) const
{
    return app.store == Store::googlePlay ? fetchPlay(app, market, day)
                                          : fetchApple(app, market, day);
}

FetchOutcome SnapshotCollector::fetchListing(const HTTPRequest& request) const
{
    const auto key = listingKey(request.host());
    // A stopped key sends no request and gives formatChanged, which callers count as a failure and
    // not as a missing app.
    if (isStopped(m_fetcher.breaker(), key))
        return FetchOutcome::failed(FailureReason::formatChanged);
    return m_fetcher.fetch(request, key, Fetcher::Patience::background);
}

SnapshotCollector::Outcome SnapshotCollector::fetchPlay(const TrackedApp& app, const Market& market,
                                                        Day day) const
{
    const auto request = PlayDetails::request(app.storeID, market.playLanguage(), market.country);
    const auto outcome = fetchListing(request);
    // Offline and not found are picked out first; the check for a response below would turn them
    // into plain failures.
    if (outcome.kind() == FetchOutcome::Case::offline) return Outcome::offline();
    if (isNotFound(outcome)) return Outcome::notFound();
    const auto* response = outcome.response();
    if (!response) return Outcome::failed();

    ListingSnapshot listing;
    try {
        listing = PlayDetails::parse(response->body);
    } catch (const ParseError& error) {
        // The store's own error page says nothing about the page format.
        if (error.errorCase() != ParseError::Case::serverError) formatChanged(request.host(), day);
        return Outcome::failed();
    }
    // Reported only after the parse, since a response that arrived may still not be a readable
    // listing.
    m_fetcher.breaker().recordReadable(listingKey(request.host()));
    std::optional<AppFace> face;
    try {
        face = PlayDetails::face(response->body);
    } catch (const ParseError&) {
        // A listing without its face is still the day's listing.
    }
    return Outcome::snapshot(std::move(listing), std::move(face));
}

SnapshotCollector::Outcome SnapshotCollector::fetchApple(const TrackedApp& app,
                                                         const Market& market, Day day) const
{
    const auto pageRequest = AppStoreProductPage::request(app.storeID, market.country);
    const auto lookupRequest = ITunesLookup::request({app.storeID}, market.country);

    // Both sources are asked before either is parsed. Going offline at the second drops the page
    // already fetched, so no listing is stored from half its sources because of that, and a later
    // call reads both again.
    const auto pageOutcome = fetchListing(pageRequest);
    if (pageOutcome.kind() == FetchOutcome::Case::offline) return Outcome::offline();
    const auto lookupOutcome = fetchListing(lookupRequest);
    if (lookupOutcome.kind() == FetchOutcome::Case::offline) return Outcome::offline();

    std::optional<ProductPageReading> page;
    if (const auto* response = pageOutcome.response()) {
        try {
            page = AppStoreProductPage::parse(response->body);
            m_fetcher.breaker().recordReadable(listingKey(pageRequest.host()));
        } catch (const ParseError&) {
            formatChanged(pageRequest.host(), day);
        }
    }
    const bool pageMissing = isNotFound(pageOutcome);

    std::optional<LookupReading> lookup;
    // Only a lookup that was read and lacks the app says the store has no such app.
    bool lookupRead = false;
    if (const auto* response = lookupOutcome.response()) {
        try {
            auto readings = ITunesLookup::parse(response->body);
            lookupRead = true;
            m_fetcher.breaker().recordReadable(listingKey(lookupRequest.host()));
            if (auto found = readings.find(app.storeID); found != readings.end())
                lookup = std::move(found->second);
        } catch (const ParseError&) {
            formatChanged(lookupRequest.host(), day);
        }
    }

    if (auto listing = AppStoreListing::snapshot(page, lookup)) {
        std::optional<AppFace> face;
        // The face comes from the lookup alone; a listing read without it has no icon to compare
        // and no app row in save().
        if (lookup) face = lookup->face();
        return Outcome::snapshot(std::move(*listing), std::move(face));
    }
    // Both sources must agree: a lookup without the app beside a page that failed for another
    // reason gives failed, and no alert.
    if (lookupRead && !lookup && pageMissing) return Outcome::notFound();
    return Outcome::failed();
}

void SnapshotCollector::formatChanged(std::string_view host, Day day) const
{
    const auto key = listingKey(host);
    const auto state = m_fetcher.breaker().recordUnreadable(key);
    const auto* stopped = std::get_if<CircuitState::Stopped>(&state.value);
    // The alert goes out when this record leaves the key stopped, not at each unreadable answer.
    // From then on fetchListing() sends nothing while the key is stopped.
    if (stopped && m_hostAlert) m_hostAlert(key, stopped->reason, day, m_now(), m_db);
}

} // namespace tallisk
