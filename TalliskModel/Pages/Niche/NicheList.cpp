/*
 * Turns the phrases of one niche reading into the list the niche page shows, and the ticked ones
 * into a request to plan an app. Phrases are filtered and sorted into openings, cut to a short
 * list of ordinals, merged with an order kept from before, and then turned into rows, the selected
 * one carrying its detail. Ordinals link these steps, so ticks, selection and order are all
 * matched by ordinal. Nothing is stored between calls: the caller holds the ticked set, the kept
 * order and the selection, and passes them in.
 */
#include "Pages/Niche/NicheList.h"

#include "Niches/NicheFinder.h"
#include "Records/Competition.h"
#include "Strings/NicheScreen.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <climits>
#include <map>

namespace tallisk {

std::optional<NichePlanRequest> NichePlanRequest::from(const NicheFinder::Run& run,
                                                       std::vector<std::string> phrases,
                                                       std::optional<std::string> title)
{
    // The emptiness test must come before the move below, which hands the phrases over to the
    // request.
    if (phrases.empty()) return std::nullopt;
    return NichePlanRequest{std::move(phrases), run.country, run.store, std::move(title),
                            run.genre};
}

PlanPrefill NichePlanRequest::prefill() const
{
    return PlanPrefill{title.value_or(""), phrases, store, country};
}

namespace NicheList {

namespace {

using NicheFinder::Phrase;

std::optional<int> difficultyOf(const Phrase& phrase)
{
    // Facts can be absent, or present without a median, and both give no difficulty. So a
    // difficulty that is present proves that the facts are too, which rows() relies on when it
    // dereferences them.
    if (!phrase.facts || !phrase.facts->medianRatings) return std::nullopt;
    return Competition::difficulty(*phrase.facts->medianRatings);
}

// The openings' order, which also sorts ticked phrases that are no openings: an absent score or
// popularity counts as -1, an absent difficulty as the hardest.
bool better(const Phrase& a, const Phrase& b)
{
    const int scoreA = a.score.value_or(-1);
    const int scoreB = b.score.value_or(-1);
    if (scoreA != scoreB) return scoreA > scoreB;
    const int popularityA = a.popularity.value_or(-1);
    const int popularityB = b.popularity.value_or(-1);
    if (popularityA != popularityB) return popularityA > popularityB;
    const int difficultyA = difficultyOf(a).value_or(INT_MAX);
    const int difficultyB = difficultyOf(b).value_or(INT_MAX);
    if (difficultyA != difficultyB) return difficultyA < difficultyB;
    // The ordinal settles what is left, so two phrases tie completely only when they share an
    // ordinal.
    return a.ordinal < b.ordinal;
}

int withinReach(const NicheFinder::Facts& facts)
{
    // Weak places and places the search leaves unfilled both count. With 3 weak and 6 results that
    // is 3 + 4 = 7; with 200 results the second part is held at 0 and the answer stays 3. The
    // outer minimum keeps the count out of ten.
    return std::min(10, facts.weak + std::max(0, 10 - facts.results));
}

} // namespace

std::vector<Phrase> openings(const std::vector<Phrase>& phrases)
{
    std::vector<Phrase> kept;
    for (const auto& phrase : phrases) {
        // An absent score reads as 0 and is dropped with the scores below 1. What passes has a
        // score, a popularity and a difficulty, so the fallbacks for absent values in better()
        // play no part in this sort.
        if (phrase.score.value_or(0) < 1 || !phrase.popularity || !difficultyOf(phrase) ||
            phrase.corrected || NicheFinder::isAppName(phrase))
            continue;
        kept.push_back(phrase);
    }
    std::stable_sort(kept.begin(), kept.end(), better);
    return kept;
}

std::vector<int> ranked(const std::vector<Phrase>& phrases)
{
    std::vector<int> ordinals;
    for (const auto& phrase : openings(phrases)) {
        // The test comes before the append, so the list stops at exactly `limit` entries, or
        // earlier when there are fewer openings.
        if (std::ssize(ordinals) == limit) break;
        ordinals.push_back(phrase.ordinal);
    }
    return ordinals;
}

std::set<int> defaultChosen(const std::vector<Phrase>& phrases)
{
    const auto best = ranked(phrases);
    // The end is held to the size of the list: with two openings both are ticked, and the iterator
    // does not run past them.
    return {best.begin(), best.begin() + std::min<std::ptrdiff_t>(std::ssize(best), chosenFirst)};
}

std::vector<std::string> chosenTerms(const std::vector<Phrase>& phrases,
                                     const std::set<int>& chosen)
{
    // Pointers into `phrases` spare copying whole phrases for the sort, and they last as long as
    // the caller's vector. A ticked ordinal that no phrase has adds nothing, and `limit` does not
    // apply here.
    std::vector<const Phrase*> ticked;
    for (const auto& phrase : phrases)
        if (chosen.contains(phrase.ordinal)) ticked.push_back(&phrase);
    std::stable_sort(ticked.begin(), ticked.end(),
                     [](const Phrase* a, const Phrase* b) { return better(*a, *b); });
    std::vector<std::string> terms;
    terms.reserve(ticked.size());
    for (const auto* phrase : ticked)
        terms.push_back(phrase->term);
    return terms;
}

std::vector<int> order(const std::vector<int>& ranked,
                       const std::optional<std::vector<int>>& frozen, std::optional<int> selected)
{
    // With a kept order {4, 2}, ranked {2, 7} and selection 9, the result is {4, 2, 7, 9}: 4 keeps
    // its row although it is no longer ranked, and 7 joins below instead of pushing rows down. An
    // empty kept order is still a kept order, and is filled from the ranked list.
    std::vector<int> shown = frozen.value_or(std::vector<int>{});
    if (frozen) {
        for (const int ordinal : ranked)
            if (std::find(shown.begin(), shown.end(), ordinal) == shown.end())
                shown.push_back(ordinal);
    } else {
        shown = ranked;
    }
    if (selected && std::find(shown.begin(), shown.end(), *selected) == shown.end())
        shown.push_back(*selected);
    return shown;
}

std::optional<int> move(std::optional<int> selected, int step, const std::vector<int>& order)
{
    if (order.empty()) return std::nullopt;
    const auto at = selected ? std::find(order.begin(), order.end(), *selected) : order.end();
    // With no selection, or one that has left the order, the step is ignored, so even a move
    // upwards lands on the first row.
    if (at == order.end()) return order.front();
    const auto index =
        std::clamp<std::ptrdiff_t>((at - order.begin()) + step, 0, std::ssize(order) - 1);
    return order[static_cast<std::size_t>(index)];
}

std::vector<Row> rows(const std::vector<Phrase>& phrases, std::optional<int> apps,
                      const std::vector<int>& order, std::optional<int> selected,
                      const std::set<int>& chosen)
{
    std::map<int, const Phrase*> byOrdinal;
    for (const auto& phrase : phrases)
        byOrdinal.emplace(phrase.ordinal, &phrase);
    std::vector<Row> made;
    for (const int ordinal : order) {
        const auto found = byOrdinal.find(ordinal);
        // An ordinal kept from before may have no phrase now, or one without the numbers a row
        // shows. It is skipped, so there can be fewer rows than ordinals.
        if (found == byOrdinal.end()) continue;
        const Phrase& phrase = *found->second;
        const auto difficulty = difficultyOf(phrase);
        if (!phrase.popularity || !difficulty) continue;
        const int popularity = *phrase.popularity;
        const int places = withinReach(*phrase.facts);
        Row row;
        row.id = ordinal;
        row.term = phrase.term;
        row.popularity = std::to_string(popularity);
        row.difficulty = std::to_string(*difficulty);
        row.withinReach = Strings::NicheScreen::ofTen(places);
        row.estimated = phrase.popularityIsEstimate.value_or(true);
        // These bounds are the same as openGroundPopularity and openGroundDifficulty in NicheMap,
        // bounds included. They are written out here, so a change there has to be repeated for the
        // list and the map to agree.
        row.openGround = popularity >= 50 && *difficulty <= 40;
        row.chosen = chosen.contains(ordinal);
        // An empty selection compares unequal to any ordinal, so no row is selected then.
        row.selected = selected == ordinal;
        row.label = Strings::NicheScreen::rowLabel(phrase.term, popularity, *difficulty, places);
        if (row.selected) row.detail = detail(phrase, *phrase.facts, apps);
        made.push_back(std::move(row));
    }
    return made;
}

Detail detail(const Phrase& phrase, const NicheFinder::Facts& facts, std::optional<int> apps)
{
    Detail made;
    for (int place = 0; place < 10; ++place) {
        Tile tile;
        tile.id = place;
        if (place < std::ssize(phrase.top)) {
            const auto& app = phrase.top[static_cast<std::size_t>(place)];
            tile.appID = app.id;
            tile.name = app.name;
            // An app whose rating count is unknown does not count as small.
            tile.withinReach = app.ratings && *app.ratings < 100;
            tile.help = tile.withinReach ? Strings::NicheScreen::smallApp(app.name) : app.name;
        } else {
            // A place without a listed app is one of two things. With 3 apps listed and 5 results,
            // places 3 and 4 are taken by apps not named here and stay out of reach, while places
            // 5 to 9 are empty and within reach.
            tile.empty = place >= facts.results;
            tile.withinReach = tile.empty;
            if (tile.empty) tile.help = std::string(Strings::NicheScreen::emptyPlace());
        }
        made.tiles.push_back(std::move(tile));
    }
    if (apps) made.lines.push_back(Strings::NicheScreen::usedInNames(phrase.sharedBy, *apps));
    if (facts.medianRatings)
        made.lines.push_back(Strings::NicheScreen::medianTop10(*facts.medianRatings));
    // Popularity counts as an estimate unless the phrase says otherwise, the same rule as for the
    // row's `estimated`.
    made.lines.emplace_back(phrase.popularityIsEstimate.value_or(true)
                                ? Strings::NicheScreen::popularityEstimated()
                                : Strings::NicheScreen::popularityFromApple());
    return made;
}

} // namespace NicheList

} // namespace tallisk
