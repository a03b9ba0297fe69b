#pragma once

#include "Records/BetterKeywords.h"
#include "Records/CompetitorTerm.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/SearchPage.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Which phrases might serve one of the user's apps better than the keywords it tracks, and how
// those keywords measure. All texts are compared by their term keys.
namespace BetterKeywords {

// An app ranked ahead: its name, then its subtitle when it has one.
using TopApp = std::vector<std::optional<std::string>>;

// The candidates of an app in a market from what the database holds: followed competitors' terms
// of the last 28 days, autocomplete lists of the app's keywords and their words from the last 14
// days, and the names of the apps ahead in the first ten results. Best first, at most `limit`.
// An app without an id has none. Throws the database's errors.
std::vector<Candidate> candidates(const TalliskDatabase& db, const TrackedApp& app,
                                  const Market& market, const std::vector<TrackedApp>& apps,
                                  const std::vector<TrackingRow>& trackings, Day today,
                                  std::size_t limit);

// Scores the mentions (a competitor term 3 per app, a suggestion 2 per list, a word or pair of an
// app ahead 1 per app), drops titles, long or short phrases, excluded texts, brand words and
// phrases without a search word, and orders: higher score, more words, then term key.
std::vector<Candidate> candidates(const std::vector<CompetitorTerm>& competitors,
                                  const std::vector<std::vector<std::string>>& suggested,
                                  const std::vector<TopApp>& tops,
                                  const std::set<std::string>& excluded,
                                  const std::set<std::string>& brands, std::size_t limit);

// The one-word short names (before ":", " - " or " – ") of the apps ahead, of other developers'
// apps on the store and the user's own (and their one-word labels) that no other name or subtitle
// uses as an ordinary word: brands, as term keys.
std::set<std::string> brands(const TrackedApp& app, const std::vector<TrackedApp>& apps,
                             const std::vector<TopApp>& tops);

// The stored first results of the phrase today, else yesterday's; empty when neither is stored.
std::vector<SearchEntry> top(const TalliskDatabase& db, std::int64_t phraseID, Day today);

using TopReader = std::function<std::vector<SearchEntry>(std::int64_t phraseID)>;
// The figures of the rows' distinct keywords in the market: popularity by kind, and the
// difficulty of the first ten results that `top` gives. Throws what the reads throw.
Baseline baseline(const TalliskDatabase& db, const Market& market,
                  const std::vector<TrackingRow>& rows, const TopReader& top);

// The record of an app's weekly search; none for an app that is never searched (another
// developer's, planned, unreleased, on the Mac App Store, without id). `reasons` fills
// `fewToCompare`. Throws the database's errors.
std::optional<Week> week(const TalliskDatabase& db, const TrackedApp& app, Day today,
                         const std::set<std::int64_t>& unreleased,
                         const std::vector<TrackingRow>& trackings, bool reasons);
// The answered searches stored for the app on the store under the week label.
std::optional<Week::Searches> searches(const TalliskDatabase& db, std::int64_t appID, Store store,
                                       Day week);

// The record in words, in the interface language of the moment.
std::string summary(const Week& week);
std::string emptyTitle(const Week& week);
std::vector<std::string> emptyLines(const Week& week);

} // namespace BetterKeywords
} // namespace tallisk
