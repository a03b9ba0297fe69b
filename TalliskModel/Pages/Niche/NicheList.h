#pragma once

#include "FirstRun/AppPlanner.h"
#include "Records/NicheFinder.h"
#include "Records/Store.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// The phrases and market to plan an app with, from the niche page.
struct NichePlanRequest {
    std::vector<std::string> phrases;
    std::string country;
    Store store = Store::appStore;
    std::optional<std::string> title; // an AI idea's title; none from the ticked phrases
    std::optional<int> genre;

    // None when `phrases` is empty; otherwise the run's country, store and genre.
    static std::optional<NichePlanRequest> from(const NicheFinder::Run& run,
                                                std::vector<std::string> phrases,
                                                std::optional<std::string> title);
    // What opens the plan-an-app sheet: the title (or nothing) as the name; the genre stays here.
    PlanPrefill prefill() const;

    bool operator==(const NichePlanRequest&) const = default;
};

// The "Best Openings" list of the niche page: which searches of a reading are openings and in
// which order, the eight listed, the three ticked at first, the row order that holds still under
// the pointer, the keyboard's moves, the rows and the selected row's detail. A phrase is known by
// its ordinal everywhere here. Pure functions, recomputed at each redraw.
namespace NicheList {

inline constexpr int limit = 8;       // openings ranked and listed
inline constexpr int chosenFirst = 3; // of them, ticked at first

struct Tile {
    int id = 0; // the place, 0 to 9
    std::optional<std::string> appID;
    std::string name;
    bool withinReach = false; // a small app holds it, or none does
    bool empty = false;       // past the search's results
    std::string help;

    bool operator==(const Tile&) const = default;
};

struct Detail {
    std::vector<Tile> tiles; // always ten
    std::vector<std::string> lines;

    bool operator==(const Detail&) const = default;
};

struct Row {
    int id = 0;
    std::string term;
    std::string popularity;
    std::string difficulty;
    std::string withinReach;
    bool estimated = true;
    bool openGround = false;
    bool chosen = false;
    bool selected = false;
    std::string label;
    std::optional<Detail> detail; // the selected row's only

    bool operator==(const Row&) const = default;
};

// The openings, best first: a score of at least 1, a popularity and a difficulty, a search the
// store did not correct, and no app's name. Best: higher score, higher popularity, lower
// difficulty, lower ordinal.
std::vector<NicheFinder::Phrase> openings(const std::vector<NicheFinder::Phrase>& phrases);
// The ordinals of the first `limit` openings.
std::vector<int> ranked(const std::vector<NicheFinder::Phrase>& phrases);
std::set<int> defaultChosen(const std::vector<NicheFinder::Phrase>& phrases);
// The ticked phrases' terms, openings or not, in the openings' order.
std::vector<std::string> chosenTerms(const std::vector<NicheFinder::Phrase>& phrases,
                                     const std::set<int>& chosen);
// The kept order in full, then the ranked ordinals not in it; a selection outside goes last.
std::vector<int> order(const std::vector<int>& ranked,
                       const std::optional<std::vector<int>>& frozen, std::optional<int> selected);
// The selection moved by `step` rows, held between the first and last; the first row when
// nothing in the order is selected; none for an empty order.
std::optional<int> move(std::optional<int> selected, int step, const std::vector<int>& order);
// One row per ordinal of the order whose phrase has a popularity and a median rating count.
std::vector<Row> rows(const std::vector<NicheFinder::Phrase>& phrases, std::optional<int> apps,
                      const std::vector<int>& order, std::optional<int> selected,
                      const std::set<int>& chosen);
Detail detail(const NicheFinder::Phrase& phrase, const NicheFinder::Facts& facts,
              std::optional<int> apps);

} // namespace NicheList

} // namespace tallisk
