/*
 * Writes the lines that tell where a day's rank comes from: the search, the servers that answered,
 * the spread between searches and the outcome of the website check. The lower functions assemble
 * what the upper ones produce: a results piece goes into a search line, and a range text made by
 * spread is passed by the caller to serversLine. Absent values arrive as empty optionals and drop
 * their piece of the line. Nothing is stored between calls.
 */
#include "Strings/Provenance.h"

namespace tallisk::Strings::Provenance {

namespace {

// No space stands before {results}, because that piece brings its own " · ". An empty one
// therefore leaves no gap: "(iPhone, France) · 3 searches at 14:05".
constexpr Text kAppStore{"App Store app search (iPhone, {country}){results} · {when}",
                         "Recherche de l'app App Store (iPhone, {country}){results} · {when}"};
constexpr Text kGooglePlay{"Google Play search (web, {country}){results} · {when}",
                           "Recherche Google Play (web, {country}){results} · {when}"};
constexpr Text kResultsRead{" · {n} results read", " · {n} résultats lus"};
// The first Text is the form for one, the second the form for several, each in English and French.
// The singular writes its 1 out, so the n handed over by searches has no slot there.
constexpr Counted kSearches{{"1 search at {time}", "1 mesure à {time}"},
                            {"{n} searches at {time}", "{n} mesures à {time}"}};
constexpr Text kProvisional{"search {n} of {total} at {time}, provisional",
                            "mesure {n} sur {total} à {time}, provisoire"};

// Both forms end with a space, since the names follow directly.
constexpr Counted kServers{{"Apple server: ", "Serveur Apple : "},
                           {"Apple servers: ", "Serveurs Apple : "}};
constexpr Text kRange{"rank from {min} to {max} depending on the search",
                      "rang de {min} à {max} selon la mesure"};
constexpr Text kRangeBeyond{"rank from {min} to more than {cap} depending on the search",
                            "rang de {min} à plus de {cap} selon la mesure"};

// The 12 is part of the wording, not a value filled in. If the comparison covers another number of
// results, both languages have to be edited here.
constexpr Text kSameOrder{
    "Same order as the {storeWebsite} search for the first 12 ✓",
    "Même ordre que la recherche du site {storeWebsite} sur les 12 premiers ✓"};
constexpr Text kDifferentOrder{"Different order from the {storeWebsite} search ⚠",
                               "Ordre différent de la recherche du site {storeWebsite} ⚠"};
constexpr Text kNoCrossCheck{"No check against {storeWebsite} that day",
                             "Contrôle avec le site {storeWebsite} impossible ce jour-là"};
constexpr Text kInconclusive{"Check inconclusive: {detail}", "Contrôle non concluant : {detail}"};

constexpr Text kServersLine{"{servers}{names} · {spread}", "{servers}{names} · {spread}"};

std::string withWebsite(const Text& pattern)
{
    return fill(pattern(), {{"storeWebsite", kAppStoreWebHost}});
}

std::string searchText(const Text& pattern, std::string_view country, std::string_view results,
                       std::string_view when)
{
    return fill(pattern(), {{"country", country}, {"results", results}, {"when", when}});
}

// Both spreads begin with a lower-case ASCII letter ("rank", "rang").
std::string capitalised(std::string_view text)
{
    std::string written(text);
    if (!written.empty() && written[0] >= 'a' && written[0] <= 'z')
        written[0] = static_cast<char>(written[0] - 'a' + 'A');
    return written;
}

} // namespace

std::string appStore(std::string_view country, std::string_view results, std::string_view when)
{
    return searchText(kAppStore, country, results, when);
}

std::string googlePlay(std::string_view country, std::string_view results, std::string_view when)
{
    return searchText(kGooglePlay, country, results, when);
}

std::string resultsRead(std::int64_t n)
{
    return fill(kResultsRead(), {{"n", digits(n)}});
}

std::string searches(std::int64_t n, std::string_view at)
{
    return fill(kSearches.form(n)(), {{"n", digits(n)}, {"time", at}});
}

std::string provisional(std::int64_t n, std::int64_t of, std::string_view at)
{
    return fill(kProvisional(), {{"n", digits(n)}, {"total", digits(of)}, {"time", at}});
}

std::string_view servers(std::int64_t count)
{
    return kServers.form(count)();
}

std::string range(std::int64_t min, std::int64_t max)
{
    return fill(kRange(), {{"min", digits(min)}, {"max", digits(max)}});
}

std::string rangeBeyond(std::int64_t min, std::int64_t cap)
{
    return fill(kRangeBeyond(), {{"min", digits(min)}, {"cap", digits(cap)}});
}

std::string sameOrder()
{
    return withWebsite(kSameOrder);
}

std::string differentOrder()
{
    return withWebsite(kDifferentOrder);
}

std::string noCrossCheck()
{
    return withWebsite(kNoCrossCheck);
}

std::string inconclusive(std::string_view detail)
{
    return fill(kInconclusive(), {{"detail", detail}});
}

// The optional is tested for presence, not for its value, so a known count of 0 still writes " · 0
// results read". The named string keeps the text alive while the view of it is in use.
std::string searchLine(Store store, std::string_view country,
                       std::optional<std::int64_t> resultsCount, std::string_view when)
{
    const std::string results = resultsCount ? resultsRead(*resultsCount) : std::string();
    // Whatever is not Google Play falls through to the App Store line, so a store added to the
    // enum would get Apple's wording until it has a branch here.
    if (store == Store::googlePlay) return googlePlay(country, results, when);
    return appStore(country, results, when);
}

std::string spread(std::int64_t min, std::int64_t max, std::int64_t cap)
{
    // A max equal to the cap is still a measured rank. With a cap of 250, ranks 3 to 250 read
    // "rank from 3 to 250", while a max of 251 gives "rank from 3 to more than 250".
    return max > cap ? rangeBeyond(min, cap) : range(min, max);
}

std::optional<std::string> serversLine(const std::vector<std::string>& names,
                                       std::optional<std::string_view> rankSpread)
{
    if (names.empty()) {
        if (!rankSpread) return std::nullopt;
        // With no server prefix ahead of it the spread opens the line, hence the capital: "rank
        // from 3 to 7…" becomes "Rank from 3 to 7…".
        return capitalised(*rankSpread);
    }
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    // At least one name is left at this point, so the prefix never has to suit a count of zero.
    const std::string_view prefix = servers(static_cast<std::int64_t>(names.size()));
    if (!rankSpread) return std::string(prefix) + joined;
    // Names "a" and "b" with a spread give "Apple servers: a, b · rank from 3 to 7 depending on
    // the search". The spread keeps its lower case, being in mid-line.
    return fill(kServersLine(), {{"servers", prefix}, {"names", joined}, {"spread", *rankSpread}});
}

} // namespace tallisk::Strings::Provenance
