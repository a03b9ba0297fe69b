/*
 * Gathers the apps of the user's developer accounts, one list per store family, by trying one
 * source after another. read() asks the connected console accounts first and turns to a public
 * page only when they give nothing; an empty optional from a road is what triggers the next one.
 * Public pages are loaded through fetched(), while the Play reporting pages go to the transport
 * directly. DeveloperCatalogue builds most requests and parses the answers; the code here sets the
 * order, drops duplicates and judges whether a list is whole.
 */
#include "DeveloperCatalogue/CatalogueReader.h"

#include "DeveloperCatalogue/DeveloperCatalogue.h"
#include "Records/ParseError.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/HTMLText.h"
#include "Text/NameOrder.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_set>
#include <utility>

namespace tallisk {
namespace {

// A planned app not yet in any store.
bool isDraft(const TrackedApp& app)
{
    // The id prefix alone marks a draft. No store can look such an id up, so read() passes drafts
    // over when it picks an app to start from.
    return app.storeID.starts_with("draft-");
}

std::vector<CatalogueApp> sortedByName(std::vector<CatalogueApp> apps)
{
    // The sort has to be stable: apps whose names compare equal keep the order in which the source
    // gave them.
    const NameOrder order;
    std::stable_sort(apps.begin(), apps.end(), [&](const CatalogueApp& a, const CatalogueApp& b) {
        return order(a.name, b.name);
    });
    return apps;
}

} // namespace

// Fetcher and transport are held by reference, the two callbacks are owned. Either callback may be
// empty, which counts as no connected account.
CatalogueReader::CatalogueReader(const Fetcher& fetcher, HTTPTransport& transport,
                                 AppleAccounts appleAccounts, PlayToken playToken)
    : m_fetcher(fetcher), m_transport(transport), m_appleAccounts(std::move(appleAccounts)),
      m_playToken(std::move(playToken))
{
}

std::vector<CatalogueList> CatalogueReader::read(const std::vector<TrackedApp>& yourApps,
                                                 std::string_view country,
                                                 std::string_view language,
                                                 const FetchScope& scope) const
{
    std::vector<CatalogueList> lists;
    // Only the first own app of a family is tried: its developer is the user's account.
    auto apple = appleFromAccounts(country, scope);
    if (!apple) {
        // Whatever is not a Play app belongs to the Apple family here, so an iPad or Mac app can
        // lead to the developer as well.
        const auto first = std::find_if(yourApps.begin(), yourApps.end(), [](const auto& app) {
            return app.store != Store::googlePlay && !isDraft(app);
        });
        if (first != yourApps.end()) apple = appleFromPage(first->storeID, country, scope);
    }
    if (apple) lists.push_back(std::move(*apple));

    // The Play family is tried whatever Apple gave; one family's failure doesn't cost the other
    // its list.
    auto play = playFromAccount(scope);
    if (!play) {
        const auto first = std::find_if(yourApps.begin(), yourApps.end(), [](const auto& app) {
            return app.store == Store::googlePlay && !isDraft(app);
        });
        if (first != yourApps.end()) play = playFromPage(first->storeID, country, language, scope);
    }
    if (play) lists.push_back(std::move(*play));
    return lists;
}

std::optional<std::string> CatalogueReader::fetched(const HTTPRequest& request,
                                                    const FetchScope& scope) const
{
    // Failures of different kinds all come out as none, so a caller can't tell them apart. The
    // body is copied out before the outcome goes away.
    const auto outcome =
        m_fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope);
    const HTTPResponse* answer = outcome.response();
    if (!answer) return std::nullopt;
    return answer->body;
}

// Merges the apps of all keys, then asks the public lookup which of them are released. Gives none
// only when no key showed an app; a failed lookup doesn't drop the list.
std::optional<CatalogueList> CatalogueReader::appleFromAccounts(std::string_view country,
                                                                const FetchScope& scope) const
{
    // Calling an empty std::function would throw, so it is tested first.
    if (!m_appleAccounts) return std::nullopt;
    std::vector<SeenApp> merged;
    std::unordered_set<std::string> ids;
    for (const auto& account : m_appleAccounts()) {
        std::vector<SeenApp> seen;
        try {
            seen = account();
        } catch (const std::exception&) {
            continue; // a key that can't list its apps leaves the others to count
        }
        // The first key that sees an app decides its name and place.
        for (auto& app : seen)
            if (ids.insert(app.id).second) merged.push_back(std::move(app));
    }
    if (merged.empty()) return std::nullopt;

    // The US store first, then the store country for what it did not return.
    std::vector<std::string> countries{"us"};
    // "DE" gives the round "us", then "de"; "US" adds nothing, so the same store is not asked
    // twice.
    if (const auto local = lowercased(country); local != "us") countries.push_back(local);
    std::map<std::string, LookupReading> readings;
    for (const auto& lookupCountry : countries) {
        // Only ids still without a reading enter a round: of 200 merged apps with 180 found in the
        // US store, the second round asks for 20.
        std::vector<std::string> unread;
        for (const auto& app : merged)
            if (!readings.contains(app.id)) unread.push_back(app.id);
        // With 320 ids the batches cover 0 to 150, 150 to 300 and 300 to 320; the min keeps the
        // last one inside the vector.
        for (std::size_t start = 0; start < unread.size(); start += lookupBatch) {
            const auto end = std::min(unread.size(), start + lookupBatch);
            const std::vector<std::string> batch(unread.begin() +
                                                     static_cast<std::ptrdiff_t>(start),
                                                 unread.begin() + static_cast<std::ptrdiff_t>(end));
            const auto body = fetched(ITunesLookup::request(batch, lookupCountry), scope);
            // The ids of a batch that could not be fetched stay without a reading, so the next
            // country, if there is one, asks for them again.
            if (!body) continue;
            try {
                for (auto& [id, reading] : ITunesLookup::parse(*body))
                    readings.insert_or_assign(id, std::move(reading));
            } catch (const ParseError&) {
                // The batch's apps may come out unreleased; the others still count.
            }
        }
    }
    return CatalogueList{Store::appStore, CatalogueList::Account{},
                         sortedByName(DeveloperCatalogue::fromAccount(merged, readings))};
}

// Needs two lookups: the app's own entry gives the developer's id, and that id gives the
// developer's apps. A failure at either step ends this road with none.
std::optional<CatalogueList> CatalogueReader::appleFromPage(std::string_view app,
                                                            std::string_view country,
                                                            const FetchScope& scope) const
{
    const auto lookup = fetched(ITunesLookup::request({std::string(app)}, country), scope);
    if (!lookup) return std::nullopt;
    const auto developer = DeveloperCatalogue::parseAppleDeveloper(*lookup, app);
    if (!developer) return std::nullopt;
    const auto listing = fetched(DeveloperCatalogue::appleRequest(developer->id, country), scope);
    if (!listing) return std::nullopt;
    DeveloperCatalogue::AppleCatalogue catalogue;
    try {
        catalogue = DeveloperCatalogue::parseApple(*listing);
    } catch (const ParseError&) {
        return std::nullopt;
    }
    if (catalogue.apps.empty()) return std::nullopt;
    // The request asks for at most appleCap entries, so a list that reaches the cap may have been
    // cut off and is not called complete.
    const bool complete = catalogue.apps.size() < DeveloperCatalogue::appleCap;
    return CatalogueList{
        Store::appStore,
        CatalogueList::DeveloperPage{catalogue.developer.value_or(developer->name), complete},
        sortedByName(std::move(catalogue.apps))};
}

std::optional<CatalogueList> CatalogueReader::playFromAccount(const FetchScope& scope) const
{
    if (!m_playToken) return std::nullopt;
    // One token serves all the pages; it is not renewed inside the loop.
    const auto token = m_playToken(DeveloperCatalogue::playReportingScope());
    if (!token) return std::nullopt;

    std::vector<CatalogueApp> apps;
    std::unordered_set<std::string> packages;
    std::optional<std::string> pageToken;
    // The bound ends the loop even if each answer names a further page.
    for (int pages = 0; pages < maxReportingPages; ++pages) {
        DeveloperCatalogue::PlayAccountPage page;
        try {
            const auto answer = m_transport.send(
                DeveloperCatalogue::playAccountRequest(*token, pageToken), scope.stop);
            // A page that fails drops the whole list: a part of an account is no account.
            if (answer.status != 200) return std::nullopt;
            // Parsing stays inside the try, so a malformed page is handled like a failed request.
            page = DeveloperCatalogue::parsePlayAccount(answer.body);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // The package name is copied into the set before the app is moved, so the check never
        // reads a moved-from app.
        for (auto& app : page.apps)
            if (packages.insert(app.storeID).second) apps.push_back(std::move(app));
        if (!page.next) break;
        pageToken = std::move(page.next);
    }
    // An account without apps counts as none, which lets read() go on to the public page.
    if (apps.empty()) return std::nullopt;
    return CatalogueList{Store::googlePlay, CatalogueList::Account{},
                         sortedByName(std::move(apps))};
}

// The details page of one app links to its developer; that developer's list page is read next, and
// the showcase page after it if needed.
std::optional<CatalogueList> CatalogueReader::playFromPage(std::string_view package,
                                                           std::string_view country,
                                                           std::string_view language,
                                                           const FetchScope& scope) const
{
    const auto details = fetched(PlayDetails::request(package, language, country), scope);
    if (!details) return std::nullopt;
    const auto developer = DeveloperCatalogue::playDeveloper(HTMLText::decodeUTF8(*details));
    if (!developer) return std::nullopt;

    // A missing address, a failed request and a page without app links all give an empty vector,
    // so one test covers the three cases at each call.
    const auto appsAt = [&](const std::optional<std::string>& page) {
        std::vector<CatalogueApp> apps;
        if (!page) return apps;
        const auto body = fetched(DeveloperCatalogue::playRequest(*page, country, language), scope);
        if (body) apps = DeveloperCatalogue::parsePlayDeveloper(HTMLText::decodeUTF8(*body));
        return apps;
    };
    if (auto apps = appsAt(developer->list); !apps.empty()) {
        // Fewer apps than a page can hold means the page showed them all; a full page may have
        // left some out.
        const bool complete = apps.size() < DeveloperCatalogue::playPageCap;
        return CatalogueList{Store::googlePlay,
                             CatalogueList::DeveloperPage{developer->name, complete},
                             sortedByName(std::move(apps))};
    }
    // The showcase page is read only when the list page gave nothing; it never tells whether it
    // shows every app.
    if (auto apps = appsAt(developer->showcase); !apps.empty())
        return CatalogueList{Store::googlePlay,
                             CatalogueList::DeveloperPage{developer->name, false},
                             sortedByName(std::move(apps))};
    return std::nullopt;
}

} // namespace tallisk
