/*
 * Checks how a review filter selects and orders reviews, and how the list of places to filter by
 * is worked out. A fixed shelf of reviews from both stores goes through each filter, and the
 * identifiers left are compared in order, so one comparison covers both selection and sorting. The
 * place tests count reviews per country, leave out those without a place and order the rest.
 */
#include "Records/ReviewFilter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using FilterClock = std::chrono::system_clock;

// A fixed moment counted from the clock's epoch, so the dates are the same on every run.
const FilterClock::time_point kFilterNoon = FilterClock::time_point{} + std::chrono::hours(493'000);

// A larger hoursAgo means an older review. The country has no default, so each call has to say
// whether there is one.
StoreReview filterReview(std::string id, int rating, int hoursAgo,
                         std::optional<std::string> country,
                         std::optional<std::string> language = std::nullopt,
                         std::optional<ReviewReply> reply = std::nullopt)
{
    StoreReview review;
    review.id = std::move(id);
    review.rating = rating;
    review.date = kFilterNoon - std::chrono::hours(hoursAgo);
    review.country = std::move(country);
    review.language = std::move(language);
    review.reply = std::move(reply);
    return review;
}

// App Store reviews placed by country, Google Play ones by bare language, a pending reply among
// them; given out of date order on purpose.
std::vector<StoreReview> filterShelf()
{
    // The reply is still pending, yet it counts as an answer: the unanswered filters below leave
    // a2 out.
    const ReviewReply pending{std::nullopt, "Thanks!", std::nullopt, true};
    return {filterReview("a1", 5, 30, "us"),
            filterReview("a2", 5, 10, "us", std::nullopt, pending),
            filterReview("a3", 2, 20, "fr"),
            filterReview("g1", 5, 5, std::nullopt, "en_US"),
            filterReview("g2", 4, 40, std::nullopt, "EN-gb"),
            filterReview("g3", 1, 1, std::nullopt, "en"),
            filterReview("g4", 5, 2, std::nullopt, "pt_BR")};
}

// Keeps the order of the input, on which the comparisons of sorted results depend.
std::vector<std::string> filterIDs(const std::vector<StoreReview>& reviews)
{
    std::vector<std::string> ids;
    for (const auto& review : reviews)
        ids.push_back(review.id);
    return ids;
}

struct FilterCase {
    const char* name;
    ReviewFilter filter;
    std::vector<std::string> kept;
};

class ReviewFilterApply : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ReviewFilterApply, keepsWhatEveryTestPassesNewestFirst)
{
    EXPECT_EQ(filterIDs(GetParam().filter.apply(filterShelf())), GetParam().kept);
}

// From newest to oldest the shelf runs g3, g4, g1, a2, a3, a1, g2, at 1, 2, 5, 10, 20, 30 and 40
// hours. For five stars unanswered, a1, a2, g1 and g4 have the stars, a2 drops out for its reply,
// and g4, g1, a1 remain. Filtering by "en" matches "en_US", "EN-gb" and "en" alike, but "us" does
// not match the region in "en_US", and the filter's own text is not lower-cased.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewFilterApply,
    ::testing::Values(
        FilterCase{"nothingSetOnlySorts", {}, {"g3", "g4", "g1", "a2", "a3", "a1", "g2"}},
        FilterCase{"countryKeepsNoPlayReview", {"us", std::nullopt, false}, {"a2", "a1"}},
        FilterCase{"languageKeepsEveryRegion", {"en", std::nullopt, false}, {"g3", "g1", "g2"}},
        FilterCase{"placeIsCaseSensitive", {"US", std::nullopt, false}, {}},
        FilterCase{"fiveStarsUnanswered", {std::nullopt, 5, true}, {"g4", "g1", "a1"}},
        FilterCase{"allThree", {"us", 5, true}, {"a1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewFilterApply, equalDatesPutTheLargerIDTextFirst)
{
    // Identifiers compare as text, so "9" comes before "10" because its first character is larger.
    // The input is in the opposite order, so leaving ties as they were would fail.
    const std::vector<StoreReview> reviews{filterReview("10", 5, 3, "us"),
                                           filterReview("9", 5, 3, "us")};
    EXPECT_EQ(filterIDs(ReviewFilter{}.apply(reviews)), (std::vector<std::string>{"9", "10"}));
    EXPECT_TRUE(ReviewFilter{}.apply({}).empty());
}

TEST(ReviewFilterPlaces, mostReviewedFirstThenTextOrder)
{
    std::vector<StoreReview> reviews;
    // Gives us three reviews, fr two and de one. All share one identifier, so the count is per
    // review, not per distinct identifier.
    for (const char* country : {"fr", "us", "us", "de", "fr", "us"})
        reviews.push_back(filterReview("r", 5, 1, country));
    // Has neither country nor language, so it adds no place to the result.
    reviews.push_back(filterReview("none", 5, 1, std::nullopt));
    EXPECT_EQ(ReviewFilter::places(reviews), (std::vector<std::string>{"us", "fr", "de"}));
    // With one review each the count is tied, and text order puts de first although fr was given
    // first.
    EXPECT_EQ(ReviewFilter::places({filterReview("1", 5, 1, "fr"), filterReview("2", 5, 1, "de")}),
              (std::vector<std::string>{"de", "fr"}));
    EXPECT_TRUE(ReviewFilter::places({}).empty());
}

} // namespace
} // namespace tallisk
