/*
 * Keeps the locales of each App Store storefront and answers questions from them: the locales of a
 * country, and the country that best stands for a locale. Both lookups read the one table, which
 * is built on first use and handed out by const reference. Country keys are lower case, so a
 * country is lower-cased before the lookup, whereas locales keep their mixed spelling, such as
 * "zh-Hans", and are compared exactly as written. The Google Play code is built from a Market
 * alone, without the table.
 */
#include "Countries/StoreLocales.h"

#include "Strings/CountryOrder.h"
#include "Strings/LanguageNames.h"
#include "Text/UnicodeText.h"

namespace tallisk::StoreLocales {

const Table& appStoreTable()
{
    // A row gives the country, its default locale and then its further locales; an empty list
    // leaves the default alone, as for "gb". The default carries the weight: homeCountry searches
    // it, and OnboardingCountries::market cuts the App Store search language from it. The further
    // locales reach callers just through appStore. A country left out here has no market on any
    // store, since that function gives up when the lookup finds nothing.
    static const Table table{
        {"us",
         {"en-US", {"ar-SA", "zh-Hans", "zh-Hant", "fr-FR", "ko", "pt-BR", "ru", "es-MX", "vi"}}},
        {"gb", {"en-GB", {}}},
        {"in", {"en-GB", {}}},
        {"ie", {"en-GB", {}}},
        {"af", {"en-GB", {}}},
        {"ag", {"en-GB", {}}},
        {"ai", {"en-GB", {}}},
        {"al", {"en-GB", {}}},
        {"am", {"en-GB", {}}},
        {"ao", {"en-GB", {}}},
        {"az", {"en-GB", {}}},
        {"bb", {"en-GB", {}}},
        {"bg", {"en-GB", {}}},
        {"bm", {"en-GB", {}}},
        {"bn", {"en-GB", {}}},
        {"bs", {"en-GB", {}}},
        {"bt", {"en-GB", {}}},
        {"bw", {"en-GB", {}}},
        {"by", {"en-GB", {}}},
        {"cv", {"en-GB", {}}},
        {"dm", {"en-GB", {}}},
        {"ee", {"en-GB", {}}},
        {"fj", {"en-GB", {}}},
        {"fm", {"en-GB", {}}},
        {"gd", {"en-GB", {}}},
        {"ge", {"en-GB", {}}},
        {"gh", {"en-GB", {}}},
        {"gm", {"en-GB", {}}},
        {"is", {"en-GB", {}}},
        {"jm", {"en-GB", {}}},
        {"ke", {"en-GB", {}}},
        {"kg", {"en-GB", {}}},
        {"kn", {"en-GB", {}}},
        {"ky", {"en-GB", {}}},
        {"kz", {"en-GB", {}}},
        {"lc", {"en-GB", {}}},
        {"lk", {"en-GB", {}}},
        {"lr", {"en-GB", {}}},
        {"lt", {"en-GB", {}}},
        {"lv", {"en-GB", {}}},
        {"md", {"en-GB", {}}},
        {"mk", {"en-GB", {}}},
        {"mm", {"en-GB", {}}},
        {"mn", {"en-GB", {}}},
        {"ms", {"en-GB", {}}},
        {"mt", {"en-GB", {}}},
        {"mv", {"en-GB", {}}},
        {"mw", {"en-GB", {}}},
        {"mz", {"en-GB", {}}},
        {"na", {"en-GB", {}}},
        {"ng", {"en-GB", {}}},
        {"np", {"en-GB", {}}},
        {"nr", {"en-GB", {}}},
        {"pg", {"en-GB", {}}},
        {"ph", {"en-GB", {}}},
        {"pk", {"en-GB", {}}},
        {"pw", {"en-GB", {}}},
        {"sb", {"en-GB", {}}},
        {"si", {"en-GB", {}}},
        {"sl", {"en-GB", {}}},
        {"st", {"en-GB", {}}},
        {"sz", {"en-GB", {}}},
        {"tc", {"en-GB", {}}},
        {"tj", {"en-GB", {}}},
        {"tm", {"en-GB", {}}},
        {"to", {"en-GB", {}}},
        {"tz", {"en-GB", {}}},
        {"ug", {"en-GB", {}}},
        {"uz", {"en-GB", {}}},
        {"vc", {"en-GB", {}}},
        {"vg", {"en-GB", {}}},
        {"xk", {"en-GB", {}}},
        {"za", {"en-GB", {}}},
        {"zm", {"en-GB", {}}},
        {"zw", {"en-GB", {}}},
        {"bf", {"en-GB", {"fr-FR"}}},
        {"bj", {"en-GB", {"fr-FR"}}},
        {"cd", {"en-GB", {"fr-FR"}}},
        {"cg", {"en-GB", {"fr-FR"}}},
        {"gw", {"en-GB", {"fr-FR"}}},
        {"gy", {"en-GB", {"fr-FR"}}},
        {"kh", {"en-GB", {"fr-FR"}}},
        {"la", {"en-GB", {"fr-FR"}}},
        {"mg", {"en-GB", {"fr-FR"}}},
        {"ml", {"en-GB", {"fr-FR"}}},
        {"mu", {"en-GB", {"fr-FR"}}},
        {"ne", {"en-GB", {"fr-FR"}}},
        {"rw", {"en-GB", {"fr-FR"}}},
        {"sc", {"en-GB", {"fr-FR"}}},
        {"sn", {"en-GB", {"fr-FR"}}},
        {"td", {"en-GB", {"fr-FR"}}},
        {"tt", {"en-GB", {"fr-FR"}}},
        {"vu", {"en-GB", {"fr-FR"}}},
        {"ae", {"en-GB", {"ar-SA"}}},
        {"bh", {"en-GB", {"ar-SA"}}},
        {"iq", {"en-GB", {"ar-SA"}}},
        {"jo", {"en-GB", {"ar-SA"}}},
        {"kw", {"en-GB", {"ar-SA"}}},
        {"ly", {"en-GB", {"ar-SA"}}},
        {"om", {"en-GB", {"ar-SA"}}},
        {"qa", {"en-GB", {"ar-SA"}}},
        {"sa", {"en-GB", {"ar-SA"}}},
        {"ye", {"en-GB", {"ar-SA"}}},
        {"dz", {"en-GB", {"ar-SA", "fr-FR"}}},
        {"eg", {"en-GB", {"ar-SA", "fr-FR"}}},
        {"lb", {"en-GB", {"ar-SA", "fr-FR"}}},
        {"ma", {"en-GB", {"ar-SA", "fr-FR"}}},
        {"mr", {"en-GB", {"ar-SA", "fr-FR"}}},
        {"tn", {"en-GB", {"ar-SA", "fr-FR"}}},
        {"ba", {"en-GB", {"hr"}}},
        {"hr", {"en-GB", {"hr"}}},
        {"me", {"en-GB", {"hr"}}},
        {"rs", {"en-GB", {"hr"}}},
        {"bz", {"en-GB", {"es-MX"}}},
        {"uy", {"en-GB", {"es-MX"}}},
        {"be", {"en-GB", {"nl-NL", "fr-FR"}}},
        {"lu", {"en-GB", {"fr-FR", "de-DE"}}},
        {"sg", {"en-GB", {"zh-Hans"}}},
        {"fi", {"en-GB", {"fi"}}},
        {"no", {"en-GB", {"no"}}},
        {"dk", {"en-GB", {"da"}}},
        {"pl", {"en-GB", {"pl"}}},
        {"cy", {"en-GB", {"el", "tr"}}},
        {"cz", {"en-GB", {"cs"}}},
        {"gr", {"en-GB", {"el"}}},
        {"hu", {"en-GB", {"hu"}}},
        {"id", {"en-GB", {"id"}}},
        {"il", {"en-GB", {"he"}}},
        {"my", {"en-GB", {"ms"}}},
        {"ro", {"en-GB", {"ro"}}},
        {"sk", {"en-GB", {"sk"}}},
        {"sr", {"en-GB", {"nl-NL"}}},
        {"th", {"en-GB", {"th"}}},
        {"ua", {"en-GB", {"ru", "uk"}}},
        {"vn", {"en-GB", {"vi"}}},
        {"mx", {"es-MX", {"en-GB"}}},
        {"ar", {"es-MX", {"en-GB"}}},
        {"bo", {"es-MX", {"en-GB"}}},
        {"cl", {"es-MX", {"en-GB"}}},
        {"co", {"es-MX", {"en-GB"}}},
        {"cr", {"es-MX", {"en-GB"}}},
        {"do", {"es-MX", {"en-GB"}}},
        {"ec", {"es-MX", {"en-GB"}}},
        {"gt", {"es-MX", {"en-GB"}}},
        {"hn", {"es-MX", {"en-GB"}}},
        {"ni", {"es-MX", {"en-GB"}}},
        {"pa", {"es-MX", {"en-GB"}}},
        {"pe", {"es-MX", {"en-GB"}}},
        {"py", {"es-MX", {"en-GB"}}},
        {"sv", {"es-MX", {"en-GB"}}},
        {"ve", {"es-MX", {"en-GB"}}},
        {"fr", {"fr-FR", {"en-GB"}}},
        {"ci", {"fr-FR", {"en-GB"}}},
        {"cm", {"fr-FR", {"en-GB"}}},
        {"ga", {"fr-FR", {"en-GB"}}},
        {"de", {"de-DE", {"en-GB"}}},
        {"at", {"de-DE", {"en-GB"}}},
        {"ch", {"de-DE", {"en-GB", "fr-FR", "it"}}},
        {"hk", {"zh-Hant", {"en-GB"}}},
        {"tw", {"zh-Hant", {"en-GB"}}},
        {"mo", {"zh-Hant", {"en-GB"}}},
        {"au", {"en-AU", {"en-GB"}}},
        {"nz", {"en-AU", {"en-GB"}}},
        {"ca", {"en-CA", {"fr-CA"}}},
        {"it", {"it", {"en-GB"}}},
        {"es", {"es-ES", {"ca", "en-GB"}}},
        {"br", {"pt-BR", {"en-GB"}}},
        {"pt", {"pt-PT", {"en-GB"}}},
        {"jp", {"ja", {"en-US"}}},
        {"kr", {"ko", {"en-GB"}}},
        {"ru", {"ru", {"en-GB", "uk"}}},
        {"tr", {"tr", {"en-GB"}}},
        {"cn", {"zh-Hans", {"en-GB"}}},
        {"nl", {"nl-NL", {"en-GB"}}},
        {"se", {"sv", {"en-GB"}}},
    };
    return table;
}

// Accepts the country in any case and returns the code in lower case along with the row's locales;
// "CH" gives "ch", "de-DE" and the list "en-GB", "fr-FR", "it".
std::optional<StorefrontLanguages> appStore(std::string_view country)
{
    auto code = lowercased(country);
    const auto found = appStoreTable().find(code);
    if (found == appStoreTable().end()) return std::nullopt;
    // The iterator points into the static table and not into code, so the code can be moved out
    // once the lookup is done.
    return StorefrontLanguages{std::move(code), found->second.first, found->second.second};
}

// Builds a code of the form language-REGION. A region already in the market's language wins over
// the country: "es-419" for "uy" stays "es-419", because upper-casing leaves digits alone, and
// "pt-br" becomes "pt-BR". A bare language takes the market's country, so "de" in "at" gives
// "de-AT" and "iw" in "il" gives "iw-IL".
std::string playLanguage(const Market& market)
{
    const std::string& language = market.language;
    const auto hyphen = language.find('-');
    // The hyphen needs text on both sides to count as the separator; the size test also keeps the
    // part after it from being empty.
    if (hyphen != std::string::npos && hyphen > 0 && hyphen + 1 < language.size())
        return lowercased(language.substr(0, hyphen)) + "-" +
               uppercased(language.substr(hyphen + 1));
    return language + "-" + uppercased(market.country);
}

// Considers defaults alone, so "fr-CA", which is just a further locale of "ca", has no home
// country. The spelling must match the table: "en-au" finds nothing where "en-AU" does.
std::optional<std::string> homeCountry(std::string_view appStoreLocale)
{
    // Several countries can share a default, as "au" and "nz" share "en-AU", so all of them are
    // gathered first and sortedCountries decides which comes out in front. The order of the table
    // plays no part in the choice that a reader could rely on.
    std::vector<std::string> homes;
    for (const auto& [country, languages] : appStoreTable())
        if (languages.first == appStoreLocale) homes.push_back(country);
    // front() on an empty list would be undefined, so a locale without a home leaves here.
    if (homes.empty()) return std::nullopt;
    return sortedCountries(std::move(homes)).front();
}

std::string name(std::string_view locale)
{
    // The locale is passed on as given, without a change of case or a check against the table.
    return Strings::languageName(locale);
}

} // namespace tallisk::StoreLocales
