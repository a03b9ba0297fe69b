/*
 * Holds two fixed tables, the offered countries and the languages spoken in each, and derives
 * proposals, scan order and store markets from them. Each code in all() needs a row in spoken(),
 * because home and proposals look rows up with at(), which throws when one is missing. App
 * languages are normalised before they are compared, so the rows must hold the normalised forms,
 * such as "nb" for Norwegian. The market lookup relies on the storefront and locale tables as
 * well, and uses spoken() just for Google Play in the later storefronts.
 */
#include "Countries/OnboardingCountries.h"

#include "Countries/StoreLocales.h"
#include "Records/StorefrontTable.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <set>

namespace tallisk::OnboardingCountries {

namespace {

// The Google Play language of a first storefront, from its App Store language.
std::string playLanguage(std::string_view country, std::string_view language)
{
    // The App Store language arrives without its region, "pt" for Brazil, so the countries listed
    // here get a code that tells the variant apart. Other countries keep the bare language.
    if (country == "br") return "pt-BR";
    if (country == "mx") return "es-419";
    if (country == "hk" || country == "tw") return "zh-TW";
    return std::string(language);
}

// The Google Play language of any later storefront, from the country's main language.
std::string laterPlayLanguage(std::string_view country)
{
    const auto found = spoken().find(std::string(country));
    // A country without a row, or with an empty one, falls back to English.
    const std::string main =
        found == spoken().end() || found->second.empty() ? "en" : found->second.front();
    // Languages that need another code on Google Play are replaced: "uy" speaks "es" and gives
    // "es-419", "ao" gives "pt-PT", "mo" gives "zh-TW" and "il" gives "iw". The rest pass through,
    // as "vi" does for "vn".
    if (main == "es") return "es-419";
    if (main == "pt") return "pt-PT";
    if (main == "zh") return "zh-TW";
    if (main == "he") return "iw";
    return main;
}

} // namespace

const std::vector<std::string>& all()
{
    // Moving a code changes results: home takes the first match, and both the proposals and the
    // scan order fall back on this sequence.
    static const std::vector<std::string> codes{
        "at", "au", "be", "br", "ca", "ch", "cn", "de", "dk", "es", "fi", "fr", "gb", "hk", "ie",
        "in", "it", "jp", "kr", "lu", "mx", "nl", "no", "nz", "pl", "pt", "ru", "se", "sg", "tr",
        "tw", "us", "sa", "ae", "il", "gr", "cz", "hu", "ro", "vn", "th", "id", "my", "ph", "za",
        "ar", "cl", "co", "pe", "eg", "ua", "kz", "ng", "pk", "kw", "qa", "hr", "sk", "si", "bg",
        "rs", "lt", "lv", "ee", "cy", "is", "mt", "ma", "dz", "tn", "jo", "lb", "bh", "om", "lk",
        "ke", "gh", "ec", "uy", "cr", "pa", "do", "gt", "by", "uz", "az", "ge", "am", "mo", "kh",
        "np", "mn", "mm", "la", "bo", "py", "ve", "hn", "sv", "ni", "mk", "al", "ba", "me", "xk",
        "md", "tz", "ug", "zm", "zw", "ci", "cm", "sn", "af", "ag", "ai", "ao", "bb", "bf", "bj",
        "bm", "bn", "bs", "bt", "bw", "bz", "cd", "cg", "cv", "dm", "fj", "fm", "ga", "gd", "gm",
        "gw", "gy", "iq", "jm", "kg", "kn", "ky", "lc", "lr", "ly", "mg", "ml", "mr", "ms", "mu",
        "mv", "mw", "mz", "na", "ne", "nr", "pg", "pw", "rw", "sb", "sc", "sl", "sr", "st", "sz",
        "tc", "td", "tj", "tm", "to", "tt", "vc", "vg", "vu", "ye",
    };
    return codes;
}

const std::unordered_map<std::string, std::vector<std::string>>& spoken()
{
    // Keys are countries and values are languages, so the same letters can mean two things: "ar"
    // is Argentina as a key and Arabic as a value. The first language of a row decides home and
    // the Google Play language of a later storefront; the others count just when an app's
    // languages are matched.
    static const std::unordered_map<std::string, std::vector<std::string>> table{
        {"ae", {"ar", "en"}},
        {"af", {"fa", "ps", "en"}},
        {"ag", {"en"}},
        {"ai", {"en"}},
        {"al", {"sq", "en"}},
        {"am", {"hy", "ru", "en"}},
        {"ao", {"pt"}},
        {"ar", {"es"}},
        {"at", {"de"}},
        {"au", {"en"}},
        {"az", {"az", "ru", "en"}},
        {"ba", {"bs", "hr", "sr", "en"}},
        {"bb", {"en"}},
        {"be", {"nl", "fr"}},
        {"bf", {"fr"}},
        {"bg", {"bg", "en"}},
        {"bh", {"ar", "en"}},
        {"bj", {"fr"}},
        {"bm", {"en"}},
        {"bn", {"ms", "en"}},
        {"bo", {"es"}},
        {"br", {"pt"}},
        {"bs", {"en"}},
        {"bt", {"dz", "en"}},
        {"bw", {"en"}},
        {"by", {"ru", "be"}},
        {"bz", {"en", "es"}},
        {"ca", {"en", "fr"}},
        {"cd", {"fr", "sw"}},
        {"cg", {"fr"}},
        {"ch", {"de", "fr", "it"}},
        {"ci", {"fr"}},
        {"cl", {"es"}},
        {"cm", {"fr", "en"}},
        {"cn", {"zh"}},
        {"co", {"es"}},
        {"cr", {"es"}},
        {"cv", {"pt"}},
        {"cy", {"el", "tr", "en"}},
        {"cz", {"cs", "en"}},
        {"de", {"de"}},
        {"dk", {"da"}},
        {"dm", {"en"}},
        {"do", {"es"}},
        {"dz", {"ar", "fr"}},
        {"ec", {"es"}},
        {"ee", {"et", "ru", "en"}},
        {"eg", {"ar", "en"}},
        {"es", {"es"}},
        {"fi", {"fi"}},
        {"fj", {"en"}},
        {"fm", {"en"}},
        {"fr", {"fr"}},
        {"ga", {"fr"}},
        {"gb", {"en"}},
        {"gd", {"en"}},
        {"ge", {"ka", "ru", "en"}},
        {"gh", {"en"}},
        {"gm", {"en"}},
        {"gr", {"el", "en"}},
        {"gt", {"es"}},
        {"gw", {"pt"}},
        {"gy", {"en"}},
        {"hk", {"zh"}},
        {"hn", {"es"}},
        {"hr", {"hr", "en"}},
        {"hu", {"hu", "en"}},
        {"id", {"id", "en"}},
        {"ie", {"en"}},
        {"il", {"he", "en"}},
        {"in", {"en"}},
        {"iq", {"ar"}},
        {"is", {"is", "en"}},
        {"it", {"it"}},
        {"jm", {"en"}},
        {"jo", {"ar", "en"}},
        {"jp", {"ja"}},
        {"ke", {"en", "sw"}},
        {"kg", {"ky", "ru"}},
        {"kh", {"km", "en"}},
        {"kn", {"en"}},
        {"kr", {"ko"}},
        {"kw", {"ar", "en"}},
        {"ky", {"en"}},
        {"kz", {"ru", "kk"}},
        {"la", {"lo", "en"}},
        {"lb", {"ar", "fr", "en"}},
        {"lc", {"en"}},
        {"lk", {"si", "ta", "en"}},
        {"lr", {"en"}},
        {"lt", {"lt", "en"}},
        {"lu", {"fr", "de"}},
        {"lv", {"lv", "ru", "en"}},
        {"ly", {"ar"}},
        {"ma", {"ar", "fr"}},
        {"md", {"ro", "ru"}},
        {"me", {"sr", "hr", "en"}},
        {"mg", {"mg", "fr"}},
        {"mk", {"mk", "en"}},
        {"ml", {"fr"}},
        {"mm", {"my", "en"}},
        {"mn", {"mn", "en"}},
        {"mo", {"zh", "en"}},
        {"mr", {"ar", "fr"}},
        {"ms", {"en"}},
        {"mt", {"mt", "en"}},
        {"mu", {"en", "fr"}},
        {"mv", {"dv", "en"}},
        {"mw", {"en"}},
        {"mx", {"es"}},
        {"my", {"ms", "en", "zh"}},
        {"mz", {"pt"}},
        {"na", {"en", "af"}},
        {"ne", {"fr"}},
        {"ng", {"en"}},
        {"ni", {"es"}},
        {"nl", {"nl"}},
        {"no", {"nb"}},
        {"np", {"ne", "en"}},
        {"nr", {"en"}},
        {"nz", {"en"}},
        {"om", {"ar", "en"}},
        {"pa", {"es"}},
        {"pe", {"es"}},
        {"pg", {"en"}},
        {"ph", {"en", "tl"}},
        {"pk", {"ur", "en"}},
        {"pl", {"pl"}},
        {"pt", {"pt"}},
        {"pw", {"en"}},
        {"py", {"es"}},
        {"qa", {"ar", "en"}},
        {"ro", {"ro", "en"}},
        {"rs", {"sr", "en"}},
        {"ru", {"ru"}},
        {"rw", {"rw", "en", "fr"}},
        {"sa", {"ar", "en"}},
        {"sb", {"en"}},
        {"sc", {"en", "fr"}},
        {"se", {"sv"}},
        {"sg", {"en", "zh"}},
        {"si", {"sl", "en"}},
        {"sk", {"sk", "en"}},
        {"sl", {"en"}},
        {"sn", {"fr"}},
        {"sr", {"nl"}},
        {"st", {"pt"}},
        {"sv", {"es"}},
        {"sz", {"en"}},
        {"tc", {"en"}},
        {"td", {"fr", "ar"}},
        {"th", {"th", "en"}},
        {"tj", {"tg", "ru"}},
        {"tm", {"tk", "ru"}},
        {"tn", {"ar", "fr"}},
        {"to", {"to", "en"}},
        {"tr", {"tr"}},
        {"tt", {"en"}},
        {"tw", {"zh"}},
        {"tz", {"sw", "en"}},
        {"ua", {"uk", "ru"}},
        {"ug", {"en"}},
        {"us", {"en", "es"}},
        {"uy", {"es"}},
        {"uz", {"uz", "ru"}},
        {"vc", {"en"}},
        {"ve", {"es"}},
        {"vg", {"en"}},
        {"vn", {"vi", "en"}},
        {"vu", {"bi", "en", "fr"}},
        {"xk", {"sq", "sr"}},
        {"ye", {"ar"}},
        {"za", {"en", "af"}},
        {"zm", {"en"}},
        {"zw", {"en"}},
    };
    return table;
}

// A region is not cut off: "pt-BR" becomes "pt-br", which equals no entry of spoken(). Callers
// have to pass bare language codes to get a match.
std::string normalisedLanguage(std::string_view language)
{
    auto code = lowercased(language);
    if (code == "no" || code == "nn") return "nb";
    return code;
}

// Looks at the main language alone. "pt" gives "br", which stands before "pt" in all(), while "ta"
// is listed just as a further language of "lk" and so has no home.
std::optional<std::string> home(std::string_view language)
{
    const auto code = normalisedLanguage(language);
    for (const auto& country : all()) {
        const auto& languages = spoken().at(country);
        if (!languages.empty() && languages.front() == code) return country;
    }
    return std::nullopt;
}

std::vector<std::string> defaults(std::optional<std::string_view> region)
{
    const auto code = lowercased(region.value_or(""));
    // "us" is tested first, or it would be listed twice by the return below.
    if (code == "us" || !StorefrontTable::id(code)) return {"us"};
    return {code, "us"};
}

// Walks all() once and gathers up to three reasons for each country, in the fixed sequence
// ratings, languages, region. Countries without a reason are dropped, and the rest are sorted. The
// sort depends on that sequence, so a new kind of reason must not be added after the region.
std::vector<CountryProposal> proposals(const std::vector<std::string>& languages,
                                       const std::map<std::string, std::int64_t>& ratings,
                                       std::optional<std::string_view> region)
{
    std::vector<std::string> appLanguages;
    for (const auto& language : languages) {
        auto code = normalisedLanguage(language);
        // Duplicates are dropped after normalising, so "no", "nn" and "NB" together leave a single
        // "nb".
        if (std::find(appLanguages.begin(), appLanguages.end(), code) == appLanguages.end())
            appLanguages.push_back(std::move(code));
    }
    // One home per language stands for all the countries that speak it; an app in English would
    // otherwise bring in dozens.
    std::set<std::string> homes;
    for (const auto& language : appLanguages) {
        if (auto country = home(language)) homes.insert(std::move(*country));
    }
    const std::optional<std::string> ownRegion =
        region ? std::optional(lowercased(*region)) : std::nullopt;

    std::vector<CountryProposal> proposed;
    for (const auto& country : all()) {
        const auto count = ratings.find(country);
        // A stored count of 0 is treated like a missing one.
        const bool rated = count != ratings.end() && count->second >= 1;
        // Without a region the optional is empty and equals no country.
        const bool isRegion = ownRegion == country;
        std::vector<std::string> matched;
        // The matches follow the country's row, not the app's list: for "ch", an app in "it" and
        // "de" gives "de", "it".
        for (const auto& language : spoken().at(country)) {
            if (std::find(appLanguages.begin(), appLanguages.end(), language) != appLanguages.end())
                matched.push_back(language);
        }

        CountryProposal proposal{country, {}};
        if (rated) proposal.reasons.push_back(CountryProposal::Reason::ratings(count->second));
        // A shared language is not enough by itself; the country must also be rated, be the region
        // or be a home. A Spanish app without ratings or region gets "es" but not "mx".
        if (!matched.empty() && (rated || isRegion || homes.contains(country)))
            proposal.reasons.push_back(CountryProposal::Reason::inLanguages(std::move(matched)));
        if (isRegion) proposal.reasons.push_back(CountryProposal::Reason::macRegion());
        if (!proposal.reasons.empty()) proposed.push_back(std::move(proposal));
    }

    const auto isRegion = [](const CountryProposal& proposal) {
        // The region is pushed last, so looking at the last reason is enough. back() needs a
        // non-empty list, which the loop above ensures.
        return proposal.reasons.back().kind == CountryProposal::Reason::Kind::macRegion;
    };
    std::stable_sort(proposed.begin(), proposed.end(),
                     [&](const CountryProposal& a, const CountryProposal& b) {
                         // A country without ratings sorts as 0. With 12 ratings each for "de" and
                         // "fr" and the region "fr", "fr" comes first although "de" precedes it in
                         // all(). Remaining ties keep that order because the sort is stable.
                         const auto ratedA = a.ratings().value_or(0);
                         const auto ratedB = b.ratings().value_or(0);
                         if (ratedA != ratedB) return ratedA > ratedB;
                         return isRegion(a) && !isRegion(b);
                     });
    return proposed;
}

// Sorts the countries into four buckets in one pass and joins the buckets, which keeps the order
// of all() within each.
std::vector<std::string> scanOrder(const std::vector<std::string>& languages,
                                   std::string_view first)
{
    std::set<std::string> appLanguages;
    for (const auto& language : languages)
        appLanguages.insert(normalisedLanguage(language));
    const auto skipped = lowercased(first);
    const auto speaks = [&](const std::string& country) {
        const auto found = spoken().find(country);
        // Unlike at(), this treats a country without a row as one where none of the languages is
        // spoken.
        if (found == spoken().end()) return false;
        return std::any_of(
            found->second.begin(), found->second.end(),
            [&](const std::string& language) { return appLanguages.contains(language); });
    };

    std::array<std::vector<std::string>, 4> groups;
    for (const auto& country : all()) {
        if (country == skipped) continue;
        const bool later = !StorefrontTable::firstCountries().contains(country);
        // The index is 0 for a first storefront that speaks a language of the app, 1 for one that
        // does not, and 2 and 3 for the later storefronts in the same way. A later one without a
        // match gives 2 + 1 = 3.
        groups[(later ? 2 : 0) + (speaks(country) ? 0 : 1)].push_back(country);
    }
    std::vector<std::string> order;
    for (auto& group : groups)
        order.insert(order.end(), group.begin(), group.end());
    return order;
}

// Both the storefront id and the storefront languages must exist, even for Google Play, whose
// market then carries no id.
std::optional<Market> market(std::string_view country, Store store)
{
    const auto code = lowercased(country);
    auto storefront = StorefrontTable::id(code);
    if (!storefront) return std::nullopt;
    const auto languages = StoreLocales::appStore(code);
    if (!languages) return std::nullopt;
    const auto& locale = languages->defaultLocale;
    // Keeps what stands before the first hyphen: "zh-Hans" gives "zh". In "ko" nothing is found,
    // and substr with npos keeps the whole text.
    const auto appStoreLanguage = lowercased(locale.substr(0, locale.find('-')));

    if (store != Store::googlePlay) return Market{store, code, appStoreLanguage, storefront};
    // This test comes after the Apple return, so China still has a market on the Apple stores.
    if (code == "cn") return std::nullopt;
    // The two paths start from different data: "br" goes from its App Store locale "pt-BR" over
    // "pt" to "pt-BR", while "uy", whose App Store default is "en-GB", takes "es-419" from its
    // spoken language.
    const auto language = StorefrontTable::firstCountries().contains(code)
                              ? playLanguage(code, appStoreLanguage)
                              : laterPlayLanguage(code);
    return Market{Store::googlePlay, code, language, std::nullopt};
}

} // namespace tallisk::OnboardingCountries
