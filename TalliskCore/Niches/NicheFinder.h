#pragma once

#include "Records/ChartKind.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/NicheFinder.h"
#include "Records/SearchPage.h"
#include "Records/Store.h"
#include "StoreAccess/AppStore/AppStoreCharts.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
class Fetcher;
class SearchService;
class Sleeper;
class TalliskDatabase;
} // namespace tallisk

// Reading a niche: one App Store category chart in one country, from its top charts to a scored
// list of search phrases. Every step is stored as it comes, so a reading stopped at any point goes
// on later the same day; a niche is read at most once a day.
namespace tallisk::NicheFinder {

// At most this many name terms are typed into the store's suggestions in one reading.
inline constexpr int suggestionsPerRun = 20;
// The pause before every chart request after the first.
inline constexpr std::chrono::milliseconds chartGap{2500};
// The charts read for a niche, in reading order.
inline constexpr std::array charts{ChartKind::topFree, ChartKind::topPaid};

// One category that can be read: a store genre, and the genre it belongs to (6014, Games, for the
// kinds of games). Its name is Strings::Niche::category of the genre.
struct Category {
    int genre = 0;
    std::optional<int> parent;

    bool operator==(const Category&) const = default;
};

// The 45 readable categories in the pickers' order: 6000 to 6014, the kinds of games 7001 to 7019
// (no 7010), then 6015 to 6027 (no 6019).
const std::vector<Category>& categories();

// A saved reading with its phrases, as the niche pages show it.
struct Result {
    Run run;
    std::vector<Phrase> phrases;

    bool operator==(const Result&) const = default;
};

// The niche of a country on the iPhone or iPad App Store; none on the other stores or where the
// store has no market for the country.
std::optional<Niche> niche(Store store, std::string_view country, int genre);
std::optional<Niche> niche(const Run& run);

// The circuits a reading needs quiet before it starts: the store's search, its suggestions and
// the top charts, in that order.
std::array<std::string, 3> circuits(const Niche& niche);

// What one search page tells of a phrase. A page for a corrected term tells nothing.
struct Read {
    std::vector<TopApp> top;
    std::optional<Facts> facts;

    bool operator==(const Read&) const = default;
};
// Names and icons the page lacks come from the stored store apps, then from the chart; ratings
// only from the page. Throws the database's errors.
Read reading(const SearchPage& page, const std::map<std::string, AppStoreCharts::Entry>& chart,
             const Market& market, const TalliskDatabase& db);

// A phrase that is an app's name, never estimated nor scored: it looks like an app title, or it
// is the name of one of its top apps.
bool isAppName(const Phrase& phrase);

// Saved readings with their phrases, best first. Throw the database's errors.
std::optional<Result> latest(const TalliskDatabase& db);
std::optional<Result> result(const TalliskDatabase& db, std::int64_t runID);
std::optional<Result> latest(const TalliskDatabase& db, const Niche& niche);

class Finder {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Called on the run's thread before each step; the run goes on only when it returns.
    using Report = std::function<void(const Progress&)>;

    // All must outlive the finder.
    Finder(TalliskDatabase& db, const Fetcher& fetcher, SearchService& search, Sleeper& sleeper,
           Clock now);

    // Reads the niche for `today` (the user's day, which keys the run), or goes on with today's
    // unfinished run. Never waits for an open circuit. Throws the database's errors and those of
    // reading a search page; the run then stays open.
    Ending run(const Niche& niche, Day today, const Report& progress,
               std::stop_token stop = {}) const;

private:
    class Reading;

    TalliskDatabase& m_db;
    const Fetcher& m_fetcher;
    SearchService& m_search;
    Sleeper& m_sleeper;
    Clock m_now;
};

} // namespace tallisk::NicheFinder
