#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Provenance {

// Where the rank of the day on the keyword page comes from: the search that produced it, who
// measured it, the servers that answered, how far the day's searches disagreed and what the
// day's checks found. `country` is a country name (Strings::countryName), `time` a clock time.

// Plain texts. The English forms keep straight apostrophes.
// The source line of a reading this computer did not measure.
inline constexpr Text fromNetwork{
    "Measured by another Ranquill user's computer on the same search: yours didn't measure that "
    "day.",
    "Mesuré par l'ordinateur d'un autre utilisateur de Ranquill sur la même recherche : le tien "
    "n'a pas mesuré ce jour-là."};
inline constexpr Text fromBackup{
    "Measured by Ranquill's server: your computer didn't measure that day.",
    "Mesuré par le serveur de Ranquill : ton ordinateur n'a pas mesuré ce jour-là."};
// The name check.
inline constexpr Text namePassed{
    "Check passed: your app comes up in the top 3 when its name is searched ✓",
    "Contrôle réussi : ton app sort dans les 3 premières quand on cherche son nom ✓"};
inline constexpr Text nameFailed{
    "Check failed: your app no longer comes up in the top 3 when its name is searched ⚠",
    "Contrôle raté : ton app ne sort plus dans les 3 premières quand on cherche son nom ⚠"};

// The search line; `results` is resultsRead or empty, `when` searches or provisional.
std::string appStore(std::string_view country, std::string_view results, std::string_view when);
std::string googlePlay(std::string_view country, std::string_view results, std::string_view when);
// " · 250 results read", glued to the closing parenthesis of the search line.
std::string resultsRead(std::int64_t n);
std::string searches(std::int64_t n, std::string_view at);
std::string provisional(std::int64_t n, std::int64_t of, std::string_view at);

// The servers line: its prefix, before the servers' names.
std::string_view servers(std::int64_t count);
std::string range(std::int64_t min, std::int64_t max);
std::string rangeBeyond(std::int64_t min, std::int64_t cap);

// The cross-check against the App Store's website.
std::string sameOrder();
std::string differentOrder();
std::string noCrossCheck();
std::string inconclusive(std::string_view detail);

// The lines as the keyword page shows them.
// `appStore` for the three Apple stores, `googlePlay` for Google Play; no results piece when the
// reading does not know how many results the store returned.
std::string searchLine(Store store, std::string_view country,
                       std::optional<std::int64_t> resultsCount, std::string_view when);
// The spread of the day's ranks; beyond the searched depth `cap`, `rangeBeyond` of the cap.
std::string spread(std::int64_t min, std::int64_t max, std::int64_t cap);
// The servers with the spread after " · "; with no server, the spread alone, capitalised; none
// with neither.
std::optional<std::string> serversLine(const std::vector<std::string>& names,
                                       std::optional<std::string_view> rankSpread);

} // namespace tallisk::Strings::Provenance
