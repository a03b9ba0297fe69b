/*
 * Runs searches, web-top reads, app lookups and suggestions along one path: build a request, fetch
 * it, parse the body, and turn a ParseError into a return value. search and webTop also report to
 * the fetcher's breaker whether the body could be read, going through unreadable when its shape
 * could not be understood; lookups and suggestions make no such report. Only search hands the raw
 * body to the keeper.
 */
#include "StoreAccess/Search/LiveSearchService.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreWebSearch.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/GooglePlay/PlaySuggest.h"
#include "StoreAccess/Search/StoreSearch.h"

namespace tallisk {
namespace {

// An answer without the field gives none, so a missing site stays distinct from an empty one.
std::optional<std::string> siteOf(const HTTPResponse& response)
{
    const auto field = response.headers.find("x-apple-application-site");
    if (field == response.headers.end()) return std::nullopt;
    return field->second;
}

} // namespace

LiveSearchService::LiveSearchService(Fetcher& fetcher, AnswerKeeper& keeper, Today today,
                                     OnFormatChange onFormatChange)
    : m_fetcher(fetcher), m_keeper(keeper), m_today(std::move(today)),
      m_onFormatChange(std::move(onFormatChange))
{
}

SearchResult LiveSearchService::search(std::string_view term, const Market& market,
                                       const FetchScope& scope)
{
    const auto request = StoreSearch::request(term, market);
    const auto outcome = m_fetcher.fetch(request, std::nullopt, Fetcher::Patience::measure, scope);
    // A failure is tested first because it carries a reason to pass on; any other outcome without
    // a response is reported as offline.
    if (const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value))
        return SearchResult::failed(failed->reason);
    const HTTPResponse* response = outcome.response();
    if (response == nullptr) return SearchResult::offline();

    // Kept before it is read, so that an unreadable answer can be read again once the reader
    // knows the new format.
    auto rawRef = m_keeper.keepAnswer(response->body, m_today(), market.store, market.country,
                                      {term, rawValue(market.store), market.country});

    const auto host = request.host();
    try {
        auto page = StoreSearch::read(response->body, term, market);
        // Reached only when read returned a page, since a ParseError jumps past it.
        m_fetcher.breaker().recordReadable(host);
        return SearchResult::page(std::move(page), std::move(rawRef), siteOf(*response));
    } catch (const ParseError& error) {
        // Mismatches and server errors return from here without a word to the breaker, so they
        // count neither as readable nor as unreadable answers. Missing or malformed content leaves
        // the switch and goes on to unreadable.
        switch (error.errorCase()) {
        case ParseError::Case::termMismatch:
        case ParseError::Case::storefrontMismatch:
            return SearchResult::failed(FailureReason::invalidResponse);
        case ParseError::Case::serverError:
            return SearchResult::failed(FailureReason::transient);
        case ParseError::Case::missing:
        case ParseError::Case::malformed:
            break;
        }
    }
    return unreadable(host);
}

std::optional<std::vector<std::optional<std::string>>>
LiveSearchService::webTop(std::string_view term, std::string_view country, const FetchScope& scope)
{
    const auto request = AppStoreWebSearch::request(term, country, Store::appStore);
    const auto outcome =
        m_fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope);
    const HTTPResponse* response = outcome.response();
    if (response == nullptr) return std::nullopt;
    try {
        auto top = AppStoreWebSearch::parse(response->body);
        m_fetcher.breaker().recordReadable(request.host());
        return top;
    } catch (const ParseError&) {
        // Called for its effect on the breaker and the possible format notice; the SearchResult is
        // dropped because this method can only answer nothing.
        unreadable(request.host());
        return std::nullopt;
    }
}

std::map<std::string, LookupReading>
LiveSearchService::lookupApps(const std::vector<std::string>& ids, std::string_view country,
                              const FetchScope& scope)
{
    // No ids means no request at all.
    if (ids.empty()) return {};
    const auto request = ITunesLookup::request(ids, country);
    const auto outcome =
        m_fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope);
    const HTTPResponse* response = outcome.response();
    if (response == nullptr) return {};
    // An unreadable lookup only costs the names and faces it would have filled; it does not
    // count against the host.
    try {
        return ITunesLookup::parse(response->body);
    } catch (const ParseError&) {
        return {};
    }
}

std::optional<std::vector<std::string>> LiveSearchService::suggestions(std::string_view prefix,
                                                                       const Market& market,
                                                                       const FetchScope& scope)
{
    // Must come before the choice below, which would send a Mac market to AppleHints.
    if (market.store == Store::mac) return std::nullopt;
    // One flag picks both the builder and the parser, so a body always meets the reader that
    // belongs to its request.
    const bool play = market.store == Store::googlePlay;
    const auto request = play ? PlaySuggest::request(prefix, market.playLanguage(), market.country)
                              : AppleHints::request(prefix, market.storefrontID.value_or(""));
    // Suggestions fail and stop apart from the host's searches.
    const auto outcome =
        m_fetcher.fetch(request, request.host() + "/suggest", Fetcher::Patience::background, scope);
    const HTTPResponse* response = outcome.response();
    if (response == nullptr) return std::nullopt;
    try {
        return play ? PlaySuggest::parse(response->body) : AppleHints::parse(response->body);
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

// Counts an unreadable answer against the host and picks the reason from the state that comes
// back: formatChanged when it is stopped, otherwise invalidResponse. The notice runs on the
// calling thread before the result is returned, so a slow receiver delays the search.
SearchResult LiveSearchService::unreadable(const std::string& host)
{
    const auto state = m_fetcher.breaker().recordUnreadable(host);
    if (state.kind() == CircuitState::Case::stopped) {
        // The constructor's default leaves this function empty, and calling an empty std::function
        // throws.
        if (m_onFormatChange) m_onFormatChange(host);
        return SearchResult::failed(FailureReason::formatChanged);
    }
    return SearchResult::failed(FailureReason::invalidResponse);
}

} // namespace tallisk
