#pragma once

#include "Competitors/TheirKeywordsText.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/PopularityFigure.h"
#include "Records/TheirKeywords.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {
class SearchService;
class TalliskDatabase;
} // namespace tallisk

// The search for the phrases one competitor shows on in one market that the user does not track
// yet. Everything learned is stored as it comes, so a run stopped at any point goes on later the
// same day without searching a phrase twice. A run is keyed by the user's app id, the
// competitor's store id, the country and the day.
namespace tallisk::TheirKeywords {

// The most searches for one key on one day, failed searches and earlier attempts included.
inline constexpr std::int64_t searchesPerRun = 60;
// The most words asked of autocomplete in one attempt.
inline constexpr std::int64_t suggestionsPerRun = 20;

// One phrase on which the competitor shows, as read back for display.
struct Row {
    std::string term;
    Source source = Source::suggested;
    std::int64_t theirRank = 0;
    std::optional<std::int64_t> yourRank;
    std::optional<Competition> competition;
    std::optional<PopularityFigure> popularity;
    bool tracked = false;   // tracked since the run: the run never searches tracked phrases
    std::string id() const; // the term key
    bool operator==(const Row&) const = default;
};

// The last run of a competitor in a market.
struct Result {
    Day day;
    std::int64_t searched = 0; // phrases searched that day, shown or not
    bool finished = false;
    std::vector<Row> rows; // by their rank, then term
    bool operator==(const Result&) const = default;
};

enum class Phase { reading, searching, estimating };

struct Progress {
    Phase phase = Phase::reading;
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool operator==(const Progress&) const = default;
};

enum class Ending { finished, stopped, alreadyToday, offline, unanswered };

// Runs on the caller's thread, one request at a time; `stop` is checked before each autocomplete
// word, search and estimate. Throws the database's errors, and StorageError::corrupt for an app
// without id before anything is written.
Ending run(const Target& target, const TrackedApp& yours, const Market& market, TalliskDatabase& db,
           SearchService& search, Day today,
           const std::function<std::chrono::system_clock::time_point()>& now,
           const std::function<void(const Progress&)>& progress, std::stop_token stop = {});

// The most recent day's run of the competitor in the market; none without one or without app id.
std::optional<Result> latest(const TalliskDatabase& db, const TrackedApp& yours,
                             std::string_view competitor, const Market& market);

// False only for a finished run of today or later.
bool canRun(const std::optional<Result>& result, Day today);

struct Listing {
    std::string name;
    std::optional<std::string> subtitle;
    bool operator==(const Listing&) const = default;
};
// A followed competitor's name and subtitle from its latest stored listing in the country (each
// field falling back on its own), else those met in search results.
Listing listing(const Target& target, const Market& market, const TalliskDatabase& db, Day today);

// The progress line shown while a run works.
std::string progressText(const Progress& progress);

} // namespace tallisk::TheirKeywords
