#pragma once

#include "DeveloperCatalogue/CatalogueList.h"
#include "Records/SeenApp.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// Finds every app of the user's developer account on the App Store and on Google Play, so that
// the user can tick the ones to add. Per store family it tries the console account the user
// connected first (every app, released or not) and falls back on the public developer listing of
// the user's first tracked app there (released apps only; at most a page of them on Google Play).
// Only reads: `DeveloperCatalogue::add` writes what the user picks.
//
// Public store pages go through the fetcher as background requests on their host's circuit;
// console requests go straight through the transport. One request at a time, on the caller's
// thread. Fetcher and transport must outlive the reader.
class CatalogueReader {
public:
    // Lists every app one App Store Connect key sees, in the console's order; throws when the
    // key is refused or a page can't be read.
    using AppleAccount = std::function<std::vector<SeenApp>()>;
    // The App Store Connect keys the user connected.
    using AppleAccounts = std::function<std::vector<AppleAccount>()>;
    // A bearer token of the connected Google Play service account for an OAuth scope; none when
    // no account is connected or the token could not be had. May be called from any thread.
    using PlayToken = std::function<std::optional<std::string>(std::string_view scope)>;

    // The most ids one lookup asks for.
    static constexpr std::size_t lookupBatch = 150;
    // The most reporting pages read, of 1,000 apps each.
    static constexpr int maxReportingPages = 20;

    CatalogueReader(const Fetcher& fetcher, HTTPTransport& transport, AppleAccounts appleAccounts,
                    PlayToken playToken);

    // The App Store list first, then the Google Play list, each only when a road found apps;
    // sorted by name in NameOrder, apps of equal name in the order found. `yourApps` are the
    // user's own tracked apps, `country` the store country, `language` the interface language
    // code. Never throws: an empty answer is how the caller learns no catalogue was found.
    std::vector<CatalogueList> read(const std::vector<TrackedApp>& yourApps,
                                    std::string_view country, std::string_view language,
                                    const FetchScope& scope = FetchScope::userAction()) const;

private:
    std::optional<CatalogueList> appleFromAccounts(std::string_view country,
                                                   const FetchScope& scope) const;
    std::optional<CatalogueList> appleFromPage(std::string_view app, std::string_view country,
                                               const FetchScope& scope) const;
    std::optional<CatalogueList> playFromAccount(const FetchScope& scope) const;
    std::optional<CatalogueList> playFromPage(std::string_view package, std::string_view country,
                                              std::string_view language,
                                              const FetchScope& scope) const;
    // The body of an ok answer; none for any other outcome.
    std::optional<std::string> fetched(const HTTPRequest& request, const FetchScope& scope) const;

    const Fetcher& m_fetcher;
    HTTPTransport& m_transport;
    AppleAccounts m_appleAccounts;
    PlayToken m_playToken;
};

} // namespace tallisk
