/*
 * Turns the ratings of a phrase's top apps into facts, and those facts with a popularity into a
 * score. Facts are worked out once per search page; the score and the order of estimating are then
 * drawn from them alone.
 */
#include "Niches/NicheScore.h"

#include "Records/Competition.h"

#include <algorithm>
#include <cstddef>

namespace tallisk::NicheFinder {

Facts facts(const std::vector<TopApp>& top, int results)
{
    Facts read;
    read.results = results;
    std::vector<std::int64_t> counts;
    double stars = 0;
    int rated = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(10, top.size()); ++i) {
        const TopApp& app = top[i];
        if (app.ratings) {
            counts.push_back(*app.ratings);
            if (*app.ratings < weakRatings) ++read.weak;
        }
        if (app.rating && *app.rating > 0) {
            stars += *app.rating;
            ++rated;
        }
    }
    // Taken before the padding, so it counts only apps whose number of ratings is known.
    read.known = static_cast<int>(counts.size());
    // With 7 results, three zeros join the counts. They lower the median but do not add to the
    // weak apps.
    if (results < 10) counts.insert(counts.end(), static_cast<std::size_t>(10 - results), 0);
    if (counts.size() >= 5) {
        std::sort(counts.begin(), counts.end());
        const std::size_t middle = counts.size() / 2;
        // An even count takes the mean of the middle two, cut to a whole number: 40 and 75 give
        // 57.
        read.medianRatings =
            counts.size() % 2 == 1 ? counts[middle] : (counts[middle - 1] + counts[middle]) / 2;
    }
    if (rated > 0) read.averageRating = stars / rated;
    return read;
}

int score(int popularity, int difficulty, int withinReach)
{
    const int p = std::clamp(popularity, 0, 100);
    const int d = std::clamp(difficulty, 0, 100);
    const int w = std::clamp(withinReach, 0, 10);
    // Adding 500 rounds to the nearest whole. Popularity 55, difficulty 40 and 3 places give 55 ×
    // (60 + 480) = 29700, then 30200 / 1000 = 30.
    return (p * (20 * w + 8 * (100 - d)) + 500) / 1000;
}

std::optional<int> score(std::optional<int> popularity, const std::optional<Facts>& facts)
{
    if (!popularity || !facts || !facts->medianRatings) return std::nullopt;
    return score(*popularity, Competition::difficulty(*facts->medianRatings),
                 facts->weak + facts->open());
}

bool easier(const Phrase& a, const Phrase& b)
{
    const auto difficultyOf = [](const Phrase& phrase) {
        return phrase.facts ? phrase.facts->difficulty().value_or(0) : 0;
    };
    const int da = difficultyOf(a);
    const int db = difficultyOf(b);
    if (da != db) return da < db;
    return a.ordinal < b.ordinal;
}

} // namespace tallisk::NicheFinder
