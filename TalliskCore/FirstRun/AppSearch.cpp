/*
 * Finds apps by typed name in both stores, adds a chosen one to tracking and looks up an App Store
 * subtitle. findApps turns the country into a market per store, runs the two searches side by side
 * and passes their results through answer, which joins ranked ids to listed entries. referenceOf
 * turns a found app into the reference that add hands to AppAdder, first for the United States and
 * then, if needed, for the user's country. No state is kept between calls: database, fetcher and
 * search service come from the caller.
 */
#include "FirstRun/AppSearch.h"

#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppAdder.h"
#include "Records/ListingSnapshot.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <future>

namespace tallisk {

AppReference referenceOf(const FoundApp& app)
{
    return AppReference::on(app.store, app.storeID);
}

namespace OnboardingSetup {

std::optional<std::string> nonEmpty(std::string_view text)
{
    const auto trimmed = trimmedWhitespace(text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

namespace {

constexpr std::string_view kFirstCountry = "us";
constexpr std::string_view kFirstLanguage = "en";
// The product page's circuit: the web host's listing reads, apart from its searches.
constexpr std::string_view kListingCircuit = "/listing";

// The snapshot's subtitle: none when the snapshot has no such field, else the field trimmed
// (which may be none too).
std::optional<std::optional<std::string>> storedSubtitle(const ListingSnapshot& snapshot)
{
    const auto field = snapshot.fields.find(ListingField::subtitle);
    // The two levels of none differ for subtitle: an outer none sends it on to the next source,
    // while an inner none, from a blank field, ends its search.
    if (field == snapshot.fields.end()) return std::nullopt;
    return nonEmpty(field->second);
}

} // namespace

StoreAnswer answer(const SearchResult& result, Store store)
{
    const auto* page = std::get_if<SearchResult::Page>(&result.value);
    // A result holding anything but a page becomes noAnswer, which stays distinct from a page
    // without usable apps: that one is answered, with an empty list.
    if (!page) return StoreAnswer::noAnswer();

    std::vector<FoundApp> apps;
    for (const auto& id : page->page.ids) {
        // The limit counts apps kept, not ids looked at. With ids A, B, C, D, E and no entry for
        // B, the four shown are A, C, D and E.
        if (apps.size() == kShownPerStore) break;
        const auto& top = page->page.top;
        const auto entry = std::find_if(top.begin(), top.end(),
                                        [&](const SearchEntry& listed) { return listed.id == id; });
        if (entry == top.end() || entry->name.empty()) continue;
        const auto face = page->page.faces.find(id);
        // A blank subtitle becomes none and a missing face an empty AppFace, so neither keeps a
        // named app out of the list.
        apps.push_back(FoundApp{store, id, entry->name,
                                entry->subtitle ? nonEmpty(*entry->subtitle) : std::nullopt,
                                face == page->page.faces.end() ? AppFace{} : face->second});
    }
    return StoreAnswer::found(std::move(apps), page->page.spellCorrection);
}

std::map<Store, StoreAnswer> findApps(std::string_view name, std::string_view country,
                                      SearchService& search, const FetchScope& scope)
{
    const auto term = std::string(trimmedWhitespace(name));
    if (term.empty()) return {};
    const auto appStoreMarket = OnboardingCountries::market(country, Store::appStore);
    if (!appStoreMarket) return {};
    const auto playMarket = OnboardingCountries::market(country, Store::googlePlay)
                                .value_or(Market::googlePlay(kFirstCountry, kFirstLanguage));

    // Google Play on a thread of its own while the App Store is asked here; both always finish.
    auto play = std::async(std::launch::async, [&] {
        // Runs while the calling thread uses the same SearchService, which therefore has to allow
        // two searches at once.
        return answer(search.search(term, playMarket, scope), Store::googlePlay);
    });
    // term and playMarket are declared before the future, so they outlive it: its destructor waits
    // for the thread, which holds references to both.
    auto appStore = answer(search.search(term, *appStoreMarket, scope), Store::appStore);
    return {{Store::appStore, std::move(appStore)}, {Store::googlePlay, play.get()}};
}

TrackedApp add(const AppReference& reference, std::optional<Store> as, bool isMine,
               const std::optional<std::string>& label, std::string_view country,
               TalliskDatabase& db, const Fetcher& fetcher, const FetchScope& scope)
{
    // Lowercased so that "US" equals kFirstCountry below and the same store is not asked twice.
    const auto own = lowercased(country);
    try {
        return AppAdder::add(reference, as, isMine, label, db, fetcher, kFirstCountry,
                             kFirstLanguage, scope);
    } catch (const AppAdderError& error) {
        // Only notFound leads to a second attempt. Any other failure says nothing about whether
        // the app exists elsewhere, and for "us" there is no other store left to ask.
        if (error.errorCase() != AppAdderError::Case::notFound || own == kFirstCountry) throw;
    }
    const auto market = OnboardingCountries::market(own, Store::googlePlay);
    // Where the country has no Google Play market, its own code stands in for the language.
    const auto language = market ? market->playLanguage() : own;
    return AppAdder::add(reference, as, isMine, label, db, fetcher, own, language, scope);
}

std::optional<std::string> subtitle(const TrackedApp& app, const std::optional<std::string>& known,
                                    std::string_view country, Day today, const TalliskDatabase& db,
                                    const Fetcher* fetcher, const FetchScope& scope)
{
    if (app.store == Store::googlePlay) return std::nullopt;
    if (known) {
        if (auto given = nonEmpty(*known)) return given;
    }
    if (app.id) {
        // A snapshot that cannot be read counts as none.
        const auto read = [](const auto& readSnapshot) {
            try {
                return readSnapshot();
            } catch (const std::exception&) {
                // An empty value of whichever type the callable returns, so one wrapper serves
                // both snapshot reads below.
                return decltype(readSnapshot()){};
            }
        };
        if (const auto snapshot = read([&] { return db.snapshot(*app.id, country, today); })) {
            // A snapshot of today without a subtitle field falls through to the last one before; a
            // blank field returns none here and goes no further.
            if (auto stored = storedSubtitle(*snapshot)) return *stored;
        }
        if (const auto last = read([&] { return db.lastSnapshot(*app.id, country, today); })) {
            if (auto stored = storedSubtitle(last->snapshot)) return *stored;
        }
    }
    // The network comes last; a caller that passes no fetcher gets its answer from stored data
    // alone.
    if (!fetcher) return std::nullopt;
    const auto request = AppStoreProductPage::request(app.storeID, country);
    const auto outcome = fetcher->fetch(request, request.host() + std::string(kListingCircuit),
                                        Fetcher::Patience::background, scope);
    const auto* answer = outcome.response();
    if (!answer) return std::nullopt;
    try {
        return nonEmpty(AppStoreProductPage::parse(answer->body).subtitle);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace OnboardingSetup

} // namespace tallisk
