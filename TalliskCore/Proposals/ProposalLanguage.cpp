/*
 * Works out which country and listing language a proposal is made for, both as the choices offered
 * for an app and as the answer to a locale or country asked for. The Apple stores get one choice
 * per tracked country, in its storefront's default locale. Google Play countries whose stored name
 * and short description are the same are grouped, so that one proposal serves them all. The
 * choices and choose methods read the app's markets from the database, while tabs and resolve work
 * only on the markets they are given.
 */
#include "Proposals/ProposalLanguage.h"

#include "Countries/StoreLocales.h"
#include "Records/ListingSnapshot.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/CountryOrder.h"
#include "Strings/ProposalText.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tallisk {

namespace {

bool isAppleStore(Store store)
{
    return store != Store::googlePlay;
}

// Every market the app is tracked in, in the database's row order, repeats included.
std::vector<Market> ownMarkets(const TalliskDatabase& db, const TrackedApp& app)
{
    std::vector<Market> markets;
    for (const TrackingRow& row : db.trackings())
        if (row.app.id == app.id) markets.push_back(row.phrase.market);
    return markets;
}

// The first market of each country, countries in the shared order.
std::vector<std::pair<std::string, Market>> firstByCountry(const std::vector<Market>& markets,
                                                           Store store)
{
    std::map<std::string, Market> first;
    std::vector<std::string> countries;
    for (const Market& market : markets) {
        // A country tracked in several languages keeps the market of its earliest row. Skipping
        // the later ones also puts each country in the list once, so it yields one pair below.
        if (market.store != store || first.contains(market.country)) continue;
        first.emplace(market.country, market);
        countries.push_back(market.country);
    }
    std::vector<std::pair<std::string, Market>> ordered;
    for (std::string& country : sortedCountries(std::move(countries)))
        ordered.emplace_back(country, first.at(country));
    return ordered;
}

// What makes two Google Play listings one text: the name and the short description.
std::optional<std::string> listingKey(const std::optional<ListingSnapshot>& snapshot)
{
    if (!snapshot) return std::nullopt;
    const auto name = snapshot->fields.find(ListingField::name);
    // Without a name there is no key, and a country without a key is not grouped with another.
    if (name == snapshot->fields.end()) return std::nullopt;
    const auto brief = snapshot->fields.find(ListingField::shortDescription);
    // The separator keeps the two texts apart: "ab" with "c" and "a" with "bc" would otherwise
    // give the same key. A missing short description counts as an empty one.
    return name->second + '\x1f' + (brief == snapshot->fields.end() ? "" : brief->second);
}

std::vector<std::string> splitAtHyphens(std::string_view text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // When no hyphen is left, the clamp turns npos into the end of the text. "pt-BR" is cut at
        // 2 and then at 5, after which start is 6 and the loop ends. Empty pieces are dropped.
        const auto hyphen = std::min(text.find('-', start), text.size());
        if (hyphen > start) parts.emplace_back(text.substr(start, hyphen - start));
        start = hyphen + 1;
    }
    return parts;
}

} // namespace

// The form for a single country: the list holds just that one, so sharedNote has nothing to say
// about it.
ProposalLanguage::ProposalLanguage(std::string country, std::string locale)
    : country(country), locale(std::move(locale)), countries{std::move(country)}
{
}

ProposalLanguage::ProposalLanguage(std::string country, std::string locale,
                                   std::vector<std::string> countries)
    : country(std::move(country)), locale(std::move(locale)), countries(std::move(countries))
{
}

std::vector<ProposalLanguage> ProposalLanguage::choices(const TalliskDatabase& db,
                                                        const TrackedApp& app, Day today)
{
    // Only this branch uses the day, to pick the snapshots that decide which countries share a
    // listing.
    if (app.store == Store::googlePlay) return ListingGroups::play(db, app, today);
    return tabs(app.store, ownMarkets(db, app));
}

std::vector<ProposalLanguage> ProposalLanguage::tabs(Store store,
                                                     const std::vector<Market>& markets)
{
    std::vector<ProposalLanguage> tabs;
    for (const auto& [country, market] : firstByCountry(markets, store)) {
        if (store == Store::googlePlay) {
            tabs.emplace_back(country, StoreLocales::playLanguage(market));
        } else if (const auto storefront = StoreLocales::appStore(country)) {
            tabs.emplace_back(country, storefront->defaultLocale);
        }
    }
    return tabs;
}

std::optional<ProposalLanguage> ProposalLanguage::resolve(Store store,
                                                          const std::optional<std::string>& locale,
                                                          const std::optional<std::string>& country,
                                                          const std::vector<Market>& markets)
{
    const std::optional<std::string> c =
        country ? std::optional(lowercased(*country)) : std::nullopt;
    if (isAppleStore(store)) {
        // With both given there is nothing to look up, and the pair is taken as asked. With only
        // one of them, the other comes from the locale's home country or from the storefront's
        // default locale, and there is no answer when that lookup finds nothing.
        if (locale && c) return ProposalLanguage(*c, *locale);
        if (locale) {
            const auto home = StoreLocales::homeCountry(*locale);
            if (!home) return std::nullopt;
            return ProposalLanguage(*home, *locale);
        }
        if (c) {
            const auto storefront = StoreLocales::appStore(*c);
            if (!storefront) return std::nullopt;
            return ProposalLanguage(*c, storefront->defaultLocale);
        }
        return std::nullopt;
    }
    std::vector<Market> play;
    std::copy_if(markets.begin(), markets.end(), std::back_inserter(play),
                 [](const Market& market) { return market.store == Store::googlePlay; });
    if (c) {
        const auto found = std::find_if(play.begin(), play.end(),
                                        [&](const Market& market) { return market.country == *c; });
        // A country the app is not tracked in still has a language: its own.
        Market market = found != play.end() ? *found : Market();
        if (found == play.end()) {
            market.store = Store::googlePlay;
            market.country = *c;
            market.language = *c;
        }
        // A locale asked for wins over the language of the tracked market.
        return ProposalLanguage(*c, locale ? *locale : StoreLocales::playLanguage(market));
    }
    if (!locale) return std::nullopt;
    // With only a locale, a tracked market searched in that language names the country; the first
    // in the given order wins.
    for (const Market& market : play)
        if (StoreLocales::playLanguage(market) == *locale)
            return ProposalLanguage(market.country, *locale);
    // Failing that, the locale's second piece is read as the country: "pt-BR" gives "br". "fr" has
    // no second piece, and those of "es-419" and "zh-Hant" are not two characters long, so these
    // give no answer.
    const auto parts = splitAtHyphens(*locale);
    if (parts.size() < 2) return std::nullopt;
    const std::string region = lowercased(parts[1]);
    if (region.size() != 2) return std::nullopt;
    return ProposalLanguage(region, *locale);
}

std::optional<ProposalLanguage> ProposalLanguage::choose(const TalliskDatabase& db,
                                                         const TrackedApp& app, Day today,
                                                         const std::optional<std::string>& locale,
                                                         const std::optional<std::string>& country)
{
    auto resolved = resolve(app.store, locale, country, ownMarkets(db, app));
    if (!resolved || isAppleStore(app.store)) return resolved;
    // On Google Play the answer is a whole group, so that the proposal knows every country it
    // serves. The first group that holds the resolved country or has its locale is returned with
    // its own leading country and locale, which may differ from those asked for. When no group
    // matches, the resolved pair stands alone.
    for (ProposalLanguage& group : ListingGroups::play(db, app, today)) {
        const bool serves = std::find(group.countries.begin(), group.countries.end(),
                                      resolved->country) != group.countries.end();
        if (serves || group.locale == resolved->locale) return std::move(group);
    }
    return resolved;
}

std::optional<std::string> ProposalLanguage::sharedNote() const
{
    // One country shares its listing with no other, so there is nothing to note.
    if (countries.size() < 2) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(countries.size());
    for (const std::string& code : countries)
        names.push_back(Strings::countryName(code));
    return Strings::ProposalText::shared(Strings::list(names), locale,
                                         static_cast<std::int64_t>(countries.size()));
}

namespace ListingGroups {

std::vector<ProposalLanguage> play(const TalliskDatabase& db, const TrackedApp& app, Day today)
{
    // Snapshots are looked up by the app's id, so an app without one has no groups.
    if (!app.id) return {};
    // Countries whose listings have the same key. The first one met leads the group, and its
    // market decides the group's language.
    struct Group {
        std::optional<std::string> listing;
        std::vector<std::string> countries;
        Market first;
    };
    std::vector<Group> groups;
    for (const auto& [country, market] : firstByCountry(ownMarkets(db, app), Store::googlePlay)) {
        auto snapshot = db.snapshot(*app.id, country, today);
        // A country without a snapshot for today is still grouped, by the last one stored for it.
        if (!snapshot) {
            if (auto last = db.lastSnapshot(*app.id, country, today))
                snapshot = std::move(last->snapshot);
        }
        const auto key = listingKey(snapshot);
        // The key is tested first because two empty optionals compare equal: without the test, all
        // countries with no known listing would fall into one group. As it is, each of them starts
        // its own.
        const auto same =
            key ? std::find_if(groups.begin(), groups.end(),
                               [&](const Group& group) { return group.listing == key; })
                : groups.end();
        if (same != groups.end()) {
            same->countries.push_back(country);
        } else {
            groups.push_back({key, {country}, market});
        }
    }
    // If "fr" and "be" share a key and "ca" has another, with "fr" met first, the result is one
    // entry led by "fr" that serves both, and one for "ca" alone.
    std::vector<ProposalLanguage> languages;
    for (Group& group : groups)
        languages.emplace_back(group.countries.front(), StoreLocales::playLanguage(group.first),
                               std::move(group.countries));
    return languages;
}

} // namespace ListingGroups

} // namespace tallisk
