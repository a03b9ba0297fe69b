#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values the niche finder works with and keeps: a category chart read in one country, the
// phrases gathered from it and what searching each one showed.
namespace tallisk::NicheFinder {

// At most this many candidate phrases are kept for one run; each is searched once.
inline constexpr int searchesPerRun = 60;

// The chart to read. Only the iPhone and iPad App Store have niches; `market` is the market of
// `country` on `store`.
struct Niche {
    Store store = Store::appStore;
    std::string country;
    int genre = 0; // the store's category id
    Market market;

    bool operator==(const Niche&) const = default;
};

// Where a candidate phrase came from: words shared by the chart apps' names, or a store
// suggestion typed from such a word. Stored as "names" and "suggested".
enum class Source { names, suggested };

std::string_view rawValue(Source source);
// Exact, case-sensitive match of a stored text; none otherwise.
std::optional<Source> sourceFromRaw(std::string_view raw);

// A phrase proposed for searching, before it is stored.
struct Candidate {
    std::string term;
    Source source = Source::names;
    int sharedBy = 0; // chart apps whose names use the term

    bool operator==(const Candidate&) const = default;
};

// What a search page tells about a phrase's top 10.
struct Facts {
    int results = 0; // results the search gave; only its relation to 10 matters
    int known = 0;   // top-10 apps with a known ratings count
    int weak = 0;    // top-10 apps with fewer ratings than the weak threshold
    std::optional<std::int64_t> medianRatings; // none when too little is known
    std::optional<double> averageRating;

    // Places of the top 10 that no app holds.
    int open() const;
    // Places of the top 10 a new app could take: empty ones and those held by weak apps.
    int withinReach() const;
    // Competition::difficulty of the median; none without one.
    std::optional<int> difficulty() const;
    // The opening half of a phrase's score, 0 to 100; none without a median.
    std::optional<int> reach() const;

    bool operator==(const Facts&) const = default;
};

// One app of a search's top results.
struct TopApp {
    std::string id; // store id
    std::string name;
    std::optional<std::string> icon; // artwork address
    std::optional<double> rating;    // average stars
    std::optional<std::int64_t> ratings;

    bool operator==(const TopApp&) const = default;
};

// JSON: {"id","name","icon","rating","ratings"}; the last three only when present. "id" and
// "name" are required when decoding.
void to_json(nlohmann::json& json, const TopApp& app);
void from_json(const nlohmann::json& json, TopApp& app);

// A stored candidate with all that was learnt about it.
struct Phrase {
    int ordinal = 0; // its place in the run's candidate list, from 0; also its identity
    std::string term;
    Source source = Source::names;
    int sharedBy = 0;
    std::optional<std::chrono::system_clock::time_point> searchedAt; // none until searched
    std::optional<std::string> corrected; // what the store corrected the search to
    std::optional<Facts> facts;           // none until searched, or when the page gave none
    std::vector<TopApp> top;              // empty until searched
    std::optional<int> popularity;        // 0 to 100; none until estimated
    // True when the popularity is estimated from store suggestions, false when it is the
    // store's own figure; none without a popularity.
    std::optional<bool> popularityIsEstimate;
    std::optional<int> score; // 0 to 100; none until scored

    bool searched() const { return searchedAt.has_value(); }

    bool operator==(const Phrase&) const = default;
};

// One reading of a niche. It is open while `endedAt` and `end` are none.
struct Run {
    // How a run ended; only `finished` means it went through. Stored by the case name.
    enum class End { finished, stopped, offline, unanswered, blocked };

    std::int64_t id = 0;
    Store store = Store::appStore;
    std::string country;
    int genre = 0;
    Day day; // the day the run belongs to
    std::chrono::system_clock::time_point startedAt;
    std::optional<std::chrono::system_clock::time_point> endedAt;
    std::optional<End> end;
    std::optional<int> apps; // chart entries read; none until the candidates are saved
    int phrases = 0;         // candidate phrases stored
    int searched = 0;        // of them, searched
    int scored = 0;          // of them, scored

    bool finished() const { return end == End::finished; }

    bool operator==(const Run&) const = default;
};

// What one reading reports as it goes: the phase under way and how far it got in it.
enum class Phase { readingCharts, searching, estimating };

struct Progress {
    Phase phase = Phase::readingCharts;
    int done = 0;
    int total = 0;

    bool operator==(const Progress&) const = default;
};

// How a call of the run ended: the stored end of the same name.
using Ending = Run::End;

std::string_view rawValue(Run::End end);
// Exact, case-sensitive match of a stored text; none otherwise.
std::optional<Run::End> runEndFromRaw(std::string_view raw);

} // namespace tallisk::NicheFinder

template <> struct std::hash<tallisk::NicheFinder::Niche> {
    std::size_t operator()(const tallisk::NicheFinder::Niche& niche) const noexcept;
};

template <> struct std::hash<tallisk::NicheFinder::TopApp> {
    std::size_t operator()(const tallisk::NicheFinder::TopApp& app) const noexcept;
};
