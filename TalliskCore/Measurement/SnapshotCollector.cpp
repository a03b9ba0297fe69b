#include "Measurement/SnapshotCollector.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"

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

bool isNotFound(const FetchOutcome& outcome)
{
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    return failed && failed->reason == FailureReason::invalidResponse;
}

} // namespace

SnapshotCollector::SnapshotCollector(TalliskDatabase& db, Fetcher& fetcher, Clock now,
                                     HostAlert hostAlert)
    : m_db(db), m_fetcher(fetcher), m_now(std::move(now)), m_hostAlert(std::move(hostAlert))
{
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
    if (isStopped(m_fetcher.breaker(), key))
        return FetchOutcome::failed(FailureReason::formatChanged);
    return m_fetcher.fetch(request, key, Fetcher::Patience::background);
}

SnapshotCollector::Outcome SnapshotCollector::fetchPlay(const TrackedApp& app, const Market& market,
                                                        Day day) const
{
    const auto request = PlayDetails::request(app.storeID, market.playLanguage(), market.country);
    const auto outcome = fetchListing(request);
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
        if (lookup) face = lookup->face();
        return Outcome::snapshot(std::move(*listing), std::move(face));
    }
    if (lookupRead && !lookup && pageMissing) return Outcome::notFound();
    return Outcome::failed();
}

void SnapshotCollector::formatChanged(std::string_view host, Day day) const
{
    const auto key = listingKey(host);
    const auto state = m_fetcher.breaker().recordUnreadable(key);
    const auto* stopped = std::get_if<CircuitState::Stopped>(&state.value);
    if (stopped && m_hostAlert) m_hostAlert(key, stopped->reason, day, m_now(), m_db);
}

} // namespace tallisk
