/*
 * Checks how a list of top apps becomes facts, how facts and a popularity become a score, and how
 * phrases are ordered by their facts. The lists are built by hand, so the expected numbers can be
 * worked out on paper.
 */
#include "Niches/NicheScore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tallisk {
namespace {

using NicheFinder::Facts;
using NicheFinder::Phrase;
using NicheFinder::TopApp;

std::vector<TopApp> withRatings(const std::vector<std::optional<std::int64_t>>& counts)
{
    std::vector<TopApp> top;
    for (const auto& count : counts) {
        TopApp app;
        app.id = std::to_string(top.size());
        app.ratings = count;
        top.push_back(std::move(app));
    }
    return top;
}

TEST(NicheFacts, countTheTopTenAndTheEmptyPlacesAsAppsWithoutRatings)
{
    // Nine counts are known: 3, 30, 40, 90, 600, 850, 2500, 12000, 15000, with 600 in the middle.
    // The missing count is left out, not taken as zero.
    const auto crowded = NicheFinder::facts(
        withRatings({12000, 850, 40, std::nullopt, 3, 15000, 600, 90, 2500, 30}), 48);
    EXPECT_EQ(crowded.known, 9);
    EXPECT_EQ(crowded.weak, 4);
    EXPECT_EQ(crowded.medianRatings, 600);
    EXPECT_EQ(crowded.difficulty(), 55);
    EXPECT_EQ(crowded.withinReach(), 4);
    EXPECT_EQ(NicheFinder::score(50, crowded), 22);

    // One weak app (20 ratings) and the seven empty places make 8 within reach.
    const auto sparse = NicheFinder::facts(withRatings({5000, 20, std::nullopt}), 3);
    EXPECT_EQ(sparse.medianRatings, 0) << "7 empty places count as zeros";
    EXPECT_EQ(sparse.weak, 1);
    EXPECT_EQ(sparse.withinReach(), 8);
    EXPECT_EQ(NicheFinder::score(30, sparse), 29);

    // Two empty places join the eight counts: 0, 0, 10, 60, 80, 200, 300, 700, 5000, 9000, so (80
    // + 200) / 2 = 140.
    const auto even = NicheFinder::facts(withRatings({200, 300, 5000, 80, 10, 60, 700, 9000}), 8);
    EXPECT_EQ(even.medianRatings, 140) << "the two middle values of ten, halved";

    // Four known counts out of 20 apps give no median, and without a median there is no score.
    const auto unknown = NicheFinder::facts(withRatings({5, 6, 7, 8}), 20);
    EXPECT_EQ(unknown.medianRatings, std::nullopt);
    EXPECT_EQ(NicheFinder::score(50, unknown), std::nullopt);

    const auto empty = NicheFinder::facts({}, 0);
    EXPECT_EQ(empty.medianRatings, 0);
    EXPECT_EQ(NicheFinder::score(37, empty), 37) << "an empty page scores its popularity";
}

TEST(NicheFacts, averageOnlyRatingsAboveZero)
{
    auto top = withRatings({std::nullopt, 3, std::nullopt});
    top[0].rating = 4.0;
    // The 0.0 is skipped, so (4.0 + 5.0) / 2 = 4.5, although those two apps have no rating count.
    top[1].rating = 0.0;
    top[2].rating = 5.0;
    EXPECT_EQ(NicheFinder::facts(top, 3).averageRating, 4.5);
    EXPECT_EQ(NicheFinder::facts(withRatings({3}), 1).averageRating, std::nullopt);
}

TEST(NicheScore, roundsHalfUpAndClampsItsInputs)
{
    EXPECT_EQ(NicheFinder::score(25, 100, 1), 1);
    EXPECT_EQ(NicheFinder::score(100, 0, 10), 100);
    EXPECT_EQ(NicheFinder::score(0, 0, 10), 0);
    EXPECT_EQ(NicheFinder::score(130, 0, 14), 100);
    EXPECT_EQ(NicheFinder::score(std::nullopt, NicheFinder::facts({}, 0)), std::nullopt);
    EXPECT_EQ(NicheFinder::score(50, std::nullopt), std::nullopt);
}

TEST(NicheScore, easiestTopTenFirstThenCandidateOrder)
{
    const auto phrase = [](int ordinal, std::optional<std::int64_t> median) {
        Phrase p;
        p.ordinal = ordinal;
        if (median) p.facts = NicheFinder::facts({}, 10);
        if (median) p.facts->medianRatings = median;
        return p;
    };
    std::vector<Phrase> phrases{phrase(5, 100), phrase(9, 10), phrase(2, 100),
                                phrase(7, std::nullopt)};
    std::stable_sort(phrases.begin(), phrases.end(), NicheFinder::easier);
    std::vector<int> order;
    for (const auto& p : phrases)
        order.push_back(p.ordinal);
    // The phrase without facts comes first. At the equal median of 100, ordinal 2 precedes 5
    // although 5 was listed earlier, so the ordinal decides, not the stable sort.
    EXPECT_EQ(order, (std::vector<int>{7, 9, 2, 5}));
}

} // namespace
} // namespace tallisk
